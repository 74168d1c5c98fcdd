// The analytics service stand-in: call order, the JSON call log, two threads at once, the check.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "sdk/Analytics.h"

namespace {

using Kind = sdk::Analytics::Call::Kind;

// Drives the analytics layer through its public calls and compares two views of the result: the
// list kept in memory and the JSON lines written to a file. Memory takes calls whether or not
// collection is on, while the file needs both a data folder and collection switched on. Tests that
// write use a temporary folder of their own, which is removed at the end. Work on the layer's
// worker is awaited through promises, so the checks start only after it has finished.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        // The seed and the test's name go into the path, so that different tests do not write to
        // the same folder.
        path = std::filesystem::temp_directory_path() /
               ("tr-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left files under the same name; old lines would spoil
        // the counts.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

// A file that is missing or cannot be opened gives an empty list, not an error.
std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace

TEST(AnalyticsLayer, KeepsEveryCallAndWritesOneJsonLinePerCallOnceCollectionIsOn) {
    eng::Engine engine;
    TempFolder folder;
    auto& analytics = engine.system<sdk::Analytics>();
    analytics.setDataFolder(folder.path);
    analytics.logEvent("before");
    analytics.setCollectionEnabled(true);
    analytics.setUserProperty("joined_via", "Guest");
    analytics.setCurrentScreen("Start0", "Start0");
    analytics.setCurrentScreen("menu", std::nullopt);
    analytics.logEvent("level_success", {{"stage_name", std::string("Vantrel 0")},
                                         {"number_of_attempts", std::int64_t{-1}},
                                         {"percent", static_cast<double>(0.4f)}});
    analytics.setCollectionEnabled(false);
    analytics.logEvent("after");

    auto calls = analytics.calls();
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].kind, Kind::Event);
    EXPECT_EQ(calls[3].value, std::optional<std::string>("Start0"));
    EXPECT_EQ(calls[4].value, std::nullopt);
    EXPECT_EQ(calls[7].name, "after");
    EXPECT_FALSE(analytics.collectionEnabled());
    EXPECT_EQ(
        readLines(analytics.filePath()),
        (std::vector<std::string>{
            R"({"call":"collection","enabled":true})",
            R"({"call":"event","name":"before","params":{}})",  // kept until collection came on
            R"({"call":"user_property","name":"joined_via","value":"Guest"})",
            R"({"call":"screen","name":"Start0","class":"Start0"})",
            R"({"call":"screen","name":"menu"})",
            R"({"call":"event","name":"level_success","params":{"stage_name":"Vantrel 0","number_of_attempts":-1,"percent":0.4000000059604645}})",
        }));
}

// However late the worker switches collection on, the log on disk reads the same; calls made
// before collection is switched off are never written.
TEST(AnalyticsLayer, TheLogIsTheSameWhenCollectionComesOnEarlyOrLate) {
    auto logWith = [](int callsBefore, bool on) {
        eng::Engine engine;
        TempFolder folder;
        auto& analytics = engine.system<sdk::Analytics>();
        analytics.setDataFolder(folder.path);
        const char* screens[] = {"Loading", "Start0", "LevelComplete"};
        for (int i = 0; i < 3; ++i) {
            if (i == callsBefore) analytics.setCollectionEnabled(on);
            analytics.setCurrentScreen(screens[i], screens[i]);
        }
        if (callsBefore == 3) analytics.setCollectionEnabled(on);
        return readLines(folder.path / sdk::Analytics::kFileName);
    };
    const auto early = logWith(0, true);
    EXPECT_EQ(early.size(), 4u);
    for (int late = 1; late <= 3; ++late) EXPECT_EQ(logWith(late, true), early) << late;
    EXPECT_TRUE(logWith(3, false).empty());
    EXPECT_EQ(logWith(2, false), std::vector<std::string>{});
}

TEST(AnalyticsLayer, CallsFromTheFrameThreadAndTheWorkerAtOnceAreAllKeptAndWrittenWhole) {
    eng::Engine engine;
    TempFolder folder;
    auto& analytics = engine.system<sdk::Analytics>();
    analytics.setDataFolder(folder.path);
    analytics.setCollectionEnabled(true);
    constexpr int kEach = 300;
    std::promise<void> done;
    // The worker logs its 300 events while the loop below logs as many from the test's thread, so
    // both compete for the same list and file.
    analytics.worker().post([&] {
        for (int i = 0; i < kEach; ++i) analytics.logEvent("worker", {{"i", std::int64_t{i}}});
        done.set_value();
    });
    for (int i = 0; i < kEach; ++i) analytics.logEvent("frame", {{"i", std::int64_t{i}}});
    // Must come before the checks: it makes sure that the worker has logged its last event.
    done.get_future().wait();

    // The next number expected for each name, starting from 0. The two threads may interleave
    // freely, but within one name no number may be lost, repeated or out of order.
    std::map<std::string, std::int64_t> next;
    for (const auto& c : analytics.events()) {
        ASSERT_EQ(c.params.size(), 1u);
        EXPECT_EQ(std::get<std::int64_t>(c.params[0].value), next[c.name]++) << c.name;  // each thread's own order
    }
    EXPECT_EQ(next["worker"], kEach);
    EXPECT_EQ(next["frame"], kEach);
    auto lines = readLines(analytics.filePath());
    // Two times 300 events, plus one line for switching collection on.
    ASSERT_EQ(lines.size(), 2u * kEach + 1);
    // Parsing without exceptions marks a broken line as discarded, so two writes mixed into one
    // line would show up here.
    for (const auto& line : lines) EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
}

TEST(AnalyticsLayer, TheDependencyCheckReportsTheStatusNamedInTheSettingsOnTheWorker) {
    struct Case {
        const char* setting;
        sdk::DependencyStatus status;
        const char* name;
    };
    // A null setting is left unset and means Available; a name that is not known becomes Other.
    for (const auto& c : {Case{nullptr, sdk::DependencyStatus::Available, "Available"},
                          Case{"NeedsUpdate", sdk::DependencyStatus::NeedsUpdate, "NeedsUpdate"},
                          Case{"no such status", sdk::DependencyStatus::Other, "Other"}}) {
        eng::Engine engine;
        if (c.setting) engine.settings().set("analyticsDependencyStatus", c.setting);
        auto& analytics = engine.system<sdk::Analytics>();
        std::promise<std::pair<sdk::DependencyStatus, std::thread::id>> reported;
        analytics.checkDependencies([&](sdk::DependencyStatus s) {
            reported.set_value({s, std::this_thread::get_id()});
        });
        // Blocks until the worker has reported, so the engine and the captured promise are still
        // alive when the callback runs.
        auto [status, thread] = reported.get_future().get();
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_STREQ(sdk::statusName(status), c.name);
        EXPECT_EQ(thread, analytics.worker().id());
    }
}

TEST(AnalyticsLayer, AFolderThatCannotBeWrittenGivesOneErrorLineAndCallsStayInMemory) {
    eng::Engine engine;
    engine.log().capture();
    auto& analytics = engine.system<sdk::Analytics>();
    analytics.setDataFolder("/nonexistent/towerrider-test");
    analytics.setCollectionEnabled(true);
    analytics.logEvent("one");
    analytics.logEvent("two");
    EXPECT_EQ(analytics.calls().size(), 3u);
    ASSERT_EQ(engine.log().errors().size(), 1u);
    EXPECT_EQ(engine.log().errors()[0],
              "analytics: cannot open /nonexistent/towerrider-test/analytics.jsonl (No such file or directory); "
              "calls are kept in memory only");
}

TEST(AnalyticsLayer, WithoutAStoreFileCallsStayInMemoryOnly) {
    eng::Engine engine;
    auto& analytics = engine.system<sdk::Analytics>();
    EXPECT_TRUE(analytics.filePath().empty());
    analytics.setCollectionEnabled(true);
    analytics.logEvent("kept");
    // Only events are listed here; the call that switched collection on is left out.
    EXPECT_EQ(analytics.events().size(), 1u);
}

TEST(AnalyticsLayer, ALongSessionKeepsOnlyTheLatestCallsInMemory) {
    eng::Engine engine;
    auto& analytics = engine.system<sdk::Analytics>();
    const auto limit = static_cast<std::int64_t>(sdk::History<sdk::Analytics::Call>::kLimit);
    // The bound is inclusive, so one call more than the limit is made. The oldest, number 0, drops
    // out, and the list runs from 1 to the limit.
    for (std::int64_t i = 0; i <= limit; ++i) analytics.logEvent("e", {{"i", i}});
    auto calls = analytics.calls();
    ASSERT_EQ(calls.size(), static_cast<std::size_t>(limit));
    EXPECT_EQ(std::get<std::int64_t>(calls.front().params[0].value), 1);
    EXPECT_EQ(std::get<std::int64_t>(calls.back().params[0].value), limit);
}

TEST(AnalyticsLayer, AFullLogBecomesThePreviousPartSoTheFolderHoldsAtMostTwo) {
    eng::Engine engine;
    // A small limit, set before the layer is first used, so that a few dozen lines are enough to
    // fill the log.
    engine.settings().set("analyticsMaxFileBytes", "1024");
    TempFolder folder;
    auto& analytics = engine.system<sdk::Analytics>();
    analytics.setDataFolder(folder.path);
    analytics.setCollectionEnabled(true);
    auto previous = folder.path / sdk::Analytics::kPreviousFileName;
    // Starts at 1 for the line that switching collection on has written, so the count matches the
    // lines in both files.
    int written = 1;
    // Stops at the very call that makes the previous part appear, so no second change of files can
    // have happened yet.
    for (; !std::filesystem::exists(previous); ++written) analytics.logEvent("filler", {{"i", std::int64_t{written}}});
    auto firstPart = readLines(previous);
    EXPECT_EQ(firstPart.size() + readLines(analytics.filePath()).size(), static_cast<std::size_t>(written));
    // The log is moved only after it has reached the limit, so the part is at least 1024 bytes
    // long and exceeds that by less than one line, taken here as under 100 bytes.
    EXPECT_GE(std::filesystem::file_size(previous), 1024u);
    EXPECT_LT(std::filesystem::file_size(previous), 1024u + 100);

    // Three times as many calls as before, so that even with shorter lines the limit is reached
    // again and the first part is replaced.
    for (int i = 0; i < 3 * written; ++i) analytics.logEvent("more");
    EXPECT_NE(readLines(previous), firstPart);  // replaced by a later part
    EXPECT_LT(std::filesystem::file_size(analytics.filePath()), 1024u + 100);
    // Counts the folder's entries: the current log and one previous part, with no older one left
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), std::filesystem::directory_iterator{}),
              2);
}
