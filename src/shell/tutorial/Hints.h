/*
 * Holds the tutorials' wording and the level numbers that call for it, so that both tutorial
 * managers work from the same values. ObstacleOf turns a level into its obstacle hint, and its
 * callers take an empty result to mean that there is none.
 */
#pragma once

#include <string_view>

// What the tutorials say.
namespace Velloran::Fizzlark::Hints {

inline constexpr std::string_view Welcome = "Welcome to the adventurous world of bubbles!";
inline constexpr std::string_view ClickPlay = "Let's begin without wasting time! Click Play to start!";
inline constexpr std::string_view Aiming = "Shoot the bubble and match three to make a pop combo!";
inline constexpr std::string_view Matching = "Match 3 bubbles of the same color to pop them!";
inline constexpr std::string_view Powerups =
    "You can use powerups and try to complete within the moves to pass the level!";
inline constexpr std::string_view Win = "Great job! Tap Home to continue!";
inline constexpr std::string_view Congratulations = "Congratulations on your first step!";
inline constexpr std::string_view Lives = "This is the lives bar where you can get lives by watching ads.";
inline constexpr std::string_view Coins = "This is the coins shop where you can get more coins!";
inline constexpr std::string_view Ice = "Ice blocks need to be hit TWICE to shatter!";
inline constexpr std::string_view Rocks = "Drop rocks by popping the bubbles holding them up!";

inline constexpr int FirstLevel = 1;
inline constexpr int FirstIceLevel = 16;
inline constexpr int FirstRockLevel = 26;

/// What that level brings in for the first time; empty for most.
constexpr std::string_view ObstacleOf(int level) {
    // Level 16 gives Ice, 26 gives Rocks and 17 an empty view. The views point at string literals,
    // so a caller may keep one across a routine's waits.
    if (level == FirstIceLevel) return Ice;
    return level == FirstRockLevel ? Rocks : std::string_view{};
}

} // namespace Velloran::Fizzlark::Hints
