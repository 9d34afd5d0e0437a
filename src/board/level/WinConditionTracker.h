#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/level/LevelData.h"
#include "engine/core/Component.h"

namespace Velloran::Fizzlark {

/// Counts the referee's reports toward the level's goals, and announces once that all of them are met.
class WinConditionTracker : public Component {
public:
    enum class ConditionType { ClearAll, PopColor, PopIce, DropRocks };

    struct Condition {
        ConditionType type = ConditionType::ClearAll;
        int target = 0;
        int current = 0;
        std::string colorKey;
        std::string label;
    };

    struct Progress {
        int current = 0;
        int target = 0;
        std::string label;

        bool operator==(const Progress&) const = default;
    };

    /// The goal's index, its count, its target and its label.
    Event<int, int, int, const std::string&> OnConditionProgress;
    Event<> OnAllConditionsMet;

    /// An empty list means one goal: to clear the board.
    void Initialize(const std::vector<std::optional<WinConditionData>>& data);

    /// Bubbles of every type count alike.
    void ReportSingleBubblePopped(BubbleType bubbleType, std::string_view colorKey);
    void ReportBubblesPopped(int count, std::string_view colorKey);
    void ReportIceCracked();
    void ReportRockDropped(int count);
    void ReportGridChanged() { CheckConditions(); }

    bool IsConditionMet(int index) const;
    Progress GetProgress(int index) const;
    int Count() const { return static_cast<int>(conditions.size()); }
    bool AllMet() const { return allMet; }

private:
    const Condition* Find(int index) const;
    void Gain(ConditionType type, int amount, std::string_view colorKey = {});
    void CheckConditions();

    std::vector<Condition> conditions;
    bool allMet = false;
};

} // namespace Velloran::Fizzlark
