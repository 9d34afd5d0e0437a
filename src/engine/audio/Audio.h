#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Service.h"

namespace Velloran {

/// What all audio sources share.
class Audio : public Service<Audio> {
public:
    /// From 0 to 1. It scales every source but those that ignore it.
    static float ListenerVolume() { return Get().listenerVolume; }
    static void SetListenerVolume(float volume);

    // ---- For the app

    Audio();

    /// Holds all sound, for as long as the app is in the background, from the clock's reading `since` on.
    void Suspend(double since);
    void Resume();

private:
    friend class AudioSource;
    friend AudioClipPtr LoadAudioClip(std::string_view path);

    /// Real seconds that stand still while sound is suspended.
    double Now() const;

    std::map<std::string, AudioClipPtr, std::less<>> clips;
    float listenerVolume = 1;
    std::optional<double> suspendedAt;
    double timeSuspended = 0;
};

} // namespace Velloran
