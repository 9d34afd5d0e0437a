#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/grid/BubbleMap.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"

namespace Velloran::Fizzlark {

struct GridData;

/// The board: the bubbles that hang under the ceiling, and all that happens to them.
///
/// Turns overlap, since a quick player's next shot can land while the last group is still popping. A bubble therefore
/// belongs to whichever pop or drop takes it off the board first, and only that one reports it.
class GridManager : public SingleInstance<GridManager> {
public:
    /// The pitch of the columns, which is a bubble's diameter.
    float bubbleSize = 0.43f;
    /// The size of the bubble template at scale 1.
    float designBubbleSize = 0.43f;
    /// The parent of every bubble on the board; moving it moves the board.
    Ref<Node> gridRoot;
    float popDuration = 0.2f;
    bool verboseLogging = false;

    float waveSpeed = 5;
    float waveMaxRadius = 3;
    float waveSplashHeight = 0.04f;
    float waveScalePulse = 1.12f;
    float waveDuration = 0.22f;
    /// What is left of a wave's strength one bubble further on.
    float waveDecay = 0.85f;

    /// A shot or a powerup has had its whole effect.
    Event<> TurnResolved;

    // ---- Setting up

    /// A size of zero or less is ignored.
    void SetBubbleSize(float newSize);
    /// Hangs row 0 under a ceiling whose lower edge is at `topInnerY`.
    void AlignGridRootToTop(float topInnerY, float spawnInset);
    /// Until this is called every column is open to a shot.
    void ConfigureGridBounds(const GridData& gridData);
    /// Tests neither the bounds nor whether the cell is free. The template must carry a `Bubble`.
    Bubble& SpawnGridBubble(const Template& bubbleTemplate, Cell cell, std::string colorKey);

    /// The top rows that are scrolled away above the ceiling. They hold up what hangs from them, as row 0 does.
    int HiddenAnchorRows() const { return hiddenAnchorRows; }
    void SetHiddenAnchorRows(int rows) { hiddenAnchorRows = rows; }

    // ---- Looking at the board. The pointers last until the frame ends.

    Vec2 CellToWorld(Cell cell) const;
    /// The scale that makes the bubble template fill a cell.
    float BubbleScale() const { return bubbleSize / (designBubbleSize > 0 ? designBubbleSize : 1); }
    /// Null for a free cell.
    Bubble* BubbleAt(Cell cell) const { return grid.At(cell); }
    /// One list, refilled by every call: walk it at once.
    const std::vector<Bubble*>& GetAllBubblesNonAlloc();
    std::vector<Bubble*> GetAllBubbles() const;
    std::vector<Bubble*> GetNeighborsPublic(const Ref<Bubble>& bubble) const;
    /// The bubble at `center`, then those up to `radius` steps away, nearer rings first.
    std::vector<Bubble*> GetBubblesInRadius(Cell center, int radius) const;
    std::vector<Bubble*> GetBubblesByColor(std::string_view colorKey) const;

    // ---- Shots. Each puts the shot in a cell and starts its turn, or discards it when no cell is near.

    void AttachToNeighbor(const Ref<Bubble>& flying, const Bubble& anchor);
    void AttachToCeiling(const Ref<Bubble>& flying);

    // ---- Pops and drops

    /// Counts toward the goals but not the score. With `skipDrop` the caller ends the turn itself.
    void PopSingleBubble(const Ref<Bubble>& bubble, bool skipDrop);
    /// Pops them from their middle outward, whatever their kind, and scores them as a match.
    void PopBubbles(std::span<Bubble* const> bubbles);
    void DropUnsupportedBubbles();
    void ResolveTurn() { TurnResolved.Raise(); }
    /// Frees the bubble's cell and leaves the bubble as it is.
    void RemoveFromGrid(const Ref<Bubble>& bubble);
    /// Tells the referee how low the board hangs, unless it is empty.
    void ReportDanger();

    // ---- Effects

    /// Bursts any bubble, on the board or not, and ends when it is gone. It reports nothing.
    Routine PopAndDestroyBubble(Ref<Bubble> bubble, float pitch);
    void PlayImpactWaveEffect(Vec2 impactWorldPos);
    void PlayStartWaveEffect();

private:
    /// What pops together.
    struct PopGroup {
        /// In the order in which they pop.
        std::vector<Ref<Bubble>> bubbles;
        Vec2 center{0, 0};
        bool earnsComboText = false;
    };

    void OnCreate() override { ClaimInstance(Lifetime::Scene); }

    template <class... Args>
    void LogVerbose(fmt::format_string<Args...> format, Args&&... args) const {
        if (verboseLogging) Log::Info(format, std::forward<Args>(args)...);
    }

    static Vec2 MeanPosition(std::span<Bubble* const> bubbles);
    bool IsColInBounds(Cell cell) const;
    void GetNeighborsNonAlloc(const Bubble& bubble, std::vector<Bubble*>& results) const;
    void PutInCell(Bubble& bubble, Cell cell);
    void TakeOffBoard(Bubble& bubble);

    std::optional<Cell> NearestFreeCell(std::span<const Cell> candidates, Vec2 worldPos) const;
    std::optional<Cell> FindNearestEmptyCell(Cell origin, Vec2 worldPos, int maxRadius) const;
    void SnapAndProcess(Bubble& bubble, Cell cell);

    /// `seeds`, then all that can be reached from them through bubbles that `joins` accepts, breadth first.
    std::vector<Bubble*> Flood(std::vector<Bubble*> seeds, const std::function<bool(const Bubble&)>& joins);
    std::vector<Bubble*> FindConnectedSameColor(Bubble& start);
    std::vector<Bubble*> FindSupportedBubbles();

    Routine ProcessTurn(Ref<Bubble> snappedBubble);
    std::vector<Bubble*> DamageGroup(std::span<Bubble* const> group);
    void TickSoapBubbles();

    static std::vector<Ref<Bubble>> NearestFirst(std::vector<Bubble*> bubbles, Vec2 from);
    Routine PopInOrder(PopGroup group);
    Routine PopSingleAndDrop(Ref<Bubble> bubble, bool skipDrop);
    Routine PopMultipleAndDrop(PopGroup group);
    Routine EndPowerupTurn();

    Routine WaveSplashBubble(Ref<Bubble> bubble, float delay, float strength, Vec2 splashDir);
    void SpawnComboText(Vec2 position, int count);

    BubbleMap grid;
    /// The last column of the even rows; the first is 0.
    std::optional<int> maxCol;
    int hiddenAnchorRows = 0;

    // Kept for their memory.
    std::vector<Bubble*> bubbleCache;
    std::vector<Bubble*> dropBuffer;
    std::vector<Bubble*> floodNeighbors;
    std::vector<Bubble*> turnNeighbors;
};

} // namespace Velloran::Fizzlark
