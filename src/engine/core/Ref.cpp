/*
 * Raises the logic_error for Ref's dereference operators when the target is absent.
 */
#include "engine/core/Ref.h"

#include <stdexcept>

namespace Velloran {

void ThrowAbsentRef() {
    throw std::logic_error("used a reference whose target is absent");
}

} // namespace Velloran
