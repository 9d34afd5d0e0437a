#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/SoundOutput.h"

namespace Velloran::Platform {

class SoundBuffer;
class SoundVoice;

/// Sound through OpenAL Soft. There can be one at a time.
class OpenAlOutput : public SoundOutput {
public:
    /// One more takes the place of the oldest effect.
    static constexpr std::size_t MaxVoices = 64;
    static constexpr int LoopbackRate = 44100;

    /// The system's default device; null, after one warning, when there is none.
    static std::unique_ptr<OpenAlOutput> Open();
    /// Mixes to memory, and only when `Render` is called.
    static std::unique_ptr<OpenAlOutput> OpenLoopback();
    ~OpenAlOutput() override;

    VoiceId Start(const AudioClipPtr& clip, bool loop, const VoiceSettings& settings) override;
    void Adjust(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void SetSuspended(bool value) override;

    /// The next stretch of a loopback's mix, as interleaved stereo.
    std::vector<float> Render(double seconds);

private:
    struct Context;

    struct Playing {
        std::unique_ptr<SoundVoice> voice;
        VoiceSettings settings;
        bool isMusic = false;
    };

    explicit OpenAlOutput(std::unique_ptr<Context> opened);

    std::unique_ptr<SoundVoice> MakeVoice(const AudioClipPtr& clip, bool loop);
    void MakeRoom();
    void Apply(const Playing& playing) const;

    // In this order, as each needs those above it.
    std::unique_ptr<Context> context;
    std::map<AudioClipPtr, std::unique_ptr<SoundBuffer>> decoded;
    /// The oldest comes first.
    std::map<VoiceId, Playing> voices;

    VoiceId lastVoice = 0;
    bool suspended = false;
};

} // namespace Velloran::Platform
