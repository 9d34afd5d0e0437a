#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

class Shooter;
struct LevelData;

/// Turns the selected level's record into a playable board, one frame into the scene: by then the walls and the
/// ceiling have found their places. A step whose component the scene lacks is skipped.
class LevelLoader : public Component {
public:
    Ref<Node> gridRoot;
    Ref<Shooter> shooter;
    Template bubblePrefab;

    bool alignTopRowToCeiling = true;
    /// The gap between the ceiling and the top row, in world units.
    float topRowSpawnInset = 0.08f;

    /// Plays `overrideLevelId` in place of the selected level.
    bool useLevelOverride = false;
    int overrideLevelId = 99;
    bool verboseLogging = false;

    /// Level 1 stands in for a level that cannot be read.
    void LoadLevel(int levelId);

private:
    void OnStart() override { Run(LoadSelectedLevel()); }

    Routine LoadSelectedLevel();
    void FitGridToWalls(int cols) const;
    void AlignGridToCeiling() const;
    void SpawnFullGrid(const LevelData& data) const;
    void SetupShooter(const LevelData& data) const;
    void LogVerbose(std::string_view message) const;
};

} // namespace Velloran::Fizzlark
