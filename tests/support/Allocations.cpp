#include "support/Allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int allocations = 0;

} // namespace

// Replacing `new` would blind AddressSanitizer to mismatched deletes, so there its own hook does the counting.
#ifdef __SANITIZE_ADDRESS__

extern "C" void __sanitizer_malloc_hook(const volatile void* /*memory*/, std::size_t /*size*/) {
    ++allocations;
}

#else

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

#endif

namespace Velloran {

int CountAllocations(const std::function<void()>& work) {
    const int before = allocations;
    work();
    return allocations - before;
}

} // namespace Velloran
