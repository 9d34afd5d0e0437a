/*
 * Keeps what the app asks of its sound, vibration, browser and text entry in public fields, so
 * that a test can read it back without real hardware. Time passes on the clock only through
 * `Advance`. Sounds are logged in starting order, and later `Adjust` and `Stop` calls find their
 * entry by counting back from the newest voice.
 */
#pragma once

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/SoundOutput.h"
#include "engine/core/Clock.h"
#include "engine/core/Devices.h"

namespace Velloran {

/// Moves only when told to. Set `utc` to change the date without time passing.
class SteppedClock : public Clock {
public:
    DateTime utc = DateTime::FromUnixTime(std::chrono::sys_days{std::chrono::year{2030} / 6 / 15}.time_since_epoch());
    TimeSpan localOffset{0};

    void Advance(double seconds) {
        elapsed += seconds;
        // Rounded to the nearest whole `TimeSpan` tick, while `elapsed` keeps the fraction, so
        // over many short steps the two can part slightly.
        utc = utc + std::chrono::round<TimeSpan>(std::chrono::duration<double>(seconds));
    }

    double Seconds() const override { return elapsed; }
    DateTime UtcNow() const override { return utc; }
    TimeSpan LocalOffset(DateTime /*utc*/) const override { return localOffset; }

private:
    double elapsed = 0;
};

class RecordingSoundOutput : public SoundOutput {
public:
    struct Played {
        std::string path;
        bool loop = false;
        /// As the sound started; the volume has mute and the listener volume counted in.
        float volume = 1;
        float pitch = 1;
        VoiceSettings now;
        /// Cut off, which a sound that ran to its end is not.
        bool stopped = false;
    };

    /// In the order they started. A test may clear it.
    std::deque<Played> played;

    int Count(std::string_view path) const { return static_cast<int>(std::ranges::count(played, path, &Played::path)); }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        paths.reserve(played.size());
        for (const Played& sound : played) paths.push_back(sound.path);
        return paths;
    }

    VoiceId Start(const AudioClipPtr& clip, bool loop, const VoiceSettings& settings) override {
        // `volume` and `pitch` keep the starting values; later `Adjust` calls change only `now`.
        played.push_back({clip->path, loop, settings.volume, settings.pitch, settings});
        return ++lastVoice;
    }
    void Adjust(VoiceId voice, const VoiceSettings& settings) override {
        if (Played* sound = Find(voice)) sound->now = settings;
    }
    void Stop(VoiceId voice) override {
        if (Played* sound = Find(voice)) sound->stopped = true;
    }
    void SetSuspended(bool /*suspended*/) override {}

private:
    // Ids rise by one from 1 and the newest entry belongs to `lastVoice`, so clearing `played`
    // does not upset the lookup. After three sounds, a clear and two more, `lastVoice` is 5: voice
    // 4 has age 1 and index 0, while voice 3 has age 2 and gives null.
    Played* Find(VoiceId voice) {
        const VoiceId age = lastVoice - voice;
        return age < played.size() ? &played[played.size() - 1 - age] : nullptr;
    }

    VoiceId lastVoice = 0;
};

class RecordingVibrator : public Vibrator {
public:
    bool canPulse = true;
    /// Milliseconds and amplitude.
    std::vector<std::pair<std::int64_t, int>> pulses;
    int buzzes = 0;

    void Pulse(std::int64_t milliseconds, int amplitude) override {
        // Throws before anything is recorded, so `pulses` holds only those that went through.
        if (!canPulse) throw std::runtime_error("no shaped pulses");
        pulses.emplace_back(milliseconds, amplitude);
    }
    void Buzz() override { ++buzzes; }
};

class RecordingBrowser : public Browser {
public:
    std::vector<std::string> opened;

    void Open(const std::string& url) override { opened.push_back(url); }
};

class RecordingTextEntry : public TextEntry {
public:
    bool active = false;

    void SetActive(bool value) override { active = value; }
};

} // namespace Velloran
