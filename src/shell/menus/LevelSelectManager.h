#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SingleInstance.h"

namespace Velloran {
class Button;
class Canvas;
class Label;
} // namespace Velloran

namespace Velloran::Fizzlark {

class LevelNode;

/// Runs the level map, and keeps the player's progress through the levels. Every reference is optional.
class LevelSelectManager : public SingleInstance<LevelSelectManager> {
public:
    static constexpr std::string_view UnlockedLevelKey = "Secure_UnlockedLevel";
    /// While it is 1, the map opens the out-of-lives panel on arrival.
    static constexpr std::string_view ShowOutOfLivesKey = "ShowOutOfLives";
    /// The levels that ship with the game, however many nodes a map has.
    static constexpr int ShippedLevels = 50;

    /// The nodes under it are numbered from the lowest up.
    Ref<Node> levelButtonsContainer;
    Ref<Button> backButton;
    Ref<Label> livesText;
    Ref<Label> coinsText;
    Ref<Label> dropsText;
    Ref<Label> lifeTimerText;
    /// Becomes the number of nodes. On a map of plain buttons, it is how many of them are wired.
    int totalLevels = ShippedLevels;
    Ref<Button> mainPlayButton;
    /// Without one, a level begins as soon as it is chosen.
    Template startPanelPrefab;
    Template outOfLivesPanelPrefab;

    // ---- Stored progress, which needs no map. Play only ever raises it, and each change is committed.

    static std::string StarsKey(int levelNumber);
    /// The level's best; 0 until it has been won.
    static int StoredStars(int levelNumber);
    /// The highest level that may be played.
    static int StoredUnlockedLevel();
    /// What the map unlocks on arrival: the stored level, or the one after the last with stars if that is higher.
    static int ReachedLevel();

    static void SaveStars(int levelNumber, int stars);
    static void UnlockNextLevel(int currentLevel);
    /// For development: back to level 1 with no stars. A map that is open goes on showing what it showed.
    static void ResetProgress();

    // ---- The map

    /// Gives a node its look, for a player whose next level is `nextLevel`.
    static void DrawNode(LevelNode& stop, int level, int nextLevel);
    /// What a press on a level does: the click, then its start panel.
    void ChooseLevel(int levelNumber);
    /// One panel at a time.
    void ShowStartPanel(int levelNumber);
    void ClosePanel();
    void GoToMainMenu();
    void RefreshDisplays();
    /// Where the panels go. Null in a scene without a canvas.
    Canvas* GetMainCanvas() const;

private:
    void OnCreate() override { ClaimInstance(Lifetime::Scene); }
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    Routine OpenMap();
    void LoadPlayerProgress();
    void WireExistingButtons();
    void WireNodes(std::vector<LevelNode*> nodes);
    void WirePlainButtons();
    void WireLevelButton(Button& button, int level);

    void OnCoinsChanged(int total);
    void OnDropsChanged(int total);

    Node& CreatePanel(const Template& source) const;
    bool WirePanelButton(Node& root, std::string_view childName, std::function<void()> action);
    void LoadLevel(int levelNumber);

    int unlockedLevel = 1;
    Ref<Node> activePanel;
    /// The start panel stays up until the scene changes, and must not charge for a second tap meanwhile.
    bool leaving = false;
};

} // namespace Velloran::Fizzlark
