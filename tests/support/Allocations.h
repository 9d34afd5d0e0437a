#pragma once

#include <functional>

namespace Velloran {

/// How many times `work` takes memory with `new`, on this thread.
int CountAllocations(const std::function<void()>& work);

} // namespace Velloran
