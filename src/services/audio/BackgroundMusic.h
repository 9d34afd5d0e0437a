#pragma once

#include <string_view>

#include "engine/core/SingleInstance.h"

// A simpler scheme than the audio manager's, for scenes that want no more than music and sound on or off. Its two
// preferences are 1 or 0, read as 0 when missing, and reach the disk with somebody else's save.
namespace Velloran::Fizzlark {

inline constexpr std::string_view MusicOnKey = "music_on";
inline constexpr std::string_view SoundOnKey = "sound_on";

/// Switches both on for a new player.
class InitialPlayerPrefs : public Component {
private:
    void OnCreate() override;
};

/// The long-lived music: the audio source on its node, which plays on when the sound is switched off.
class BackgroundMusic : public SingleInstance<BackgroundMusic> {
public:
    enum class Fade { In, Out };

    /// The node called "BackgroundMusic", or null.
    static Node* FindNamed();

    /// Both do nothing while the music is switched off.
    void FadeIn() { StartFade(Fade::In); }
    void FadeOut() { StartFade(Fade::Out); }

private:
    void OnStart() override;

    void StartFade(Fade fadeType);
    Routine FadeAudio(float time, Fade fadeType);
};

/// Fades the music out for as long as it exists.
class MuteBackgroundMusic : public Component {
private:
    void OnCreate() override;
    void OnDestroy() override;

    Ref<BackgroundMusic> bgMusic;
};

/// Gives a switch something to be bound to; the buttons do the switching themselves.
class MusicManager : public Component {
public:
    void SwitchMusic() {}
};

/// The same for the sound.
class SoundManager : public Component {
public:
    void SwitchSound() {}
};

} // namespace Velloran::Fizzlark
