/*
 * Fills a win or lose screen from the referee and the stored stars, and runs its buttons. OnEnable
 * attaches the handlers listed in Wires and refreshes the labels; OnDisable detaches the same
 * list. The buttons that leave pass through BeginLeaving, which lets one click through each time
 * the screen is enabled, and do the rest once AfterInterstitial calls back. The ad button stays on
 * the screen and is only switched off until its callback comes.
 */
#include "rules/panels/WinLoseUI.h"

#include <fmt/core.h>

#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "progress/lives/LivesManager.h"
#include "rules/referee/GameManager.h"
#include "services/ads/AdManager.h"
#include "services/audio/AudioManager.h"
#include "shell/menus/LevelSelectManager.h"
#include "shell/menus/SceneLoader.h"
#include "shell/menus/SceneNames.h"
#include "shell/tutorial/TutorialSequenceManager.h"

namespace Velloran::Fizzlark {
namespace {

/// Without a life to spend it logs `complaint`, and sends the player to the map's out-of-lives panel.
bool SpendLifeOrBounce(std::string_view complaint) {
    auto* lives = LivesManager::Instance();
    // Without a lives manager play is free. Otherwise the life is spent by this very test, so
    // callers must be ready to go on when it gives true.
    if (!lives || lives->SpendLife()) return true;
    Log::Info("{}", complaint);
    Prefs::SetInt(LevelSelectManager::ShowOutOfLivesKey, 1);
    // The scale outlasts the scene, so it is put back to normal before the map loads.
    Time::SetScale(1);
    Stage::LoadScene(SceneNames::LevelSelect);
    return false;
}

} // namespace

std::array<WinLoseUI::Wire, 5> WinLoseUI::Wires() const {
    // A button that is not set gives a null entry, which both loops over this list skip.
    return {{{restartButton.Get(), &WinLoseUI::OnRestartClicked},
             {levelSelectButton.Get(), &WinLoseUI::OnLevelSelectClicked},
             {nextLevelButton.Get(), &WinLoseUI::OnNextLevelClicked},
             {mainMenuButton.Get(), &WinLoseUI::OnMainMenuClicked},
             {watchAdButton.Get(), &WinLoseUI::OnWatchAdClicked}}};
}

void WinLoseUI::OnEnable() {
    // The screen can be shown again, and its buttons must work again when it is.
    leaving = false;
    for (const auto& [button, handler] : Wires()) {
        if (!button) continue;
        // Clearing first keeps the handlers from piling up each time the screen is enabled.
        button->Clicked.Clear();
        button->Clicked.Attach(*this, handler);
    }
    Refresh();
    // Only a screen with a level title reports to the tutorial.
    if (auto* tutorial = TutorialSequenceManager::Instance(); tutorial && levelTitleLabel)
        tutorial->OnWinScreenOpened();
}

void WinLoseUI::OnDisable() {
    for (const Wire& wire : Wires()) {
        if (wire.first) wire.first->Clicked.Detach(*this);
    }
}

// ---- What it shows

void WinLoseUI::Refresh() {
    const auto* referee = GameManager::Instance();
    if (!referee) return;
    // With 30 shots allowed and 12 left, this reads 18.
    if (shotsLabel) shotsLabel->SetText(fmt::format("Moves used: {}", referee->maxShots - referee->ShotsRemaining()));
    if (levelTitleLabel) levelTitleLabel->SetText(fmt::format("Level {} score:", referee->CurrentLevel()));
    if (scoreLabel) scoreLabel->SetText(GroupDigits(referee->CurrentScore()));
    // The stars are looked up once and kept. If the row was not found the list stays empty, and
    // the next refresh tries again.
    if (starImages.empty()) FindStarImages();
    if (!starImages.empty()) ShowStars(referee->CurrentLevel());
    if (dropsEarnedLabel) dropsEarnedLabel->SetText(std::to_string(referee->CoinsEarnedThisLevel()));
    if (const auto* lives = LivesManager::Instance(); lives && livesLeftLabel) {
        livesLeftLabel->SetText(fmt::format("Lives: {}/{}", lives->Lives(), lives->MaxLives()));
    }
}

void WinLoseUI::FindStarImages() {
    const Node* row = GetNode().FindChild("Popup - Basic/Top Stars");
    if (!row) return;
    for (int slot = 1; slot <= GameManager::FullStars; ++slot) {
        const Node* star = row->FindChild(fmt::format("Star{}/Star", slot));
        // A missing star still takes a place as null, so that an index keeps matching its slot.
        starImages.emplace_back(star ? star->Get<Image>() : nullptr);
    }
}

void WinLoseUI::ShowStars(int level) {
    if (isLosePanel && nextLevelButton) nextLevelButton->GetNode().SetActive(false);
    // These are the stars stored for the level, not a count taken from the play just ended.
    const int best = LevelSelectManager::StoredStars(level);
    for (std::size_t i = 0; i < starImages.size(); ++i) {
        if (!starImages[i]) continue;
        // A plain comparison would turn a negative count into a huge unsigned one and light the
        // whole row; std::cmp_less does not.
        const bool lit = isLosePanel || std::cmp_less(i, best);
        Node& star = starImages[i]->GetNode();
        star.SetActive(lit);
        if (Node* shine = star.Parent() ? star.Parent()->FindChild("StarShine") : nullptr) shine->SetActive(lit);
    }
}

// ---- The ways out

bool WinLoseUI::BeginLeaving() {
    // Reads the flag and sets it in one go, so a second tap is turned away before it can play a
    // sound or spend another life.
    if (std::exchange(leaving, true)) return false;
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    return true;
}

void WinLoseUI::OnRestartClicked() {
    if (!BeginLeaving()) return;
    // The life is spent before the interstitial, so a player without one goes to the map at once.
    if (!SpendLifeOrBounce("No lives remaining! Bouncing to LevelSelect to trigger OutOfLives UI.")) return;
    AfterInterstitial([] {
        Time::SetScale(1);
        if (auto* referee = GameManager::Instance()) referee->RestartLevel();
    });
}

void WinLoseUI::OnNextLevelClicked() {
    if (!BeginLeaving()) return;
    AfterInterstitial([] {
        Time::SetScale(1);
        const auto* referee = GameManager::Instance();
        if (!referee) return;
        // Selected and saved before the life is spent, so the choice holds even when the player is
        // sent to the map.
        SelectLevel(SaturatingAdd(referee->CurrentLevel(), 1));
        Prefs::Save();
        if (SpendLifeOrBounce("No lives remaining! Bouncing to LevelSelect.")) Stage::LoadScene(Stage::SceneName());
    });
}

void WinLoseUI::OnLevelSelectClicked() {
    LeaveFor(SceneNames::LevelSelect);
}

void WinLoseUI::OnMainMenuClicked() {
    LeaveFor(SceneNames::MainMenu);
}

void WinLoseUI::LeaveFor(const char* sceneName) {
    if (!BeginLeaving()) return;
    // Only the pointer is captured, so the name must outlive the interstitial.
    AfterInterstitial([sceneName] {
        Time::SetScale(1);
        Stage::LoadScene(sceneName);
    });
}

// ---- Going on

void WinLoseUI::OnWatchAdClicked() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    // Stays off until one of the callbacks below, so that a second tap cannot ask for another
    // reward meanwhile.
    watchAdButton->interactable = false;

    const auto finish = [self = Ref(*this)] {
        // The screen or its button may be gone by the time this is called.
        if (self && self->watchAdButton) self->watchAdButton->interactable = true;
    };
    // This level's referee: a reward that comes late must not reach the next one.
    const auto reward = [finish, referee = Ref<GameManager>(GameManager::Instance())] {
        if (referee) referee->GrantExtraMoves(GameManager::ExtraMoves);
        finish();
    };
    if (auto* ads = AdManager::Instance()) {
        // The reward callback calls finish itself, so the button comes back through either one.
        ads->ShowRewarded(reward, finish);
    } else {
        Log::Info("AdManager not found — granting 5 moves for testing.");
        reward();
    }
}

} // namespace Velloran::Fizzlark
