#pragma once
#include <cstdint>
#include <unordered_map>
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
/// Static colliders sit in a grid over the ground plane; each moving collider queries the
/// cells it covers, and the few moving colliders are tested among themselves. Contacts are
/// collected during the step and delivered after it, so a handler may destroy anything.
class Physics {
public:
    explicit Physics(Engine& engine) : engine_(&engine) {}
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    float gravity = 20.0f;
    float cellSize = 4.0f;

    void step(float dt);

    /// Every active collider whose bounds overlap `box` (the autoplayer looks ahead with it).
    std::vector<Collider*> overlap(const Aabb& box);
    std::size_t colliderCount() const { return slots_.size() - freeSlots_.size(); }
    std::size_t contactCount() const { return pairs_.size(); }

    // Called by the engine as colliders, bodies and objects change.
    void add(Collider& c);
    void remove(Collider& c);
    void addBody(Body& b);
    void removeBody(Body& b);
    void objectChanged(SceneObject& o);

private:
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
        int cx0 = 0, cz0 = 0, cx1 = -1, cz1 = -1;  // grid cells covered while static
        std::uint32_t stamp = 0;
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

    void refresh(std::uint32_t s);
    void gridInsert(std::uint32_t s);
    void gridErase(std::uint32_t s);
    static std::int64_t cellKey(int x, int z) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z); }
    template <class F>
    void forCandidates(const Aabb& box, F&& f);
    void fall(float dt);
    void findPairs();
    void dispatch();
    void deliver(Event e, Collider& self, Collider& other);

    Engine* engine_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> dirty_;
    std::vector<std::uint32_t> movers_;
    std::vector<Body*> bodies_;
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> grid_;
    std::vector<Pair> pairs_, nextPairs_;
    std::vector<Pending> pending_;
    std::vector<std::uint32_t> scratch_;
    std::uint32_t stamp_ = 0;
};

}  // namespace eng
