// The campaign's difficulty curve: what breaks it, and the shipped report keeps it.
#include <gtest/gtest.h>

#include "content/editor/DifficultyCurve.h"
#include "content/scenes/BuildList.h"
#include "reliability/TempDir.h"

using namespace content;
using reliability::readAll;

namespace {

// A report of `count` levels of kRuns runs each, every one at the wanted rate but for `edits`.
std::vector<DifficultyReport::Row> onTheCurve(int count, const std::vector<std::pair<int, double>>& edits = {}) {
    std::vector<DifficultyReport::Row> rows;
    for (int n = 1; n <= count; ++n) {
        DifficultyReport::Row r;
        r.level = n, r.runs = DifficultyCurve::kRuns;
        r.winRate = DifficultyCurve::target(n, count);
        for (const auto& [level, rate] : edits)
            if (level == n) r.winRate = rate;
        r.wins = static_cast<int>(r.winRate * r.runs + 0.5);
        rows.push_back(r);
    }
    return rows;
}

std::vector<std::pair<int, double>> flat(int first, int last, double rate) {
    std::vector<std::pair<int, double>> out;
    for (int n = first; n <= last; ++n) out.emplace_back(n, rate);
    return out;
}

}  // namespace

TEST(DifficultyCurve, FallsEvenlyFromTheFirstLevelToTheLast) {
    EXPECT_DOUBLE_EQ(DifficultyCurve::target(1, 56), DifficultyCurve::kFirst);
    EXPECT_DOUBLE_EQ(DifficultyCurve::target(56, 56), DifficultyCurve::kLast);
    for (int n = 2; n <= 56; ++n) EXPECT_LT(DifficultyCurve::target(n, 56), DifficultyCurve::target(n - 1, 56));
    EXPECT_GT(DifficultyCurve::kLast, 0.1) << "the last level stays winnable for the curve's player";
}

TEST(DifficultyCurve, SaysWhichLevelBreaksIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> edits;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"on the curve", {}, {}},
        {"a little off here and there", {{5, 0.7}, {30, 0.7}, {50, 0.1}}, {}},
        {"far easier than wanted", {{40, 0.7}}, {"level 40: win rate 0.70, wanted 0.42"}},
        {"never won", {{56, 0.0}}, {"level 56: no run won"}},
        {"a spike between its neighbours",
         {{20, 0.55}, {21, 0.9}, {22, 0.55}},
         {"level 21: win rate 0.90, its neighbours' 0.55"}},
        {"a stretch no harder than the one before",
         flat(1, 16, 0.8),
         {"levels 9 on: mean win rate 0.80, not below the stretch before (0.80)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(DifficultyCurve::problems(onTheCurve(56, c.edits)), c.problems) << c.what;
}

TEST(DifficultyCurve, TheShippedReportKeepsIt) {
    // docs/difficulty is made by `towerrider --difficulty-report --out docs/difficulty`; the
    // level tool picks the generated levels by the same curve.
    const auto rows = DifficultyReport::rowsFromCsv(readAll(TR_TESTS_DIR "/../docs/difficulty/difficulty.csv"));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kLevelCount));
    for (int n = 1; n <= kLevelCount; ++n) {
        const auto& r = rows[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(r.level, n);
        EXPECT_EQ(r.name, std::to_string(n) + ".json");
        EXPECT_EQ(r.runs, DifficultyCurve::kRuns) << "level " << n;
    }
    const auto problems = DifficultyCurve::problems(rows);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems[0];
}
