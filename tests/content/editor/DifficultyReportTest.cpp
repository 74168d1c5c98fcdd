// The difficulty report's sums, its table and plots, and the check that the curve rises.
#include <gtest/gtest.h>
#include <unistd.h>

#include "content/editor/DifficultyReport.h"
#include "reliability/TempDir.h"

using namespace content;

namespace {

DifficultyReport::Run run(int level, bool won, int coins, int step, float at = 0) {
    DifficultyReport::Run r;
    r.level = level, r.name = std::to_string(level) + ".json", r.won = won, r.coins = coins, r.step = step;
    r.tallest = 3, r.at = at, r.length = 100;
    return r;
}

}  // namespace

TEST(DifficultyReport, SumsTheRunsOfEachLevelIntoARowOfTheTable) {
    DifficultyReport report;
    for (const auto& r : {run(2, false, 10, 0, 40), run(1, true, 30, 4), run(1, true, 50, 6), run(2, true, 20, 2),
                          run(1, false, 10, 0, 90)})
        report.add(r);
    const auto rows = report.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].level, 1);
    EXPECT_EQ(rows[0].runs, 3);
    EXPECT_DOUBLE_EQ(rows[0].winRate, 2.0 / 3);
    EXPECT_DOUBLE_EQ(rows[0].coins, 30);
    EXPECT_DOUBLE_EQ(rows[0].step, 10.0 / 3);
    EXPECT_EQ(rows[0].lostAt, std::vector<float>{0.9f});
    EXPECT_EQ(report.csv(),
              "level,file,runs,wins,win_rate,coins_mean,step_mean,tallest_mean,lost_at_mean\n"
              "1,1.json,3,2,0.667,30.0,3.33,3.00,0.900\n"
              "2,2.json,2,1,0.500,15.0,1.00,3.00,0.400\n");
    EXPECT_EQ(report.firstEasier(0.1), 0);  // 67% then 50%: it rises
}

TEST(DifficultyReport, FindsALevelEasierThanTheOneBefore) {
    struct Case {
        std::vector<bool> wins;  // one run per level
        double slack;
        int easier;
    } cases[] = {
        {{true, false, true}, 0.5, 3},
        {{true, true, false, false}, 0.1, 0},
        {{false, true}, 1.0, 0},  // within the slack
    };
    for (const auto& c : cases) {
        DifficultyReport report;
        for (std::size_t i = 0; i < c.wins.size(); ++i) report.add(run(static_cast<int>(i) + 1, c.wins[i], 0, 0));
        EXPECT_EQ(report.firstEasier(c.slack), c.easier);
    }
}

TEST(DifficultyReport, WritesTheTablePlotsAndAPageThatShowsThem) {
    DifficultyReport report;
    report.add(run(1, true, 30, 4));
    report.add(run(2, false, 5, 0, 50));
    const auto dir = std::filesystem::path(testing::TempDir()) / ("report-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::string error;
    ASSERT_TRUE(report.write(dir, "Tower <Rider>", error)) << error;
    auto read = [&](const char* name) { return reliability::readAll(dir / name); };
    EXPECT_EQ(read("difficulty.csv"), report.csv());
    for (const char* svg : {"win-rate.svg", "coins-steps.svg", "lost-at.svg"}) {
        const std::string text = read(svg);
        EXPECT_EQ(text.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u) << svg;
        EXPECT_NE(read("index.html").find(std::string("<img src=\"") + svg), std::string::npos);
    }
    EXPECT_NE(read("win-rate.svg").find("level 1: 100% won"), std::string::npos);
    EXPECT_NE(read("lost-at.svg").find("<circle"), std::string::npos);  // the lost run
    EXPECT_NE(read("index.html").find("Tower &lt;Rider&gt;"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(DifficultyReport, ReadsTheStepFromTheReportLine) {
    for (const auto& [text, step] : {std::pair{"1x", 1}, {"7x", 7}, {"finish", 0}, {"-", 0}, {"", 0}})
        EXPECT_EQ(stepNumber(text), step) << text;
}

TEST(DifficultyReport, ReadsItsTableBack) {
    DifficultyReport report;
    for (const auto& r : {run(1, true, 30, 4), run(1, false, 5, 0, 50), run(2, false, 5, 0, 70)}) report.add(r);
    const auto back = DifficultyReport::rowsFromCsv(report.csv());
    const auto rows = report.rows();
    ASSERT_EQ(back.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(back[i].level, rows[i].level);
        EXPECT_EQ(back[i].name, rows[i].name);
        EXPECT_EQ(back[i].runs, rows[i].runs);
        EXPECT_EQ(back[i].wins, rows[i].wins);
        EXPECT_DOUBLE_EQ(back[i].winRate, rows[i].winRate);
    }
    for (const char* bad : {"", "level,file\n1,1.json\n", "level,file,runs,wins,win_rate,coins_mean\n1,1.json,x,1,1\n",
                            "level,file,runs,wins,win_rate,coins_mean\n1,1.json,2\n"})
        EXPECT_TRUE(DifficultyReport::rowsFromCsv(bad).empty()) << bad;
}

TEST(DifficultyReport, DrawsTheWantedRatesInTheirBandWhenGiven) {
    DifficultyReport report;
    report.add(run(1, true, 30, 4));
    report.add(run(2, false, 5, 0, 50));
    EXPECT_EQ(report.winRateSvg().find("<polygon"), std::string::npos);
    report.setWanted({0.9, 0.5}, 0.25);
    const std::string svg = report.winRateSvg();
    EXPECT_NE(svg.find("<polygon"), std::string::npos);
    EXPECT_NE(svg.find("wanted, band ±0.25"), std::string::npos);
    report.setWanted({0.9}, 0.25);  // not one per level: nothing to draw
    EXPECT_EQ(report.winRateSvg().find("<polygon"), std::string::npos);
}
