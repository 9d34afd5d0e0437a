/*
 * Builds the level map and keeps its labels current. OnStart fills the labels at once and starts
 * OpenMap, which loads the progress, waits a frame and then numbers and wires the stops. The
 * wiring compares each level with unlockedLevel, so the progress must be loaded before it. Events
 * from the wallet and the lives update the labels for as long as the component is enabled.
 */
#include "shell/menus/LevelSelectManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/Strings.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "progress/lives/LivesManager.h"
#include "progress/wallet/EconomyManager.h"
#include "services/audio/AudioManager.h"
#include "shell/menus/LevelNode.h"
#include "shell/menus/SceneNames.h"
#include "shell/widgets/Countdown.h"

namespace Velloran::Fizzlark {
namespace {

constexpr int HardLevelInterval = 10;
constexpr float NextLevelScale = 1.15f;
constexpr int LoggedNodes = 10;
constexpr Color LockedButtonColor{0.5f, 0.5f, 0.5f, 0.8f};

// Recursion puts the topmost name first: a Stop under Map under Canvas gives "Map/Stop". It ends
// at a parent named Canvas or at a node with no parent.
std::string PathBelowCanvas(const Node& node) {
    const Node* parent = node.Parent();
    if (!parent || parent->Name() == "Canvas") return node.Name();
    return PathBelowCanvas(*parent) + "/" + node.Name();
}

std::string_view Presence(const void* thing) {
    return thing ? "OK" : "MISSING";
}

/// For a label that changes often, and lies on a button.
void IsolateTextCanvas(const Ref<Label>& label) {
    if (!label) return;
    // A label that took hits would catch presses meant for the button under it.
    label->takesHits = false;
    label->GetNode().GetOrAdd<Canvas>();
}

std::string TimerText(const LivesManager& lives) {
    if (!lives.HasUnlimitedLives()) return lives.IsFull() ? "Full" : MinutesCountdown(lives.TimeUntilNextLife());
    const TimeSpan left = lives.TimeUntilUnlimitedEnds();
    // An hour or more goes to the longer format: 90 minutes left uses HoursCountdown, 59 minutes
    // uses MinutesCountdown.
    return left >= std::chrono::hours(1) ? HoursCountdown(left) : MinutesCountdown(left);
}

} // namespace

void LevelSelectManager::OnEnable() {
    EconomyManager::OnDropsChanged.Attach(*this, &LevelSelectManager::OnDropsChanged);
    EconomyManager::OnCoinsChanged.Attach(*this, &LevelSelectManager::OnCoinsChanged);
    // Both lives events redraw the count and the timer together, because unlimited lives change
    // how each of them reads.
    LivesManager::OnLivesChanged.Attach(*this, [this](int) { RefreshDisplays(); });
    LivesManager::OnTimerTick.Attach(*this, [this](TimeSpan) { RefreshDisplays(); });
}

void LevelSelectManager::OnStart() {
    // The map is seen for a frame before it is wired.
    RefreshDisplays();
    Run(OpenMap());
}

void LevelSelectManager::OnDisable() {
    // Each event attached in OnEnable needs its match here, or its handler would go on running
    // while the component is disabled.
    EconomyManager::OnDropsChanged.Detach(*this);
    EconomyManager::OnCoinsChanged.Detach(*this);
    LivesManager::OnLivesChanged.Detach(*this);
    LivesManager::OnTimerTick.Detach(*this);
}

Routine LevelSelectManager::OpenMap() {
    LoadPlayerProgress();
    Log::Info("[LevelSelect] Unlocked Level: {}", unlockedLevel);
    co_await NextFrame();

    WireExistingButtons();
    if (backButton) backButton->Clicked.Attach(*this, &LevelSelectManager::GoToMainMenu);
    // Reads unlockedLevel at the press, not when the handler is attached.
    if (mainPlayButton) mainPlayButton->Clicked.Attach(*this, [this] { ChooseLevel(unlockedLevel); });

    if (Prefs::GetInt(ShowOutOfLivesKey) == 1) {
        // Cleared and saved before the panel is created, so the request is used up even when there
        // is no panel or canvas to show it with.
        Prefs::SetInt(ShowOutOfLivesKey, 0);
        Prefs::Save();
        // CreatePanel would fall back to the stage root, so the canvas is checked for here.
        if (outOfLivesPanelPrefab && GetMainCanvas()) CreatePanel(outOfLivesPanelPrefab);
    }

    Log::Info("[LevelSelect] livesText={}, coinsText={}, timerText={}, LivesManager={}", Presence(livesText.Get()),
              Presence(coinsText.Get()), Presence(lifeTimerText.Get()), Presence(LivesManager::Instance()));
    for (const Ref<Label>& label : {lifeTimerText, livesText, coinsText, dropsText}) IsolateTextCanvas(label);
    RefreshDisplays();
}

void LevelSelectManager::GoToMainMenu() {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    Stage::LoadScene(SceneNames::MainMenu);
}

Canvas* LevelSelectManager::GetMainCanvas() const {
    Canvas* canvas = levelButtonsContainer ? levelButtonsContainer->GetInParents<Canvas>() : nullptr;
    if (!canvas) canvas = Stage::Find<Canvas>();
    // The canvas found may be a nested one, such as those IsolateTextCanvas gives the labels, so
    // the panels go to its root.
    return canvas ? &canvas->RootCanvas() : nullptr;
}

// ---- The nodes

void LevelSelectManager::DrawNode(LevelNode& stop, int level, int nextLevel) {
    // With nextLevel at 7, levels 1 to 7 are open and 7 alone is enlarged. Levels 10, 20, 30 and
    // so on are the hard ones.
    stop.Setup(level, level <= nextLevel, level % HardLevelInterval == 0);
    // The scale is written for the other stops too, so one that was drawn as the next level before
    // returns to its normal size.
    stop.GetNode().SetLocalScale(level == nextLevel ? NextLevelScale : 1);
}

void LevelSelectManager::WireExistingButtons() {
    if (!levelButtonsContainer) return;
    std::vector<LevelNode*> nodes = levelButtonsContainer->GetAllInTree<LevelNode>(Search::All);
    if (nodes.empty()) {
        WirePlainButtons();
    } else {
        WireNodes(std::move(nodes));
    }
}

void LevelSelectManager::WireNodes(std::vector<LevelNode*> nodes) {
    // Height alone decides the number: moving one stop above another swaps their levels, and with
    // them the stars they show. Stops at equal heights keep their order in the list.
    std::ranges::stable_sort(nodes, {}, [](const LevelNode* stop) { return stop->GetNode().Position().y; });
    totalLevels = static_cast<int>(nodes.size());
    Log::Info("[LevelSelect] Found {} LevelNodes, sorted Bottom-to-Top", totalLevels);
    for (std::size_t i = 0; i < std::min<std::size_t>(LoggedNodes, nodes.size()); ++i) {
        const Node& stop = nodes[i]->GetNode();
        Log::Info("[LevelSelect] Node Index {} -> Y: {}, Path: {}", i, stop.Position().y, PathBelowCanvas(stop));
    }
    for (const LevelNode* stop : nodes) {
        // Inactive stops still take a number: if the third is inactive, the map shows 1, 2, 4.
        if (stop->GetNode().IsActiveInTree()) continue;
        Log::Warning(
            "[LevelSelect] WARNING: Node '{}' is INACTIVE! This will break level numbering! "
            "Please delete it or enable it!",
            stop->GetNode().Name());
    }

    int level = 0;
    for (LevelNode* stop : nodes) {
        DrawNode(*stop, ++level, unlockedLevel);
        if (level <= LoggedNodes) {
            Log::Info("[LevelSelect] Setup Node {} -> isUnlocked: {}", level, BoolText(level <= unlockedLevel));
        }
        if (auto* button = stop->GetNode().Get<Button>()) WireLevelButton(*button, level);
    }
}

void LevelSelectManager::WirePlainButtons() {
    int level = 0;
    for (Button* button : levelButtonsContainer->GetAllInTree<Button>(Search::All)) {
        // Counts and compares in one step, so level is already this button's own number in the
        // lines below.
        button->interactable = ++level <= unlockedLevel;
        if (auto* image = button->GetNode().Get<Image>()) {
            image->color = button->interactable ? Colors::White : LockedButtonColor;
        }
        WireLevelButton(*button, level);
        // Buttons past totalLevels are left just as the scene has them.
        if (level >= totalLevels) return;
    }
}

void LevelSelectManager::WireLevelButton(Button& button, int level) {
    // Clearing first keeps a second wiring from doubling the action. A locked level is left with
    // no handler at all.
    button.Clicked.Clear();
    if (level <= unlockedLevel) button.Clicked.Attach(*this, [this, level] { ChooseLevel(level); });
}

void LevelSelectManager::ChooseLevel(int levelNumber) {
    if (auto* audio = AudioManager::Instance()) audio->PlayButton();
    ShowStartPanel(levelNumber);
}

// ---- The labels

void LevelSelectManager::RefreshDisplays() {
    // The event handlers double as the way to fill the labels, so the text is formed in one place.
    OnCoinsChanged(EconomyManager::GetCoins());
    OnDropsChanged(EconomyManager::GetBalance());
    const auto* lives = LivesManager::Instance();
    // With no lives manager, the lives and timer labels keep the text they have.
    if (!lives) return;
    if (livesText) livesText->SetText(lives->HasUnlimitedLives() ? "∞" : std::to_string(lives->Lives()));
    if (lifeTimerText) lifeTimerText->SetText(TimerText(*lives));
}

void LevelSelectManager::OnCoinsChanged(int total) {
    if (coinsText) coinsText->SetText(std::to_string(total));
}

void LevelSelectManager::OnDropsChanged(int total) {
    if (dropsText) dropsText->SetText(std::to_string(total));
}

} // namespace Velloran::Fizzlark
