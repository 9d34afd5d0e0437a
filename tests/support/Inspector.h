#pragma once

#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "board/powerups/PowerupType.h"
#include "support/TestGame.h"

namespace Velloran::Fizzlark {

/// Holds a running game to what must be true whatever the player does, and counts what the player gets to see. Each
/// check throws a `Fault`.
class Inspector : public Object {
public:
    struct Fault : std::runtime_error {
        using runtime_error::runtime_error;
    };

    /// What the player owns.
    struct Purse {
        int coins = 0;
        int drops = 0;
        std::array<int, AllPowerups.size()> powerups{};

        static Purse Stored();
        /// At least as much of everything as the other.
        bool Holds(const Purse& other) const;
        bool operator==(const Purse&) const = default;
    };

    /// How often each thing was reached.
    std::map<std::string, int> reached;

    explicit Inspector(TestGame& watched) : game(watched) {}

    static void Require(bool holds, std::string_view fault);

    /// After each launch, before its first frame. However the last run ended, the purse must be as it left it.
    void CheckLaunch();
    void CheckFrame();
    /// Runs a level that is not paused until its board is at rest.
    void CheckBoardSettles();
    /// The board and the bubbles off it, for the report of a fault. Empty outside a level.
    std::string DescribeLevel() const;

private:
    void ReadLog();
    void FollowScene();
    void CheckLives() const;
    void CheckPause();
    void CheckPurse();
    void CheckReward(const Purse& before);
    void NotePanels();
    int CountLooseBubbles() const;

    TestGame& game;
    std::optional<Purse> purse;
    bool sceneLoaded = false;
    std::set<std::string> panels;
    int frames = 0;
    /// In a row, with the pause panel up and the clock running.
    int framesOutOfStep = 0;

    Ref<GameManager> referee;
    /// A hidden row holds on by itself, and lets go only in the turn after it has scrolled in.
    int mostHiddenRows = 0;
    int winsInLevel = 0;
    int recordBeforeLevel = 0;
    bool wonInFrame = false;
    bool adPaidInFrame = false;
    bool spinPaidInFrame = false;
    int promisedInFrame = 0;
};

} // namespace Velloran::Fizzlark
