#pragma once
#include <cstdint>

namespace bench {

/// Heap allocations made through operator new since the program started. Every benchmark
/// program links the counting operator new, so a benchmark can count what a frame allocates.
std::uint64_t allocations();

/// Prints the call stack of each of the next `n` allocations to stderr (to find where a frame
/// allocates); the benchmarks turn it on with TR_BENCH_TRACE_ALLOCS=N.
int traceAllocations(int n);
/// N from TR_BENCH_TRACE_ALLOCS, or 0.
int tracedAllocationsWanted();

/// Whether the counting operator new is the one in use (a program linked without it reads 0).
bool countingWorks();

}  // namespace bench
