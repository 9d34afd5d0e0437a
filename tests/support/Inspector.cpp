/*
 * Checks a running game from outside, frame by frame, against its log, its store and its scene.
 * Log lines and win events first leave flags for the frame, and the purse check then uses them to
 * decide which changes are allowed before it clears them. A launch has to be checked before its
 * frames, because that records the purse that the first frame is compared with. The slower
 * searches of the scene run only now and then, and the check of a resting board steps the game
 * itself.
 */
#include "support/Inspector.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "board/powerups/PowerupManager.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "progress/lives/LivesManager.h"
#include "progress/profile/ProfileManager.h"
#include "progress/store/SecureSave.h"
#include "progress/wallet/EconomyManager.h"
#include "rules/panels/PauseManager.h"

namespace Velloran::Fizzlark {
namespace {

/// For the checks that search the whole scene.
constexpr int FramesPerSearch = 16;

// Used in both tables below, as this line is tolerated and also counted.
constexpr std::string_view ShotDiscarded = "No empty neighbor cell found";

/// What a shot into a full board, failing ads, long frames and a clock that is set back give the game to complain of.
constexpr std::string_view Provoked[] = {
    ShotDiscarded,           "failed to load: no fill", "failed to present: no screen", "Interstitial not ready yet",
    "Rewarded Ad not ready", "Severe frame spike",      "Clock manipulation detected",
};

// These two pieces also excuse a change of the purse, through the flags that ReadLog sets.
constexpr std::string_view AdPaid = "Player watched the ad";
constexpr std::string_view SpinPaid = "[Spin] REWARD";

/// A piece of a log line, and what it tells of.
constexpr std::pair<std::string_view, const char*> Milestones[] = {
    {ShotDiscarded, "shot discarded"},
    {AdPaid, "ad: reward"},
    {"Interstitial ad opened", "ad: interstitial"},
    {"failed to present", "ad: failed to show"},
    {"failed to load", "ad: failed to load"},
    {"Purchase complete", "purchase"},
    {"NOT ENOUGH COINS", "purchase refused"},
    {"[Spin] Weighted pick", "spin"},
    {SpinPaid, "spin paid"},
    {"[Tutorial] ShowTutorial", "tutorial hint"},
};

/// What hung from soap that has burst stays until the next turn.
bool MayHangLoose(const LevelData& level) {
    // A cell code can join a colour and a kind, as "R_SOAP" does, so a piece of it is enough.
    return std::ranges::any_of(level.layout, [](const RowData& row) {
        return std::ranges::any_of(row.cells, [](const std::string& code) { return Contains(code, "SOAP"); });
    });
}

} // namespace

// The balances come straight from the store, as the wallet would hide a negative one.
Inspector::Purse Inspector::Purse::Stored() {
    // The powerups are counted by their manager, so it has to exist by now.
    Purse stored{SecureSave::GetInt(EconomyManager::COINS_KEY), SecureSave::GetInt(EconomyManager::DROPS_KEY)};
    std::ranges::transform(AllPowerups, stored.powerups.begin(),
                           [](PowerupType type) { return PowerupManager::Instance()->GetCount(type); });
    return stored;
}

bool Inspector::Purse::Holds(const Purse& other) const {
    // Each kind has to hold up by itself: 10 coins and 0 drops do not hold 5 coins and 1 drop.
    return coins >= other.coins && drops >= other.drops &&
           std::ranges::equal(powerups, other.powerups, std::ranges::greater_equal{});
}

void Inspector::Require(bool holds, std::string_view fault) {
    if (!holds) throw Fault(std::string(fault));
}

void Inspector::CheckLaunch() {
    // A spin that the quit cut short is paid as the wheel goes, and a late ad may pay then too: the lines that the last
    // run logged as it ended tell of it. Nothing may be lost, and nothing gained without them.
    ReadLog();
    // At the very first launch there is no earlier purse, and whatever is stored becomes the
    // starting point.
    const Purse stored = Purse::Stored();
    if (purse && *purse != stored) {
        const auto describe = [](const Purse& held) {
            return fmt::format("{} coins, {} drops and powerups {}", held.coins, held.drops,
                               fmt::join(held.powerups, " "));
        };
        // A payment line alone does not excuse a loss, so both conditions are needed.
        Require((spinPaidInFrame || adPaidInFrame) && stored.Holds(*purse),
                fmt::format("the purse is not as the last run left it: {}, where it was {}", describe(stored),
                            describe(*purse)));
    }
    // Cleared here, or a payment from the last run would excuse a change in the first frame of
    // this one.
    spinPaidInFrame = adPaidInFrame = false;
    purse = stored;
    // The scene that is already up was loaded before the handler below was attached, so it is
    // marked by hand.
    sceneLoaded = true;
    Stage::SceneLoaded().Attach(*this, [this](const std::string&) { sceneLoaded = true; });
    FollowScene();
}

void Inspector::CheckFrame() {
    // The log comes first because CheckPurse needs its flags. The scene is followed only after the
    // checks, so a win in the frame that leaves a level is still judged by that level.
    ReadLog();
    CheckLives();
    CheckPause();
    CheckPurse();
    FollowScene();
    // It only grows within a level, so rows that have scrolled in are still remembered as once
    // hidden.
    if (referee) mostHiddenRows = std::max(mostHiddenRows, game.Grid().HiddenAnchorRows());
    if (++frames % FramesPerSearch != 0) return;
    NotePanels();
    if (!referee) return;
    const std::string faults = game.GridFaults(TestGame::Moment::Any);
    Require(faults.empty(), faults);
    // With 7 wins on record before the level, 8 are accepted after one win, and refused without
    // one.
    Require(SecureSave::GetInt(ProfileManager::WinsKey) - recordBeforeLevel <= winsInLevel,
            "the profile counts a win that there was not");
}

void Inspector::ReadLog() {
    // The log is emptied as it is taken, so no line is counted twice.
    for (const auto& [level, text] : std::exchange(game.log, {})) {
        const auto says = [&text](std::string_view piece) { return Contains(text, piece); };
        // Information passes whatever it says. A warning or an error passes only if it contains
        // one of the provoked pieces.
        if (level != Log::Level::Info && std::ranges::none_of(Provoked, says)) throw Fault("the log says: " + text);
        adPaidInFrame |= says(AdPaid);
        spinPaidInFrame |= says(SpinPaid);
        for (const auto& [piece, milestone] : Milestones) {
            if (says(piece)) ++reached[milestone];
        }
    }
}

void Inspector::FollowScene() {
    // The mark is used up here, so a scene is counted once for each load.
    if (!std::exchange(sceneLoaded, false)) return;
    ++reached["scene: " + Stage::SceneName()];
    // Null outside a level, which is how the other checks tell where they are.
    referee = GameManager::Instance();
    if (!referee) return;
    winsInLevel = mostHiddenRows = 0;
    recordBeforeLevel = SecureSave::GetInt(ProfileManager::WinsKey);
    // This runs in the middle of a frame, and CheckPurse compares what was promised with what was
    // paid when the frame is over.
    referee->OnWin.Attach(*this, [this](int) {
        ++reached["win"];
        ++winsInLevel;
        wonInFrame = true;
        promisedInFrame = referee->CoinsEarnedThisLevel();
    });
    referee->OnLose.Attach(
        *this, [this] { ++reached[referee->DangerIntensity() > 0 ? "loss: danger line" : "loss: out of moves"]; });
}

void Inspector::CheckLives() const {
    const int lives = LivesManager::Instance()->Lives();
    Require(lives >= 0 && lives <= LivesManager::MAX_LIVES, "the lives are out of range");
}

void Inspector::CheckPause() {
    const auto* pause = PauseManager::Instance();
    const bool paused = pause && pause->IsPaused();
    // A scale other than 1 needs both the paused state and a panel that really shows.
    Require(Time::Scale() == 1 || (paused && pause->pausePanel->IsActiveInTree()),
            "the clock has stopped with no pause panel");
    // Leaving a level starts the clock, a frame before the scene goes or an ad covers it.
    framesOutOfStep = paused && Time::Scale() > 0 && !Input::IsCaptured() ? framesOutOfStep + 1 : 0;
    // Two such frames in a row pass and the third is a fault; one frame in step sets the count
    // back to zero.
    Require(framesOutOfStep <= 2, "the level runs on behind the pause panel");
}

void Inspector::CheckPurse() {
    // The old purse is read without a test, so CheckLaunch must have filled it before any frame is
    // checked.
    const Purse before = *std::exchange(purse, Purse::Stored());
    Require(std::min({purse->coins, purse->drops, std::ranges::min(purse->powerups)}) >= 0, "a balance is negative");
    Require(winsInLevel <= 1, "one level was won twice");
    // An ad may pay anywhere, late as it can be.
    if ((referee || wonInFrame) && !adPaidInFrame) CheckReward(before);
    // The flags speak for one frame only; left standing, they would excuse the next one.
    wonInFrame = adPaidInFrame = spinPaidInFrame = false;
    promisedInFrame = 0;
}

// Within a level nothing but a win pays.
void Inspector::CheckReward(const Purse& before) {
    const int coins = purse->coins - before.coins;
    const int drops = purse->drops - before.drops;
    // A win that promised 30 may pay 25 coins and 5 drops, but not 30 coins alone, as both have to
    // rise. Without a win neither may change.
    if (coins + drops != promisedInFrame || (coins > 0) != wonInFrame || (drops > 0) != wonInFrame) {
        throw Fault(fmt::format("{} coins and {} drops were paid, and {} promised", coins, drops, promisedInFrame));
    }
    int spent = 0;
    for (std::size_t i = 0; i < AllPowerups.size(); ++i) {
        // A win brings one of each kind. From 2, a win that leaves 3 has nothing missing, and one
        // that leaves 2 means that one was used in the same frame.
        const int missing = before.powerups[i] + (wonInFrame ? 1 : 0) - purse->powerups[i];
        Require(missing >= 0, "a powerup came from nowhere");
        if (missing > 0) ++reached[fmt::format("powerup: {}", PowerupName(AllPowerups[i]))];
        spent += missing;
    }
    Require(spent <= 1, "more than one powerup went missing in a frame");
}

// Every panel has its title on a ribbon.
void Inspector::NotePanels() {
    std::set<std::string> open;
    const auto note = [&open](Node& node) {
        if (node.Name() != "Ribbon") return false;
        if (const Label* title = node.GetInTree<Label>()) {
            // The number at the end is cut off, so "Level 12" and "Level 13" both count as
            // "Level". A title of digits alone becomes empty.
            open.insert(title->Text().substr(0, title->Text().find_last_not_of(" 0123456789") + 1));
        }
        // Never a match, so that the search goes through the whole tree and finds every open
        // ribbon.
        return false;
    };
    Stage::Root().FindFirst(note, Search::ActiveOnly);
    // Counted when it opens, not for as long as it stays open between two looks.
    for (const std::string& title : open) {
        if (!panels.contains(title)) ++reached["panel: " + title];
    }
    panels = std::move(open);
}

void Inspector::CheckBoardSettles() {
    constexpr double Frame = 0.1;
    constexpr double Patience = 30;
    /// Longer than any pause within a turn.
    constexpr double QuietTime = 0.6;
    // The steps below can bring in another scene, and with it another referee, so this holds on to
    // the level that the check began with.
    const Ref<GameManager> level = referee;
    for (double spent = 0, quiet = 0; quiet < QuietTime; spent += Frame) {
        // A level that has gone or paused cannot come to rest, and the check ends without being
        // counted.
        if (!level || Time::Scale() == 0) return;
        if (spent > Patience) throw Fault("the board does not come to rest\n" + game.GridFaults());
        // About six still looks in a row are needed, and any movement starts the count again.
        quiet = game.IsStill() ? quiet + Frame : 0;
        if (quiet < QuietTime) game.StepBy(Frame);
    }
    const std::string faults = game.GridFaults();
    Require(faults.empty(), faults);
    if (!level->IsGameOver()) {
        Require(MayHangLoose(*level->currentLevelData) || CountLooseBubbles() == 0, "bubbles hang from nothing");
        Require(!game.Grid().GetAllBubbles().empty(), "the board is empty and the level goes on");
        // With shots left there must be a bubble in the launcher; with none left, the panel that
        // offers more moves must be up.
        const bool canGoOn = level->ShotsRemaining() > 0 ? game.Launcher().GetCurrentBubble() != nullptr
                                                         : level->outOfMovesPanel->IsActiveInTree();
        Require(canGoOn, "the level has not ended, and there is neither a bubble to fire nor an offer of moves");
    }
    ++reached["check: board at rest"];
}

std::string Inspector::DescribeLevel() const {
    if (!referee) return {};
    std::string text = fmt::format("Level {} at {}x{}, {} rows hidden:\n{}\n", referee->CurrentLevel(), Screen::Width(),
                                   Screen::Height(), game.Grid().HiddenAnchorRows(), fmt::join(game.Board(), "\n"));
    for (const Bubble* bubble : Stage::FindAll<Bubble>()) {
        // Those on the board are already in the drawing above, so this adds only the others.
        if (bubble->IsOnBoard()) continue;
        const Vec2 at = bubble->GetNode().Position();
        text += fmt::format("Off the board: '{}' at {:.2f}, {:.2f}\n", bubble->colorKey, at.x, at.y);
    }
    return text;
}

int Inspector::CountLooseBubbles() const {
    const GridManager& grid = game.Grid();
    const std::vector<Bubble*> all = grid.GetAllBubbles();
    std::set<Bubble*> held;
    const auto hold = [&](const auto& self, Bubble* bubble) -> void {
        // A bubble that is already held ends the walk there; without this, two neighbours would
        // call each other forever.
        if (!held.insert(bubble).second) return;
        for (Bubble* neighbor : grid.GetNeighborsPublic(*bubble)) self(self, neighbor);
    };
    for (Bubble* bubble : all) {
        // If 3 rows were hidden at most, the bubbles of rows 0, 1 and 2 hold by themselves, and
        // whatever touches them in a chain is held too.
        if (bubble->row == 0 || bubble->row < mostHiddenRows) hold(hold, bubble);
    }
    return static_cast<int>(all.size() - held.size());
}

} // namespace Velloran::Fizzlark
