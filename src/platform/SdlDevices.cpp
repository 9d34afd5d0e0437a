/*
 * Puts the engine's browser, text entry and vibrator on top of SDL's calls. `OpenVibrator` hands
 * the device it finds to a vibrator that owns it and closes it when destroyed.
 */
#include "platform/SdlDevices.h"

#include <stdexcept>

#include <SDL.h>

#include "engine/core/Log.h"

namespace Velloran::Platform {
namespace {

using Haptic = std::unique_ptr<SDL_Haptic, void (*)(SDL_Haptic*)>;

class SdlVibrator : public Vibrator {
public:
    explicit SdlVibrator(Haptic opened) : haptic(std::move(opened)) {}

    void Pulse(std::int64_t milliseconds, int amplitude) override {
        // An amplitude of 255 is full strength, so 51 gives 0.2.
        const float strength = static_cast<float>(amplitude) / 255;
        if (SDL_HapticRumblePlay(haptic.get(), strength, static_cast<Uint32>(milliseconds)) != 0) {
            throw std::runtime_error(SDL_GetError());
        }
    }

    void Buzz() override {
        constexpr Uint32 Milliseconds = 200;
        // Unlike in `Pulse`, a failure here is passed over in silence.
        SDL_HapticRumblePlay(haptic.get(), 1, Milliseconds);
    }

private:
    Haptic haptic;
};

} // namespace

void SdlBrowser::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Could not open {}: {}", url, SDL_GetError());
}

void SdlTextEntry::SetActive(bool active) {
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

std::unique_ptr<Vibrator> OpenVibrator() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int index = 0; index < SDL_NumHaptics(); ++index) {
        // Owned from the start, so a device that opens but cannot rumble is closed before the next
        // is tried.
        Haptic haptic(SDL_HapticOpen(index), SDL_HapticClose);
        if (haptic && SDL_HapticRumbleInit(haptic.get()) == 0) return std::make_unique<SdlVibrator>(std::move(haptic));
    }
    return nullptr;
}

} // namespace Velloran::Platform
