#include "bot/Bot.h"

#include "board/grid/Bubble.h"
#include "board/launcher/Shooter.h"
#include "bot/BoardView.h"

namespace Velloran::Fizzlark {
namespace {

constexpr float WidestDegrees = 75;
constexpr float ScanDegrees = 0.5f;
/// Nobody tries for a narrower opening.
constexpr float NarrowestDegrees = 1;
/// The most that a shot strays from its aim; half of them stray less than a third of this.
constexpr float StrayDegrees = 1.5f;

// What things are worth, in popped bubbles.
namespace Worth {
constexpr float Match = 3;
constexpr float Drop = 1.2f;
constexpr float Crack = 3;
constexpr float Rock = 2;
constexpr float Pair = 2.5f;
constexpr float Covering = -0.4f;
constexpr float NewAnchor = -3;
constexpr float RowInDanger = -2;
/// Winning or losing outright.
constexpr float Level = 1000;
/// For each degree of an opening, up to what the hand needs.
constexpr float Leeway = 0.2f;
/// Decides between shots that are about as good.
constexpr float Whim = 0.15f;
} // namespace Worth

constexpr float ComfortableRows = 3;

/// A run of angles that all lead to one cell.
struct Opening {
    Cell cell;
    float from = 0;
    float width = 0;
};

std::vector<Opening> FindOpenings(const BoardView& view) {
    std::vector<Opening> openings;
    std::optional<Cell> previous;
    for (float degrees = -WidestDegrees; degrees <= WidestDegrees; degrees += ScanDegrees) {
        const std::optional<Cell> cell = view.Landing(degrees);
        if (cell && cell != previous) openings.push_back({*cell, degrees - ScanDegrees / 2});
        if (cell) openings.back().width += ScanDegrees;
        previous = cell;
    }
    std::erase_if(openings, [](const Opening& opening) { return opening.width < NarrowestDegrees; });
    return openings;
}

float WorthOf(const BoardView::Outcome& outcome) {
    if (outcome.clearsView) return Worth::Level;
    if (outcome.rowsToSpare <= 0) return -Worth::Level;

    const auto each = [](int count, float worth) { return static_cast<float>(count) * worth; };
    const float worth = std::max(ComfortableRows - outcome.rowsToSpare, 0.0f) * Worth::RowInDanger +
                        each(outcome.dropped, Worth::Drop) + each(outcome.droppedRocks, Worth::Rock) +
                        each(outcome.cracked, Worth::Crack) + each(outcome.covered, Worth::Covering);
    if (outcome.popped > 0) return worth + Worth::Match + static_cast<float>(outcome.popped);
    if (outcome.group > 1) return worth + Worth::Pair;
    return outcome.sticksToCeiling ? worth + Worth::NewAnchor : worth;
}

} // namespace

Bot::Move Bot::Choose(const GridManager& grid, const Shooter& launcher) {
    if (style == Style::Random) return {.degrees = WidestDegrees * Waver()};

    const BoardView view(grid, launcher);
    const std::string& current = launcher.CurrentBubble()->colorKey;
    const std::string& next = launcher.NextBubble()->colorKey;
    Move best;
    float bestWorth = std::numeric_limits<float>::lowest();
    for (const Opening& opening : FindOpenings(view)) {
        for (const bool swap : {false, true}) {
            if (swap && next == current) continue;
            const float worth = WorthOf(view.Foresee(opening.cell, swap ? next : current)) +
                                Worth::Leeway * std::min(opening.width, 2 * StrayDegrees) + Worth::Whim * Waver();
            if (worth <= bestWorth) continue;
            bestWorth = worth;
            best = {swap, opening.from + opening.width / 2};
        }
    }

    // Two draws make a small error likelier than a large one.
    const float first = Waver();
    best.degrees += StrayDegrees * (first + Waver()) / 2;
    return best;
}

// The standard library's distributions differ from one implementation to the next.
float Bot::Waver() {
    return static_cast<float>(2 * (static_cast<double>(generator()) / std::mt19937::max()) - 1);
}

} // namespace Velloran::Fizzlark
