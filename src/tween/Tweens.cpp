#include "tween/Tweens.h"

#include <cmath>
#include <utility>

namespace tween {

namespace {

constexpr double kEpsilon = 1e-6;  // frame times add up with rounding; the end is met within it

// The turn from `from` to `to` on one axis, the short way: in (-180, 180].
float shortestTurn(float from, float to) {
    // The remainder lies between -360 and 360, so one correction is enough: 350 to 10 gives -340,
    // then 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

eng::Vec3 rounded(eng::Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

}  // namespace

Tween& Tween::setEase(Ease curve) {
    // A default-made handle has no owner, and an ended tween is not found; both leave the call
    // without effect.
    if (auto* item = owner_ ? owner_->find(slot_, generation_) : nullptr) item->ease = curve;
    return *this;
}

Tween& Tween::setEase(std::string_view name) {
    if (auto curve = easeFromName(name)) setEase(*curve);
    return *this;
}

Tween& Tween::setSnapping(bool snap) {
    if (auto* item = owner_ ? owner_->find(slot_, generation_) : nullptr) item->snap = snap;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> done) {
    if (auto* item = owner_ ? owner_->find(slot_, generation_) : nullptr) item->done = std::move(done);
    return *this;
}

void Tween::cancel() {
    if (owner_ && owner_->find(slot_, generation_)) owner_->release(slot_);
}

bool Tween::active() const { return owner_ && owner_->find(slot_, generation_); }

Tween Tweens::move(const eng::Ref<eng::SceneObject>& target, eng::Vec3 to, float duration) {
    Item item;
    item.kind = Kind::Move;
    item.object = target;
    item.from = target->position();
    item.to = to;
    item.duration = duration;
    return add(std::move(item));
}

Tween Tweens::rotate(const eng::Ref<eng::SceneObject>& target, eng::Vec3 from, eng::Vec3 to, float duration) {
    target->setEulerAngles(from);
    Item item;
    item.kind = Kind::Rotate;
    item.object = target;
    item.from = from;
    // The end may pass 360 so that plain blending takes the short way: from 350 to 10 is stored as
    // 350 to 370.
    item.to = from + eng::Vec3{shortestTurn(from.x, to.x), shortestTurn(from.y, to.y), shortestTurn(from.z, to.z)};
    item.duration = duration;
    return add(std::move(item));
}

Tween Tweens::fade(const eng::Ref<eng::Image>& image, float to, float duration) {
    Item item;
    item.kind = Kind::Fade;
    item.image = image;
    item.from = {image->alpha(), 0, 0};
    item.to = {to, 0, 0};
    item.duration = duration;
    return add(std::move(item));
}

Tween Tweens::add(Item item) {
    item.live = true;
    item.startFrame = engine_->time().frame;
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        item.generation = items_[slot].generation + 1;
        items_[slot] = std::move(item);
    } else {
        slot = static_cast<std::uint32_t>(items_.size());
        items_.push_back(std::move(item));
        free_.reserve(items_.capacity());  // so that ending a tween needs no heap
    }
    return Tween(this, slot, items_[slot].generation);
}

Tweens::Item* Tweens::find(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= items_.size()) return nullptr;
    Item& item = items_[slot];
    return item.live && item.generation == generation ? &item : nullptr;
}

// Resetting the item lets go of its target and completion step, but the generation must survive
// for add to count on. Call it only for a live slot; a second release would list the slot as free
// twice and let two tweens share it.
void Tweens::release(std::uint32_t slot) {
    Item& item = items_[slot];
    std::uint32_t generation = item.generation;
    item = Item{};
    item.generation = generation;
    free_.push_back(slot);
}

bool Tweens::apply(Item& item, float t) const {
    // Back and elastic curves take t outside 0..1 for a while, which carries the value past its
    // start or end.
    eng::Vec3 v = item.from + (item.to - item.from) * t;
    switch (item.kind) {
        case Kind::Move:
            if (!item.object) return false;
            item.object->setPosition(item.snap ? rounded(v) : v);
            return true;
        case Kind::Rotate:
            if (!item.object) return false;
            item.object->setEulerAngles(v);
            return true;
        case Kind::Fade:
            if (!item.image) return false;
            item.image->setAlpha(v.x);
            return true;
    }
    return false;
}

void Tweens::tick(float dt) {
    const std::uint64_t frame = engine_->time().frame;
    // Tweens started by a completion step wait for the next frame like any other new tween.
    const std::size_t count = items_.size();
    for (std::uint32_t slot = 0; slot < count; ++slot) {
        Item& item = items_[slot];
        // The frame check also covers a slot that a completion step has just refilled further
        // along in this loop.
        if (!item.live || item.startFrame >= frame) continue;
        item.elapsed += dt;
        // With a duration of 0 this is already true on the first step, so the division below is
        // not reached.
        const bool finished = item.elapsed >= item.duration - kEpsilon;
        const float progress = finished ? 1.0f : static_cast<float>(item.elapsed / item.duration);
        if (!apply(item, ease(item.ease, progress))) {
            release(slot);  // the target is gone: no completion step
            continue;
        }
        if (!finished) continue;
        // The step is moved out and the slot freed before the call, because the step may start
        // tweens. Those can reuse this slot or grow items_, which would leave the item reference
        // dangling.
        std::function<void()> done = std::move(item.done);
        release(slot);
        if (done) engine_->guard("tween completion", done);
    }
}

void Tweens::sceneEnded() {
    for (Item& item : items_) {
        const std::uint32_t generation = item.generation;
        item = Item{};
        item.generation = generation + 1;  // handles to the old tweens read as ended
    }
    free_.clear();
    // Taken from the back: the first slot first.
    for (std::size_t slot = items_.size(); slot-- > 0;) free_.push_back(static_cast<std::uint32_t>(slot));
}

// Each slot is either live or listed once in free_, so the difference is the number running.
std::size_t Tweens::activeCount() const { return items_.size() - free_.size(); }

}  // namespace tween
