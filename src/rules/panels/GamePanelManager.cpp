/*
 * Turns the referee's win and lose events into a panel, and that panel's buttons into the next
 * move. Bind attaches to the referee; each event then starts a routine that waits, spawns a panel
 * from its template, fills in the labels and stars, and wires the buttons by name. The button
 * handlers all start with Dismiss, which takes down activePanel and restores normal time before a
 * level or the map is opened.
 */
#include "rules/panels/GamePanelManager.h"

#include <fmt/core.h>

#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "progress/lives/LivesManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/store/SecureSave.h"
#include "rules/referee/GameManager.h"
#include "services/audio/AudioManager.h"
#include "shell/menus/SceneLoader.h"
#include "shell/menus/SceneNames.h"
#include "shell/widgets/Popup.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int PointsPerZp = 5;
constexpr int ZpPerPlayerLevel = 1000;

/// Gives the new total.
int AddToStat(std::string_view key, int amount) {
    const int total = SaturatingAdd(SecureSave::GetInt(key), amount);
    SecureSave::SetInt(key, total);
    return total;
}

/// Gives the player's level.
int RecordWin(int zpGained) {
    AddToStat(ProfileManager::WinsKey, 1);
    // The level is worked out from the whole total, not counted up: 999 gives level 1, 1000 gives
    // 2 and 2300 gives 3. A large win can therefore skip levels.
    const int playerLevel = AddToStat(ProfileManager::ZpKey, zpGained) / ZpPerPlayerLevel + 1;
    SecureSave::SetInt(ProfileManager::LevelKey, playerLevel);
    Prefs::Save();
    return playerLevel;
}

void SetTextInChild(const Node& root, std::string_view childName, std::string_view text) {
    const Node* child = root.FindDescendant(childName);
    if (auto* label = child ? child->Get<Label>() : nullptr) label->SetText(text);
}

void ReplacePlaceholderText(Node& root, std::string_view oldText, std::string_view newText) {
    for (Label* label : root.GetAllInTree<Label>(Search::All)) {
        // Only a label whose whole text matches is changed, and every such label in the panel is.
        if (label->Text() == oldText) label->SetText(newText);
    }
}

void SetStarsManually(const Node& panel, int starsEarned) {
    const Node* container = panel.FindDescendant("Top Stars");
    // "Stars" is looked for only when the panel has no "Top Stars".
    if (!container) container = panel.FindDescendant("Stars");
    if (!container) return;
    for (int i = 0; i < container->ChildCount(); ++i) {
        const Node& slot = container->Child(i);
        for (Node* part : {slot.FindChild("Star"), slot.FindChild("StarShine")}) {
            if (!part) continue;
            part->SetActive(true);
            // A star that was not earned stays active but fully transparent, so its shadow shows
            // as an empty slot. With 2 stars, slots 0 and 1 are opaque and slot 2 is clear.
            if (auto* image = part->Get<Image>()) image->color = Color::Hex(0xFFFFFF, i < starsEarned ? 1 : 0);
        }
        if (Node* shadow = slot.FindChild("Shadow")) shadow->SetActive(true);
    }
}

/// Spends a life and plays the selected level, or goes to the map when there is none to spend.
void PlayForALife(std::function<void()> play) {
    // The test itself spends the life, so it must run just once per play. Without a lives manager
    // the level is played for nothing.
    if (auto* lives = LivesManager::Instance(); lives && !lives->SpendLife()) {
        Log::Info("No lives!");
        Stage::LoadScene(SceneNames::LevelSelect);
        return;
    }
    AfterInterstitial(std::move(play));
}

} // namespace

void GamePanelManager::OnStart() {
    // The panel delays run in scaled seconds and would not pass if time were still stopped.
    Time::SetScale(1);
    parentCanvas = FindMainCanvas();
    Bind();
}

void GamePanelManager::Bind() {
    auto* referee = GameManager::Instance();
    // Called on enabling, on start and on each update, because the referee may appear later than
    // this object. The flag keeps the handlers from being attached twice, which would bring up two
    // panels.
    if (bound || !referee) return;
    referee->HideInScenePanels();
    referee->OnWin.Attach(*this, &GamePanelManager::OnWin);
    referee->OnLose.Attach(*this, &GamePanelManager::OnLose);
    bound = true;
}

// ---- The panels

Routine GamePanelManager::ShowWinPanel(int starsEarned) {
    co_await Wait(winPanelDelay);
    activePanel = SpawnPanel(winPanelPrefab);
    if (!activePanel) co_return;

    constexpr int CoinsPerStarWithoutReferee = 10;
    const auto* referee = GameManager::Instance();
    const int score = referee ? referee->CurrentScore() : 0;
    // Without a referee 3 stars are shown as 30 coins.
    const int coins = referee ? referee->CoinsEarnedThisLevel() : starsEarned * CoinsPerStarWithoutReferee;
    // Whole points only: a score of 1234 gives 246.
    const int zpGained = score / PointsPerZp;
    const int playerLevel = RecordWin(zpGained);

    // The placeholders first, or a score of exactly 900 would be taken for one.
    ReplacePlaceholderText(*activePanel, "900", fmt::format("+{}", coins));
    // The sign and the words keep a result from matching a later placeholder: a reward of 300
    // coins reads "+300", which this pass leaves alone.
    ReplacePlaceholderText(*activePanel, "300", fmt::format("+{} ZP", zpGained));
    ReplacePlaceholderText(*activePanel, "200", fmt::format("Lvl {}", playerLevel));
    SetTextInChild(*activePanel, "Headline", "You win!");
    SetTextInChild(*activePanel, "Text", fmt::format("Level {} Complete!", SelectedLevel()));
    SetTextInChild(*activePanel, "Amount Text", std::to_string(score));
    SetStarsManually(*activePanel, starsEarned);
    WireButtonsByTag(*activePanel);
}

void GamePanelManager::OnLose() {
    // Recorded and saved before the delay, so a player who leaves before the panel appears still
    // has the loss counted.
    AddToStat(ProfileManager::LossesKey, 1);
    Prefs::Save();
    Run(ShowLosePanel());
}

Routine GamePanelManager::ShowLosePanel() {
    co_await Wait(losePanelDelay);
    activePanel = SpawnPanel(losePanelPrefab);
    if (!activePanel) co_return;
    SetTextInChild(*activePanel, "Headline", "You lose...");
    SetTextInChild(*activePanel, "Text", fmt::format("Level {}", SelectedLevel()));
    SetStarsManually(*activePanel, 0);
    WireButtonsByTag(*activePanel);
}

Node* GamePanelManager::SpawnPanel(const Template& prefab) const {
    if (!prefab || !parentCanvas) return nullptr;
    // The canvas's tree holds the panel; the caller only refers to it.
    Node& panel = parentCanvas->GetNode().Instantiate(prefab);
    panel.SetActive(true);
    for (Animator* animator : panel.GetAllInTree<Animator>(Search::All)) animator->realTime = true;
    if (auto* popup = panel.GetInTree<Popup>(Search::All)) {
        // Leaves the panel's buttons as the way out, since a tap beside it should not close it
        // with no next step chosen.
        popup->closeOnBackgroundClick = false;
        popup->Open();
    }
    return &panel;
}

void GamePanelManager::CloseActivePanel() {
    if (!activePanel) return;
    // The popup's background is a child of the canvas, not of the panel, so destroying the panel
    // alone would leave it on the screen.
    for (Node* child : parentCanvas->GetNode().Children()) {
        if (child->Name() == Popup::BackgroundName) child->Destroy();
    }
    activePanel->Destroy();
}

// ---- The buttons

void GamePanelManager::WireButtonsByTag(Node& panel) {
    for (Button* button : panel.GetAllInTree<Button>(Search::All)) {
        const Handler handler = HandlerFor(button->GetNode().Name());
        // A button with an unknown name keeps whatever handlers it had; a known one loses them in
        // favour of the handler found here.
        if (!handler) continue;
        button->Clicked.Clear();
        button->Clicked.Attach(*this, handler);
    }
}

GamePanelManager::Handler GamePanelManager::HandlerFor(std::string_view buttonName) {
    // The name is lowered once, so the words below must be in lower case to match.
    const auto holdsAny = [name = ToLower(buttonName)](std::initializer_list<std::string_view> words) {
        return std::ranges::any_of(words, [&name](std::string_view word) { return Contains(name, word); });
    };
    // "level" comes last, as "Retry Level" and "Next Level" hold it too.
    if (holdsAny({"restart", "retry", "replay"})) return &GamePanelManager::OnRestartClicked;
    if (holdsAny({"next", "continue"})) return &GamePanelManager::OnNextLevelClicked;
    // The space in "x " lets "X Button" match while a name such as "Extra" does not.
    if (holdsAny({"home", "menu", "level", "close", "x "})) return &GamePanelManager::OnLevelSelectClicked;
    return nullptr;
}

void GamePanelManager::OnRestartClicked() {
    Dismiss();
    PlayForALife([] {
        // The referee is looked up when the callback runs, not when the button is clicked.
        if (auto* referee = GameManager::Instance()) referee->RestartLevel();
    });
}

void GamePanelManager::OnNextLevelClicked() {
    Dismiss();
    // The next level is selected and saved before a life is asked for, so a player sent to the map
    // for want of lives already has it selected.
    SelectLevel(SaturatingAdd(SelectedLevel(), 1));
    Prefs::Save();
    // Loads the current scene again, which then plays the level just selected.
    PlayForALife([] { Stage::LoadScene(Stage::SceneName()); });
}

void GamePanelManager::OnLevelSelectClicked() {
    Dismiss();
    LoadSceneAfterInterstitial(SceneNames::LevelSelect);
}

// The panel goes at once, so a second tap finds no button to spend another life on.
void GamePanelManager::Dismiss() {
    // Runs before anything else in each handler.
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    Time::SetScale(1);
    CloseActivePanel();
}

} // namespace Velloran::Fizzlark
