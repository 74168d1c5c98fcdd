#include "Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "Body.h"
#include "Collider.h"
#include "Engine.h"
#include "SceneObject.h"

namespace eng {

namespace {
// Solid colliders that touch along y count as a contact (a rider landing on a step);
// side by side they must overlap.
constexpr float kTouchY = 0.02f;
// How far two boxes must overlap side by side to touch. A body rests on everything it touches
// from above: a rider that meets a step's top edge stays on it rather than slipping down the
// step's face.
constexpr float kSideOverlap = 1e-4f;
constexpr float kSupportReach = 0.05f;          // how far below its bottom a body still finds support
constexpr float kSupportBand = 0.5f;            // height of a band of tops in the support list
constexpr std::int64_t kMaxCellsPerBox = 1024;  // a static box over more cells is checked by every query
constexpr int kCellLimit = 1 << 29;             // cell coordinates are clamped to this (and NaN to its negative)
constexpr std::size_t kMaxSolidChanges = 64;    // past this many changed places, every resting body looks again
constexpr float kMergeGap = 0.25f;              // changed boxes this close are kept as one
// Movers whose grid hits are kept between steps: a level has a few dozen, and keeping them for
// thousands would cost more memory to set up than the queries it saves.
constexpr std::size_t kKeptMovers = 256;
constexpr std::size_t kCellRoom = 16;      // boxes a new grid cell has room for
constexpr std::size_t kRoomyCells = 4096;  // how many cells get that room (a level has far fewer)

// Every cell coordinate comes from here (`inverse` is 1 / cell size), so insertions and
// queries agree exactly on the cell a coordinate falls in.
int cellOf(float v, double inverse) {
    double c = static_cast<double>(v) * inverse;
    if (!(c > -kCellLimit)) return -kCellLimit;
    if (!(c < kCellLimit)) return kCellLimit;
    int i = static_cast<int>(c);  // towards zero; one less below it gives the floor
    return c < i ? i - 1 : i;
}

// Whether two colliders touch: triggers must overlap; solid boxes may also rest on each other.
bool touching(const Aabb& a, const Aabb& b, bool trigger) {
    return trigger ? a.overlaps(b) : a.overlaps(b, -kSideOverlap, kTouchY);
}

// Sorts a list that is nearly in order already (it was sorted last step): linear then.
template <class T, class Less>
void insertionSort(std::vector<T>& v, Less less) {
    for (std::size_t i = 1; i < v.size(); ++i) {
        T item = v[i];
        std::size_t j = i;
        for (; j > 0 && less(item, v[j - 1]); --j) v[j] = v[j - 1];
        v[j] = item;
    }
}

std::int64_t cellCount(int x0, int x1, int z0, int z1) {
    return (static_cast<std::int64_t>(x1) - x0 + 1) * (static_cast<std::int64_t>(z1) - z0 + 1);
}

// The first live body or collider of an object, found by role rather than by a type test.
Body* bodyOf(const SceneObject& o) {
    for (const auto& c : o.components())
        if (c->role() == ComponentRole::Body && c->alive()) return static_cast<Body*>(c.get());
    return nullptr;
}

Collider* colliderOf(const SceneObject& o) {
    for (const auto& c : o.components())
        if (c->role() == ComponentRole::Collider && c->alive()) return static_cast<Collider*>(c.get());
    return nullptr;
}

std::uint64_t hashKey(std::int64_t key) { return static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull; }
}  // namespace

// ---- colliders and bodies ----

void Physics::add(Collider& c) {
    std::uint32_t s;
    if (!freeSlots_.empty()) {
        s = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        s = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        reserveLists();
    }
    slots_[s] = Slot{};
    slots_[s].collider = &c;
    slots_[s].life = c.life();
    c.slot_ = static_cast<int>(s);
    slots_[s].dirty = true;
    dirty_.push_back(s);
}

void Physics::reserveLists() {
    // Room for as many free slots, touching pairs, events and colliders found around a box as
    // there are colliders, set aside as colliders are added (mostly while the scene loads):
    // contacts in play then seldom reach a new high that needs the heap.
    const std::size_t n = slots_.capacity();
    freeSlots_.reserve(n);
    solidChanges_.reserve(kMaxSolidChanges);
    pairs_.reserve(n);
    nextPairs_.reserve(n);
    pending_.reserve(n);
    delivering_.reserve(n);
    overlapWalk_.reserve(n);
}

void Physics::remove(Collider& c) {
    if (c.slot_ < 0) return;
    auto s = static_cast<std::uint32_t>(c.slot_);
    if (slots_[s].enabled && !slots_[s].trigger) noteSolidChange(slots_[s].box);
    gridErase(s);
    removeMover(s);
    if (Body* owner = slots_[s].ownedBy) {
        BodyEntry& e = bodies_[static_cast<std::size_t>(owner->entry_)];
        e.own = nullptr;
        e.resting = false;
    }
    // Its place in the dirty list, if any, is skipped there: the cleared slot is not marked.
    slots_[s] = Slot{};
    freeSlots_.push_back(s);
    c.slot_ = -1;
}

void Physics::addBody(Body& b) {
    b.entry_ = static_cast<int>(bodies_.size());
    bodies_.push_back({&b, nullptr, 0, false, {}});
    objectChanged(b.object());
}

void Physics::removeBody(Body& b) {
    // Each removal is constant time, so a scene with many bodies unloads in linear time; the
    // gaps close at the next fall, keeping the others in their order.
    BodyEntry& e = bodies_[static_cast<std::size_t>(b.entry_)];
    if (e.own) slots_[static_cast<std::size_t>(e.own->slot_)].ownedBy = nullptr;
    e = {nullptr, nullptr, 0, false, {}};
    b.entry_ = -1;
    bodyGaps_ = true;
    if (b.object().alive()) objectChanged(b.object());
}

void Physics::objectChanged(SceneObject& o) {
    // The object and its children may now belong to another body, or none.
    for (auto& c : o.components()) {
        if (c->role() != ComponentRole::Collider) continue;
        changed(*static_cast<Collider*>(c.get()));
    }
}

void Physics::changed(Collider& c) {
    if (c.slot_ < 0) return;
    Slot& slot = slots_[static_cast<std::size_t>(c.slot_)];
    if (!slot.dirty) {
        slot.dirty = true;
        dirty_.push_back(static_cast<std::uint32_t>(c.slot_));
    }
}

void Physics::flushDirty() {
    while (!dirty_.empty()) {
        std::uint32_t s = dirty_.back();
        dirty_.pop_back();
        if (slots_[s].dirty && slots_[s].collider && slots_[s].life->alive) refresh(s);
    }
}

void Physics::refresh(std::uint32_t s) {
    Slot& slot = slots_[s];
    slot.dirty = false;
    Collider& c = *slot.collider;
    SceneObject& o = c.object();
    const bool wasSolid = slot.enabled && !slot.trigger;
    const Aabb oldBox = slot.box;
    const Body* oldBody = slot.body;
    slot.enabled = c.activeAndEnabled();
    slot.trigger = c.isTrigger;
    slot.box = c.worldBounds();
    slot.body = nullptr;
    slot.root = nullptr;
    for (SceneObject* p = &o; p; p = p->parentPtr())
        if (Body* b = bodyOf(*p); b && b->enabled()) {
            if (!slot.body) slot.body = b;
            slot.root = p;
        }
    const bool solid = slot.enabled && !slot.trigger;
    if ((wasSolid || solid) &&
        (wasSolid != solid || slot.body != oldBody || std::memcmp(&oldBox, &slot.box, sizeof(Aabb)) != 0)) {
        if (wasSolid) noteSolidChange(oldBox);
        if (solid) noteSolidChange(slot.box);
    }
    bool mover = slot.root != nullptr;
    if (mover && slot.enabled) {
        gridErase(s);
        addMover(s);
    } else {
        removeMover(s);
        if (slot.enabled)
            gridInsert(s);
        else
            gridErase(s);
    }
}

void Physics::noteSolidChange(const Aabb& box) {
    // With no body at rest nobody asks (one that comes to rest has seen everything before it).
    if (!anyResting_ || solidChangesLost_) return;
    const bool finite = std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.min.z) &&
                        std::isfinite(box.max.x) && std::isfinite(box.max.y) && std::isfinite(box.max.z);
    if (!finite || solidChanges_.size() >= kMaxSolidChanges) {
        solidChangesLost_ = true;
        return;
    }
    // The cubes of a column change together: one box holds them all.
    if (!solidChanges_.empty() && solidChanges_.back().overlaps(box, kMergeGap, kMergeGap)) {
        solidChanges_.back().expand(box.min);
        solidChanges_.back().expand(box.max);
        return;
    }
    solidChanges_.push_back(box);
}

void Physics::addMover(std::uint32_t s) {
    if (slots_[s].moverIndex >= 0) return;
    slots_[s].moverIndex = static_cast<int>(movers_.size());
    movers_.push_back(s);
    if (moverHits_.size() < kKeptMovers) moverHits_.emplace_back();
    // The groups by body are made again from the movers: room for all of them.
    members_.reserve(movers_.capacity());
    moverHits_.reserve(std::min(movers_.capacity(), kKeptMovers));
    groups_.reserve(movers_.capacity());
    moversChanged_ = supportsChanged_ = true;
}

void Physics::removeMover(std::uint32_t s) {
    int i = slots_[s].moverIndex;
    if (i < 0) return;
    std::uint32_t last = movers_.back();
    movers_[static_cast<std::size_t>(i)] = last;
    if (static_cast<std::size_t>(i) < moverHits_.size())
        moverHits_[static_cast<std::size_t>(i)] =
            movers_.size() <= moverHits_.size() ? moverHits_[movers_.size() - 1] : StaticHits{};
    slots_[last].moverIndex = i;
    movers_.pop_back();
    if (moverHits_.size() > movers_.size()) moverHits_.pop_back();
    slots_[s].moverIndex = -1;
    moversChanged_ = supportsChanged_ = true;
}

// ---- the static grid ----

Physics::Cell* Physics::findCell(std::int64_t key) {
    if (table_.empty()) return nullptr;
    std::size_t mask = table_.size() - 1;
    for (std::size_t i = hashKey(key) >> 32 & mask;; i = (i + 1) & mask) {
        std::int32_t c = table_[i];
        if (c < 0) return nullptr;
        if (cells_[static_cast<std::size_t>(c)].key == key) return &cells_[static_cast<std::size_t>(c)];
    }
}

Physics::Cell& Physics::cellFor(std::int64_t key) {
    if (Cell* c = findCell(key)) return *c;
    if ((cells_.size() + 1) * 2 > table_.size()) growTable();
    std::size_t mask = table_.size() - 1;
    std::size_t i = hashKey(key) >> 32 & mask;
    while (table_[i] >= 0) i = (i + 1) & mask;
    table_[i] = static_cast<std::int32_t>(cells_.size());
    cells_.push_back({key, {}, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 0});
    // Cells are made as the scene loads, most with a few boxes; room for more lets a pickup or
    // a dropped cube pass through in play without the heap. A world of many more cells than a
    // level has would pay for that room in cache misses on every query, so its cells grow as used.
    if (cells_.size() <= kRoomyCells) cells_.back().entries.reserve(kCellRoom);
    return cells_.back();
}

void Physics::growTable() {
    table_.assign(std::max<std::size_t>(64, table_.size() * 2), -1);
    std::size_t mask = table_.size() - 1;
    for (std::size_t c = 0; c < cells_.size(); ++c) {
        std::size_t i = hashKey(cells_[c].key) >> 32 & mask;
        while (table_[i] >= 0) i = (i + 1) & mask;
        table_[i] = static_cast<std::int32_t>(c);
    }
}

void Physics::gridInsert(std::uint32_t s) {
    Slot& slot = slots_[s];
    const double inverse = 1.0 / cellSize;
    int x0 = cellOf(slot.box.min.x, inverse), x1 = cellOf(slot.box.max.x, inverse);
    int z0 = cellOf(slot.box.min.z, inverse), z1 = cellOf(slot.box.max.z, inverse);
    Entry entry{slot.box, s, x0, z0, slot.trigger};
    if (slot.inGrid && !slot.large && x0 == slot.cx0 && x1 == slot.cx1 && z0 == slot.cz0 && z1 == slot.cz1) {
        // Moved within the same cells (a turning coin): the copies are updated where they are.
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) {
                Cell& cell = *findCell(cellKey(x, z));
                ++cell.version;
                for (Entry& e : cell.entries)
                    if (e.slot == s) e = entry;
                cell.minY = std::min(cell.minY, entry.box.min.y);
                cell.maxY = std::max(cell.maxY, entry.box.max.y);
            }
        return;
    }
    gridErase(s);
    if (cellCount(x0, x1, z0, z1) > kMaxCellsPerBox) {
        large_.push_back(entry);
        ++largeVersion_;
        slot.large = true;
    } else {
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z) {
                Cell& cell = cellFor(cellKey(x, z));
                ++cell.version;
                cell.entries.push_back(entry);
                cell.minY = std::min(cell.minY, entry.box.min.y);
                cell.maxY = std::max(cell.maxY, entry.box.max.y);
            }
    }
    slot.cx0 = x0, slot.cx1 = x1, slot.cz0 = z0, slot.cz1 = z1;
    slot.inGrid = true;
}

void Physics::gridErase(std::uint32_t s) {
    Slot& slot = slots_[s];
    if (!slot.inGrid) return;
    auto drop = [s](std::vector<Entry>& v) {
        auto f = std::find_if(v.begin(), v.end(), [s](const Entry& e) { return e.slot == s; });
        if (f == v.end()) return;
        *f = v.back();
        v.pop_back();
    };
    if (slot.large) {
        drop(large_);
        ++largeVersion_;
    } else {
        for (int x = slot.cx0; x <= slot.cx1; ++x)
            for (int z = slot.cz0; z <= slot.cz1; ++z)
                if (Cell* c = findCell(cellKey(x, z))) drop(c->entries), ++c->version;
    }
    slot.inGrid = false;
    slot.large = false;
}

template <class F>
void Physics::forStatics(const Aabb& box, F&& f) {
    const double inverse = 1.0 / cellSize;
    int x0 = cellOf(box.min.x, inverse), x1 = cellOf(box.max.x, inverse);
    int z0 = cellOf(box.min.z, inverse), z1 = cellOf(box.max.z, inverse);
    // Every caller wants real overlap in x and z and overlap in y within the touch margin, so
    // only such boxes are passed on, and a cell whose boxes never reach the query's heights is
    // skipped whole. A box spanning several cells sits in each of them; it is reported from the
    // one cell that holds the lower corner of its overlap with the query (that corner lies in
    // both boxes). Cells are monotonic in the coordinate, so that cell is the later of the two
    // boxes' first cells.
    const float low = box.min.y - kTouchY, high = box.max.y + kTouchY;
    auto visit = [&](const Cell& cell, int x, int z) {
        if (cell.maxY < low || cell.minY > high) return;
        for (const Entry& e : cell.entries) {
            const Aabb& b = e.box;
            if (!(b.min.x < box.max.x && box.min.x < b.max.x && b.min.z < box.max.z && box.min.z < b.max.z &&
                  b.max.y >= low && b.min.y <= high))
                continue;
            if (std::max(x0, e.cx0) != x || std::max(z0, e.cz0) != z) continue;
            f(e.slot, b, e.trigger);
        }
    };
    if (cellCount(x0, x1, z0, z1) > static_cast<std::int64_t>(cells_.size())) {
        // A query wider than the grid itself walks the cells there are.
        for (const Cell& cell : cells_) {
            int x = static_cast<int>(cell.key >> 32), z = static_cast<int>(static_cast<std::int32_t>(cell.key));
            if (x >= x0 && x <= x1 && z >= z0 && z <= z1) visit(cell, x, z);
        }
    } else {
        for (int x = x0; x <= x1; ++x)
            for (int z = z0; z <= z1; ++z)
                if (const Cell* c = findCell(cellKey(x, z))) visit(*c, x, z);
    }
    for (const Entry& e : large_) f(e.slot, e.box, e.trigger);
}

template <class F>
void Physics::forCandidates(const Aabb& box, F&& f) {
    forStatics(box, [&](std::uint32_t s, const Aabb&, bool) { f(s); });
    for (std::uint32_t s : movers_) f(s);
}

std::vector<Collider*> Physics::overlap(const Aabb& box) {
    std::vector<Collider*> out;
    overlapInto(box, out);
    return out;
}

void Physics::overlapInto(const Aabb& box, std::vector<Collider*>& out) {
    flushDirty();
    forCandidates(box, [&](std::uint32_t s) {
        if (slots_[s].enabled && slots_[s].box.overlaps(box)) out.push_back(slots_[s].collider);
    });
}

bool Physics::anyMoverNear(const Aabb& box, float margin) const {
    for (std::uint32_t m : movers_) {
        const Aabb& b = slots_[m].box;
        if (b.min.x < box.max.x + margin && box.min.x < b.max.x + margin && b.min.z < box.max.z + margin &&
            box.min.z < b.max.z + margin)
            return true;
    }
    return false;
}

// ---- the step ----

void Physics::buildSupports() {
    // Movers by the band their top lies in, then along the ground axis they spread most on, so
    // a falling body looks only at what is near its feet: below it in a tower, beside it on a
    // track of resting cubes. The list is rebuilt when the movers change and otherwise only
    // re-sorted, which is nearly free. NaN values sort first and are never in range.
    float lo[2] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    float hi[2] = {-lo[0], -lo[1]};
    float width[2] = {0, 0};
    for (std::uint32_t m : movers_) {
        const Slot& slot = slots_[m];
        if (!slot.enabled || slot.trigger) continue;
        for (int k = 0; k < 2; ++k) {
            float a = k == 0 ? slot.box.min.x : slot.box.min.z, b = k == 0 ? slot.box.max.x : slot.box.max.z;
            lo[k] = std::min(lo[k], a), hi[k] = std::max(hi[k], a);
            width[k] = std::max(width[k], b - a);
        }
    }
    int axis = hi[0] - lo[0] > hi[1] - lo[1] ? 0 : 2;
    supportReach_ = width[axis == 0 ? 0 : 1];
    const double inverse = 1.0 / kSupportBand;
    auto fill = [&](Support& sp) {
        const Aabb& box = slots_[sp.slot].box;
        float v = axis == 0 ? box.min.x : box.min.z;
        sp.band = cellOf(box.max.y, inverse);
        sp.lo = v == v ? v : -std::numeric_limits<float>::infinity();
    };
    if (supportsChanged_ || axis != supportAxis_) {
        supportAxis_ = axis;
        supports_.clear();
        for (std::uint32_t m : movers_) supports_.push_back({0, 0, m});
        for (Support& sp : supports_) fill(sp);
        std::sort(supports_.begin(), supports_.end());
        supportsChanged_ = false;
    } else {
        for (Support& sp : supports_) fill(sp);
        insertionSort(supports_, std::less<>());
    }
}

template <class F>
void Physics::forSupports(const Aabb& probe, float lowest, float highest, F&& f) {
    // Bands from the lowest to the highest top that may hold the body; in each, the movers
    // whose lower edge lies within reach of the probe along the axis.
    const double inverse = 1.0 / kSupportBand;
    const int first = cellOf(lowest, inverse), last = cellOf(highest, inverse);
    const float from = (supportAxis_ == 0 ? probe.min.x : probe.min.z) - supportReach_;
    const float to = supportAxis_ == 0 ? probe.max.x : probe.max.z;
    auto it = std::lower_bound(supports_.begin(), supports_.end(), Support{first, from, 0});
    while (it != supports_.end() && it->band <= last) {
        if (it->lo < to) {
            f(it->slot);
            ++it;
        } else {
            it = std::lower_bound(it, supports_.end(), Support{it->band + 1, from, 0});
        }
    }
}

void Physics::fall(float dt) {
    if (bodyGaps_) std::erase_if(bodies_, [](const BodyEntry& e) { return !e.body; }), bodyGaps_ = false;
    // Lowest bodies first, so a column settles from the bottom up within one step.
    for (BodyEntry& e : bodies_) e.y = e.body->object().position().y;
    insertionSort(bodies_, [](const BodyEntry& a, const BodyEntry& b) { return a.y < b.y; });
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i].body->entry_ = static_cast<int>(i);
    bool supportsBuilt = false, supportsValid = true;
    // Changes noted from here on may come after a body has looked: they stay for the next fall.
    const std::size_t seen = solidChanges_.size();
    const bool wakeAll = solidChangesLost_;
    solidChangesLost_ = false;
    for (BodyEntry& entry : bodies_) {
        Body* b = entry.body;
        if (entry.resting) {
            if (stillResting(entry, dt, wakeAll)) continue;
            entry.resting = false;
        }
        if (b->kinematic || !b->activeAndEnabled()) continue;
        SceneObject& o = b->object();
        // The first live collider stays first until it goes (components are only appended),
        // and only a registered one is kept, so `remove` clears it when it goes.
        if (!entry.own) {
            Collider* first = colliderOf(o);
            // Kept only while no other body claims it, so its removal can clear the one entry.
            if (first && first->slot_ >= 0 && !slots_[static_cast<std::size_t>(first->slot_)].ownedBy)
                entry.own = first, slots_[static_cast<std::size_t>(first->slot_)].ownedBy = b;
        }
        Collider* own = entry.own ? entry.own : colliderOf(o);
        if (!own || own->isTrigger || own->slot_ < 0) continue;
        auto ownSlot = static_cast<std::uint32_t>(own->slot_);
        if (slots_[ownSlot].dirty) {
            refresh(ownSlot);       // its place in the dirty list is skipped now that it is clean
            supportsValid = false;  // a box changed after the list was made: look at every mover
        }
        if (!supportsBuilt) buildSupports(), supportsBuilt = true, supportsValid = true;
        Aabb box = slots_[ownSlot].box;
        b->velocityY -= gravity * dt;
        float dy = b->velocityY * dt;
        // Only what lies below: a body never climbs onto a box it has run into from the side.
        const float lowest = box.min.y + dy - kSupportReach, highest = box.min.y + kSupportReach;
        Aabb probe = box;
        probe.min.y = lowest;
        probe.max.y = std::max(box.max.y, highest);
        float support = -1e30f;
        bool found = false;
        auto consider = [&](const Aabb& ob) {
            bool sideways = box.min.x < ob.max.x - kSideOverlap && ob.min.x < box.max.x - kSideOverlap &&
                            box.min.z < ob.max.z - kSideOverlap && ob.min.z < box.max.z - kSideOverlap;
            if (!sideways || ob.max.y > highest || ob.max.y < lowest) return;
            if (ob.max.y > support) support = ob.max.y, found = true;
        };
        forStatics(probe, [&](std::uint32_t, const Aabb& ob, bool trigger) {
            if (!trigger) consider(ob);
        });
        // Trigger and disabled movers are in the list too; they hold nothing.
        auto considerMover = [&](std::uint32_t s) {
            const Slot& other = slots_[s];
            if (other.enabled && !other.trigger && other.body != b && s != ownSlot) consider(other.box);
        };
        if (supportsValid) {
            forSupports(probe, lowest, highest, considerMover);
        } else {
            for (std::uint32_t s : movers_) considerMover(s);
        }
        if (found && box.min.y + dy <= support) {
            dy = support - box.min.y;
            b->velocityY = 0;
            // Held exactly where it is: until something solid changes within its reach, the
            // next falls would find the same.
            if (dy == 0 && entry.own == own) entry.resting = true, entry.rest = box, anyResting_ = true;
        }
        if (dy != 0) o.translate({0, dy, 0}, Space::World);
    }
    solidChanges_.erase(solidChanges_.begin(), solidChanges_.begin() + static_cast<std::ptrdiff_t>(seen));
    anyResting_ = std::any_of(bodies_.begin(), bodies_.end(), [](const BodyEntry& e) { return e.resting; });
}

bool Physics::stillResting(const BodyEntry& e, float dt, bool wakeAll) const {
    // The fall that found it resting saw its own box, its speed and the solid boxes whose top
    // lay between just below it and just above its bottom; if none of that changed, falling
    // from rest lands it where it is again (and it stays so if kinematic or inactive now).
    if (wakeAll || solidChangesLost_ || e.body->velocityY != 0) return false;
    const Slot& own = slots_[static_cast<std::size_t>(e.own->slot_)];
    if (own.dirty || std::memcmp(&own.box, &e.rest, sizeof(Aabb)) != 0) return false;
    const Aabb& box = e.rest;
    const float dy = (e.body->velocityY - gravity * dt) * dt;
    if (!(box.min.y + dy <= box.min.y)) return false;
    const float lowest = box.min.y + dy - kSupportReach, highest = box.min.y + kSupportReach;
    for (const Aabb& c : solidChanges_)
        if (c.max.x >= box.min.x && c.min.x <= box.max.x && c.max.z >= box.min.z && c.min.z <= box.max.z &&
            c.max.y >= lowest && c.min.y <= highest)
            return false;
    return true;
}

void Physics::findPairs() {
    nextPairs_.clear();
    // Movers against the static grid.
    for (std::size_t i = 0; i < movers_.size(); ++i) {
        if (i < moverHits_.size()) {
            moverStaticPairs(movers_[i], moverHits_[i]);
        } else {
            StaticHits none;
            moverStaticPairs(movers_[i], none);
        }
    }
    findMoverPairs();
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
    nextPairs_.reserve(pairs_.capacity());  // the two lists trade places each step
}

void Physics::moverStaticPairs(std::uint32_t m, StaticHits& cache) {
    const Slot& a = slots_[m];
    auto pair = [&](std::uint32_t s, bool t) { nextPairs_.push_back({std::min(m, s), std::max(m, s), t}); };
    const bool still =
        cache.slot == m && cache.trigger == a.trigger && std::memcmp(&cache.box, &a.box, sizeof(Aabb)) == 0;
    if (still && cache.valid && cache.cellsMade == cells_.size() && cache.largeVersion == largeVersion_) {
        bool same = true;
        for (int k = 0; k < cache.cellCount && same; ++k) same = cells_[cache.cells[k]].version == cache.versions[k];
        if (same) {
            for (int k = 0; k < cache.hitCount; ++k) pair(cache.hits[k], cache.hitTrigger[k]);
            return;
        }
    }
    cache.valid = false;
    cache.hitCount = 0;
    bool fits = true;
    forStatics(a.box, [&](std::uint32_t s, const Aabb& box, bool trigger) {
        bool t = a.trigger || trigger;
        if (!touching(a.box, box, t)) return;
        pair(s, t);
        if (cache.hitCount < StaticHits::kHits)
            cache.hits[cache.hitCount] = s, cache.hitTrigger[cache.hitCount] = t, ++cache.hitCount;
        else
            fits = false;
    });
    cache.box = a.box;
    cache.slot = m;
    cache.trigger = a.trigger;
    // Kept once the mover has stood still for a step (one still moving would never use it),
    // when its box covers few cells; the cells that exist now are all it may meet.
    if (!still || !fits) return;
    const double inverse = 1.0 / cellSize;
    int x0 = cellOf(a.box.min.x, inverse), x1 = cellOf(a.box.max.x, inverse);
    int z0 = cellOf(a.box.min.z, inverse), z1 = cellOf(a.box.max.z, inverse);
    if (cellCount(x0, x1, z0, z1) > StaticHits::kCells) return;
    cache.cellCount = 0;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            if (const Cell* c = findCell(cellKey(x, z))) {
                auto index = static_cast<std::uint32_t>(c - cells_.data());
                cache.cells[cache.cellCount] = index, cache.versions[cache.cellCount] = c->version, ++cache.cellCount;
            }
    cache.cellsMade = static_cast<std::uint32_t>(cells_.size());
    cache.largeVersion = largeVersion_;
    cache.valid = true;
}

void Physics::findMoverPairs() {
    if (movers_.size() < 2) return;
    // Movers grouped by root (the order is kept from step to step, so re-sorting is nearly
    // free), each group bounded by a box.
    if (moversChanged_) {
        members_.clear();
        for (std::uint32_t m : movers_) members_.push_back({slots_[m].root, m});
        std::sort(members_.begin(), members_.end());
        moversChanged_ = false;
    } else {
        for (Member& m : members_) m.root = slots_[m.slot].root;
        insertionSort(members_, std::less<>());
    }
    groups_.clear();
    for (std::uint32_t i = 0; i < members_.size(); ++i) {
        const Aabb& box = slots_[members_[i].slot].box;
        if (i > 0 && members_[i].root == members_[i - 1].root) {
            groups_.back().box.expand(box.min);
            groups_.back().box.expand(box.max);
            groups_.back().end = i + 1;
        } else {
            groups_.push_back({box, 0, 0, i, i + 1});
        }
    }
    if (groups_.size() < 2) return;
    // Groups sorted along the axis where they spread most, then swept.
    Vec3 lo = groups_[0].box.center(), hi = lo;
    for (const Group& g : groups_) {
        lo = {std::min(lo.x, g.box.center().x), std::min(lo.y, g.box.center().y), std::min(lo.z, g.box.center().z)};
        hi = {std::max(hi.x, g.box.center().x), std::max(hi.y, g.box.center().y), std::max(hi.z, g.box.center().z)};
    }
    Vec3 spread = hi - lo;
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    auto along = [axis](const Vec3& v) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
    for (Group& g : groups_) {
        // A NaN bound (an object sent to no place) sorts last and meets nothing.
        float l = along(g.box.min);
        g.lo = l == l ? l : std::numeric_limits<float>::infinity();
        g.hi = along(g.box.max);
    }
    std::sort(groups_.begin(), groups_.end(),
              [](const Group& a, const Group& b) { return a.lo != b.lo ? a.lo < b.lo : a.begin < b.begin; });
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        const Group& ga = groups_[i];
        // The touch margin along y is the widest any test allows.
        for (std::size_t j = i + 1; j < groups_.size() && groups_[j].lo <= ga.hi + kTouchY; ++j) {
            const Group& gb = groups_[j];
            if (!ga.box.overlaps(gb.box, kTouchY, kTouchY)) continue;
            for (std::uint32_t x = ga.begin; x < ga.end; ++x)
                for (std::uint32_t y = gb.begin; y < gb.end; ++y) {
                    std::uint32_t m = members_[x].slot, s = members_[y].slot;
                    const Slot& a = slots_[m];
                    const Slot& b = slots_[s];
                    bool t = a.trigger || b.trigger;
                    if (touching(a.box, b.box, t)) nextPairs_.push_back({std::min(m, s), std::max(m, s), t});
                }
        }
    }
}

void Physics::step(float dt) {
    flushDirty();
    fall(dt);
    flushDirty();
    // Slots freed since the last step must not match old pairs.
    std::erase_if(pairs_, [this](const Pair& p) { return !slots_[p.a].collider || !slots_[p.b].collider; });
    findPairs();
    dispatch();
}

// ---- contact events ----

void Physics::deliver(Event e, Collider& self, Collider& other) {
    SceneObject& me = self.object();
    SceneObject& them = other.object();
    auto send = [&](SceneObject& target) {
        // By index, up to the components there are now: a handler may add components (which
        // hear of the next contact only), and removed ones stay in the list until the frame ends.
        const auto& comps = target.components();
        for (std::size_t i = 0, n = comps.size(); i < n; ++i) {
            Component* c = comps[i].get();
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
    if (bodyOf(me)) return;
    for (SceneObject* p = me.parentPtr(); p; p = p->parentPtr())
        if (bodyOf(*p)) {
            if (me.alive()) send(*p);
            return;
        }
}

SceneObject* Physics::outermostBody(const Collider& c) {
    SceneObject* root = nullptr;
    for (SceneObject* p = &c.object(); p; p = p->parentPtr())
        if (Body* b = bodyOf(*p); b && b->enabled()) root = p;
    return root;
}

void Physics::dispatch() {
    if (pending_.empty()) return;
    // Swap with a second list that keeps its capacity, so a steady step allocates nothing.
    delivering_.swap(pending_);
    pending_.reserve(delivering_.capacity());
    // A handler may put both colliders of a later event under one body (a cube taken into
    // the tower): from then on they no longer touch, so that event is dropped.
    auto apart = [](const Pending& p) {
        if (!p.lifeA->alive || !p.lifeB->alive) return false;
        if (p.event == Event::TriggerExit) return true;
        SceneObject* root = outermostBody(*p.a);
        return !root || root != outermostBody(*p.b);
    };
    for (auto& p : delivering_) {
        if (!apart(p)) continue;
        deliver(p.event, *p.a, *p.b);
        if (!apart(p)) continue;
        deliver(p.event, *p.b, *p.a);
    }
    delivering_.clear();
}

}  // namespace eng
