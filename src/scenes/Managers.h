#pragma once

#include "engine/core/Node.h"

namespace Velloran::Fizzlark {

/// Adds the long-lived managers, each on a node of its own. Every scene begins with them, so any can be started alone;
/// the copies in later scenes remove themselves.
void AddManagers(Node& root);

} // namespace Velloran::Fizzlark
