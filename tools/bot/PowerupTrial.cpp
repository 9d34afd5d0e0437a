/*
 * Lists the powerup uses worth trying on a level's opening board, and plays any one of them in a
 * fresh game. `TrialsOn` and `Try` launch the level with the same seed and device, so that a cell
 * picked by the first holds the same bubble in the second. `Try` then counts the bubbles before
 * and after, and throws if the use did not go through.
 */
#include "bot/PowerupTrial.h"

#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "board/powerups/PowerupManager.h"

namespace Velloran::Fizzlark {
namespace {

/// The board's colours are dealt from this, but no shot but the fireball's is made, so any seed serves.
constexpr std::uint32_t Seed = 1;
/// Longer than any pause within a turn, as `TestGame::Settle` waits.
constexpr double QuietTime = 0.5;
constexpr double Patience = 20;

bool Takes(PowerupType type, const Bubble& bubble) {
    using enum PowerupType;
    // Wood is the one bubble type that a pin is not tried on.
    if (type == Pin) return bubble.bubbleType != BubbleType::Wood;
    if (type == ColorBall) return bubble.CanMatch();
    return true;
}

/// Those below the ceiling, that a player can see and tap.
std::vector<const Bubble*> InView(const GridManager& grid) {
    std::vector<const Bubble*> seen;
    for (const Bubble* bubble : grid.GetAllBubbles()) {
        if (bubble->row >= grid.HiddenAnchorRows()) seen.push_back(bubble);
    }
    return seen;
}

void WaitForRest(TestGame& game) {
    double quiet = 0;
    const auto settled = [&] {
        // Any movement sets the count back to zero, so a short pause between two falls is not
        // taken for the end. A finished game counts as settled at once.
        quiet = game.IsStill() ? quiet + TestGame::FrameTime : 0;
        return quiet > QuietTime || game.Referee().IsGameOver();
    };
    if (!game.RunUntil(settled, Patience)) throw std::runtime_error("the board does not come to rest");
}

} // namespace

std::vector<PowerupTrial> TrialsOn(int level, const Device& device) {
    const TestGame game = LaunchLevel(level, Seed, device);
    std::vector<PowerupTrial> trials;
    for (const PowerupType type : AllPowerups) {
        std::set<std::string> colorsTried;
        for (const Bubble* bubble : InView(game.Grid())) {
            if (!Takes(type, *bubble)) continue;
            // `insert` reports false for a colour that is already there, so the first bubble of
            // each colour stands for the rest.
            if (type == PowerupType::ColorBall && !colorsTried.insert(bubble->colorKey).second) continue;
            trials.push_back({level, device, type, bubble->GetCell()});
        }
    }
    return trials;
}

TrialResult Try(const PowerupTrial& trial) {
    TestGame game = LaunchLevel(trial.level, Seed, trial.device);
    // Counted before the powerup is used, as the base for what is left.
    const auto opening = static_cast<int>(game.Grid().GetAllBubbles().size());
    bool won = false;
    game.Referee().OnWin.Attach(game, [&won](int) { won = true; });

    PowerupManager& stock = *PowerupManager::Instance();
    // With exactly one in stock, the count afterwards tells whether it was spent: 0 without a win,
    // 1 with one.
    stock.SetCount(trial.type, 1);
    game.Click(fmt::format("{}Button", PowerupName(trial.type)));
    const Vec2 target = game.Grid().CellToWorld(trial.target);
    if (trial.type == PowerupType::Fireball) {
        game.FireAt(target);
    } else {
        game.Tap(TestGame::OnScreen(target));
    }
    WaitForRest(game);

    // A win brings one of each.
    if (stock.GetCount(trial.type) != (won ? 1 : 0)) throw std::runtime_error("the powerup was not used");
    if (const std::string faults = game.Problems(); !faults.empty()) throw std::runtime_error(faults);
    return {.won = won, .opening = opening, .left = static_cast<int>(game.Grid().GetAllBubbles().size())};
}

} // namespace Velloran::Fizzlark
