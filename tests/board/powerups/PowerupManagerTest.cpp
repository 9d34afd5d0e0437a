/*
 * Tests the powerup stock, and the rule for which powerup is active, by calling the manager
 * directly with no level loaded. The fixture starts an app whose root holds the manager, and its
 * helpers read the current counts and the hint text. Stepping, killing and launching the app show
 * which changes last beyond a frame or a crash.
 */
#include <gtest/gtest.h>

#include "board/powerups/LevelStartPowerups.h"
#include "board/powerups/PowerupManager.h"
#include "engine/core/Time.h"
#include "scenes/gameplay/PowerupTray.h"
#include "support/TestApp.h"

namespace Velloran::Fizzlark {
namespace {

using enum PowerupType;

class PowerupStock : public testing::Test {
protected:
    static PowerupManager& Manager() { return *PowerupManager::Instance(); }

    static std::vector<int> Counts() {
        std::vector<int> counts;
        for (const PowerupType type : AllPowerups) counts.push_back(Manager().GetCount(type));
        return counts;
    }

    static std::string Hint() {
        const Node* hint = Stage::FindNode("HintText");
        return hint ? hint->Get<Label>()->Text() : "";
    }

    TestApp app{
        [](Node& root) { root.AddChild("PowerupManager").Add<PowerupManager>().hintPrefab = PowerupHintTemplate(); }};
};

TEST_F(PowerupStock, IsGivenOnceAndEveryChangeSurvivesACrash) {
    EXPECT_EQ(Counts(), (std::vector{4, 2, 1, 1}));
    app.Step();

    // Both changes overrun the stock's range: 4 pins less 9 stop at 0, and 2 bombs plus the
    // largest int stay at the largest int instead of wrapping round.
    Manager().AddPowerup(Pin, -9);
    Manager().AddPowerup(Bomb, std::numeric_limits<int>::max());
    EXPECT_TRUE(Manager().UsePowerup(Fireball));
    EXPECT_FALSE(Manager().UsePowerup(Fireball));
    app.Step();
    app.Kill();
    EXPECT_EQ(app.Committed("PU_ColorBall"), PrefValue(1));
    app.Launch();

    // The second launch must not hand out 4, 2, 1, 1 again, not even to the slots that stand at 0.
    EXPECT_EQ(Counts(), (std::vector{0, std::numeric_limits<int>::max(), 1, 0}));
}

TEST_F(PowerupStock, AStoredDebtDoesNotSwallowAPurchase) {
    Prefs::SetInt("PU_Pin", -3);
    Manager().AddPowerup(Pin, 1);
    EXPECT_EQ(Manager().GetCount(Pin), 1);
}

TEST_F(PowerupStock, OneIsActiveAtATimeAndOnlyTargetingBlocksTheLauncher) {
    Manager().ActivatePowerup(Bomb);
    EXPECT_TRUE(Manager().IsBlocking());

    Manager().ActivatePowerup(Fireball);
    EXPECT_EQ(Hint(), "Shoot to clear a path!");
    EXPECT_FALSE(Manager().IsBlocking());

    Manager().ActivatePowerup(Fireball);
    EXPECT_FALSE(Manager().ActivePowerup());
    EXPECT_EQ(Hint(), "");
    // A cancel leaves the launcher blocked through the first step and frees it in the second.
    app.Step();
    EXPECT_TRUE(Manager().IsBlocking());
    app.Step();
    EXPECT_FALSE(Manager().IsBlocking());

    Time::SetScale(0);
    Manager().ActivatePowerup(Pin);
    EXPECT_FALSE(Manager().ActivePowerup());
    EXPECT_EQ(Counts(), (std::vector{4, 2, 1, 1}));
}

TEST_F(PowerupStock, TheStartPanelShowsTheCountsAndTheLevelsMoves) {
    app.WriteAsset("Levels/level_901.json", R"({"maxMoves": 17})");
    app.WriteAsset("Levels/level_902.json", "{}");
    Manager().SetCount(Bomb, 0);
    Node& panel = Stage::Root().AddChild("Panel", [](Node& node) {
        auto& view = node.Add<LevelStartPowerups>();
        view.pinText = node.AddChild("Pins").Add<Label>();
        view.bombText = node.AddChild("Bombs").Add<Label>();
        view.movesText = node.AddChild("Moves").Add<Label>();
    });
    auto& view = *panel.Get<LevelStartPowerups>();
    EXPECT_EQ(view.pinText->Text(), "4");
    EXPECT_EQ(view.bombText->Text(), "0");

    // The order matters: 902 names no maxMoves and gets 40, 901 gives 17, and 903 has no file, so
    // the text must still read 17 from the pass before.
    for (const auto& [level, moves] : {std::pair{902, "40"}, {901, "17"}, {903, "17"}}) {
        view.Setup(level);
        EXPECT_EQ(view.movesText->Text(), moves) << level;
    }
    EXPECT_EQ(app.Logged("Could not find LevelData for level 903"), 1);
}

} // namespace
} // namespace Velloran::Fizzlark
