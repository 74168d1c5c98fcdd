#include "Scheduler.h"

#include <algorithm>
#include <functional>

#include "Component.h"
#include "Engine.h"
#include "Scene.h"
#include "SceneObject.h"

namespace eng {

namespace {
constexpr double kEpsilon = 1e-6;  // frame times add up with rounding; a due time is met within it
}

Scheduler::Scheduler(Engine& engine) : engine_(&engine) {
    // Room for the timed calls and routines of a level in play, set aside as the scene loads.
    items_.reserve(64);
    reserveLists();
}

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
    for (auto& item : items_)
        if (item.routine) {
            item.routine.destroy();
            item.routine = {};
        }
    items_.clear();
    free_.clear();
    heap_.clear();
    nextFrame_.clear();
    endOfFrame_.clear();
}

std::uint32_t Scheduler::store(Item item) {
    item.frame = engine_->time().frame;
    if (!free_.empty()) {
        std::uint32_t slot = free_.back();
        free_.pop_back();
        items_[slot] = std::move(item);
        return slot;
    }
    items_.push_back(std::move(item));
    reserveLists();
    return static_cast<std::uint32_t>(items_.size() - 1);
}

void Scheduler::reserveLists() {
    // Each list holds a slot at most once: with room for every slot, filing, freeing and
    // walking items needs no heap; only a new high of items does.
    const std::size_t n = items_.capacity();
    free_.reserve(n);
    heap_.reserve(n);
    nextFrame_.reserve(n);
    endOfFrame_.reserve(n);
    walk_.reserve(n);
}

void Scheduler::release(std::uint32_t slot) {
    Item& item = items_[slot];
    if (item.routine) item.routine.destroy();
    item = Item{};
    free_.push_back(slot);
}

// std::greater puts the earliest time at the front of the heap, and seq_ makes items with equal
// times run in the order they were queued.
void Scheduler::pushDue(double time, std::uint32_t slot) {
    heap_.push_back({time, seq_++, slot});
    std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
}

void Scheduler::callLater(Component& owner, const Operations::Entry& op, float delay) {
    Item item;
    item.kind = Kind::Call;
    item.owner = owner.life();
    item.component = &owner;
    item.op = &op;
    pushDue(engine_->time().time + delay, store(std::move(item)));
}

void Scheduler::after(LifeToken owner, float delay, std::function<void()> action) {
    Item item;
    item.kind = Kind::Action;
    item.owner = std::move(owner);
    item.action = std::move(action);
    pushDue(engine_->time().time + delay, store(std::move(item)));
}

void Scheduler::destroyLater(SceneObject& object, float delay) {
    Item item;
    item.kind = Kind::Destroy;
    item.owner = object.life();
    item.object = &object;
    pushDue(engine_->time().time + delay, store(std::move(item)));
}

// The item takes over the coroutine handle, which release() or clear() later destroys. If the
// owner's object is inactive, step() frees the routine before any of it runs.
void Scheduler::start(Component& owner, Routine routine) {
    Item item;
    item.kind = Kind::Routine;
    item.owner = owner.life();
    item.component = &owner;
    item.routine = routine.release();
    if (!item.routine) return;
    step(store(std::move(item)));
}

bool Scheduler::ownerGone(const Item& item) const {
    // Tested first, because the component pointer may only be followed while the owner lives.
    if (!item.owner || !item.owner->alive) return true;
    // Routines stop with their object's activity; timed calls keep going while the component exists.
    return item.kind == Kind::Routine && !item.component->object().activeInHierarchy();
}

void Scheduler::step(std::uint32_t slot) {
    if (ownerGone(items_[slot])) {
        release(slot);
        return;
    }
    Routine::Handle h = items_[slot].routine;
    Component& owner = *items_[slot].component;
    // A routine that suspends without naming a wait keeps None and is filed for the next frame.
    h.promise().waitKind = Routine::WaitKind::None;
    engine_->guard(owner, "routine", [&] {
        h.resume();
        if (h.promise().error) std::rethrow_exception(std::exchange(h.promise().error, nullptr));
    });
    // The resume may have stored new items and moved `items_`.
    Item& item = items_[slot];
    if (h.done() || !item.owner->alive) {
        release(slot);
        return;
    }
    // The new stamp keeps runDue() from stepping a routine twice. One resumed from the heap in
    // frame 10 that then waits a frame is met again in the nextFrame_ walk, where 10 >= 10 holds
    // it until frame 11.
    item.frame = engine_->time().frame;
    switch (h.promise().waitKind) {
        case Routine::WaitKind::Seconds: pushDue(engine_->time().time + h.promise().waitSeconds, slot); break;
        case Routine::WaitKind::EndOfFrame: endOfFrame_.push_back(slot); break;
        case Routine::WaitKind::NextFrame:
        case Routine::WaitKind::None: nextFrame_.push_back(slot); break;
    }
}

void Scheduler::run(std::uint32_t slot) {
    Item& item = items_[slot];
    if (ownerGone(item)) {
        release(slot);
        return;
    }
    switch (item.kind) {
        case Kind::Routine: step(slot); return;
        case Kind::Call: {
            Component& c = *item.component;
            const Operations::Entry& op = *item.op;
            // Freed before the call, since the call may queue items that reuse this slot or move
            // items_.
            release(slot);
            engine_->guard(c, op.name.c_str(), [&] {
                if (op.call)
                    op.call(c, {});
                else
                    c.startRoutine(op.routine(c));
            });
            return;
        }
        case Kind::Destroy: {
            SceneObject& object = *item.object;  // alive: ownerGone checked its life
            release(slot);
            engine_->guard("timed action", [&] { object.scene().destroy(object); });
            return;
        }
        case Kind::Action: {
            // Moved out first, as release() resets the item and would drop the closure.
            auto action = std::move(item.action);
            release(slot);
            engine_->guard("timed action", action);
            return;
        }
    }
}

void Scheduler::runDue() {
    const double now = engine_->time().time + kEpsilon;
    const std::uint64_t frame = engine_->time().frame;
    const std::uint64_t seqLimit = seq_;  // items queued during this walk wait for a later frame
    walk_.clear();
    while (!heap_.empty() && heap_.front().time <= now && heap_.front().seq < seqLimit) {
        std::uint32_t slot = heap_.front().slot;
        std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
        heap_.pop_back();
        if (items_[slot].frame >= frame) {
            // Queued earlier in this same frame: it runs in the next one.
            walk_.push_back(slot);
            continue;
        }
        run(slot);
    }
    for (std::uint32_t slot : walk_)
        heap_.push_back({engine_->time().time, seq_++, slot}),
            std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
    walk_.clear();

    if (nextFrame_.empty()) return;
    walk_.swap(nextFrame_);
    for (std::uint32_t slot : walk_) {
        if (items_[slot].frame >= frame)
            nextFrame_.push_back(slot);
        else
            step(slot);
    }
    walk_.clear();
}

void Scheduler::runEndOfFrame() {
    if (endOfFrame_.empty()) return;
    // There is no frame test here, so a routine started in this frame can also resume at its end.
    // One that waits for the end again lands in the emptied list and runs a frame later.
    walk_.swap(endOfFrame_);
    for (std::uint32_t slot : walk_) step(slot);
    walk_.clear();
}

}  // namespace eng
