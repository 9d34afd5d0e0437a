#pragma once

#include <string>
#include <string_view>

#include "engine/core/SingleInstance.h"

namespace Velloran::Fizzlark {

/// Keeps the player's progress through the levels.
class LevelSelectManager : public SingleInstance<LevelSelectManager> {
public:
    static constexpr std::string_view UnlockedLevelKey = "Secure_UnlockedLevel";
    /// While it is 1, the map opens the out-of-lives panel on arrival.
    static constexpr std::string_view ShowOutOfLivesKey = "ShowOutOfLives";

    // ---- Stored progress, which needs no map. It only ever rises, and each rise is committed.

    static std::string StarsKey(int levelNumber);
    /// The level's best; 0 until it has been won.
    static int StoredStars(int levelNumber);
    /// The highest level that may be played.
    static int StoredUnlockedLevel();

    static void SaveStars(int levelNumber, int stars);
    static void UnlockNextLevel(int currentLevel);
};

} // namespace Velloran::Fizzlark
