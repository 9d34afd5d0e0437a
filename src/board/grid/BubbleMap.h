#pragma once

#include <unordered_map>
#include <vector>

#include "board/grid/Cell.h"
#include "engine/core/Ref.h"

namespace Velloran::Fizzlark {

class Bubble;

/// Which bubble sits in which cell. It owns none of them, and a destroyed one leaves its cell free.
class BubbleMap {
public:
    /// Null for a free cell.
    Bubble* At(Cell cell) const;
    bool Holds(const Bubble& bubble) const;

    /// Under the bubble's own cell, in place of whatever was there.
    void Put(Bubble& bubble);
    /// False, with nothing changed, when the bubble's cell is free or has gone to another.
    bool Remove(const Bubble& bubble);

    /// Replaces what `bubbles` held. The order follows from the changes made and nothing else, so a replay repeats it.
    void List(std::vector<Bubble*>& bubbles) const;

private:
    struct Entry {
        Cell cell;
        Ref<Bubble> bubble;
    };

    std::vector<Entry> entries;
    std::unordered_map<Cell, std::size_t, CellHash> indexOf;
};

} // namespace Velloran::Fizzlark
