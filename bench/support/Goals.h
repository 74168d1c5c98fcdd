#pragma once
#include <string>

namespace bench {

/// A ratio of two benchmarks' times per iteration, measured in the same run: their CPU time, or
/// the time they measure themselves (manual time).
/// With `doublings` > 0 the ratio is spread over that many doublings of the input size
/// (the cost of one doubling).
void ratioGoal(std::string label, std::string numerator, std::string denominator, double limit, double doublings = 0);

/// A counter of one benchmark that must stay at or below `limit`.
void counterGoal(std::string label, std::string benchmark, std::string counter, double limit);

/// A counter of one benchmark that must reach at least `floor` (a speed, say).
void counterFloor(std::string label, std::string benchmark, std::string counter, double floor);

/// A benchmark's time per iteration (as for ratios) against a fixed budget (the ratio must stay <= 1).
void budgetGoal(std::string label, std::string benchmark, double budgetNanoseconds);

/// Runs the benchmarks selected on the command line, then prints every goal whose
/// benchmarks ran, with its figures. Returns 1 when a goal is missed.
int runAndCheck(int argc, char** argv);

}  // namespace bench
