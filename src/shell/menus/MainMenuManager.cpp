/*
 * Connects the main menu's buttons and labels to the rest of the game. OnStart attaches the button
 * handlers and fills the labels once, while the wallet and lives events, attached for as long as
 * the component is enabled, keep them current. The handlers look up the audio manager at each
 * press, so the menu also works without one.
 */
#include "shell/menus/MainMenuManager.h"

#include "engine/core/Devices.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "progress/lives/LivesManager.h"
#include "progress/wallet/EconomyManager.h"
#include "progress/wheel/DailySpinManager.h"
#include "services/audio/AudioManager.h"
#include "shell/menus/SceneNames.h"
#include "shell/widgets/Countdown.h"

namespace Velloran::Fizzlark {
namespace {

constexpr const char* InstagramUrl = "https://www.instagram.com/";
constexpr const char* LinkedinUrl = "https://www.linkedin.com/";
constexpr const char* FacebookUrl = "https://www.facebook.com/";

} // namespace

void MainMenuManager::OnEnable() {
    EconomyManager::OnDropsChanged.Attach(*this, &MainMenuManager::OnDropsChanged);
    LivesManager::OnLivesChanged.Attach(*this, &MainMenuManager::OnLivesChanged);
    LivesManager::OnTimerTick.Attach(*this, &MainMenuManager::OnTimerTick);
}

void MainMenuManager::OnDisable() {
    // Mirrors OnEnable, so a disabled menu gets no events and enabling it again does not attach
    // the handlers twice.
    EconomyManager::OnDropsChanged.Detach(*this);
    LivesManager::OnLivesChanged.Detach(*this);
    LivesManager::OnTimerTick.Detach(*this);
}

void MainMenuManager::OnStart() {
    // Takes either a member function or a lambda as the handler, and passes over buttons that are
    // not set.
    const auto wire = [this](const Ref<Button>& button, auto handler) {
        if (button) button->Clicked.Attach(*this, handler);
    };
    wire(playButton, &MainMenuManager::OnPlay);
    wire(settingsButton, &MainMenuManager::OnSettings);
    wire(dailySpinButton, &MainMenuManager::OnDailySpin);
    wire(instagramButton, [this] { OpenSocial(InstagramUrl); });
    wire(linkedinButton, [this] { OpenSocial(LinkedinUrl); });
    wire(facebookButton, [this] { OpenSocial(FacebookUrl); });
    wire(loginButton, [] { Log::Info("Login Clicked - Coming Soon!"); });

    // The scene may have the panel active, so it is hidden here until OnSettings shows it.
    if (settingsPanel) settingsPanel->SetActive(false);
    // Fills the labels without waiting for the first event.
    RefreshDisplays();
}

void MainMenuManager::OnPlay() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    Stage::LoadScene(SceneNames::LevelSelect);
}

void MainMenuManager::OnSettings() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    if (settingsPanel) settingsPanel->SetActive(true);
}

void MainMenuManager::OnDailySpin() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    // Looked up at the press; in a scene with no wheel, the click sound is all that happens.
    if (auto* wheel = Stage::Find<DailySpinManager>()) wheel->Open();
}

void MainMenuManager::OpenSocial(const std::string& url) {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    // On a device with no browser the pointer is null, and the press does nothing beyond the
    // sound.
    if (Browser* browser = Hardware::Attached().browser) browser->Open(url);
}

// The timer label gets no first value here: it keeps its text until the first timer tick arrives.
void MainMenuManager::RefreshDisplays() {
    OnDropsChanged(EconomyManager::GetBalance());
    if (const auto* lives = LivesManager::Instance()) OnLivesChanged(lives->Lives());
}

void MainMenuManager::OnDropsChanged(int balance) {
    if (dropsText) dropsText->SetText(std::to_string(balance));
}

void MainMenuManager::OnLivesChanged(int lives) {
    // With 3 lives and a maximum of 5 this would read "3/5". While there is no lives manager the
    // label is left alone.
    if (livesText && LivesManager::Instance()) livesText->SetText(fmt::format("{}/{}", lives, LivesManager::MAX_LIVES));
}

void MainMenuManager::OnTimerTick(TimeSpan remaining) {
    // The event brings the time left with it, so the lives manager is not asked again.
    if (lifeTimerText) lifeTimerText->SetText(MinutesCountdown(remaining));
}

} // namespace Velloran::Fizzlark
