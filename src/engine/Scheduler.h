#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Life.h"
#include "Operations.h"
#include "Routine.h"

namespace eng {

class Engine;
class Component;
class SceneObject;

/// Timed calls and routines of one scene. Items wait in a heap ordered by due time, so items
/// not yet due cost nothing per frame. An item queued in a frame runs in a later frame at the
/// earliest, and every item ends silently when its owner is gone.
class Scheduler {
public:
    explicit Scheduler(Engine& engine);
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Calls `op` on `owner` after `delay` seconds, while the component exists.
    void callLater(Component& owner, const Operations::Entry& op, float delay);
    /// Runs `action` after `delay` seconds while `owner` is alive.
    void after(LifeToken owner, float delay, std::function<void()> action);
    /// Destroys `object` after `delay` seconds unless it is gone by then (no closure to allocate).
    void destroyLater(SceneObject& object, float delay);
    /// Starts a routine of `owner`: runs it now until its first wait.
    void start(Component& owner, Routine routine);

    /// Timed calls and routine waits that are due in this frame.
    void runDue();
    /// Routines waiting for the end of this frame.
    void runEndOfFrame();
    /// Ends every routine and drops every timed call (the scene is going away).
    void clear();

    std::size_t pendingCount() const { return heap_.size() + nextFrame_.size() + endOfFrame_.size(); }

private:
    enum class Kind : std::uint8_t { Call, Action, Routine, Destroy };
    struct Item {
        Kind kind = Kind::Call;
        LifeToken owner;
        Component* component = nullptr;
        SceneObject* object = nullptr;  // what a Destroy item destroys
        const Operations::Entry* op = nullptr;
        std::function<void()> action;
        Routine::Handle routine;
        std::uint64_t frame = 0;  // frame in which it was queued
    };
    struct Due {
        double time;
        std::uint64_t seq;
        std::uint32_t slot;
        bool operator>(const Due& o) const { return time != o.time ? time > o.time : seq > o.seq; }
    };

    std::uint32_t store(Item item);
    void reserveLists();
    void release(std::uint32_t slot);
    void pushDue(double time, std::uint32_t slot);
    void run(std::uint32_t slot);
    /// Resumes a routine and files it under its next wait; frees it when it ends.
    void step(std::uint32_t slot);
    bool ownerGone(const Item& item) const;

    Engine* engine_;
    std::vector<Item> items_;
    std::vector<std::uint32_t> free_;
    std::vector<Due> heap_;
    std::vector<std::uint32_t> nextFrame_;
    std::vector<std::uint32_t> endOfFrame_;
    std::vector<std::uint32_t> walk_;
    std::uint64_t seq_ = 0;
};

}  // namespace eng
