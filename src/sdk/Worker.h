#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace eng {
class Log;
}

namespace sdk {

/// The background thread of an SDK layer: runs posted tasks in order of their due time
/// (then in posting order). Tests hold it to keep work pending and drain it to finish all
/// pending work at once, whatever its delays, so threaded behaviour is deterministic.
class Worker {
public:
    using Clock = std::chrono::steady_clock;

    /// `log` receives one error line for a task that throws; the thread goes on.
    explicit Worker(eng::Log& log);
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker();

    /// Runs `task` on the worker once `delay` has passed.
    void post(std::function<void()> task, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    /// The same, keeping `owner` alive until the task has run or been dropped: a task that
    /// only names its owner by pointer fits in the function itself and takes no memory.
    void post(std::shared_ptr<const void> owner, std::function<void()> task,
              std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    /// While held, nothing runs (a drain still runs everything).
    void hold(bool on);
    /// Runs every pending task now, ignoring delays and the hold, including tasks that those
    /// tasks post, and returns once the worker is idle. Never call it from the worker itself.
    void drain();
    /// Drops pending tasks, waits for a running one and ends the thread. Posting afterwards does nothing.
    void stop();

    bool onWorker() const { return std::this_thread::get_id() == id_; }
    std::thread::id id() const { return id_; }
    std::size_t pendingCount() const;

private:
    struct Task {
        std::function<void()> run;
        std::shared_ptr<const void> owner;
    };
    using Tasks = std::map<std::pair<Clock::time_point, std::uint64_t>, Task>;
    /// Pending tasks' nodes kept for the next posts, so a steady post takes no memory.
    static constexpr std::size_t kSpareTasks = 32;

    void loop();

    eng::Log* log_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    Tasks tasks_;
    std::vector<Tasks::node_type> spare_;
    std::uint64_t seq_ = 0;
    int draining_ = 0;
    bool held_ = false;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
    std::thread::id id_;
};

}  // namespace sdk
