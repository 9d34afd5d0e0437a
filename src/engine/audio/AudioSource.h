#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundOutput.h"
#include "engine/core/Component.h"

namespace Velloran {

/// Plays its clip, and any number of one-shots over it, in real time. Volume, pitch and mute reach everything that is
/// still sounding. A source that is switched off, or on an inactive node, stops and plays nothing.
class AudioSource : public Component {
public:
    static constexpr float MinPitch = 0.05f;
    static constexpr float MaxPitch = 8;

    /// A change to these two counts from the next `Play`.
    AudioClipPtr clip;
    bool loop = false;
    bool playOnEnable = false;

    ~AudioSource() override { Stop(); }

    /// Plays `clip` from its start, in place of the last one.
    void Play();
    /// A null clip does nothing. The scale runs from 0 to 1.
    void PlayOneShot(const AudioClipPtr& sound, float volumeScale = 1);
    // These three take the one-shots along.
    void Stop();
    void Pause() { SetPaused(true); }
    void Unpause() { SetPaused(false); }
    /// Whether the clip or a one-shot is under way, even muted. It goes by the clock, so it needs no sound device.
    bool IsPlaying() const;

    /// Kept within 0 to 1.
    float Volume() const { return volume; }
    void SetVolume(float value);
    /// Kept within `MinPitch` to `MaxPitch`; not-a-number counts as 1.
    float Pitch() const { return pitch; }
    void SetPitch(float value);
    bool IsMuted() const { return muted; }
    void SetMuted(bool value);
    bool IgnoresListenerVolume() const { return ignoresListenerVolume; }
    void SetIgnoresListenerVolume(bool value);

private:
    friend class Audio;

    struct Voice {
        VoiceId id = 0;
        bool isOneShot = false;
        bool paused = false;
        float volumeScale = 1;
        /// Of the clip's own length, as of `caughtUpAt`; infinite for a loop.
        double secondsLeft = 0;
    };

    void OnEnable() override;
    void OnDisable() override { Stop(); }

    void StartVoice(const AudioClipPtr& sound, Voice voice);
    void StopVoices(bool oneShotsToo);
    void SetPaused(bool paused);
    void AdjustVoices();
    /// Counts the time that has passed, and forgets the voices that have ended in it.
    void CatchUp();
    double SecondsLeft(const Voice& voice, double now) const;
    VoiceSettings SettingsFor(const Voice& voice) const;

    float volume = 1;
    float pitch = 1;
    bool muted = false;
    bool ignoresListenerVolume = false;
    std::vector<Voice> voices;
    double caughtUpAt = 0;
};

} // namespace Velloran
