#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>

#include "engine/audio/SoundOutput.h"

namespace Velloran::Platform {

/// Decoded stereo samples, held by OpenAL.
class SoundBuffer {
public:
    SoundBuffer();
    /// The whole clip.
    explicit SoundBuffer(const AudioClip& clip);
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;
    ~SoundBuffer();

    unsigned Name() const { return name; }
    void Fill(std::span<const std::int16_t> samples, int sampleRate);

private:
    unsigned name = 0;
};

/// One clip being played on an OpenAL source. It is silent until the first `Apply`.
class SoundVoice {
public:
    SoundVoice();
    SoundVoice(const SoundVoice&) = delete;
    SoundVoice& operator=(const SoundVoice&) = delete;
    virtual ~SoundVoice();

    void Apply(const VoiceSettings& settings);

    virtual bool HasEnded() const = 0;
    /// Waits until the voice has done all that it was asked, for a mixer that runs faster than real time.
    virtual void Settle() {}

protected:
    virtual void SetPaused(bool paused) = 0;

    int State() const;
    /// Plays or pauses the source, unless it has run out.
    void SetRunning(bool running);

    unsigned source = 0;
};

/// Plays a buffer, which must outlive it.
class EffectVoice : public SoundVoice {
public:
    EffectVoice(const SoundBuffer& buffer, bool loop);

    bool HasEnded() const override;

private:
    void SetPaused(bool paused) override { SetRunning(!paused); }
};

/// Decodes a long clip a little ahead of the mixer. A thread of its own does so, and so neither can the music hold up
/// a frame nor a stalled frame starve the music.
class StreamVoice : public SoundVoice {
public:
    StreamVoice(AudioClipPtr clip, bool loop);

    bool HasEnded() const override;
    void Settle() override;

private:
    class Feeder;

    void SetPaused(bool value) override;
    void Work(const std::stop_token& stop, const AudioClip& clip, bool loop);

    // Guards the four fields below it, and is never held while decoding.
    mutable std::mutex mutex;
    bool paused = true;
    bool ended = false;
    std::uint64_t requests = 0;
    std::uint64_t requestsServed = 0;

    std::condition_variable_any changed;
    /// Last, so that it is joined while the rest is still there.
    std::jthread worker;
};

} // namespace Velloran::Platform
