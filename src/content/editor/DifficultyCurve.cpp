#include "content/editor/DifficultyCurve.h"

#include <cmath>
#include <cstdio>

namespace content {

namespace {

std::string rate(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

double DifficultyCurve::target(int level, int count) {
    if (count <= 1) return kFirst;
    return kFirst + (kLast - kFirst) * (level - 1) / (count - 1);
}

std::vector<std::string> DifficultyCurve::problems(const std::vector<DifficultyReport::Row>& rows) {
    std::vector<std::string> out;
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        const DifficultyReport::Row& r = rows[static_cast<std::size_t>(i)];
        const double wanted = target(i + 1, count);
        const std::string name = "level " + std::to_string(i + 1) + ": ";
        if (r.wins == 0) out.push_back(name + "no run won");
        if (std::abs(r.winRate - wanted) > kBand)
            out.push_back(name + "win rate " + rate(r.winRate) + ", wanted " + rate(wanted));
        if (i > 0 && i + 1 < count) {
            const double around =
                (rows[static_cast<std::size_t>(i - 1)].winRate + rows[static_cast<std::size_t>(i + 1)].winRate) / 2;
            if (std::abs(r.winRate - around) > kNeighbours)
                out.push_back(name + "win rate " + rate(r.winRate) + ", its neighbours' " + rate(around));
        }
    }
    // A stretch's mean must be below the one before it: the campaign as a whole grows harder.
    double before = 2;
    for (int from = 0; from + kStretch <= count; from += kStretch) {
        double sum = 0;
        for (int i = from; i < from + kStretch; ++i) sum += rows[static_cast<std::size_t>(i)].winRate;
        const double mean = sum / kStretch;
        if (mean >= before)
            out.push_back("levels " + std::to_string(from + 1) + " on: mean win rate " + rate(mean) +
                          ", not below the stretch before (" + rate(before) + ")");
        before = mean;
    }
    return out;
}

}  // namespace content
