#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "board/launcher/Shooter.h"
#include "engine/core/Screen.h"
#include "engine/core/Stage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Group.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "progress/wallet/EconomyManager.h"
#include "scenes/Managers.h"
#include "scenes/panels/SaveTroubleNotice.h"
#include "support/FullDisk.h"
#include "support/OnScreen.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {
namespace {

namespace fs = std::filesystem;

constexpr const char* FullDiskWords = "Progress can't be saved:\nthe disk is full";

/// What the notice says; empty when there is none.
std::string NoticeWords() {
    Node* band = Stage::FindNode("SaveTroubleBand");
    return band ? band->GetInTree<Label>()->Text() : "";
}

Rect ScreenRectOf(std::string_view name) {
    return Stage::FindNode(name)->Get<UiRect>()->ScreenRect();
}

/// How much of the notice shows through the fades above it: none when it has given way.
float NoticeAlpha() {
    float alpha = 1;
    for (const Node* node = Stage::FindNode("SaveTroubleBand"); node; node = node->Parent()) {
        if (const auto* group = node->Get<Group>()) alpha *= group->alpha;
    }
    return alpha;
}

/// What the player must see in a level: every bubble, the danger line and the bubble in the launcher.
std::vector<Rect> SightsOfALevel(TestGame& game) {
    std::vector<Rect> sights;
    for (const Bubble* bubble : game.Grid().GetAllBubbles()) sights.push_back(Drawn(*bubble->GetSpriteRenderer()));
    sights.push_back(Drawn(*game.Referee().dangerLine->Get<SpriteRenderer>()));
    sights.push_back(Drawn(*game.Launcher().CurrentBubble()->GetSpriteRenderer()));
    return sights;
}

void ExpectClearOfTheBoard(TestGame& game) {
    const Rect notice = ScreenRectOf("SaveTroubleBand");
    for (const Rect& sight : SightsOfALevel(game)) {
        EXPECT_FALSE(Overlap(notice, sight)) << "the notice at y " << notice.min.y << " to " << notice.Max().y
                                             << " covers " << sight.min.y << " to " << sight.Max().y;
    }
}

/// The notice is centred, on the screen or on a level's board, and lies below the top bar, or the main menu's top row,
/// beside the map's button for coins and, in a level, clear of the bubbles and the launcher.
void ExpectClearOfTheControls(TestGame& game) {
    constexpr float Rounding = 0.5f;
    const Rect notice = ScreenRectOf("SaveTroubleBand");
    int above = 0;
    for (const char* name : {"TopBar", "Life Timer", "Lives", "Drops"}) {
        if (!Stage::FindNode(name)) continue;
        ++above;
        EXPECT_LE(notice.Max().y, ScreenRectOf(name).min.y) << name;
    }
    EXPECT_GT(above, 0);
    if (Stage::FindNode("RewardedCoinButton")) {
        const Rect button = ScreenRectOf("RewardedCoinButton");
        EXPECT_TRUE(notice.min.x >= button.Max().x || notice.min.y >= button.Max().y || notice.Max().y <= button.min.y);
    }
    if (Stage::SceneName() != "Gameplay") {
        EXPECT_NEAR(notice.Center().x, static_cast<float>(Screen::Width()) / 2, Rounding);
        return;
    }
    const auto [left, right] = BoardSpan();
    EXPECT_NEAR(notice.Center().x, (left + right) / 2, Rounding);
    EXPECT_GE(notice.min.x, left - Rounding);
    EXPECT_LE(notice.Max().x, right + Rounding);
    EXPECT_GT(notice.min.y, game.OnScreen(game.Launcher().shootPoint->Position()).y);
    EXPECT_EQ(NoticeAlpha(), 1);
    ExpectClearOfTheBoard(game);
}

void Earn(TestGame& game) {
    EconomyManager::AddCoins(5);
    Prefs::Save();
    game.Step(2);
}

TEST(SaveTrouble, ANoticeSaysWhyThroughEverySceneUntilASaveGoesThrough) {
    for (const Device& device : Screens::All) {
        TestGame game = TestGame::Scene("MainMenu", {.device = device});
        const int coins = EconomyManager::GetCoins();
        EXPECT_EQ(NoticeWords(), "");
        {
            const FullDisk full;
            Earn(game);
            for (const char* scene : {"MainMenu", "LevelSelect", "Gameplay"}) {
                SCOPED_TRACE(scene);
                if (Stage::SceneName() != scene) {
                    Stage::LoadScene(scene);
                    game.Run(1);
                }
                EXPECT_EQ(NoticeWords(), FullDiskWords);
                ExpectClearOfTheControls(game);
            }
        }
        game.Run(Prefs::RetryInterval + 0.1);
        EXPECT_EQ(NoticeWords(), "");
        EXPECT_EQ(game.Logged("Cannot save the game"), 1);
        EXPECT_TRUE(game.Committed("Secure_Coins"));
        game.Quit();
        game.Launch();
        EXPECT_EQ(EconomyManager::GetCoins(), coins + 5);
    }
}

// The levels leave the foot of the board free for aiming, and there the notice lies. A board that comes down to it is
// in danger, and the notice gives way to it until the board has gone up again.
TEST(SaveTrouble, InALevelTheNoticeCoversNoBubble) {
    constexpr double Fade = 0.5;
    const BoardRows top{"R G B Y R G B Y R G B"};
    for (const Device& device : Screens::All) {
        SCOPED_TRACE(fmt::format("{}x{}", device.screen.x, device.screen.y));
        {
            // As many rows as a level shows, and more that are scrolled away above them.
            TestGame game = TestGame::Level(BoardRows(14, top[0]), {.launch = {.device = device}});
            const FullDisk full;
            Earn(game);
            ExpectClearOfTheControls(game);
        }

        TestGame game = TestGame::Level(top, {.moves = 40, .launch = {.device = device}});
        std::optional<FullDisk> full(std::in_place);
        Earn(game);
        // Missed shots hang a column of bubbles from the middle of the top row, of colours that never match.
        int row = 1;
        bool gaveWay = false;
        for (; game.Referee().DangerIntensity() < 1; ++row) {
            SCOPED_TRACE(row);
            game.Shoot(row % 2 ? "Y" : "R", {5, row});
            game.Settle();
            game.Run(Fade);
            ASSERT_FALSE(game.Referee().IsGameOver());
            if (NoticeAlpha() > 0) {
                ExpectClearOfTheBoard(game);
            } else {
                gaveWay = true;
            }
        }
        EXPECT_TRUE(gaveWay);

        // Saving works for a while, and fails again with the board still in danger: the notice comes up given way.
        full.reset();
        game.Run(Prefs::RetryInterval + 0.1);
        ASSERT_EQ(NoticeWords(), "");
        full.emplace();
        Earn(game);
        EXPECT_EQ(NoticeWords(), FullDiskWords);
        EXPECT_EQ(NoticeAlpha(), 0);

        // Two more yellows pop the column's first, and the rest of it falls.
        game.Shoot("Y", {4, 1});
        game.Shoot("Y", {6, 1});
        game.Settle();
        game.Run(Fade);
        EXPECT_EQ(game.Board().size(), 1U);
        EXPECT_EQ(game.Referee().DangerIntensity(), 0);
        EXPECT_EQ(NoticeAlpha(), 1);
        EXPECT_EQ(NoticeWords(), FullDiskWords);
    }
}

TEST(SaveTrouble, TheNoticeTellsAFolderInTheWayFromASaveFileThatCannotBeWritten) {
    struct Case {
        /// Under the data folder; empty for the folder itself.
        const char* blocked;
        const char* words;
    };
    const Case cases[]{
        {"", "Progress can't be saved:\nthe folder can't be written"},
        {"/prefs.db", "Progress can't be saved:\nthe save file can't be written"},
    };
    for (const Case& trouble : cases) {
        std::string blocked;
        // A file stands where the folder should be, or a folder where the file should be.
        const auto prepare = [&](TestGame& game) {
            blocked = (game.settings.dataFolder += "/saves") + trouble.blocked;
            if (trouble.blocked[0] == '\0') {
                std::ofstream(blocked) << "in the way";
            } else {
                fs::create_directories(blocked);
            }
        };
        TestGame game = TestGame::Scene("LevelSelect", {.prepare = prepare});
        EXPECT_EQ(NoticeWords(), trouble.words);

        fs::remove_all(blocked);
        Earn(game);
        game.Run(Prefs::RetryInterval + 0.1);
        EXPECT_EQ(NoticeWords(), "");
        EXPECT_TRUE(game.Committed("Secure_Coins"));
    }
}

// Each scene says where the notice goes. One that says nothing gets no notice, and a warning, rather than the place
// of another.
TEST(SaveTrouble, EachSceneGivesTheNoticeItsPlace) {
    constexpr float Top = 600;
    const auto placed = [](Node& root) {
        AddManagers(root);
        RestUnderTheTop(AddSaveTroubleSpot(root, {}), Top);
    };
    TestApp app;
    app.game.scenes = {{"Placed", placed}, {"Unplaced", AddManagers}};
    app.Launch();
    app.Step(2);
    const FullDisk full;
    EconomyManager::AddCoins(5);
    Prefs::Save();
    app.Step(2);
    EXPECT_EQ(NoticeWords(), FullDiskWords);
    const Rect notice = ScreenRectOf("SaveTroubleBand");
    EXPECT_NEAR(Screen::SafeArea().Max().y - notice.Max().y, Top * Canvas::ScaleFactor(), 0.5f);
    EXPECT_EQ(app.Problems().find("place"), std::string::npos);

    Stage::LoadScene("Unplaced");
    app.Step(2);
    EXPECT_EQ(NoticeWords(), "");
    EXPECT_EQ(app.Logged("no place for the notice"), 1);
}

} // namespace
} // namespace Velloran::Fizzlark
