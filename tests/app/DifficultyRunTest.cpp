// The difficulty report's runs, played in processes of their own: every run comes back to its
// place whatever the number of processes, with progress as they come.
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/editor/DifficultyRun.h"
#include "content/editor/LevelDocument.h"
#include "content/levels/LevelWriter.h"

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
