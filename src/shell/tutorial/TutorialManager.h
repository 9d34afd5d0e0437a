#pragma once

#include <string>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "shell/tutorial/Hints.h"

namespace Velloran::Fizzlark {

/// For a gameplay scene without the step-by-step tutorial: one popup, the first time that certain levels are entered.
class TutorialManager : public SingleInstance<TutorialManager> {
public:
    /// Its label is "Text" or "Popup - Basic/Text". It sees to its own closing.
    Template tutorialPrefab;
    /// A level that has no hint of its own keeps the popup's text.
    std::vector<int> tutorialLevels{Hints::FirstLevel, Hints::FirstIceLevel, Hints::FirstRockLevel};

private:
    void OnCreate() override { ClaimInstance(Lifetime::Scene); }
    void OnStart() override;
    Routine ShowHint(std::string key, int level);
};

} // namespace Velloran::Fizzlark
