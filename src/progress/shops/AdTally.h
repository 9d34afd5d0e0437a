#pragma once

#include <string_view>

#include "engine/core/Ref.h"

namespace Velloran {
class Label;
}

namespace Velloran::Fizzlark {

/// The ads watched toward one reward. The count is held by the store alone, so an ad that outlasts the screen which
/// asked for it is counted like any other.
struct AdTally {
    enum class Storage { Plain, Enciphered };

    std::string_view key;
    int needed = 1;
    Storage storage = Storage::Plain;

    int Watched() const;
    bool IsComplete() const;
    /// One more ad, unless the set is complete already. Both of these save.
    void Count() const;
    void Reset() const { Store(0); }
    /// As "1/3", when there is a label.
    void Show(const Ref<Label>& label) const;

private:
    void Store(int watched) const;
};

} // namespace Velloran::Fizzlark
