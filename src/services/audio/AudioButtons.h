#pragma once

#include <string_view>

#include "services/audio/BackgroundMusic.h"

namespace Velloran::Fizzlark {

/// Switches one of the background music's two preferences, and shows it through the `SpriteSwapper` on its node, if
/// there is one. Each operation flips what the button believes, so a click is bound to only one of them.
class AudioButton : public Component {
public:
    void Toggle();
    void ToggleSprite();

protected:
    explicit AudioButton(std::string_view preference) : key(preference) {}

private:
    void OnStart() override;
    virtual void SetVolume(float volume) = 0;
    void SwapSprite();

    std::string_view key;
    bool on = false;
};

class MusicButton : public AudioButton {
public:
    MusicButton() : AudioButton(MusicOnKey) {}

private:
    void SetVolume(float volume) override;
};

/// Works on the listener, so it silences the audio manager too.
class SoundButton : public AudioButton {
public:
    SoundButton() : AudioButton(SoundOnKey) {}

private:
    void SetVolume(float volume) override;
};

} // namespace Velloran::Fizzlark
