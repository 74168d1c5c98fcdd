#include "Physics.h"

#include <algorithm>
#include <cmath>

#include "Body.h"
#include "Collider.h"
#include "Engine.h"
#include "SceneObject.h"

namespace eng {

namespace {
// Solid colliders that touch along y count as a contact (a rider landing on a step);
// side by side they must overlap.
constexpr float kTouchY = 0.02f;
constexpr float kSupportReach = 0.05f;  // how far below its bottom a body still finds support

int cellOf(float v, float size) { return static_cast<int>(std::floor(v / size)); }
}  // namespace

void Physics::add(Collider& c) {
    std::uint32_t s;
    if (!freeSlots_.empty()) {
        s = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        s = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[s] = Slot{};
    slots_[s].collider = &c;
    slots_[s].life = c.life();
    c.slot_ = static_cast<int>(s);
    slots_[s].dirty = true;
    dirty_.push_back(s);
}

void Physics::remove(Collider& c) {
    if (c.slot_ < 0) return;
    auto s = static_cast<std::uint32_t>(c.slot_);
    gridErase(s);
    std::erase(movers_, s);
    std::erase(dirty_, s);
    slots_[s] = Slot{};
    freeSlots_.push_back(s);
    c.slot_ = -1;
}

void Physics::addBody(Body& b) {
    bodies_.push_back(&b);
    objectChanged(b.object());
}

void Physics::removeBody(Body& b) {
    std::erase(bodies_, &b);
    if (b.object().alive()) objectChanged(b.object());
}

void Physics::objectChanged(SceneObject& o) {
    // The object and its children may now belong to another body, or none.
    for (auto& c : o.components()) {
        auto* col = dynamic_cast<Collider*>(c.get());
        if (!col || col->slot_ < 0) continue;
        Slot& slot = slots_[static_cast<std::size_t>(col->slot_)];
        if (!slot.dirty) {
            slot.dirty = true;
            dirty_.push_back(static_cast<std::uint32_t>(col->slot_));
        }
    }
}

void Physics::refresh(std::uint32_t s) {
    Slot& slot = slots_[s];
    slot.dirty = false;
    Collider& c = *slot.collider;
    SceneObject& o = c.object();
    slot.enabled = c.activeAndEnabled();
    slot.trigger = c.isTrigger;
    slot.box = c.worldBounds();
    slot.body = nullptr;
    slot.root = nullptr;
    for (SceneObject* p = &o; p; p = p->parentPtr())
        if (auto b = p->getComponent<Body>(); b && b->enabled()) {
            if (!slot.body) slot.body = b.get();
            slot.root = p;
        }
    bool mover = slot.root != nullptr;
    auto it = std::find(movers_.begin(), movers_.end(), s);
    if (mover && slot.enabled) {
        gridErase(s);
        if (it == movers_.end()) movers_.push_back(s);
    } else {
        if (it != movers_.end()) movers_.erase(it);
        if (slot.enabled)
            gridInsert(s);
        else
            gridErase(s);
    }
}

void Physics::gridInsert(std::uint32_t s) {
    Slot& slot = slots_[s];
    int x0 = cellOf(slot.box.min.x, cellSize), x1 = cellOf(slot.box.max.x, cellSize);
    int z0 = cellOf(slot.box.min.z, cellSize), z1 = cellOf(slot.box.max.z, cellSize);
    if (slot.inGrid && x0 == slot.cx0 && x1 == slot.cx1 && z0 == slot.cz0 && z1 == slot.cz1) return;
    gridErase(s);
    // A huge static box would cover too many cells; it is clamped to a sane span.
    if (x1 - x0 > 256) x1 = x0 + 256;
    if (z1 - z0 > 256) z1 = z0 + 256;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) grid_[cellKey(x, z)].push_back(s);
    slot.cx0 = x0, slot.cx1 = x1, slot.cz0 = z0, slot.cz1 = z1;
    slot.inGrid = true;
}

void Physics::gridErase(std::uint32_t s) {
    Slot& slot = slots_[s];
    if (!slot.inGrid) return;
    for (int x = slot.cx0; x <= slot.cx1; ++x)
        for (int z = slot.cz0; z <= slot.cz1; ++z) {
            auto it = grid_.find(cellKey(x, z));
            if (it == grid_.end()) continue;
            auto& v = it->second;
            if (auto f = std::find(v.begin(), v.end(), s); f != v.end()) {
                *f = v.back();
                v.pop_back();
            }
        }
    slot.inGrid = false;
}

template <class F>
void Physics::forCandidates(const Aabb& box, F&& f) {
    ++stamp_;
    int x0 = cellOf(box.min.x, cellSize), x1 = cellOf(box.max.x, cellSize);
    int z0 = cellOf(box.min.z, cellSize), z1 = cellOf(box.max.z, cellSize);
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            auto it = grid_.find(cellKey(x, z));
            if (it == grid_.end()) continue;
            for (std::uint32_t s : it->second) {
                if (slots_[s].stamp == stamp_) continue;
                slots_[s].stamp = stamp_;
                f(s);
            }
        }
    for (std::uint32_t s : movers_)
        if (slots_[s].stamp != stamp_) {
            slots_[s].stamp = stamp_;
            f(s);
        }
}

std::vector<Collider*> Physics::overlap(const Aabb& box) {
    while (!dirty_.empty()) {
        std::uint32_t s = dirty_.back();
        dirty_.pop_back();
        if (slots_[s].collider && slots_[s].life->alive) refresh(s);
    }
    std::vector<Collider*> out;
    forCandidates(box, [&](std::uint32_t s) {
        if (slots_[s].enabled && slots_[s].box.overlaps(box)) out.push_back(slots_[s].collider);
    });
    return out;
}

void Physics::fall(float dt) {
    // Lowest bodies first, so a column settles from the bottom up within one step.
    std::sort(bodies_.begin(), bodies_.end(), [](Body* a, Body* b) { return a->object().position().y < b->object().position().y; });
    for (Body* b : bodies_) {
        if (b->kinematic || !b->activeAndEnabled()) continue;
        SceneObject& o = b->object();
        auto own = o.getComponent<Collider>();
        if (!own || own->isTrigger || own->slot_ < 0) continue;
        Slot& mine = slots_[static_cast<std::size_t>(own->slot_)];
        if (mine.dirty) {
            std::erase(dirty_, static_cast<std::uint32_t>(own->slot_));
            refresh(static_cast<std::uint32_t>(own->slot_));
        }
        Aabb box = mine.box;
        b->velocityY -= gravity * dt;
        float dy = b->velocityY * dt;
        Aabb probe = box;
        probe.min.y += dy - kSupportReach;
        float support = -1e30f;
        bool found = false;
        forCandidates(probe, [&](std::uint32_t s) {
            const Slot& other = slots_[s];
            if (!other.enabled || other.trigger || other.body == b || s == static_cast<std::uint32_t>(own->slot_)) return;
            const Aabb& ob = other.box;
            bool sideways = box.min.x < ob.max.x - 1e-3f && ob.min.x < box.max.x - 1e-3f && box.min.z < ob.max.z - 1e-3f &&
                            ob.min.z < box.max.z - 1e-3f;
            if (!sideways) return;
            // Only what lies below: a body never climbs onto a box it has run into from the side.
            if (ob.max.y > box.min.y + kSupportReach || ob.max.y < box.min.y + dy - kSupportReach) return;
            if (ob.max.y > support) support = ob.max.y, found = true;
        });
        if (found && box.min.y + dy <= support) {
            dy = support - box.min.y;
            b->velocityY = 0;
        }
        if (dy != 0) o.translate({0, dy, 0}, Space::World);
    }
}

void Physics::findPairs() {
    nextPairs_.clear();
    for (std::uint32_t m : movers_) {
        const Slot& a = slots_[m];
        if (!a.enabled) continue;
        forCandidates(a.box, [&](std::uint32_t s) {
            if (s == m) return;
            const Slot& b = slots_[s];
            if (!b.enabled || b.root == a.root) return;
            if (b.root && s < m) return;  // mover pairs are found once, from the lower slot
            bool trigger = a.trigger || b.trigger;
            bool touching = trigger ? a.box.overlaps(b.box) : a.box.overlaps(b.box, -1e-4f, kTouchY);
            if (!touching) return;
            nextPairs_.push_back({std::min(m, s), std::max(m, s), trigger});
        });
    }
    std::sort(nextPairs_.begin(), nextPairs_.end());
    // Old and new pairs are both sorted: walk them together.
    std::size_t i = 0, j = 0;
    auto queue = [&](Event e, const Pair& p) {
        pending_.push_back({e, slots_[p.a].life, slots_[p.b].life, slots_[p.a].collider, slots_[p.b].collider});
    };
    while (i < pairs_.size() || j < nextPairs_.size()) {
        if (j == nextPairs_.size() || (i < pairs_.size() && pairs_[i] < nextPairs_[j])) {
            if (pairs_[i].trigger) queue(Event::TriggerExit, pairs_[i]);
            ++i;
        } else if (i == pairs_.size() || nextPairs_[j] < pairs_[i]) {
            queue(nextPairs_[j].trigger ? Event::TriggerEnter : Event::CollisionEnter, nextPairs_[j]);
            ++j;
        } else {
            if (nextPairs_[j].trigger) queue(Event::TriggerStay, nextPairs_[j]);
            ++i, ++j;
        }
    }
    pairs_.swap(nextPairs_);
}

void Physics::step(float dt) {
    while (!dirty_.empty()) {
        std::uint32_t s = dirty_.back();
        dirty_.pop_back();
        if (slots_[s].collider && slots_[s].life->alive) refresh(s);
    }
    fall(dt);
    while (!dirty_.empty()) {
        std::uint32_t s = dirty_.back();
        dirty_.pop_back();
        if (slots_[s].collider && slots_[s].life->alive) refresh(s);
    }
    // Slots freed since the last step must not match old pairs.
    std::erase_if(pairs_, [this](const Pair& p) { return !slots_[p.a].collider || !slots_[p.b].collider; });
    findPairs();
    dispatch();
}

void Physics::deliver(Event e, Collider& self, Collider& other) {
    SceneObject& me = self.object();
    SceneObject& them = other.object();
    auto send = [&](SceneObject& target) {
        // Copy: a handler may add or remove components.
        auto comps = target.components();
        for (auto& c : comps) {
            if (!(c->hooks() & kHookContacts) || !c->activeAndEnabled() || !them.alive()) continue;
            switch (e) {
                case Event::TriggerEnter: engine_->guard(*c, "onTriggerEnter", [&] { c->onTriggerEnter(them); }); break;
                case Event::TriggerStay: engine_->guard(*c, "onTriggerStay", [&] { c->onTriggerStay(them); }); break;
                case Event::TriggerExit: engine_->guard(*c, "onTriggerExit", [&] { c->onTriggerExit(them); }); break;
                case Event::CollisionEnter:
                    engine_->guard(*c, "onCollisionEnter", [&] { c->onCollisionEnter(them); });
                    break;
            }
        }
    };
    send(me);
    // The body that carries the collider hears about it too.
    if (me.getComponent<Body>()) return;
    for (SceneObject* p = me.parentPtr(); p; p = p->parentPtr())
        if (p->getComponent<Body>()) {
            if (me.alive()) send(*p);
            return;
        }
}

void Physics::dispatch() {
    if (pending_.empty()) return;
    auto events = std::move(pending_);
    pending_.clear();
    for (auto& p : events) {
        if (!p.lifeA->alive || !p.lifeB->alive) continue;
        deliver(p.event, *p.a, *p.b);
        if (!p.lifeA->alive || !p.lifeB->alive) continue;
        deliver(p.event, *p.b, *p.a);
    }
    if (pending_.capacity() < events.capacity()) pending_.swap(events), pending_.clear();
}

}  // namespace eng
