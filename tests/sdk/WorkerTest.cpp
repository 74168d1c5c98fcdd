// The SDK layers' background thread: order, hold, drain, errors.
#include <gtest/gtest.h>

#include <future>
#include <mutex>

#include "engine/Log.h"
#include "sdk/Worker.h"

using namespace std::chrono_literals;

namespace {

// Tasks write here from the worker thread while the test thread reads, so both sides take the
// mutex. The tests declare this after the worker, so it is destroyed first, and each of them
// drains or stops the worker before leaving its scope.
struct Seen {
    std::mutex mutex;
    std::vector<int> values;
    // Nothing is stored yet: the result is a task that stores `v` when it is run. It keeps a
    // pointer to this object.
    std::function<void()> push(int v) {
        return [this, v] {
            std::lock_guard lock(mutex);
            values.push_back(v);
        };
    }
    std::vector<int> get() {
        std::lock_guard lock(mutex);
        return values;
    }
};

}  // namespace

TEST(Worker, RunsTasksByDueTimeThenInPostingOrder) {
    eng::Log log;
    sdk::Worker worker(log);
    Seen seen;
    // Without the hold the worker could run a task before the rest are posted. Value 3 is posted
    // first but is due 50 ms later, so 1 and 2 overtake it, and 4 follows 3.
    worker.hold(true);
    worker.post(seen.push(3), 50ms);
    worker.post(seen.push(1));
    worker.post(seen.push(2));
    worker.post(seen.push(4), 50ms);
    worker.drain();
    EXPECT_EQ(seen.get(), (std::vector<int>{1, 2, 3, 4}));
}

TEST(Worker, HeldTasksWaitAndADrainRunsThemAndWhatTheyPost) {
    eng::Log log;
    sdk::Worker worker(log);
    Seen seen;
    worker.hold(true);
    worker.post([&] {
        seen.push(1)();
        worker.post(seen.push(2), 10s);  // far in the future: only a drain reaches it now
    });
    // The pause gives a worker that ignored the hold time to run the task and so fail the next
    // check.
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(seen.get().empty());
    EXPECT_EQ(worker.pendingCount(), 1u);
    worker.drain();
    EXPECT_EQ(seen.get(), (std::vector<int>{1, 2}));
    EXPECT_EQ(worker.pendingCount(), 0u);
}

TEST(Worker, ADelayedTaskRunsByItselfOnTheWorkerThread) {
    eng::Log log;
    sdk::Worker worker(log);
    std::promise<std::thread::id> ran;
    auto when = ran.get_future();
    worker.post([&] { ran.set_value(std::this_thread::get_id()); }, 5ms);
    // No drain is used, so the task has to run on its own delay. The five seconds are only an
    // upper limit, and the assertion keeps `get` from blocking for ever if the task never ran.
    ASSERT_EQ(when.wait_for(5s), std::future_status::ready);
    auto id = when.get();
    EXPECT_EQ(id, worker.id());
    EXPECT_NE(id, std::this_thread::get_id());
}

TEST(Worker, AThrowingTaskWritesOneErrorLineAndTheWorkerGoesOn) {
    eng::Log log;
    log.capture();
    sdk::Worker worker(log);
    Seen seen;
    // An exception leaving a thread's function would end the process, so the worker has to catch
    // it around the task for the value 7 to arrive.
    worker.post([] { throw std::runtime_error("boom"); });
    worker.post(seen.push(7));
    worker.drain();
    EXPECT_EQ(log.errors(), (std::vector<std::string>{"SDK worker task failed: boom"}));
    EXPECT_EQ(seen.get(), (std::vector<int>{7}));
}

TEST(Worker, StopDropsPendingTasksAndLaterPosts) {
    eng::Log log;
    sdk::Worker worker(log);
    Seen seen;
    // The hold keeps the first task pending until `stop`; without it the task might already have
    // run.
    worker.hold(true);
    worker.post(seen.push(1));
    worker.stop();
    worker.post(seen.push(2));
    worker.drain();  // returns at once once stopped
    EXPECT_TRUE(seen.get().empty());
    EXPECT_EQ(worker.pendingCount(), 0u);
}

// A task posted with its owner keeps the owner alive until it has run, or until stop drops it,
// and runs in order with the others; more tasks than the worker keeps nodes for still all run.
TEST(Worker, ATasksOwnerLivesUntilTheTaskHasRunOrIsDropped) {
    for (bool run : {true, false}) {
        eng::Log log;
        sdk::Worker worker(log);
        Seen seen;
        worker.hold(true);
        auto owner = std::make_shared<int>(5);
        std::weak_ptr<int> watch = owner;
        worker.post(seen.push(1));
        worker.post(owner, [&seen, o = owner.get()] { seen.push (*o)(); });
        owner.reset();
        for (int i = 0; i < 40; ++i) worker.post(seen.push(10 + i), 1ms);
        EXPECT_FALSE(watch.expired());
        if (run) {
            worker.drain();
            ASSERT_EQ(seen.get().size(), 42u);
            EXPECT_EQ(seen.get()[0], 1);
            EXPECT_EQ(seen.get()[1], 5);
            EXPECT_EQ(seen.get().back(), 49);
        } else {
            worker.stop();
            EXPECT_TRUE(seen.get().empty());
        }
        EXPECT_TRUE(watch.expired());
    }
}
