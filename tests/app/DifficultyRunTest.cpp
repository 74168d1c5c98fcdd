// The difficulty report's runs, played in processes of their own: every run comes back to its
// place whatever the number of processes, with progress as they come.
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/editor/DifficultyRun.h"
#include "content/editor/DifficultyCurve.h"
#include "content/editor/LevelDocument.h"
#include "content/levels/LevelWriter.h"
#include "content/scenes/BuildList.h"
#include "reliability/TempDir.h"

using namespace content;

TEST(DifficultyRun, EveryRunComesBackToItsPlaceFromEveryProcess) {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("difficulty-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(LevelWriter::save(LevelDocument::blank(), dir / "open.json", error)) << error;
    const std::string shipped = std::string(TR_CONTENT_DIR) + "/levels/11.json";

    std::vector<std::vector<DifficultyReport::Run>> byJobs;
    for (int jobs : {1, 3}) {
        app::DifficultyOptions options;
        options.files = {(dir / "open.json").string(), shipped};
        options.runs = 3, options.skill = 0.3f, options.jobs = jobs;
        std::vector<DifficultyReport::Run> runs;
        int calls = 0, last = 0, all = 0;
        auto progress = [&](int done, int total) { ++calls, last = done, all = total; };
        ASSERT_TRUE(app::playDifficultyRuns(options, runs, progress, error)) << error;
        EXPECT_EQ(all, 6);
        EXPECT_EQ(calls, 6);
        EXPECT_EQ(last, 6);
        ASSERT_EQ(runs.size(), 6u);
        EXPECT_EQ(runs[0].name, "open.json");
        EXPECT_EQ(runs[3].name, "11.json");
        EXPECT_EQ(runs[3].level, 2);
        for (const auto& r : runs) {
            EXPECT_GT(r.at, 0);  // each run came back and went somewhere
            EXPECT_LE(r.at, r.length + 10);
        }
        EXPECT_NE(runs[0].seed, runs[1].seed);
        byJobs.push_back(runs);
    }
    // Nobody needs to follow the progress.
    app::DifficultyOptions quiet;
    quiet.files = {(dir / "open.json").string()};
    quiet.runs = 2, quiet.jobs = 2;
    std::vector<DifficultyReport::Run> runs;
    EXPECT_TRUE(app::playDifficultyRuns(quiet, runs, {}, error)) << error;
    // The same seeds give the same runs, however they were shared out.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(byJobs[0][i].seed, byJobs[1][i].seed);
        EXPECT_EQ(byJobs[0][i].won, byJobs[1][i].won);
        EXPECT_EQ(byJobs[0][i].coins, byJobs[1][i].coins);
        EXPECT_EQ(byJobs[0][i].at, byJobs[1][i].at);
    }
    std::filesystem::remove_all(dir);
}

TEST(DifficultyRun, ALevelThatCannotBeReadStopsTheReportWithTheCheckersLine) {
    app::DifficultyOptions options;
    options.files = {"/nonexistent/level.json"};
    std::vector<DifficultyReport::Run> runs;
    std::string error;
    EXPECT_FALSE(app::playDifficultyRuns(options, runs, {}, error));
    EXPECT_NE(error.find("/nonexistent/level.json:0: cannot open the file"), std::string::npos) << error;
}

TEST(DifficultyRun, TheShippedReportsRowsPlayAgainFromTheirSeeds) {
    // A hand-made level and a generated one, each on its own: their runs are seeded by file
    // name, so they give the wins the committed report has for them.
    const auto rows =
        DifficultyReport::rowsFromCsv(reliability::readAll(TR_TESTS_DIR "/../docs/difficulty/difficulty.csv"));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kLevelCount));
    app::DifficultyOptions options;
    for (int n : {2, 40})
        options.files.push_back(std::string(TR_CONTENT_DIR) + "/levels/" + std::to_string(n) + ".json");
    options.runs = DifficultyCurve::kRuns, options.skill = DifficultyCurve::kSkill, options.jobs = 2;
    std::vector<DifficultyReport::Run> runs;
    std::string error;
    ASSERT_TRUE(app::playDifficultyRuns(options, runs, {}, error)) << error;
    DifficultyReport again;
    for (const auto& r : runs) again.add(r);
    const auto played = again.rows();
    ASSERT_EQ(played.size(), 2u);
    for (const auto& p : played) {
        const auto& shipped = rows[static_cast<std::size_t>(std::stoi(p.name) - 1)];
        EXPECT_EQ(p.name, shipped.name);
        EXPECT_EQ(p.wins, shipped.wins) << p.name;
    }
}
