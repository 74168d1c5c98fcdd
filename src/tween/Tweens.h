#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Vec3.h"
#include "tween/Ease.h"

namespace tween {

class Tweens;

/// The curve a tween uses when none is chosen.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// A handle to a running tween, for choosing its curve and its completion step. It reads as
/// ended once the tween has finished or was dropped; setting anything on it then does nothing.
class Tween {
public:
    Tween() = default;

    Tween& setEase(Ease curve);
    /// A curve by name ("linear", "easeOutQuad", "OutQuad", ...); an unknown name keeps the curve.
    Tween& setEase(std::string_view name);
    /// Rounds the moved position to whole units on every step.
    Tween& setSnapping(bool snap);
    /// Runs once when the tween reaches its end, inside the engine's guard.
    Tween& onComplete(std::function<void()> done);
    /// Ends the tween where it is, without its completion step.
    void cancel();
    bool active() const;

private:
    friend class Tweens;
    Tween(Tweens* owner, std::uint32_t slot, std::uint32_t generation)
        : owner_(owner), slot_(slot), generation_(generation) {}

    Tweens* owner_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

/// The tween engine: moves, rotations and fades that advance with the frame loop
/// (`engine.system<tween::Tweens>()`). A tween started in a frame takes its first step in the
/// next frame, so a tween of d seconds ends on the frame d seconds later, exactly at its end
/// value. A tween whose object is gone ends without its completion step.
class Tweens : public eng::Engine::System {
public:
    // Room for the tweens a level runs at once (coins in flight, panels), so the first pickups
    // of a level need no heap.
    explicit Tweens(eng::Engine& engine) : engine_(&engine) {
        items_.reserve(64);
        free_.reserve(64);
    }

    /// Moves `target`'s world position from where it is now to `to` in `duration` seconds.
    Tween move(const eng::Ref<eng::SceneObject>& target, eng::Vec3 to, float duration);
    /// Sets `target`'s world rotation to the Euler angles `from` at once, then turns it to `to`
    /// in `duration` seconds the shortest way on each axis (never a full turn).
    Tween rotate(const eng::Ref<eng::SceneObject>& target, eng::Vec3 from, eng::Vec3 to, float duration);
    /// Fades `image`'s alpha from its value now to `to` in `duration` seconds.
    Tween fade(const eng::Ref<eng::Image>& image, float to, float duration);

    void tick(float dt) override;
    /// Drops every tween (their objects went with the scene, so no completion step runs) and
    /// hands out slots from the first again, so that the tweens of the next scene run in the
    /// order they were started, whatever ran before.
    void sceneEnded() override;
    /// Tweens still running.
    std::size_t activeCount() const;

private:
    friend class Tween;
    enum class Kind : std::uint8_t { Move, Rotate, Fade };
    struct Item {
        Kind kind = Kind::Move;
        bool live = false;
        bool snap = false;
        std::uint32_t generation = 0;
        std::uint64_t startFrame = 0;
        Ease ease = kDefaultEase;
        eng::Ref<eng::SceneObject> object;
        eng::Ref<eng::Image> image;
        eng::Vec3 from, to;
        double elapsed = 0;
        float duration = 0;
        std::function<void()> done;
    };

    Tween add(Item item);
    Item* find(std::uint32_t slot, std::uint32_t generation);
    void release(std::uint32_t slot);
    /// Applies progress `t` (0..1); false when the target is gone.
    bool apply(Item& item, float t) const;

    eng::Engine* engine_;
    std::vector<Item> items_;
    std::vector<std::uint32_t> free_;
};

}  // namespace tween
