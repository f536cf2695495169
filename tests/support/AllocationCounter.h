#pragma once
// Counts heap allocations made while counting is on. The test binary replaces the global
// allocation functions for this (see AllocationCounter.cpp).

namespace testing_alloc {

void Start();
// Stops counting and returns how many allocations were made since Start.
long Stop();
bool Counting();

}  // namespace testing_alloc
