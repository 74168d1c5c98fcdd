#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Aabb.h"
#include "Life.h"

namespace eng {

class Engine;
class Collider;
class Body;
class SceneObject;

/// The physics world of a scene: falling bodies and contact events.
///
/// Static colliders sit in a grid over the ground plane, each cell holding copies of the boxes
/// it touches; each moving collider queries the cells it covers. The few moving colliders are
/// sorted along one axis each step and swept against each other. Contacts are collected during
/// the step and delivered after it, so a handler may destroy anything. A steady step allocates
/// nothing.
class Physics {
public:
    explicit Physics(Engine& engine) : engine_(&engine) {}
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    float gravity = 20.0f;
    /// Edge of a grid cell; set it before the first collider is added.
    float cellSize = 4.0f;

    void step(float dt);

    /// Every active collider whose bounds overlap `box` (the autoplayer looks ahead with it).
    std::vector<Collider*> overlap(const Aabb& box);
    /// Calls `f(Collider&)` for each of them, in the same order, without making a list (the
    /// camera looks around it every frame). `f` may query the physics again.
    template <class F>
    void forEachOverlap(const Aabb& box, F&& f) {
        const std::size_t first = overlapWalk_.size();
        overlapInto(box, overlapWalk_);
        const std::size_t end = overlapWalk_.size();
        for (std::size_t i = first; i < end; ++i) f(*overlapWalk_[i]);
        overlapWalk_.resize(first);
    }
    /// Whether any moving collider (as of the last step) comes within `margin` of `box` across
    /// the ground.
    bool anyMoverNear(const Aabb& box, float margin) const;
    std::size_t colliderCount() const { return slots_.size() - freeSlots_.size(); }
    std::size_t contactCount() const { return pairs_.size(); }

    // Called by the engine as colliders, bodies and objects change.
    void add(Collider& c);
    void remove(Collider& c);
    void addBody(Body& b);
    void removeBody(Body& b);
    void objectChanged(SceneObject& o);
    /// A collider's shape changed in place: its bounds are read again before the next use.
    void changed(Collider& c);

private:
    /// Appends the colliders `overlap` finds to `out`.
    void overlapInto(const Aabb& box, std::vector<Collider*>& out);
    struct Slot {
        Collider* collider = nullptr;
        LifeToken life;
        Aabb box{};
        SceneObject* root = nullptr;  // outermost object with a body; null for static colliders
        Body* body = nullptr;         // nearest body, which receives contacts too
        bool enabled = false;
        bool trigger = false;
        bool dirty = false;
        bool inGrid = false;
        bool large = false;                        // in large_ rather than in grid cells
        int cx0 = 0, cz0 = 0, cx1 = -1, cz1 = -1;  // grid cells covered while static
        int moverIndex = -1;                       // position in movers_, or -1
        Body* ownedBy = nullptr;                   // the body whose own collider this is, once found
    };
    enum class Event : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Pair {
        std::uint32_t a, b;
        bool trigger;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
    };
    struct Pending {
        Event event;
        LifeToken lifeA, lifeB;
        Collider* a;
        Collider* b;
    };
    /// A static box as a grid cell keeps it, so a query reads one cell's memory only.
    struct Entry {
        Aabb box;
        std::uint32_t slot;
        int cx0, cz0;  // the first cell the box covers on x and z
        bool trigger;
    };
    struct Cell {
        std::int64_t key;
        std::vector<Entry> entries;
        float minY, maxY;       // the heights its boxes have ever reached, to skip it whole
        std::uint32_t version;  // counts the changes of its entries
    };
    /// What a mover's box met in the static grid at its last step, and the cells' versions then:
    /// a mover at rest beside an unchanged grid meets the same again without a query.
    struct StaticHits {
        static constexpr int kCells = 4, kHits = 6;
        Aabb box{};
        std::uint32_t slot = ~0u;
        bool trigger = false;
        bool valid = false;
        std::uint8_t cellCount, hitCount;
        std::uint32_t cellsMade, largeVersion;  // cells_.size() and large_'s version then
        std::uint32_t cells[kCells], versions[kCells];
        std::uint32_t hits[kHits];
        bool hitTrigger[kHits];
    };
    /// A moving collider under the outermost body that carries it.
    struct Member {
        const SceneObject* root;
        std::uint32_t slot;
        bool operator<(const Member& o) const { return root != o.root ? std::less<>()(root, o.root) : slot < o.slot; }
    };
    /// Movers that share a root never touch each other; a group's bounds hold all of theirs.
    struct Group {
        Aabb box;
        float lo, hi;              // along the sweep axis
        std::uint32_t begin, end;  // its members in members_
    };
    /// A moving collider by the band of heights its top lies in, then by its lower edge along
    /// the ground axis the movers spread most on: what a falling body may land on.
    struct Support {
        int band;
        float lo;
        std::uint32_t slot;
        bool operator<(const Support& o) const {
            return band != o.band ? band < o.band : (lo != o.lo ? lo < o.lo : slot < o.slot);
        }
    };

    void reserveLists();
    void flushDirty();
    void refresh(std::uint32_t s);
    void addMover(std::uint32_t s);
    void removeMover(std::uint32_t s);
    void gridInsert(std::uint32_t s);
    void gridErase(std::uint32_t s);
    Cell* findCell(std::int64_t key);
    Cell& cellFor(std::int64_t key);
    void growTable();
    static std::int64_t cellKey(int x, int z) {
        return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
    }
    template <class F>
    void forStatics(const Aabb& box, F&& f);
    template <class F>
    void forCandidates(const Aabb& box, F&& f);
    void buildSupports();
    template <class F>
    void forSupports(const Aabb& probe, float lowest, float highest, F&& f);
    void fall(float dt);
    void noteSolidChange(const Aabb& box);
    void findPairs();
    void findMoverPairs();
    void moverStaticPairs(std::uint32_t m, StaticHits& cache);
    void dispatch();
    static SceneObject* outermostBody(const Collider& c);
    void deliver(Event e, Collider& self, Collider& other);

    Engine* engine_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> dirty_;
    std::vector<std::uint32_t> movers_;
    std::vector<StaticHits> moverHits_;  // beside the first movers_, by the same index
    /// A body with the first collider of its object, once found (cleared when that collider goes).
    struct BodyEntry {
        Body* body;
        Collider* own;
        float y;       // its height as the step began, to order the bodies
        bool resting;  // held where it is by the last fall that looked at it
        Aabb rest;     // its own box then
    };
    bool stillResting(const BodyEntry& e, float dt, bool wakeAll) const;
    std::vector<BodyEntry> bodies_;  // a removed body leaves a gap (no body) until the next fall
    bool bodyGaps_ = false;
    /// Where solid colliders changed (old and new boxes, neighbours merged) since the last fall
    /// began: a resting body with none of them within reach would fall to where it is again.
    std::vector<Aabb> solidChanges_;
    bool solidChangesLost_ = false;  // too many to keep: every resting body looks again
    bool anyResting_ = false;
    std::vector<Cell> cells_;          // every cell ever used, in first-use order
    std::vector<std::int32_t> table_;  // open addressing over cells_ by key; -1 is empty
    std::vector<Entry> large_;         // static boxes too big for the grid, checked by every query
    std::uint32_t largeVersion_ = 0;   // counts the changes of large_
    std::vector<Member> members_;      // movers by root, kept between steps
    std::vector<Group> groups_;
    std::vector<Support> supports_;  // movers by top, made when the first body falls, kept in order
    int supportAxis_ = 2;            // 0 for x, 2 for z
    float supportReach_ = 0;         // the widest solid mover along that axis
    bool moversChanged_ = false, supportsChanged_ = false;  // movers_ changed since members_ / supports_ were made
    std::vector<Pair> pairs_, nextPairs_;
    std::vector<Pending> pending_, delivering_;
    std::vector<Collider*> overlapWalk_;  // what forEachOverlap walks, its capacity kept
};

}  // namespace eng
