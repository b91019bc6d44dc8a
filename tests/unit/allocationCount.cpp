// SPDX-License-Identifier: MIT
// allocationCount.cpp -- the unit test program's operator new and delete: malloc and free, with a
// count while a CountAllocations lives. Alone in its file, so no test inlines the pair.
#include "tests/support/allocationCount.h"

#include <cstdlib>
#include <new>

namespace {
bool counting = false;
long allocations = 0;
} // namespace

long countedAllocations() {
    return allocations;
}

CountAllocations::CountAllocations() {
    allocations = 0;
    counting = true;
}

CountAllocations::~CountAllocations() {
    counting = false;
}

void* operator new(std::size_t size) {
    if (counting)
        ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

// The nothrow forms (std::stable_sort's buffer asks for one) must come from the same pair: the
// library's own would be freed here by the sized delete above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting)
        ++allocations;
    return std::malloc(size ? size : 1);
}

void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
