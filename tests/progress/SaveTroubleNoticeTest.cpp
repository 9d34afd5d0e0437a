#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "board/launcher/Shooter.h"
#include "engine/core/Stage.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "progress/wallet/EconomyManager.h"
#include "support/FullDisk.h"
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

/// The notice is below the top bar, or the main menu's top row, above the launcher and beside the map's button for
/// coins.
void ExpectClearOfTheControls(TestGame& game) {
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
    if (Stage::SceneName() == "Gameplay") {
        EXPECT_GT(notice.min.y, game.OnScreen(game.Launcher().shootPoint->Position()).y);
    }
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

} // namespace
} // namespace Velloran::Fizzlark
