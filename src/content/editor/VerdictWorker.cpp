#include "content/editor/VerdictWorker.h"

#include <exception>

namespace content {

VerdictWorker::VerdictWorker(Play play) : play_(std::move(play)), thread_([this] { run(); }) {}

VerdictWorker::~VerdictWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

std::uint64_t VerdictWorker::request(const Level& level) {
    std::uint64_t version;
    {
        std::lock_guard lock(mutex_);
        pending_ = level;
        version = pendingVersion_ = ++asked_;
    }
    changed_.notify_all();
    return version;
}

std::optional<LevelVerdict> VerdictWorker::latest() const {
    std::lock_guard lock(mutex_);
    return latest_;
}

bool VerdictWorker::busy() const {
    std::lock_guard lock(mutex_);
    return !latest_ ? asked_ > 0 : latest_->version < asked_;
}

void VerdictWorker::pause() {
    std::unique_lock lock(mutex_);
    paused_ = true;
    changed_.wait(lock, [this] { return !playing_; });
}

void VerdictWorker::resume() {
    {
        std::lock_guard lock(mutex_);
        paused_ = false;
    }
    changed_.notify_all();
}

void VerdictWorker::waitForLatest() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return asked_ == 0 || (latest_ && latest_->version == asked_); });
}

void VerdictWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || (pending_ && !paused_); });
        if (stopping_) return;
        Level level = std::move(*pending_);
        pending_.reset();
        const std::uint64_t version = pendingVersion_;
        playing_ = true;
        lock.unlock();
        LevelVerdict verdict;
        try {
            verdict = play_(level);
        } catch (const std::exception& e) {
            // An escaped error would end the whole editor, unsaved work and all.
            verdict.result = std::string("could not play: ") + e.what();
        }
        verdict.version = version;
        lock.lock();
        playing_ = false;
        latest_ = std::move(verdict);
        changed_.notify_all();
    }
}

}  // namespace content
