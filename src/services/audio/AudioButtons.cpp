/*
 * Keeps a button's flag, its stored 1 or 0 and a volume in step: `OnStart` reads the preference,
 * `Toggle` changes volume and preference, and `ToggleSprite` flips just the flag and the picture.
 */
#include "services/audio/AudioButtons.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/storage/Prefs.h"
#include "shell/widgets/Swappers.h"

namespace Velloran::Fizzlark {

void AudioButton::OnStart() {
    on = Prefs::GetInt(key) == 1;
    // The sprite counts as showing "on" at first, so a stored 0 or a missing key swaps it once.
    if (!on) SwapSprite();
}

void AudioButton::Toggle() {
    on = !on;
    SetVolume(on ? 1 : 0);
    Prefs::SetInt(key, on ? 1 : 0);
}

void AudioButton::ToggleSprite() {
    on = !on;
    SwapSprite();
}

void AudioButton::SwapSprite() {
    if (auto* swapper = GetNode().Get<SpriteSwapper>()) swapper->SwapSprite();
}

void MusicButton::SetVolume(float volume) {
    const Node* music = BackgroundMusic::FindNamed();
    if (auto* source = music ? music->Get<AudioSource>() : nullptr) source->SetVolume(volume);
}

void SoundButton::SetVolume(float volume) {
    Audio::SetListenerVolume(volume);
}

} // namespace Velloran::Fizzlark
