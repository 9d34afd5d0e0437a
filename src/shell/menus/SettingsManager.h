#pragma once

#include "engine/core/Component.h"

namespace Velloran {
class Button;
class Label;
class Slider;
class Toggle;
} // namespace Velloran

namespace Velloran::Fizzlark {

/// The settings popup. Every change is heard, felt and stored at once; closing it by anything but Save puts back what
/// held when it opened. Any control may be missing.
class SettingsManager : public Component {
public:
    Ref<Slider> bgmSlider;
    Ref<Toggle> bgmToggle;
    /// A slider used as a switch: on past its middle.
    Ref<Slider> bgmSwitchSlider;
    Ref<Slider> sfxSlider;
    Ref<Toggle> sfxToggle;
    Ref<Slider> sfxSwitchSlider;
    Ref<Slider> aimSensitivitySlider;
    Ref<Label> aimSensitivityValueText;
    Ref<Slider> vibrationIntensitySlider;
    Ref<Label> vibrationIntensityValueText;
    Ref<Button> closeButton;
    Ref<Button> saveButton;

    void Save();
    void Cancel();
    /// The popup calls this whenever it closes.
    void CancelFromPopup();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void OnBGMVolume(float volume);
    void OnSFXVolume(float volume);
    void OnBGMToggle(bool on);
    void OnSFXToggle(bool on);
    void OnAimSensitivity(float speed);
    void OnVibrationIntensity(float strength);

    /// The music and sound controls.
    void SyncUIToState();
    void SyncAllControls();
    void ShowAimSensitivity(float speed);
    void ShowVibrationIntensity(float strength);
    void RevertSettings();

    float initialBGMVolume = 0;
    float initialSFXVolume = 0;
    bool initialBGMMuted = false;
    bool initialSFXMuted = false;
    float initialAimSensitivity = 0;
    float initialVibrationIntensity = 0;
    bool hasCachedSettings = false;
    bool isSaved = false;
    bool isClosing = false;
};

} // namespace Velloran::Fizzlark
