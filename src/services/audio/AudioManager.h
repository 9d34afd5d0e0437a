#pragma once

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/SingleInstance.h"

namespace Velloran::Fizzlark {

/// Plays the music and the game's sounds, vibrates with the strong ones, and keeps the player's settings for both.
class AudioManager : public SingleInstance<AudioManager> {
public:
    static constexpr std::string_view BGM_VOL_KEY = "BGMVolume";
    static constexpr std::string_view SFX_VOL_KEY = "SFXVolume";
    static constexpr std::string_view BGM_MUTE_KEY = "BGMMute";
    static constexpr std::string_view SFX_MUTE_KEY = "SFXMute";
    static constexpr std::string_view HAPTICS_KEY = "HapticsEnabled";
    static constexpr std::string_view VIBRATION_INTENSITY_KEY = "VibrationIntensity";

    static constexpr float DefaultBGMVolume = 0.7f;
    static constexpr float DefaultSFXVolume = 1;
    static constexpr float DefaultVibrationIntensity = 0.4f;

    /// Both are made when missing.
    Ref<AudioSource> bgmSource;
    Ref<AudioSource> sfxSource;

    /// Replacing it leaves the music that is playing alone.
    AudioClipPtr bgmClip;
    // The button, pop, drop, shot and popup sounds are found by name when unset. Any other unset clip is silent.
    AudioClipPtr buttonClickSfx;
    AudioClipPtr popSfx;
    AudioClipPtr dropSfx;
    AudioClipPtr shootSfx;
    AudioClipPtr winSfx;
    AudioClipPtr loseSfx;
    AudioClipPtr comboSfx;
    AudioClipPtr powerupSfx;
    AudioClipPtr coinSfx;
    AudioClipPtr popupOpenSfx;
    AudioClipPtr popupCloseSfx;
    AudioClipPtr spinSfx;

    // ---- Settings. Each setter stores and saves.

    float BGMVolume() const { return bgmSource->Volume(); }
    void SetBGMVolume(float value);
    float SFXVolume() const { return sfxSource->Volume(); }
    void SetSFXVolume(float value);
    bool BGMMuted() const { return bgmSource->IsMuted(); }
    void SetBGMMuted(bool value);
    bool SFXMuted() const { return sfxSource->IsMuted(); }
    /// Reaches every active source but the music's.
    void SetSFXMuted(bool value);
    bool HapticsEnabled() const;
    void SetHapticsEnabled(bool value);
    float VibrationIntensity() const;
    void SetVibrationIntensity(float value);
    void SaveSettings();

    // ---- Sounds

    /// All effects share one source, so the pitch also bends those that are still sounding.
    void PlaySFX(const AudioClipPtr& clip, float pitch = 1, float volumeScale = 1);
    void PlayPop(float pitch = 1);
    void PlayDrop() { PlayWithPulse(dropSfx); }
    void PlayShoot() { PlaySFX(shootSfx); }
    void PlayWin() { PlayWithPulse(winSfx); }
    void PlayLose() { PlayWithPulse(loseSfx); }
    void PlayCombo() { PlayWithPulse(comboSfx); }
    void PlayPowerup() { PlayWithPulse(powerupSfx); }
    void PlayCoin() { PlaySFX(coinSfx); }
    void PlaySpin() { PlaySFX(spinSfx); }
    void PlayPopupOpen() { PlaySFX(popupOpenSfx); }
    void PlayPopupClose() { PlaySFX(popupCloseSfx); }
    /// The click, or the closing sound when the selected control has "close" in its name.
    void PlayButton();

    // ---- Music

    void PlayBGM(const AudioClipPtr& clip);
    void StopBGM();
    void PauseBGM();
    void UnpauseBGM();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override { EnsureMusic(); }
    void OnDisable() override;
    void OnSceneLoaded();

    void LoadSettings();
    void FindMissingClips();
    /// There is music to play, and it is stopped or paused.
    bool IsMusicIdle() const { return bgmClip && bgmSource && !bgmSource->IsPlaying(); }
    void EnsureMusic();
    void PlayWithPulse(const AudioClipPtr& clip, float pitch = 1, float volumeScale = 1);
    void Vibrate() const;
};

} // namespace Velloran::Fizzlark
