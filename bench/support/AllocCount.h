#pragma once
#include <cstdint>

namespace bench {

/// Heap allocations made through operator new since the program started. Every benchmark
/// program links the counting operator new, so a benchmark can count what a frame allocates.
std::uint64_t allocations();

/// Whether the counting operator new is the one in use (a program linked without it reads 0).
bool countingWorks();

}  // namespace bench
