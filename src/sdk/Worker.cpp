#include "sdk/Worker.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace sdk {

Worker::Worker(eng::Log& log) : log_(&log) {
    spare_.reserve(kSpareTasks);
    for (std::size_t i = 0; i < kSpareTasks; ++i) {
        Tasks made;
        made.emplace(Tasks::key_type{}, Task{});
        spare_.push_back(made.extract(made.begin()));
    }
    thread_ = std::thread([this] { loop(); });
    id_ = thread_.get_id();
}

Worker::~Worker() { stop(); }

void Worker::post(std::function<void()> task, std::chrono::milliseconds delay) {
    post(nullptr, std::move(task), delay);
}

void Worker::post(std::shared_ptr<const void> owner, std::function<void()> task, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        Tasks::key_type key{Clock::now() + delay, seq_++};
        if (spare_.empty()) {
            tasks_.emplace(key, Task{std::move(task), std::move(owner)});
        } else {
            auto node = std::move(spare_.back());
            spare_.pop_back();
            node.key() = key;
            node.mapped() = Task{std::move(task), std::move(owner)};
            tasks_.insert(std::move(node));
        }
    }
    wake_.notify_one();
}

void Worker::hold(bool on) {
    {
        std::lock_guard lock(mutex_);
        held_ = on;
    }
    wake_.notify_one();
}

void Worker::drain() {
    std::unique_lock lock(mutex_);
    ++draining_;
    wake_.notify_one();
    // A running task has already left the map and may still post another, so an empty map alone
    // does not mean idle.
    idle_.wait(lock, [this] { return (tasks_.empty() && !busy_) || stopping_; });
    --draining_;
}

void Worker::stop() {
    decltype(tasks_) dropped;  // destroyed outside the lock: what the tasks hold may post again
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !thread_.joinable()) return;
        stopping_ = true;
        dropped.swap(tasks_);
    }
    wake_.notify_one();
    idle_.notify_all();
    // A task that calls stop cannot join its own thread; the thread stays joinable for a later
    // call from outside.
    if (thread_.joinable() && !onWorker()) thread_.join();
}

std::size_t Worker::pendingCount() const {
    std::lock_guard lock(mutex_);
    return tasks_.size() + (busy_ ? 1 : 0);
}

void Worker::loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (tasks_.empty() || (held_ && draining_ == 0)) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        auto first = tasks_.begin();
        if (auto due = first->first.first; draining_ == 0 && due > Clock::now()) {
            wake_.wait_until(lock, due);  // a copy: the task may be gone when the wait ends
            continue;
        }
        auto node = tasks_.extract(first);
        Task task = std::move(node.mapped());
        node.mapped() = {};
        if (spare_.size() < kSpareTasks) spare_.push_back(std::move(node));
        busy_ = true;
        lock.unlock();
        try {
            task.run();
        } catch (const std::exception& e) {
            log_->error(std::string("SDK worker task failed: ") + e.what());
        } catch (...) {
            log_->error("SDK worker task failed: unknown error");
        }
        task = {};  // release what the task held before reporting idle
        lock.lock();
        busy_ = false;
    }
    idle_.notify_all();
}

}  // namespace sdk
