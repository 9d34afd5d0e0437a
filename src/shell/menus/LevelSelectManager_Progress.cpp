/*
 * Reads and writes the stored progress: the stars of each level and the highest unlocked level.
 * SaveStars and UnlockNextLevel compare with the stored value first and write only something
 * higher, while ResetProgress overwrites. LoadPlayerProgress brings the unlocked level into line
 * with the stars when the map opens.
 */
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "progress/store/SecureSave.h"
#include "shell/menus/LevelSelectManager.h"

namespace Velloran::Fizzlark {

std::string LevelSelectManager::StarsKey(int levelNumber) {
    // This text is the storage key, so changing it would lose sight of stars already saved.
    return fmt::format("Secure_Level_{}_Stars", levelNumber);
}

int LevelSelectManager::StoredStars(int levelNumber) {
    return SecureSave::GetInt(StarsKey(levelNumber));
}

int LevelSelectManager::StoredUnlockedLevel() {
    return SecureSave::GetInt(UnlockedLevelKey, 1);
}

int LevelSelectManager::ReachedLevel() {
    const int stored = StoredUnlockedLevel();
    // Scans from the top down to the stored level: stored 5 with stars on 8 returns 9. Stars on
    // lower levels could not raise the result, so they are not looked at. A stored level above
    // ShippedLevels skips the loop and is returned as it is.
    for (int level = ShippedLevels; level >= std::max(stored, 1); --level) {
        if (StoredStars(level) > 0) return level + 1;
    }
    return stored;
}

void LevelSelectManager::SaveStars(int levelNumber, int stars) {
    if (stars <= StoredStars(levelNumber)) return;
    SecureSave::SetInt(StarsKey(levelNumber), stars);
    Prefs::Save();
}

void LevelSelectManager::UnlockNextLevel(int currentLevel) {
    // Saturates, so the largest int stays where it is instead of overflowing.
    const int next = SaturatingAdd(currentLevel, 1);
    if (next <= StoredUnlockedLevel()) return;
    SecureSave::SetInt(UnlockedLevelKey, next);
    Prefs::Save();
}

void LevelSelectManager::ResetProgress() {
    SecureSave::SetInt(UnlockedLevelKey, 1);
    // The stars must go too, or ReachedLevel would raise the unlocked level from them again.
    for (int level = 1; level <= ShippedLevels; ++level) Prefs::Delete(StarsKey(level));
    Prefs::Save();
    Log::Info("[LevelSelect] All progress reset! Restart the scene.");
}

void LevelSelectManager::LoadPlayerProgress() {
    unlockedLevel = ReachedLevel();
    // Passing one less makes UnlockNextLevel store unlockedLevel itself, and only when that is
    // higher than what is stored.
    if (unlockedLevel > 1) UnlockNextLevel(unlockedLevel - 1);
}

} // namespace Velloran::Fizzlark
