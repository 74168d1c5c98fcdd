#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/editor/DifficultyCurve.h"
#include "content/editor/DifficultyReport.h"
#include "content/levels/LevelData.h"

namespace app {

struct DifficultyOptions {
    /// Level files; none: the shipped campaign in order.
    std::vector<std::string> files;
    int runs = content::DifficultyCurve::kRuns;      ///< runs of each level, each with a seed of its own
    float skill = content::DifficultyCurve::kSkill;  ///< the human-like player's skill (0 … 1, see HumanHands)
    std::uint64_t seed = 1;
    /// Processes that play at once; 0: one per core.
    int jobs = 0;
    std::filesystem::path contentDir;
    std::filesystem::path out;
};

/// Plays every run the options ask for, spread over `jobs` processes (the game keeps its
/// components' static fields per process, so each player has a process of its own), and
/// calls `progress` with the runs done so far and in all as results come in. False with
/// `error` when a level could not be read or a player could not be started.
bool playDifficultyRuns(const DifficultyOptions& options, std::vector<content::DifficultyReport::Run>& runs,
                        const std::function<void(int done, int total)>& progress, std::string& error);

/// The same for levels already read, each with the file name its runs are reported (and
/// seeded) by.
bool playDifficultyRuns(const std::vector<content::Level>& levels, const std::vector<std::string>& names,
                        const DifficultyOptions& options, std::vector<content::DifficultyReport::Run>& runs,
                        const std::function<void(int done, int total)>& progress, std::string& error);

/// `--difficulty-report [FILES] [--runs N] [--skill S] --out DIR`: plays the runs, prints
/// progress, and writes the report into DIR.
int runDifficultyReport(const DifficultyOptions& options);

}  // namespace app
