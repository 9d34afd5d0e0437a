/*
 * Keeps the entries packed in a vector, with a hash map from each cell to its place there. Lookups
 * go through the map and listings walk the vector, so their order does not depend on hashing.
 */
#include "board/grid/BubbleMap.h"

#include "board/grid/Bubble.h"

namespace Velloran::Fizzlark {

Bubble* BubbleMap::At(Cell cell) const {
    const auto found = indexOf.find(cell);
    return found == indexOf.end() ? nullptr : entries[found->second].bubble.Get();
}

bool BubbleMap::Holds(const Bubble& bubble) const {
    return At(bubble.GetCell()) == &bubble;
}

void BubbleMap::Put(Bubble& bubble) {
    const auto [place, isNew] = indexOf.try_emplace(bubble.GetCell(), entries.size());
    if (isNew) entries.emplace_back();
    entries[place->second] = {bubble.GetCell(), bubble};
}

bool BubbleMap::Remove(const Bubble& bubble) {
    if (!Holds(bubble)) return false;
    const std::size_t gap = indexOf[bubble.GetCell()];
    std::swap(entries[gap], entries.back());
    // Of A, B, C, removing A moves C to place 0. Removing C writes back its own place, so the
    // erase must come after.
    indexOf[entries[gap].cell] = gap;
    indexOf.erase(bubble.GetCell());
    entries.pop_back();
    return true;
}

void BubbleMap::List(std::vector<Bubble*>& bubbles) const {
    bubbles.clear();
    for (const Entry& entry : entries) {
        if (Bubble* bubble = entry.bubble.Get()) bubbles.push_back(bubble);
    }
}

} // namespace Velloran::Fizzlark
