#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace Velloran {

/// Names one playing of a clip.
using VoiceId = std::uint64_t;

struct VoiceSettings {
    /// From 0 to 1, with mute and the listener volume already counted in.
    float volume = 1;
    /// Above 0; 2 is twice as fast and an octave up.
    float pitch = 1;
    bool paused = false;
};

/// The device that mixes sounds. It ignores a voice that has ended, or that it had to drop.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    virtual VoiceId Start(const AudioClipPtr& clip, bool loop, const VoiceSettings& settings) = 0;
    virtual void Adjust(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// Holds every voice where it is.
    virtual void SetSuspended(bool suspended) = 0;
};

} // namespace Velloran
