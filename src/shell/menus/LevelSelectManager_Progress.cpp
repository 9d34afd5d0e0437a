#include <fmt/core.h>

#include "engine/storage/Prefs.h"
#include "progress/store/SecureSave.h"
#include "shell/menus/LevelSelectManager.h"

namespace Velloran::Fizzlark {

std::string LevelSelectManager::StarsKey(int levelNumber) {
    return fmt::format("Secure_Level_{}_Stars", levelNumber);
}

int LevelSelectManager::StoredStars(int levelNumber) {
    return SecureSave::GetInt(StarsKey(levelNumber));
}

int LevelSelectManager::StoredUnlockedLevel() {
    return SecureSave::GetInt(UnlockedLevelKey, 1);
}

void LevelSelectManager::SaveStars(int levelNumber, int stars) {
    if (stars <= StoredStars(levelNumber)) return;
    SecureSave::SetInt(StarsKey(levelNumber), stars);
    Prefs::Save();
}

void LevelSelectManager::UnlockNextLevel(int currentLevel) {
    const int next = SaturatingAdd(currentLevel, 1);
    if (next <= StoredUnlockedLevel()) return;
    SecureSave::SetInt(UnlockedLevelKey, next);
    Prefs::Save();
}

} // namespace Velloran::Fizzlark
