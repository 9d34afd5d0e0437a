#pragma once

#include <optional>

#include "bot/Bot.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {

struct PlayOptions {
    int level = 1;
    /// Seeds both the game and the bot.
    std::uint32_t seed = 1;
    Device device;
    Bot::Style style = Bot::Style::Careful;
    /// In place of the level's own limit.
    std::optional<int> moves;
};

struct PlayResult {
    enum class Ending { Won, OutOfMoves, DangerLine };

    Ending ending = Ending::OutOfMoves;
    int shots = 0;
    int stars = 0;
    int bubblesLeft = 0;
    bool startedInDanger = false;

    bool IsWon() const { return ending == Ending::Won; }
};

/// A shipped level, set up and ready for its first shot.
TestGame LaunchLevel(int level, std::uint32_t seed, const Device& device);

/// One game of a shipped level, played by a bot through the pointer, as a player who has read every hint.
class Playthrough : public Object {
public:
    explicit Playthrough(const PlayOptions& options);

    /// Throws when the game stops answering.
    PlayResult PlayToEnd();
    TestGame& Game() { return game; }

private:
    bool IsOver() const;
    void PlayTurn();
    void WaitUntil(std::string_view what, const std::function<bool()>& done);

    TestGame game;
    Bot bot;
    PlayResult result;
    bool turnResolved = false;
};

} // namespace Velloran::Fizzlark
