/*
 * Runs what follows once a shot has its cell or a powerup has struck. A shot's turn gathers its
 * colour group, damages and pops a match, drops what has lost its support, then ticks the soap and
 * reports to the referee; a powerup's turn goes straight from pops to drops. Both are coroutines
 * that wait between steps, and bubbles may vanish meanwhile, so those still to be popped are held
 * as Refs and tested again after each wait.
 */
#include <ranges>
#include <unordered_set>

#include "board/grid/Bubble.h"
#include "board/grid/GridManager.h"
#include "rules/referee/GameManager.h"

namespace Velloran::Fizzlark {
namespace {

constexpr std::size_t SmallestMatch = 3;
constexpr float PopSpacing = 0.04f;
constexpr float FirstPopPitch = 1;
constexpr float PopPitchStep = 0.05f;
/// A breath between a shot's arrival, or its pops, and the fall of what they cut loose.
constexpr float PauseBeforeDrop = 0.1f;

/// True when the hit destroys the bubble.
bool Hit(Bubble& bubble) {
    if (bubble.TakeDamage()) return true;
    auto* referee = GameManager::Instance();
    if (referee && bubble.bubbleType == BubbleType::Ice) referee->OnIceCracked();
    return false;
}

// Sent at the end of each turn without looking at the board, so the call by itself does not mean
// that the grid is empty.
void CheckForWin() {
    if (auto* referee = GameManager::Instance()) referee->OnGridCleared();
}

} // namespace

// ---- A shot's turn

Routine GridManager::ProcessTurn(Ref<Bubble> snappedBubble) {
    // Empty when the shot itself cannot match, which then counts as no match.
    const std::vector<Bubble*> group = FindConnectedSameColor(*snappedBubble);
    const bool isMatch = group.size() >= SmallestMatch;
    if (isMatch) {
        LogVerbose("<color=green>Match found! Popping {} bubbles.</color>", group.size());
        PopGroup pops{.center = MeanPosition(group), .earnsComboText = true};
        // All damage is done before the first pop, so ice cracks at once while the pops spread
        // outward from the shot. The centre is that of the matched group, without the dust.
        pops.bubbles = NearestFirst(DamageGroup(group), snappedBubble->GetNode().Position());
        co_await PopInOrder(std::move(pops));
    }
    co_await Wait(PauseBeforeDrop);
    DropUnsupportedBubbles();
    if (auto* referee = GameManager::Instance(); referee && !isMatch) referee->OnTurnNoMatch();

    // Comes after the drop, so soap that has just fallen is off the map and does not tick.
    TickSoapBubbles();
    CheckForWin();
    ReportDanger();
    TurnResolved.Raise();
}

std::vector<Bubble*> GridManager::FindConnectedSameColor(Bubble& start) {
    if (!start.CanMatch()) return {};
    return Flood({&start},
                 [&start](const Bubble& other) { return other.CanMatch() && other.colorKey == start.colorKey; });
}

/// Cracks the ice beside the group, and gives what is to pop: the group and the dust beside it.
std::vector<Bubble*> GridManager::DamageGroup(std::span<Bubble* const> group) {
    std::vector<Bubble*> toDestroy;
    for (Bubble* member : group) {
        if (Hit(*member)) toDestroy.push_back(member);
    }
    std::unordered_set<const Bubble*> listed(toDestroy.begin(), toDestroy.end());
    // Dust goes on the end of the list, and passes nothing on to its own neighbours.
    for (std::size_t i = 0, broken = toDestroy.size(); i < broken; ++i) {
        GetNeighborsNonAlloc(*toDestroy[i], turnNeighbors);
        for (Bubble* neighbor : turnNeighbors) {
            // Ice beside two members is hit once, as the first hit leaves it no longer intact.
            if (neighbor->IsIntactIce()) Hit(*neighbor);
            if (neighbor->bubbleType == BubbleType::Dust && listed.insert(neighbor).second)
                toDestroy.push_back(neighbor);
        }
    }
    return toDestroy;
}

void GridManager::TickSoapBubbles() {
    // The list is a copy, so a bubble may leave the map during the walk. These pops do not go
    // through PopInOrder, and so are not reported as matched.
    for (Bubble* bubble : GetAllBubblesNonAlloc()) {
        if (bubble->TickSoap()) Run(PopAndDestroyBubble(bubble, FirstPopPitch));
    }
}

void GridManager::ReportDanger() {
    auto* referee = GameManager::Instance();
    const std::vector<Bubble*>& bubbles = GetAllBubblesNonAlloc();
    if (!referee || bubbles.empty()) return;
    float lowest = std::numeric_limits<float>::max();
    for (const Bubble* bubble : bubbles) lowest = std::min(lowest, bubble->GetNode().Position().y);
    referee->CheckDangerLine(lowest);
}

// ---- Popping a group

std::vector<Ref<Bubble>> GridManager::NearestFirst(std::vector<Bubble*> bubbles, Vec2 from) {
    const auto distance = [from](const Bubble* bubble) { return Distance(bubble->GetNode().Position(), from); };
    // Stable, so bubbles at equal distance keep the order they came in and the pop order stays
    // repeatable.
    std::ranges::stable_sort(bubbles, {}, distance);
    return {bubbles.begin(), bubbles.end()};
}

/// Pops them one by one with rising pitch, then reports those that no other turn took first.
Routine GridManager::PopInOrder(PopGroup group) {
    std::vector<BubbleType> types;
    std::vector<std::string> colorKeys;
    float pitch = FirstPopPitch;
    for (const Ref<Bubble>& bubble : group.bubbles) {
        // The waits let another turn pop or drop a bubble that is still listed here; it is skipped
        // and not counted.
        if (!bubble || !bubble->isAttached) continue;
        // Noted before the pop starts, as the bubble may be gone when the report goes out.
        types.push_back(bubble->bubbleType);
        colorKeys.push_back(bubble->colorKey);
        Run(PopAndDestroyBubble(bubble, pitch));
        pitch += PopPitchStep;
        co_await Wait(PopSpacing);
    }
    const int count = static_cast<int>(types.size());
    // With a popDuration of 0.2, 3 pops have already waited 0.12, so 0.08 is left; 6 have waited
    // 0.24, and the rest counts as zero.
    co_await Wait(std::max(popDuration - PopSpacing * static_cast<float>(count), 0.0f));

    if (group.earnsComboText) SpawnComboText(group.center, count);
    if (auto* referee = GameManager::Instance(); referee && count > 0) {
        referee->OnBubblesMatched(count, group.center);
        referee->OnBubblesMatchedDetailed(types, colorKeys);
    }
}

// ---- A powerup's turn

void GridManager::PopSingleBubble(const Ref<Bubble>& bubble, bool skipDrop) {
    if (bubble && bubble->isAttached) Run(PopSingleAndDrop(bubble, skipDrop));
}

Routine GridManager::PopSingleAndDrop(Ref<Bubble> bubble, bool skipDrop) {
    // Copied, since the bubble is gone once the pop ends, and the spans in the report point at
    // these copies.
    const BubbleType type = bubble->bubbleType;
    const std::string colorKey = bubble->colorKey;
    co_await PopAndDestroyBubble(bubble, FirstPopPitch);
    if (auto* referee = GameManager::Instance()) referee->OnBubblesMatchedDetailed({&type, 1}, {&colorKey, 1});
    if (!skipDrop) co_await EndPowerupTurn();
}

void GridManager::PopBubbles(std::span<Bubble* const> bubbles) {
    // Nothing is started and TurnResolved is not raised. A list whose bubbles are all gone does
    // run a turn, with no match reported.
    if (bubbles.empty()) return;
    std::vector<Bubble*> present(bubbles.begin(), bubbles.end());
    std::erase_if(present, [](const Bubble* bubble) { return !bubble || !bubble->IsAlive(); });
    const Vec2 center = MeanPosition(present);
    Run(PopMultipleAndDrop({.bubbles = NearestFirst(std::move(present), center), .center = center}));
}

Routine GridManager::PopMultipleAndDrop(PopGroup group) {
    co_await PopInOrder(std::move(group));
    co_await EndPowerupTurn();
}

// Shorter than a shot's turn: soap does not tick, and neither a missed match nor the danger line
// is reported.
Routine GridManager::EndPowerupTurn() {
    co_await Wait(PauseBeforeDrop);
    DropUnsupportedBubbles();
    CheckForWin();
    TurnResolved.Raise();
}

// ---- Dropping

std::vector<Bubble*> GridManager::FindSupportedBubbles() {
    std::vector<Bubble*> anchors;
    for (Bubble* bubble : GetAllBubblesNonAlloc()) {
        // With 3 hidden rows, rows 0 to 2 count as the top; with none, row 0 still does.
        const bool isAtTop = bubble->row == 0 || bubble->row < hiddenAnchorRows;
        // A rock is too heavy to cling to the ceiling by itself.
        if (isAtTop && bubble->bubbleType != BubbleType::Wood) anchors.push_back(bubble);
    }
    std::vector<Bubble*> supported = Flood(std::move(anchors), [](const Bubble&) { return true; });
    LogVerbose("Found {} supported bubbles connected to the ceiling.", supported.size());
    return supported;
}

void GridManager::DropUnsupportedBubbles() {
    LogVerbose("<color=orange>Checking for unsupported bubbles...</color>");
    const std::vector<Bubble*> supported = FindSupportedBubbles();
    const std::unordered_set<const Bubble*> staying(supported.begin(), supported.end());
    // A copy, as TakeOffBoard changes the map while the drops are walked.
    grid.List(dropBuffer);
    std::erase_if(dropBuffer, [&staying](const Bubble* bubble) { return staying.contains(bubble); });
    if (dropBuffer.empty()) {
        LogVerbose("No unsupported bubbles found.");
        return;
    }
    LogVerbose("<color=red>Found {} unsupported bubbles to drop!</color>", dropBuffer.size());

    const Vec2 center = MeanPosition(dropBuffer);
    std::vector<BubbleType> types;
    // The newest first, as a node gives up its last children most cheaply.
    for (Bubble* bubble : dropBuffer | std::views::reverse) {
        types.push_back(bubble->bubbleType);
        // Has to come before Drop, which takes the node off the root and starts a fade from its
        // current scale.
        TakeOffBoard(*bubble);
        bubble->Drop();
    }
    if (auto* referee = GameManager::Instance()) {
        referee->OnBubblesUnsupportedDropped(static_cast<int>(types.size()), center);
        referee->OnBubblesDroppedDetailed(types);
    }
}

} // namespace Velloran::Fizzlark
