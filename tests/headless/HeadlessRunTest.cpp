// The headless game: the autoplayer plays from launch through the real scene flow, and the
// report and the store show what happened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/LevelFileRun.h"
#include "app/headless/HeadlessRunner.h"
#include "content/levels/LevelLoader.h"
#include "engine/Engine.h"
#include "game/Statics.h"

namespace {

class HeadlessRun : public testing::Test {
protected:
    void SetUp() override {
        game::resetStatics();
        // One folder per process: other checkouts may run the same test at the same time.
        dir_ =
            std::filesystem::path(testing::TempDir()) / ("headless-" + std::to_string(getpid()) + "-" +
                                                         testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

// Every line but the wall-time one.
std::string report(const std::string& out) {
    std::istringstream in(out);
    std::string line, kept;
    // getline strips the newline, so it is put back on each kept line. Wall time differs from run
    // to run, and leaving it in would make equal runs compare as different.
    while (std::getline(in, line))
        if (line.rfind("timing:", 0) != 0) kept += line + "\n";
    return kept;
}

}  // namespace

TEST_F(HeadlessRun, FromAFreshStoreTheAutoplayerWinsTheFirstTwelveLevels) {
    app::HeadlessOptions options;
    options.dataDir = dir_;
    options.levels = "1-12";
    options.fresh = true;
    std::ostringstream out;
    app::HeadlessRunner runner(options, out);
    ASSERT_EQ(runner.run(), 0) << out.str();

    const auto& results = runner.results();
    ASSERT_EQ(results.size(), 12u) << out.str();
    int coins = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].level, static_cast<int>(i) + 1);
        EXPECT_EQ(results[i].result, "won") << results[i].line();
        EXPECT_EQ(results[i].attempt, 1) << results[i].line();
        EXPECT_NE(results[i].step, "-");
        EXPECT_EQ(results[i].finishes, 1) << results[i].line();  // one finish contact, one level on
        EXPECT_GT(results[i].tallest, 1);
        coins += results[i].coins;
    }
    // Each finish raised the stored level by one; leaving each won level added its coins, and
    // the gift screens after levels 3, 6, 9 and 12 their three boxes (25 to 100 coins each).
    eng::EngineConfig config;
    config.storeFile = dir_ / "progress.json";
    // A second engine opened on the same file sees only what the runner really saved, not what it
    // still held in memory.
    eng::Engine reopened(config);
    // The stored number counts finished levels, so 12 here goes with "level now 13" in the
    // summary.
    EXPECT_EQ(reopened.prefs().getInt("current_level"), 12);
    const int balance = reopened.prefs().getInt("Totalscore");
    // The results hold only the coins picked up in levels, so whatever else is in the balance came
    // from the gift boxes.
    const int gifts = balance - coins;
    // Four gift screens with three boxes each give at least 4 * 3 * 25 = 300 coins and at most 4 *
    // 3 * 100 = 1200.
    EXPECT_GE(gifts, 4 * 3 * 25);
    EXPECT_LE(gifts, 4 * 3 * 100);
    EXPECT_NE(out.str().find("won 12 of 12 levels in 12 tries, gifts " + std::to_string(gifts) + ", balance " +
                             std::to_string(balance) + ", level now 13"),
              std::string::npos)
        << out.str();
}

TEST_F(HeadlessRun, TwoRunsWithTheSameSeedPrintTheSameReport) {
    app::HeadlessOptions options;
    options.levels = "2-4";
    options.seed = 7;
    std::ostringstream first, second;
    app::HeadlessRunner(options, first).run();
    // The first run leaves its statics behind; without this reset the second would start from a
    // different state and the reports could differ for that reason alone.
    game::resetStatics();
    app::HeadlessRunner(options, second).run();
    EXPECT_EQ(report(first.str()), report(second.str()));
    // Two empty reports would also be equal, so this makes sure the last level of the range was
    // really reported.
    EXPECT_NE(first.str().find("level 4 "), std::string::npos) << first.str();
    EXPECT_NE(first.str().find("timing: "), std::string::npos);
}

TEST_F(HeadlessRun, ALevelThatCannotBeWonIsRetriedThenGivenUp) {
    // Checks would refuse this wall; played anyway, the rider meets it every time.
    const char* text = R"({"color": "red", "track": [{"piece": "straight", "length": 60}], "objects": [
        {"kind": "wall", "at": 20, "height": 5},
        {"kind": "ladder", "at": 40}, {"kind": "finish", "at": 55.5}, {"kind": "ending", "at": 40}]})";
    // Parsing accepts the level because it looks at the form of the text; whether a level can be
    // won is a matter for the separate level checks, which are not called here.
    content::LevelLoad load = content::LevelLoader::parse(text, "wall.json");
    ASSERT_TRUE(load.ok());
    app::HeadlessOptions options;
    // Passed by reference and filled by playLevel. A lost level is a normal outcome and must not
    // add to it.
    std::uint64_t errorLines = 0;
    app::LevelResult r = app::playLevel(*load.level, options, errorLines);
    EXPECT_EQ(r.result, "lost");
    EXPECT_EQ(r.attempt, options.attempts);  // Retry pressed after each loss, the scene reloaded
    // The wall stands at 20 on the track, so the rider has to end between 18.5 and 21.5, well
    // before the ladder at 40.
    EXPECT_NEAR(r.position.z, 20, 1.5);
    EXPECT_EQ(errorLines, 0u);
}

TEST_F(HeadlessRun, ALevelRangeIsTwoLevelNumbersOrOne) {
    struct Case {
        const char* text;
        bool ok;
        int first, last;
    };
    // One number stands for a range of one level. The refused texts cover a start below 1, a
    // reversed range, an end above 56, text that is not a number, an empty text, a missing first
    // number and a number too large for a 32-bit int.
    const Case cases[] = {{"1-12", true, 1, 12},       {"7", true, 7, 7},    {"56-56", true, 56, 56},
                          {"0-3", false, 0, 0},        {"3-1", false, 0, 0}, {"1-57", false, 0, 0},
                          {"a-b", false, 0, 0},        {"", false, 0, 0},    {"-4", false, 0, 0},
                          {"99999999999", false, 0, 0}};
    for (const Case& c : cases) {
        int first = 0, last = 0;
        EXPECT_EQ(app::parseLevelRange(c.text, first, last), c.ok) << c.text;
        // After a refusal the two outputs are not looked at, so callers should not rely on their
        // values.
        if (!c.ok) continue;
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
    app::HeadlessOptions options;
    options.levels = "9-2";
    std::ostringstream out;
    // A bad argument ends with 2, which keeps it apart from the 1 that a failed level file gives
    // in the checkLevels test.
    EXPECT_EQ(app::HeadlessRunner(options, out).run(), 2);
    EXPECT_NE(out.str().find("--levels wants A-B"), std::string::npos);
}

TEST_F(HeadlessRun, CheckLevelsReportsBadFilesByLineAndPlaysGoodOnes) {
    std::filesystem::create_directories(dir_);
    auto bad = dir_ / "bad.json";
    std::ofstream(bad) << "{\n\"color\": \"red\",\n\"track\": [{\"piece\": \"curve\"}], \"objects\": []}";
    // checkLevels takes no output stream, so its report has to be caught from standard output.
    testing::internal::CaptureStdout();
    int code = app::checkLevels({bad.string(), TR_CONTENT_DIR "/levels/1.json"}, app::HeadlessOptions{});
    std::string out = testing::internal::GetCapturedStdout();
    // One bad file is enough for exit code 1, yet the good file after it is still played and
    // reported.
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find(bad.string() + ":3: unknown piece 'curve'"), std::string::npos) << out;
    EXPECT_NE(out.find("levels/1.json: won on try 1"), std::string::npos) << out;
    EXPECT_NE(out.find("2 level files, 1 failure"), std::string::npos) << out;
}

// Levels are played side by side, yet each one's line comes in the order the files were named
// and reads as it does when that level is checked alone.
TEST_F(HeadlessRun, CheckLevelsKeepsTheFileOrderAndEachLevelsOwnResult) {
    const std::vector<std::string> files = {TR_CONTENT_DIR "/levels/3.json", TR_CONTENT_DIR "/levels/1.json",
                                            TR_CONTENT_DIR "/levels/2.json"};
    auto check = [](const std::vector<std::string>& list) {
        testing::internal::CaptureStdout();
        int code = app::checkLevels(list, app::HeadlessOptions{});
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 0) << out;
        return out;
    };
    std::string alone;
    for (const auto& f : files) {
        std::string out = check({f});
        alone += out.substr(0, out.find("1 level files"));
    }
    EXPECT_EQ(check(files), alone + "3 level files, 0 failures\n");
}

// A level played on its own comes back after a win: Next and the moved-on stored level both
// lead to it again, never to a scene that is not there.
TEST(LevelFile, NextAfterAWinPlaysTheLevelAgain) {
    game::resetStatics();
    std::ostringstream errors;
    auto level = app::loadLevelFile(TR_CONTENT_DIR "/levels/1.json", errors);
    ASSERT_TRUE(level) << errors.str();
    auto engine = app::makeGame({{}, 1});
    engine->log().capture();
    app::addLevelScene(*engine, *level);
    const int index = engine->scenes().indexOf(std::to_string(app::kLevelFileScene));
    ASSERT_GT(index, 0);
    engine->prefs().setInt("current_level", app::kLevelFileScene);  // as a finish leaves it
    engine->scenes().load(index + 1);
    EXPECT_EQ(engine->scenes().takeRequest(), index);
    engine->scenes().load(std::to_string(app::kLevelFileScene + 1));
    EXPECT_EQ(engine->scenes().takeRequest(), index);
    EXPECT_EQ(engine->prefs().getInt("current_level"), app::kLevelFileScene - 1);
    EXPECT_TRUE(engine->log().errors().empty());
}
