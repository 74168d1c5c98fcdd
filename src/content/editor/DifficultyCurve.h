#pragma once
#include <string>
#include <vector>

#include "content/editor/DifficultyReport.h"

namespace content {

/// What "the campaign grows harder level by level" means in figures a difficulty report can
/// be held to: at the report's skill, the wanted win rate falls evenly from nearly every run
/// won at level 1 to about one run in five at the last level; every level keeps near it, none
/// stands far above or below its neighbours, and each stretch of levels is harder than the
/// one before. The level tool picks generated layouts by it, and a test holds the shipped
/// report to it.
class DifficultyCurve {
public:
    static constexpr float kSkill =
        0.65f;                        ///< a player who wins the opening levels (see HumanHands); the report's default
    static constexpr int kRuns = 40;  ///< runs per level (report and level tool): a rate is typically within ±0.08
    static constexpr double kFirst = 0.95, kLast = 0.2;  ///< wanted win rates at the first and the last level
    static constexpr double kBand = 0.25;                ///< how far a level's rate may be from the wanted one
    static constexpr double kNeighbours = 0.3;           ///< ... and from the mean of its two neighbours'
    static constexpr int kStretch = 8;                   ///< levels whose mean rate must fall stretch by stretch

    /// The win rate wanted of level `level` (1 … `count`).
    static double target(int level, int count);
    /// Where the rows of a report (levels 1 … n in order) break the curve, one line each;
    /// empty when the curve holds.
    static std::vector<std::string> problems(const std::vector<DifficultyReport::Row>& rows);
};

}  // namespace content
