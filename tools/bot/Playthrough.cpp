/*
 * Plays one level from start to finish by running the game in steps and working its pointer. Each
 * turn waits for the launcher, asks the bot for a move, swaps if told to, then presses, aims and
 * releases. Handlers attached in the constructor record the stars of a win and the end of a turn,
 * and the waiting loops watch for the latter. Every wait has a limit, so a game that hangs ends in
 * an exception.
 */
#include "bot/Playthrough.h"

#include <stdexcept>

#include <fmt/format.h>

#include "board/level/GridScrollManager.h"
#include "shell/menus/SceneNames.h"

namespace Velloran::Fizzlark {
namespace {

// The physics keeps its own step, so long frames only save time.
constexpr double WaitingFrame = 0.06;
/// Long enough for the barrel to come all the way round.
constexpr double AimingFrame = 0.3;
constexpr double Patience = 20;

} // namespace

TestGame LaunchLevel(int level, std::uint32_t seed, const Device& device) {
    const auto prepare = [level, seed](TestGame& game) {
        game.settings.seed = seed;
        game.EditStore([level] { SelectLevel(level); });
    };
    return TestGame::Scene(SceneNames::Gameplay, {.device = device, .prepare = prepare});
}

Playthrough::Playthrough(const PlayOptions& options)
    : game(LaunchLevel(options.level, options.seed, options.device)), bot(options.seed, options.style) {
    GameManager& referee = game.Referee();
    if (options.moves) referee.maxShots = *options.moves;
    result.startedInDanger = referee.DangerIntensity() > 0;
    referee.OnWin.Attach(*this, [this](int stars) { result.stars = stars; });
    game.Grid().TurnResolved.Attach(*this, [this] { turnResolved = true; });
}

PlayResult Playthrough::PlayToEnd() {
    while (!IsOver()) PlayTurn();
    // A shot that goes up a gap in the hidden rows may find no cell. That wastes a move, but is within the rules.
    std::erase_if(game.log, [](const auto& line) { return line.text.starts_with("No empty neighbor cell found"); });

    using enum PlayResult::Ending;
    const GameManager& referee = game.Referee();
    // The referee only tells that the game is over, so a loss is put down to the line if the
    // danger still shows at that moment.
    const bool crossedLine = referee.IsGameOver() && referee.DangerIntensity() > 0;
    const PlayResult::Ending loss = crossedLine ? DangerLine : OutOfMoves;
    result.ending = result.stars > 0 ? Won : loss;
    result.bubblesLeft = static_cast<int>(game.Grid().GetAllBubbles().size());
    return result;
}

bool Playthrough::IsOver() const {
    // Running out of shots ends the play even if the referee has not called the game over.
    return game.Referee().IsGameOver() || game.Referee().ShotsRemaining() <= 0;
}

void Playthrough::PlayTurn() {
    const auto* scroller = Stage::Find<GridScrollManager>();
    const auto ready = [&] { return game.IsReadyToFire() && !scroller->IsScrolling(); };
    // The game may also end while the launcher loads, so both are awaited and the end is checked
    // again before the bot is asked.
    WaitUntil("the launcher to load", [&] { return IsOver() || ready(); });
    if (IsOver()) return;

    const Bot::Move move = bot.Choose(game.Grid(), game.Launcher());
    if (move.swap) {
        game.Click("SwapButton");
        WaitUntil("the swap to end", ready);
    }
    // Cleared before the shot leaves; a flag left from the last turn would end the wait below at
    // once.
    turnResolved = false;
    game.Press(TestGame::OnScreen(game.PointAlong(move.degrees)));
    game.StepBy(AimingFrame);
    game.Release();
    ++result.shots;
    WaitUntil("the turn to end", [this] { return turnResolved; });
}

void Playthrough::WaitUntil(std::string_view what, const std::function<bool()>& done) {
    // Asks before the first step, so a condition that already holds costs no game time. Otherwise
    // it gives up after about 334 frames of 0.06.
    for (double waited = 0; !done(); waited += WaitingFrame) {
        if (waited > Patience)
            throw std::runtime_error(fmt::format("after {} shots, waited in vain for {}", result.shots, what));
        game.StepBy(WaitingFrame);
    }
}

} // namespace Velloran::Fizzlark
