/*
 * Passes each change of a control straight to the audio manager or the stored aim sensitivity, and
 * takes a snapshot on enable so that an unsaved close can undo it. The controls of one sound
 * channel show the same state, so a change to its switch or toggle is followed by a sync of them
 * all. The sync uses the silent setters, since raising `Changed` there would call the handlers
 * again. Save and Cancel both end by closing the panel, and `isSaved` tells the closing step
 * whether to restore the snapshot.
 */
#include "shell/menus/SettingsManager.h"

#include <fmt/core.h>

#include "board/launcher/Shooter.h"
#include "engine/core/Stage.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "services/audio/AudioManager.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float SlowestAim = 4;
constexpr float FastestAim = 30;
constexpr float SwitchMiddle = 0.5f;

// Writes the preference and also updates a launcher already on the stage, so the new speed counts
// in the level being played. Without a launcher only the preference changes.
void StoreAimSensitivity(float speed) {
    Prefs::SetFloat(Shooter::AimSensitivityKey, speed);
    Prefs::Save();
    if (auto* launcher = Stage::Find<Shooter>()) launcher->aimSmoothSpeed = speed;
}

float VibrationInForce() {
    const auto* audio = AudioManager::Instance();
    return audio ? audio->VibrationIntensity() : AudioManager::DefaultVibrationIntensity;
}

// Muting leaves the volume slider alone: a channel muted at 0.7 shows 0.7 on the slider, the
// toggle off and the switch at 0.
void ShowChannel(Slider* level, Toggle* toggle, Slider* switchSlider, float volume, bool muted) {
    if (level) level->SetValueSilently(volume);
    if (toggle) toggle->SetOnSilently(!muted);
    if (switchSlider) switchSlider->SetValueSilently(muted ? 0 : 1);
}

} // namespace

void SettingsManager::OnCreate() {
    // The popup also opens over a paused game.
    for (Animator* animator : GetNode().GetAllInTree<Animator>(Search::All)) animator->realTime = true;
    // Ranges come before the first values, which `OnEnable` writes, so that those land on the
    // right scale.
    if (aimSensitivitySlider) aimSensitivitySlider->SetRange(SlowestAim, FastestAim);
    if (vibrationIntensitySlider) vibrationIntensitySlider->SetRange(0, 1);
}

void SettingsManager::OnEnable() {
    // If `isSaved` stayed true from an earlier opening, the next unsaved close would skip its
    // revert.
    isSaved = isClosing = false;
    if (const auto* audio = AudioManager::Instance()) {
        initialBGMVolume = audio->BGMVolume();
        initialSFXVolume = audio->SFXVolume();
        initialBGMMuted = audio->BGMMuted();
        initialSFXMuted = audio->SFXMuted();
    }
    initialAimSensitivity = Shooter::StoredAimSensitivity();
    initialVibrationIntensity = VibrationInForce();
    hasCachedSettings = true;
    SyncAllControls();
}

void SettingsManager::OnStart() {
    SyncAllControls();
    const auto wire = [this](const auto& control, auto handler) {
        if (control) control->Changed.Attach(*this, handler);
    };
    wire(bgmSlider, &SettingsManager::OnBGMVolume);
    wire(sfxSlider, &SettingsManager::OnSFXVolume);
    wire(bgmToggle, &SettingsManager::OnBGMToggle);
    wire(sfxToggle, &SettingsManager::OnSFXToggle);
    // A switch moved to 0.6 turns the music on, and the sync in `OnBGMToggle` then snaps it to 1.
    // Exactly 0.5 counts as off.
    wire(bgmSwitchSlider, [this](float value) { OnBGMToggle(value > SwitchMiddle); });
    wire(sfxSwitchSlider, [this](float value) { OnSFXToggle(value > SwitchMiddle); });
    wire(aimSensitivitySlider, &SettingsManager::OnAimSensitivity);
    wire(vibrationIntensitySlider, &SettingsManager::OnVibrationIntensity);
    if (closeButton) closeButton->Clicked.Attach(*this, &SettingsManager::Cancel);
    if (saveButton) saveButton->Clicked.Attach(*this, &SettingsManager::Save);
}

// A finger that was on a slider when the back key closed the popup goes on moving it until the popup is gone.
void SettingsManager::OnDisable() {
    // `CancelFromPopup` set the flag and has already run once, so this is a second revert to the
    // same snapshot. After Save it restores nothing.
    if (isClosing) CancelFromPopup();
}

void SettingsManager::OnBGMVolume(float volume) {
    auto* audio = AudioManager::Instance();
    if (!audio) return;
    audio->SetBGMVolume(volume);
    // Raising the volume of a muted channel unmutes it, but dragging to 0 does not mute. The
    // volume must be set first: the sync in `OnBGMToggle` reads it back from the manager and would
    // otherwise pull the slider to the old value.
    if (volume > 0 && audio->BGMMuted()) OnBGMToggle(true);
}

void SettingsManager::OnSFXVolume(float volume) {
    auto* audio = AudioManager::Instance();
    if (!audio) return;
    audio->SetSFXVolume(volume);
    if (volume > 0 && audio->SFXMuted()) OnSFXToggle(true);
}

void SettingsManager::OnBGMToggle(bool on) {
    if (auto* audio = AudioManager::Instance()) audio->SetBGMMuted(!on);
    SyncUIToState();
}

void SettingsManager::OnSFXToggle(bool on) {
    if (auto* audio = AudioManager::Instance()) audio->SetSFXMuted(!on);
    SyncUIToState();
}

void SettingsManager::OnAimSensitivity(float speed) {
    StoreAimSensitivity(speed);
    ShowAimSensitivity(speed);
}

void SettingsManager::OnVibrationIntensity(float strength) {
    if (auto* audio = AudioManager::Instance()) audio->SetVibrationIntensity(strength);
    ShowVibrationIntensity(strength);
}

void SettingsManager::SyncUIToState() {
    const auto* audio = AudioManager::Instance();
    // With no audio manager there is no state to read, so these controls keep what they show.
    if (!audio) return;
    ShowChannel(bgmSlider.Get(), bgmToggle.Get(), bgmSwitchSlider.Get(), audio->BGMVolume(), audio->BGMMuted());
    ShowChannel(sfxSlider.Get(), sfxToggle.Get(), sfxSwitchSlider.Get(), audio->SFXVolume(), audio->SFXMuted());
}

void SettingsManager::SyncAllControls() {
    SyncUIToState();
    ShowAimSensitivity(Shooter::StoredAimSensitivity());
    ShowVibrationIntensity(VibrationInForce());
}

void SettingsManager::ShowAimSensitivity(float speed) {
    if (aimSensitivitySlider) aimSensitivitySlider->SetValueSilently(speed);
    if (aimSensitivityValueText) aimSensitivityValueText->SetText(fmt::format("{:.1f}", speed));
}

void SettingsManager::ShowVibrationIntensity(float strength) {
    if (vibrationIntensitySlider) vibrationIntensitySlider->SetValueSilently(strength);
    if (vibrationIntensityValueText)
        vibrationIntensityValueText->SetText(fmt::format("{}%", RoundToInt(strength * 100)));
}

void SettingsManager::Save() {
    // Must precede `ClosePanel`, because the popup's closing calls `CancelFromPopup`, which would
    // otherwise undo everything just saved.
    isSaved = true;
    if (auto* audio = AudioManager::Instance()) {
        if (bgmSlider) audio->SetBGMVolume(bgmSlider->Value());
        if (sfxSlider) audio->SetSFXVolume(sfxSlider->Value());
        if (bgmToggle) audio->SetBGMMuted(!bgmToggle->IsOn());
        if (sfxToggle) audio->SetSFXMuted(!sfxToggle->IsOn());
        audio->PlayButton();
        audio->SaveSettings();
    }
    if (aimSensitivitySlider) OnAimSensitivity(aimSensitivitySlider->Value());
    if (vibrationIntensitySlider) OnVibrationIntensity(vibrationIntensitySlider->Value());
    ClosePanel(GetNode());
}

void SettingsManager::Cancel() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    RevertSettings();
    ClosePanel(GetNode());
}

void SettingsManager::CancelFromPopup() {
    isClosing = true;
    if (!isSaved) RevertSettings();
}

void SettingsManager::RevertSettings() {
    // Before the first enable the snapshot holds only zeros, which must not be written as
    // settings.
    if (!hasCachedSettings) return;
    if (auto* audio = AudioManager::Instance()) {
        audio->SetBGMVolume(initialBGMVolume);
        audio->SetSFXVolume(initialSFXVolume);
        audio->SetBGMMuted(initialBGMMuted);
        audio->SetSFXMuted(initialSFXMuted);
        audio->SetVibrationIntensity(initialVibrationIntensity);
    }
    StoreAimSensitivity(initialAimSensitivity);
    // Comes last because it reads back the values restored above.
    SyncAllControls();
}

} // namespace Velloran::Fizzlark
