/*
 * The level's goals become a list of conditions, and the referee's reports raise their counters.
 * Every kind of report ends in the same check, which announces victory when no condition is left
 * unmet. Clearing the board is the exception among the goals: it has no counter and is read from
 * the grid whenever it is asked about. Initialize has to run again for a new level, as it drops
 * the old goals and the flag that silences later announcements.
 */
#include "board/level/WinConditionTracker.h"

#include <array>
#include <utility>

#include "board/grid/GridManager.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"

namespace Velloran::Fizzlark {
namespace {

using Condition = WinConditionTracker::Condition;
using ConditionType = WinConditionTracker::ConditionType;

/// In the order of `ConditionType`.
constexpr std::array<std::string_view, 4> TypeNames{"ClearAll", "PopColor", "PopIce", "DropRocks"};

constexpr std::pair<std::string_view, std::string_view> ColorNames[] = {
    {"R", "Red"}, {"G", "Green"}, {"B", "Blue"}, {"Y", "Yellow"}, {"O", "Orange"}, {"V", "Violet"}, {"P", "Pink"},
};

ConditionType ParseType(std::string_view text) {
    // The index found is cast straight to the enum, so the names and the enum values have to
    // change together.
    for (std::size_t i = 0; i < TypeNames.size(); ++i) {
        if (EqualsIgnoreCase(text, TypeNames[i])) return static_cast<ConditionType>(i);
    }
    // An unknown type falls back to clearing the board.
    return ConditionType::ClearAll;
}

std::string_view ColorName(std::string_view colorKey) {
    for (const auto& [key, name] : ColorNames) {
        if (EqualsIgnoreCase(colorKey, key)) return name;
    }
    // A key outside the table is shown as it is written, and an empty one as a question mark.
    return colorKey.empty() ? "?" : colorKey;
}

std::string LabelOf(ConditionType type, int target, std::string_view colorKey) {
    if (type == ConditionType::PopColor) return fmt::format("Pop {} {}", target, ColorName(colorKey));
    if (type == ConditionType::PopIce) return fmt::format("Break {} Ice", target);
    if (type == ConditionType::DropRocks) return fmt::format("Drop {} Rocks", target);
    return "Clear All";
}

Condition MakeCondition(ConditionType type, int target, const std::string& colorKey) {
    return {.type = type, .target = target, .colorKey = colorKey, .label = LabelOf(type, target, colorKey)};
}

bool IsBoardCleared() {
    auto* grid = GridManager::Instance();
    // A missing grid counts as not cleared, so tearing down the scene does not meet the goal.
    return grid && grid->GetAllBubblesNonAlloc().empty();
}

void LogAllMet(const std::vector<Condition>& conditions) {
    std::string report = fmt::format("[WinConditionTracker] Checking {} conditions...\n", conditions.size());
    int index = 0;
    for (const Condition& goal : conditions) {
        // Each line can say true without testing, as the one caller has just found every condition
        // met. A goal to clear the board still prints a count of 0, since its counter is not used.
        report +=
            fmt::format("  - Condition {} ({}): type={}, cur={}, target={} => MET={}\n", index++, goal.label,
                        TypeNames[static_cast<std::size_t>(goal.type)], goal.current, goal.target, BoolText(true));
    }
    Log::Info("{}<color=lime>ALL MET!</color>", report);
}

} // namespace

void WinConditionTracker::Initialize(const std::vector<std::optional<WinConditionData>>& data) {
    conditions.clear();
    allMet = false;
    if (data.empty()) conditions.push_back(MakeCondition(ConditionType::ClearAll, 0, {}));
    for (const auto& goal : data) {
        // Null entries are dropped, so a goal's index can differ from its place in the file. A
        // count below 1 becomes 1, or the goal would be met before play.
        if (goal) conditions.push_back(MakeCondition(ParseType(goal->type), std::max(goal->count, 1), goal->key));
    }
}

void WinConditionTracker::ReportSingleBubblePopped(BubbleType /*bubbleType*/, std::string_view colorKey) {
    ReportBubblesPopped(1, colorKey);
}

void WinConditionTracker::ReportBubblesPopped(int count, std::string_view colorKey) {
    Gain(ConditionType::PopColor, count, colorKey);
}

void WinConditionTracker::ReportIceCracked() {
    Gain(ConditionType::PopIce, 1);
}

void WinConditionTracker::ReportRockDropped(int count) {
    Gain(ConditionType::DropRocks, count);
}

bool WinConditionTracker::IsConditionMet(int index) const {
    const Condition* goal = Find(index);
    if (!goal) return false;
    // Bubbles added to an empty board make this goal unmet again, while a counted goal stays met.
    return goal->type == ConditionType::ClearAll ? IsBoardCleared() : goal->current >= goal->target;
}

WinConditionTracker::Progress WinConditionTracker::GetProgress(int index) const {
    const Condition* goal = Find(index);
    if (!goal) return {};
    // Shown as 0 of 1 or 1 of 1, because the stored target of such a goal is not a number of
    // bubbles.
    if (goal->type == ConditionType::ClearAll) return {IsBoardCleared() ? 1 : 0, 1, goal->label};
    return {goal->current, goal->target, goal->label};
}

const Condition* WinConditionTracker::Find(int index) const {
    return index >= 0 && index < Count() ? &conditions[static_cast<std::size_t>(index)] : nullptr;
}

void WinConditionTracker::Gain(ConditionType type, int amount, std::string_view colorKey) {
    // One report feeds every goal of its type, so two goals for the same colour advance together.
    for (int index = 0; index < Count(); ++index) {
        Condition& goal = conditions[static_cast<std::size_t>(index)];
        if (goal.type != type) continue;
        // A pop without a colour advances no colour goal, not even one whose own key is empty.
        if (type == ConditionType::PopColor && (colorKey.empty() || !EqualsIgnoreCase(goal.colorKey, colorKey)))
            continue;
        // Kept at the target: with 8 of 10 done, a report of 5 gives 10. The saturating sum keeps
        // a huge amount from wrapping round to a negative count.
        goal.current = std::min(SaturatingAdd(goal.current, amount), goal.target);
        // Raised for a goal that is already full as well, with unchanged numbers.
        OnConditionProgress.Raise(index, goal.current, goal.target, goal.label);
    }
    // Runs even when no goal took the report, since the board may have become empty.
    CheckConditions();
}

void WinConditionTracker::CheckConditions() {
    if (allMet) return;
    for (int index = 0; index < Count(); ++index) {
        if (!IsConditionMet(index)) return;
    }
    // Set before the event is raised, so a listener that reports back in does not set off a second
    // announcement.
    allMet = true;
    LogAllMet(conditions);
    OnAllConditionsMet.Raise();
}

} // namespace Velloran::Fizzlark
