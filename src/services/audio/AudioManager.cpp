/*
 * Drives two audio sources, one for music and one for effects, with settings that live in the
 * preferences. Creation makes the missing sources, applies the stored settings and looks up unset
 * clips; after that each scene load applies the mutes again and restarts idle music. Effects all
 * end in `PlaySFX`, and the strong ones add a vibration whose length and force follow one stored
 * intensity. Volumes and mutes are read back from the sources, haptic settings from the
 * preferences.
 */
#include "services/audio/AudioManager.h"

#include "engine/core/Devices.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Ui.h"

namespace Velloran::Fizzlark {
namespace {

// Pops come by the dozen and pile up.
constexpr float PopVolume = 0.25f;

// From the faintest pulse to the strongest.
constexpr float MinPulseMilliseconds = 5;
constexpr float MaxPulseMilliseconds = 40;
constexpr float MinPulseAmplitude = 20;
constexpr float MaxPulseAmplitude = 180;

bool StoredFlag(std::string_view key, bool defaultValue = false) {
    return Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void SaveFlag(std::string_view key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
    Prefs::Save();
}

void SaveNumber(std::string_view key, float value) {
    Prefs::SetFloat(key, value);
    Prefs::Save();
}

} // namespace

// ---- Life

void AudioManager::OnCreate() {
    // A second instance stops here, before it makes sources or touches settings.
    if (!ClaimInstance(Lifetime::Run)) return;
    if (!bgmSource) {
        bgmSource = GetNode().Add<AudioSource>();
        // Only a source made here is set to loop; one assigned beforehand keeps its own setting.
        bgmSource->loop = true;
    }
    if (!sfxSource) sfxSource = GetNode().Add<AudioSource>();
    // Must follow the creation of both sources, which it uses without a null check.
    LoadSettings();
    FindMissingClips();
}

void AudioManager::OnEnable() {
    Stage::SceneLoaded().Attach(*this, [this](const std::string& /*scene*/) { OnSceneLoaded(); });
}

void AudioManager::OnDisable() {
    Stage::SceneLoaded().Detach(*this);
}

void AudioManager::OnSceneLoaded() {
    // Through the setters, so that the sources of the new scene fall in line.
    SetSFXMuted(StoredFlag(SFX_MUTE_KEY));
    SetBGMMuted(StoredFlag(BGM_MUTE_KEY));
    EnsureMusic();
}

void AudioManager::LoadSettings() {
    // Sets the sources directly instead of going through the setters, which would write the values
    // just read back to storage.
    bgmSource->SetVolume(Prefs::GetFloat(BGM_VOL_KEY, DefaultBGMVolume));
    sfxSource->SetVolume(Prefs::GetFloat(SFX_VOL_KEY, DefaultSFXVolume));
    bgmSource->SetMuted(StoredFlag(BGM_MUTE_KEY));
    sfxSource->SetMuted(StoredFlag(SFX_MUTE_KEY));
}

void AudioManager::FindMissingClips() {
    const auto fill = [](AudioClipPtr& clip, std::string_view path) {
        // An assigned clip wins over the lookup. If neither gives one, `PlaySFX` returns without a
        // sound.
        if (!clip) clip = FindAudioClip(path);
    };
    fill(popSfx, "pop");
    fill(dropSfx, "drop");
    fill(shootSfx, "shoot1");
    fill(buttonClickSfx, "buttonClick");
    fill(popupOpenSfx, "popupOpen");
    fill(popupCloseSfx, "popupClose");
}

// ---- Settings

void AudioManager::SetBGMVolume(float value) {
    bgmSource->SetVolume(value);
    SaveNumber(BGM_VOL_KEY, value);
}

void AudioManager::SetSFXVolume(float value) {
    sfxSource->SetVolume(value);
    SaveNumber(SFX_VOL_KEY, value);
}

void AudioManager::SetBGMMuted(bool value) {
    bgmSource->SetMuted(value);
    SaveFlag(BGM_MUTE_KEY, value);
}

void AudioManager::SetSFXMuted(bool value) {
    sfxSource->SetMuted(value);
    SaveFlag(SFX_MUTE_KEY, value);
    // Sources found here may belong to other components, which is how one mute reaches sounds this
    // manager does not play. The music is skipped because it has a mute of its own.
    for (AudioSource* source : Stage::FindAll<AudioSource>()) {
        if (bgmSource != source) source->SetMuted(value);
    }
}

bool AudioManager::HapticsEnabled() const {
    // On unless the player has switched it off, unlike the mutes, whose missing key means false.
    return StoredFlag(HAPTICS_KEY, true);
}

void AudioManager::SetHapticsEnabled(bool value) {
    SaveFlag(HAPTICS_KEY, value);
}

float AudioManager::VibrationIntensity() const {
    return Prefs::GetFloat(VIBRATION_INTENSITY_KEY, DefaultVibrationIntensity);
}

void AudioManager::SetVibrationIntensity(float value) {
    SaveNumber(VIBRATION_INTENSITY_KEY, Clamp01(value));
}

void AudioManager::SaveSettings() {
    Prefs::Save();
}

// ---- Sounds

void AudioManager::PlaySFX(const AudioClipPtr& clip, float pitch, float volumeScale) {
    if (!clip || !sfxSource) return;
    sfxSource->SetPitch(pitch);
    sfxSource->PlayOneShot(clip, volumeScale);
}

void AudioManager::PlayPop(float pitch) {
    PlayWithPulse(popSfx, pitch, PopVolume);
}

void AudioManager::PlayButton() {
    const Node* selected = Ui::Selected();
    // The name is lowered first, so "CloseButton" matches as well. With nothing selected the plain
    // click plays.
    const bool closes = selected && Contains(ToLower(selected->Name()), "close");
    PlaySFX(closes ? popupCloseSfx : buttonClickSfx);
}

void AudioManager::PlayWithPulse(const AudioClipPtr& clip, float pitch, float volumeScale) {
    PlaySFX(clip, pitch, volumeScale);
    // Does not depend on the sound: the pulse comes even when the clip is missing or effects are
    // muted.
    Vibrate();
}

void AudioManager::Vibrate() const {
    Vibrator* vibrator = Hardware::Attached().vibrator;
    const float strength = Clamp01(VibrationIntensity());
    // Zero has to be caught here, since the interpolation below would still give the faintest
    // pulse, 5 ms at amplitude 20.
    if (!vibrator || !HapticsEnabled() || strength == 0) return;
    try {
        // At the default intensity of 0.4 this is 5 + 35 * 0.4 = 19 ms at amplitude 20 + 160 * 0.4
        // = 84.
        vibrator->Pulse(RoundToInt(Lerp(MinPulseMilliseconds, MaxPulseMilliseconds, strength)),
                        RoundToInt(Lerp(MinPulseAmplitude, MaxPulseAmplitude, strength)));
    } catch (const std::exception& error) {
        Log::Warning("[AudioManager] Haptic vibration failed: {}", error.what());
        vibrator->Buzz();
    }
}

// ---- Music

void AudioManager::PlayBGM(const AudioClipPtr& clip) {
    if (!clip) return;
    // `bgmClip` stays as it was, so once this clip has stopped, `EnsureMusic` goes back to
    // `bgmClip`.
    bgmSource->clip = clip;
    bgmSource->Play();
}

void AudioManager::StopBGM() {
    bgmSource->Stop();
}

void AudioManager::PauseBGM() {
    if (bgmSource && bgmSource->IsPlaying()) bgmSource->Pause();
}

void AudioManager::UnpauseBGM() {
    if (IsMusicIdle()) bgmSource->Unpause();
}

void AudioManager::EnsureMusic() {
    // Paused music counts as idle too, so a scene load during a pause calls `Play` on `bgmClip`,
    // where `UnpauseBGM` would resume it.
    if (IsMusicIdle()) PlayBGM(bgmClip);
}

} // namespace Velloran::Fizzlark
