// SPDX-License-Identifier: MIT
// allocationCount.h -- counting the unit tests' allocations through operator new, for code that
// must allocate nothing while it runs (tests/unit/allocationCount.cpp replaces operator new)
#pragma once

// Allocations through operator new while counting is on; a scope turns it on for its lifetime.
long countedAllocations();

class CountAllocations final {
  public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;
};
