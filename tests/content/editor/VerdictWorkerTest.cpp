// The background verdict: the editor's requests never wait on a play, only the newest version
// is played once the one in progress ends, and pausing holds plays back.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "content/editor/LevelDocument.h"
#include "content/editor/VerdictWorker.h"

using namespace content;

namespace {

// A play that waits until the test lets it end, and notes the levels it was given.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0, allowed = 0;
    std::vector<std::string> played;

    LevelVerdict play(const Level& level) {
        std::unique_lock lock(mutex);
        ++started;
        changed.notify_all();
        changed.wait(lock, [&] { return allowed >= started; });
        played.push_back(level.title);
        LevelVerdict v;
        v.result = level.title == "lose" ? "lost" : "won";
        v.tallest = static_cast<int>(level.objects.size());
        return v;
    }
    void waitStarted(int n) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started >= n; });
    }
    void allow(int n) {
        std::lock_guard lock(mutex);
        allowed = n;
        changed.notify_all();
    }
};

Level titled(const std::string& title) {
    Level level = LevelDocument::blank();
    level.title = title;
    return level;
}

}  // namespace

TEST(VerdictWorker, PlaysOnlyTheNewestVersionOnceThePlayInProgressEnds) {
    Gate gate;
    VerdictWorker worker([&gate](const Level& l) { return gate.play(l); });
    EXPECT_FALSE(worker.busy());
    EXPECT_EQ(worker.request(titled("first")), 1u);
    gate.waitStarted(1);
    // The first play is held: these return at once, and only the last of them is played.
    worker.request(titled("second"));
    EXPECT_EQ(worker.request(titled("lose")), 3u);
    EXPECT_TRUE(worker.busy());
    EXPECT_FALSE(worker.latest());
    gate.allow(2);
    worker.waitForLatest();
    ASSERT_TRUE(worker.latest());
    EXPECT_EQ(worker.latest()->version, 3u);
    EXPECT_EQ(worker.latest()->result, "lost");
    EXPECT_FALSE(worker.busy());
    EXPECT_EQ(gate.played, (std::vector<std::string>{"first", "lose"}));
}

TEST(VerdictWorker, APauseWaitsForThePlayInProgressAndHoldsTheNextOne) {
    Gate gate;
    VerdictWorker worker([&gate](const Level& l) { return gate.play(l); });
    worker.request(titled("first"));
    gate.waitStarted(1);
    gate.allow(1);
    worker.pause();  // returns once "first" has ended
    EXPECT_EQ(gate.played.size(), 1u);
    worker.request(titled("second"));
    EXPECT_TRUE(worker.busy());
    worker.resume();
    gate.allow(2);
    worker.waitForLatest();
    EXPECT_EQ(worker.latest()->version, 2u);
    EXPECT_EQ(gate.played.back(), "second");
}

TEST(VerdictWorker, APlayThatFailsGivesAVerdictThatSaysWhy) {
    VerdictWorker worker([](const Level&) -> LevelVerdict { throw std::runtime_error("no content"); });
    worker.request(titled("x"));
    worker.waitForLatest();
    EXPECT_EQ(worker.latest()->result, "could not play: no content");
    EXPECT_FALSE(worker.latest()->won());
}
