#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "support/Inspector.h"
#include "support/Mutator.h"

namespace Velloran::Fizzlark {

/// A player who does anything at any moment, on a device that does too. Its seed decides all of it.
class Monkey {
public:
    explicit Monkey(int monkeySeed) : seed(monkeySeed), dice(static_cast<std::uint64_t>(monkeySeed)) {}
    ~Monkey();

    /// Runs after each frame that the player saw, once the checks have passed.
    std::function<void()> afterFrame;

    /// Throws at the first fault.
    void Play(int frameCount);
    /// The seed and the last actions.
    std::string Story() const;
    const Inspector& Inspection() const { return inspector; }
    TestGame& Game() { return game; }

private:
    struct Action {
        /// How likely it is with a level open to shots, and anywhere else.
        int inPlay;
        int elsewhere;
        void (Monkey::*perform)();
    };

    static const Action Actions[];

    void Prepare();
    void WriteSmallLevel(int number);
    void Launch();
    void Act();
    void Note(std::string_view action);

    int Between(int least, int most) { return least + static_cast<int>(dice.Below(std::size_t(most - least + 1))); }
    /// Now and then just outside the screen.
    Vec2 AnyPoint();
    bool IsInPlay() const;
    void PushTap(Vec2 at);
    void LetGo();

    void TapAnywhere();
    void TapButton();
    void Drag();
    void Shoot();
    void PlayInEarnest();
    void UsePowerup();
    void StartLevel();
    void Type();
    void PressBack();
    void UseMouse();
    void Wait();
    void Stall();
    void Resize();
    void GoToBackground();
    void SetClock();
    void ChangeAds();
    void Relaunch();
    void LetBoardSettle();
    void FindWayToResume();
    void FindWayBack();

    int seed;
    Mutator dice;
    TestGame game;
    Inspector inspector{game};
    Device shape;
    int frames = 0;
    std::deque<std::string> lastActions;
};

} // namespace Velloran::Fizzlark
