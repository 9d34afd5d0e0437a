#pragma once

#include <string_view>

#include "engine/core/Stage.h"

// Finding what a test is about by the name of its node. These throw when there is none, which fails the test.

namespace Velloran {

/// The first active node of that name.
inline Node& Named(std::string_view name) {
    return *Ref(Stage::FindNode(name));
}

/// The component on or under the first node of that name, active or not.
template <class T>
T& Named(std::string_view name) {
    const Ref<Node> node = Stage::FindNode(name, Search::All);
    return *Ref<T>(node->GetInTree<T>(Search::All));
}

} // namespace Velloran
