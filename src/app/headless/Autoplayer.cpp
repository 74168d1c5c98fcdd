#include "app/headless/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Checked.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "game/StoreKeys.h"
#include "game/level/GameManager.h"
#include "game/rewards/giftscript.h"
#include "game/run/CharactereController.h"
#include "game/run/TowerBuilder.h"
#include "game/run/player.h"

namespace app {

namespace {

constexpr float kHorizon = 32;               // how far ahead it looks, in track units
constexpr float kLadderSight = 90;           // the finish ladder it sees from further off
constexpr float kMaxPixelsPerFrame = 48;     // a quick but human swipe
constexpr float kSlowSwipe = 7;              // units per second across the track a swipe makes at the least ...
constexpr float kQuickSwipe = 14;            // ... and at the most (re-grips included)
constexpr float kCommitted = 0.8f;           // what is this close already meets the column where it is
constexpr float kTopStep = 7;                // the highest step a ladder can have
constexpr float kSecondLegs[] = {3, 6, 10};  // a plan changes lanes once more after one of these
constexpr float kDeadZonePixels = 30;        // enough to leave the drag's dead zone (2.5 units at depth 100)
constexpr float kEdge = 40;                  // the pointer stays this far inside the screen
constexpr float kMargin = 0.15f;             // how squarely it means to meet or miss things
constexpr float kDegToRad = 0.017453292f;    // the runner's steering factor per "Mouse X" unit
constexpr float kSteerFactor = 2.5f;
constexpr float kDeath = -10000;
constexpr double kTapDelay = 0.3;  // a moment to look at the level before tapping
constexpr double kGiftPace = 0.5;  // between two taps on the gift screen
constexpr int kGifts = 3;          // boxes a gift screen lets the player open

using game::CharactereController;

bool playing() { return CharactereController::state == CharactereController::gameState::playing; }

// The first button in `root`'s subtree bound to one of `operations`.
eng::Ref<eng::Button> findButton(const eng::SceneObject& root, std::initializer_list<const char*> operations) {
    if (auto b = root.getComponent<eng::Button>())
        for (const auto& op : b->boundOperations())
            for (const char* want : operations)
                if (op == want) return b;
    for (const eng::SceneObject* child : root.children())
        if (auto b = findButton(*child, operations)) return b;
    return {};
}

bool shown(const eng::Ref<eng::SceneObject>& panel) { return panel && panel->activeInHierarchy(); }

}  // namespace

/// Something on the track ahead, as the autoplayer sees it.
struct Autoplayer::Seen {
    enum class Kind { Good, Bad, Wall, Water, Coin, Pickup, Magnet, Step };
    Kind kind;
    // Where the runner is (along its heading, from where it is now) while the part of the run
    // that meets this thing overlaps it: the tower's collecting volume for cubes and pickups,
    // the column and the rider for walls and water.
    float startAt, endAt;
    float lo, hi;                       // across, in the coordinate the steering moves, shifted by where that part sits
    float half;                         // half the width of that part
    float length;                       // along the track (water)
    float top;                          // walls: the height of the top; steps: the step's number
    float pullDelay = 0, pullTime = 0;  // magnets: when their tool starts pulling, and for how long
    // The same for every plan, so worked out once a frame (see `settle`).
    bool good;                    // to be met: cubes of the tower's colour, coins, pickups, magnets
    float reach;                  // how far from its side the part may be and still meet (or miss) it
    float samples[3];             // where along a plan looks at it: its start, middle and end
    float weight, death, pulled;  // what it counts for near or far: met, fatal, pulled in by a magnet

    void settle() {
        good = kind == Kind::Good || kind == Kind::Coin || kind == Kind::Pickup || kind == Kind::Magnet;
        reach = half + (good ? -kMargin : kMargin);
        const float a0 = std::max(startAt, 0.0f), a1 = std::max(endAt, 0.0f);
        samples[0] = a0, samples[1] = (a0 + a1) / 2, samples[2] = a1;
        // What is near counts most: the plan is made again every frame.
        weight = 1 / (1 + a0 / 10);
        death = kDeath - (kHorizon - a0) * 10;
        pulled = 10 / (1 + a0 / 10);
    }
};

/// What every plan of one frame shares: the same for each of the many plans weighed.
struct Autoplayer::Outlook {
    float speed;        // the runner's, at least 1
    float middle;       // of the lane bounds
    float riderOffset;  // the rider's height over the top of the tower
    float topStep;      // the ladder's highest step in sight (all seven once it reaches past sight)
    int cubes;
};

/// A part of the run (the collecting volume, the column) relative to the runner.
struct Autoplayer::Part {
    float back = 0, front = 0;      // along the heading
    float offset = 0, half = 0.5f;  // across
};

Autoplayer::Autoplayer(eng::Engine& engine) : engine_(&engine) {}

Autoplayer::~Autoplayer() = default;

void Autoplayer::beforeFrame() {
    if (balanceBeforeGift_ >= 0 && !tapping_) {
        // The gift box took its tap in the last frame.
        giftCoins_ += engine_->prefs().getInt(game::keys::kTotalscore) - balanceBeforeGift_;
        balanceBeforeGift_ = -1;
    }
    // A button pressed in the last frame is let go at the same spot: that is the click.
    const bool lifting = tapping_;
    if (lifting) tapping_ = false, release();
    if (!engine_->hasScene()) return;
    if (!manager_) {
        // A new level scene (or none): start over with the pointer up.
        manager_ = engine_->scene().findComponent<game::GameManager>();
        // The gift screen waits hidden in the level scene until a gate shows it.
        gifts_ = manager_ ? engine_->scene().findComponent<game::giftscript>(true) : nullptr;
        sceneStart_ = engine_->time().time;
        clicked_.clear();
        haveTarget_ = false;
        if (held_) release();
    }
    countTower();
    if (!manager_ || lifting) return;
    handleButtons();
    if (!tapping_) steer();
}

void Autoplayer::countTower() {
    towerCubes_ = 0;
    auto tower = game::TowerBuilder::instance;
    if (!tower || !tower->object().activeInHierarchy()) return;
    auto rider = game::player::Instances;
    for (const eng::SceneObject* c : tower->object().children()) {
        if (!c->activeSelf() || (rider && c == &rider->object())) continue;
        auto box = c->getComponent<eng::BoxCollider>();
        if (box && !box->isTrigger) ++towerCubes_;
    }
}

void Autoplayer::handleButtons() {
    if (openGifts()) return;
    const game::GameManager& gm = *manager_;
    if (shown(gm.idlePanel) && engine_->time().time - sceneStart_ >= kTapDelay) tapOnce(gm.idlePanel, {"gameStart"});
    if (shown(gm.winPanel)) tapOnce(gm.winPanel, {"next", "next01", "finishlevel"});
    if (shown(gm.loosePanel)) tapOnce(gm.loosePanel, {"retry"});
}

bool Autoplayer::openGifts() {
    // The gift screen after every few won levels: three boxes, at a player's pace, then on.
    if (!gifts_ || !gifts_->object().activeInHierarchy()) return false;
    const game::giftscript* gifts = gifts_.get();
    const double now = engine_->time().time;
    if (now - lastGift_ < kGiftPace) return true;
    lastGift_ = now;
    const eng::SceneObject& panel = gifts->object();
    if (gifts->GifNum >= kGifts) {
        if (auto on = findButton(panel, {"nothankss", "moveOn"}); on && on->activeAndEnabled()) tap(*on);
        return true;
    }
    std::vector<eng::Ref<eng::Button>> boxes;
    for (const char* op : {"g1", "g2", "g3", "g4", "g5", "g6", "g7", "g8", "g9"})
        if (auto b = findButton(panel, {op}); b && b->activeAndEnabled()) boxes.push_back(b);
    if (boxes.empty()) return true;
    const int before = engine_->prefs().getInt(game::keys::kTotalscore);
    if (tap(*eng::at(boxes, engine_->random().range(0, static_cast<int>(boxes.size()))))) balanceBeforeGift_ = before;
    return true;
}

bool Autoplayer::tapOnce(const eng::Ref<eng::SceneObject>& panel, std::initializer_list<const char*> operations) {
    for (const auto& p : clicked_)
        if (p == panel) return false;
    auto button = findButton(*panel, operations);
    if (!button || !tap(*button)) return false;
    clicked_.push_back(panel);
    return true;
}

bool Autoplayer::tap(const eng::Button& button) {
    // A finger still down from steering lifts first.
    if (held_) return release(), false;
    auto at = engine_->ui().pointOf(button, engine_->screenSize());
    if (!at) return false;  // not drawn (yet)
    press(*at);
    tapping_ = true;
    ++taps_;
    return true;
}

void Autoplayer::steer() {
    auto runner = CharactereController::instance;
    // Steering is off while stopped and inside turn areas: keep the finger off the screen.
    if (!runner || !playing() || runner->isInCollision) {
        if (held_) release();
        haveTarget_ = false;
        return;
    }
    const CharactereController& cc = *runner;
    eng::Vec3 p = cc.object().position();
    float q = cc.forward ? p.x : p.z;
    float lo = std::min(cc.minx, cc.maxx) + 0.02f, hi = std::max(cc.minx, cc.maxx) - 0.02f;
    look();
    const std::vector<Seen>& seen = seen_;
    const Outlook view = outlook(seen);
    const float from = std::clamp(q, lo, hi);
    Lanes lanes{};
    for (int i = 0; i < kCandidates; ++i) lanes[i] = lo + (hi - lo) * static_cast<float>(i) / (kCandidates - 1);
    prepare(seen, view, lanes);
    // A plan is a lane to head for now and one to take after that: the best second lane
    // decides what the first is worth.
    std::array<float, kCandidates> worths{};
    float best = from, bestScore = -1e30f;
    for (int i = 0; i < kCandidates; ++i)
        if (float s = worths[i] = worth(seen, view, from, lanes[i], lanes); s > bestScore)
            best = lanes[i], bestScore = s;
    // Keep heading for the lane chosen before unless another is clearly better.
    if (haveTarget_ && std::abs(best - target_) > 0.2f) {
        const float kept = std::clamp(target_, lo, hi);
        const auto same = std::find(lanes.begin(), lanes.end(), kept);
        const float keptScore = same != lanes.end() ? worths[static_cast<std::size_t>(same - lanes.begin())]
                                                    : worth(seen, view, from, kept, lanes);
        if (bestScore < keptScore + 2) best = kept;
    }
    target_ = best;
    haveTarget_ = true;
    drive(target_ - q);
}

void Autoplayer::look() {
    std::vector<Seen>& out = seen_;
    out.clear();
    const CharactereController* runner = CharactereController::instance.get();
    const game::TowerBuilder* tower = game::TowerBuilder::instance.get();
    if (!runner || !tower) return;
    const CharactereController& cc = *runner;
    eng::Vec3 p = cc.object().position();
    eng::Vec3 h = cc.direction.normalized();
    auto acrossOf = [&](eng::Vec3 v) { return cc.forward ? v.x : v.z; };
    const float q = acrossOf(p);
    // Where the parts of the run sit around the runner, measured from the colliders themselves.
    auto part = [&](auto&& wanted) {
        Part r;
        bool any = false;
        float lo = 0, hi = 0;
        auto add = [&](const eng::Collider& c) {
            eng::Aabb w = c.worldBounds();
            float d0 = (w.min - p).dot(h), d1 = (w.max - p).dot(h);
            float a0 = acrossOf(w.min) - q, a1 = acrossOf(w.max) - q;
            if (!any) r.back = std::min(d0, d1), r.front = std::max(d0, d1), lo = a0, hi = a1;
            r.back = std::min({r.back, d0, d1});
            r.front = std::max({r.front, d0, d1});
            lo = std::min(lo, a0), hi = std::max(hi, a1);
            any = true;
        };
        wanted(add);
        if (any) r.offset = (lo + hi) / 2, r.half = (hi - lo) / 2;
        return r;
    };
    // An object's colliders, told apart by their role rather than a type test each.
    auto collidersOf = [](const eng::SceneObject& o, auto&& f) {
        for (const auto& c : o.components())
            if (c->role() == eng::ComponentRole::Collider && c->alive()) f(static_cast<const eng::Collider&>(*c));
    };
    auto triggersOf = [&](const eng::SceneObject& o, auto& add) {
        collidersOf(o, [&](const eng::Collider& c) {
            if (c.isTrigger && c.activeAndEnabled()) add(c);
        });
    };
    const Part sense = part([&](auto& add) { triggersOf(tower->object(), add); });
    const Part coins = part([&](auto& add) {
        triggersOf(tower->object(), add);
        triggersOf(cc.object(), add);
    });
    const Part body = part([&](auto& add) {
        for (const eng::SceneObject* ch : tower->object().children())
            collidersOf(*ch, [&](const eng::Collider& c) {
                if (!c.isTrigger && c.activeAndEnabled()) add(c);
            });
    });

    eng::Vec3 a = p - h * 2, b = p + h * kLadderSight;
    eng::Aabb box{{std::min(a.x, b.x), -2, std::min(a.z, b.z)}, {std::max(a.x, b.x), 40, std::max(a.z, b.z)}};
    float lo = std::min(cc.minx, cc.maxx) - 3, hi = std::max(cc.minx, cc.maxx) + 3;
    if (cc.forward)
        box.min.x = lo, box.max.x = hi;
    else
        box.min.z = lo, box.max.z = hi;
    const eng::Color* colour = tower->color ? &tower->color->color : nullptr;
    const eng::SceneObject& self = cc.object();
    engine_->scene().physics().forEachOverlap(box, [&](const eng::Collider& c) {
        const eng::SceneObject& o = c.object();
        if (&o == &self || o.isDescendantOf(self)) return;
        const std::string& tag = o.tag();
        Seen s{};
        bool step = tag.size() == 2 && tag[1] == 'x' && tag[0] >= '1' && tag[0] <= '9';
        if (tag == "towerbuild") {
            auto r = o.getComponent<eng::MeshRenderer>();
            bool same = colour && r && r->material && r->material->color.approx(*colour);
            s.kind = same ? Seen::Kind::Good : Seen::Kind::Bad;
        } else if (tag == "Barriere") {
            s.kind = Seen::Kind::Wall;
        } else if (tag == "water") {
            s.kind = Seen::Kind::Water;
        } else if (tag == "Coin") {
            s.kind = Seen::Kind::Coin;
        } else if (tag == "Magnet" || tag == "mag1" || tag == "MagNetFull") {
            // The tower's magnet tools pull in every cube they reach, whatever its colour.
            s.kind = Seen::Kind::Magnet;
            s.pullDelay = tag == "MagNetFull" ? 2.5f : 0;
            s.pullTime = tag == "MagNetFull" ? 20 : tag == "mag1" ? 1.5f : 2.5f;
        } else if (tag == "SpeedUp") {
            s.kind = Seen::Kind::Pickup;
        } else if (step) {
            s.kind = Seen::Kind::Step;
        } else {
            return;
        }
        const Part& by = s.kind == Seen::Kind::Wall || s.kind == Seen::Kind::Water ? body
                         : s.kind == Seen::Kind::Coin                              ? coins
                                                                                   : sense;
        eng::Aabb w = c.worldBounds();
        float d0 = (w.min - p).dot(h), d1 = (w.max - p).dot(h);
        float nearAt = std::min(d0, d1), farAt = std::max(d0, d1);
        s.startAt = nearAt - by.front;
        s.endAt = farAt - by.back;
        if (s.endAt < 0) return;  // already behind that part of the run
        if (!step && s.startAt > kHorizon) return;
        s.lo = acrossOf(w.min) - by.offset;
        s.hi = acrossOf(w.max) - by.offset;
        s.half = by.half;
        s.length = farAt - nearAt;
        s.top = step ? static_cast<float>(tag[0] - '0') : w.max.y;
        s.settle();
        out.push_back(s);
    });
    std::sort(out.begin(), out.end(), [](const Seen& x, const Seen& y) { return x.startAt < y.startAt; });
}

Autoplayer::Outlook Autoplayer::outlook(const std::vector<Seen>& seen) const {
    const CharactereController& runner = *CharactereController::instance;
    Outlook v{};
    v.speed = std::max(runner.speed, 1.0f);
    v.middle = (runner.minx + runner.maxx) / 2;
    v.cubes = towerCubes_;
    if (const game::player* rider = game::player::Instances.get())
        v.riderOffset = rider->object().position().y - static_cast<float>(v.cubes);
    // The finish ladder: a tower as high as a step lands on it and multiplies the coins by its
    // number; a taller one passes every step and only meets the finish gate.
    for (const Seen& s : seen)
        if (s.kind == Seen::Kind::Step) {
            v.topStep = std::max(v.topStep, s.top);
            // The ladder reaches past what it can see: it has seven steps at the most.
            if (s.endAt > kLadderSight - 1) v.topStep = kTopStep;
        }
    return v;
}

namespace {

// Where the runner is across the track heading for `goal`, `distance` along the track after
// it starts to move across at `rate` units per unit along.
float move(float start, float goal, float distance, float rate) {
    float most = rate * std::max(distance, 0.0f);
    return start + std::clamp(goal - start, -most, most);
}

}  // namespace

// The second lanes (a bit each) that meet a thing from `lo` to `hi` within `reach`, each lane
// heading from `x0` as far as `across` allows. Without branches, lane by lane over a few more
// lanes than there are (their bits stay clear), so that the compiler weighs four lanes in one
// instruction. Kept out of line: inlined into the planner's loops, it is no longer vectorised.
[[gnu::noinline]] std::uint32_t Autoplayer::lanesMeeting(const Padded& lanes, float x0, float across, float reach,
                                                         float lo, float hi) {
    static constexpr auto kLaneBits = [] {
        std::array<std::uint32_t, kPadded> bits{};
        for (int j = 0; j < kCandidates; ++j) bits[static_cast<std::size_t>(j)] = 1u << j;
        return bits;
    }();
    std::array<std::int32_t, kPadded> hit;
    for (std::size_t j = 0; j < kPadded; ++j) {
        float x = x0 + std::min(std::max(lanes[j] - x0, -across), across);
        hit[j] = -static_cast<std::int32_t>(x + reach > lo) & -static_cast<std::int32_t>(x - reach < hi);
    }
    std::uint32_t bits = 0;
    for (std::size_t j = 0; j < kPadded; ++j) bits |= static_cast<std::uint32_t>(hit[j]) & kLaneBits[j];
    return bits;
}

void Autoplayer::prepare(const std::vector<Seen>& seen, const Outlook& view, const Lanes& lanes) {
    std::copy(lanes.begin(), lanes.end(), padded_.begin());
    std::fill(padded_.begin() + kCandidates, padded_.end(), lanes.back());
    // The first step of the ladder ends every plan that gets there: nothing past it counts.
    ends_ = 0;
    while (ends_ < seen.size() && seen[ends_].kind != Seen::Kind::Step) ++ends_;
    // Swipes take longer or shorter than planned: good things count when even a slow, late
    // swipe meets them squarely, bad ones when even a quick one would touch them.
    const float slow = kSlowSwipe / view.speed, quick = kQuickSwipe / view.speed;
    probes_.clear();
    first_.clear();
    auto add = [&](float along, float rate, float delay, bool isQuick) {
        Probe p{along, rate, delay, isQuick, {}, {}};
        for (int l = 0; l < kLegs; ++l) {
            const float turnAt = kSecondLegs[l] + delay;
            p.beforeTurn[static_cast<std::size_t>(l)] = along < turnAt;
            p.across[static_cast<std::size_t>(l)] = rate * std::max(along - turnAt, 0.0f);
        }
        probes_.push_back(p);
    };
    for (std::size_t k = 0; k < ends_; ++k) {
        const Seen& s = seen[k];
        first_.push_back(probes_.size());
        for (float along : s.samples) {
            if (!s.good) add(along, quick, 0, true);
            add(along, slow, kCommitted, false);
        }
    }
    first_.push_back(probes_.size());
    early_.resize(probes_.size());
    masks_.resize(ends_);
    steps_.resize(ends_);
}

float Autoplayer::worth(const std::vector<Seen>& seen, const Outlook& view, float from, float to, const Lanes& lanes) {
    const float slow = kSlowSwipe / view.speed, quick = kQuickSwipe / view.speed;
    // Before the turn the second lane makes no difference, and where the plan is then does
    // not depend on when it turns: worked out once for the three legs.
    for (std::size_t k = 0; k < ends_; ++k) {
        const Seen& s = seen[k];
        for (std::size_t i = first_[k]; i < first_[k + 1]; ++i) {
            const Probe& p = probes_[i];
            if (std::none_of(p.beforeTurn.begin(), p.beforeTurn.end(), [](bool b) { return b; })) continue;
            const float x = move(from, to, p.along - p.delay, p.rate);
            early_[i] = x + s.reach > s.lo && x - s.reach < s.hi;
        }
    }
    float best = -1e30f;
    for (int l = 0; l < kLegs; ++l) {
        const float leg = kSecondLegs[l];
        const auto li = static_cast<std::size_t>(l);
        const float turnSlow = move(from, to, leg, slow), turnQuick = move(from, to, leg, quick);
        // Which second lanes meet each thing: a bit per lane; after the turn every lane is
        // tried at once.
        auto spread = [&](const Seen& s, float x0, float across) -> std::uint32_t {
            const float reach = s.reach;
            // Every lane ends up between the two furthest it can get to either side: when both
            // meet the thing, all lanes do; when it lies wholly beyond one of them, none does.
            const float left = x0 + -across, right = x0 + across;
            if (right + reach <= s.lo || left - reach >= s.hi) return 0;
            if (left + reach > s.lo && right - reach < s.hi) return kAllLanes;
            return lanesMeeting(padded_, x0, across, reach, s.lo, s.hi);
        };
        std::uint32_t cuts = 0;  // bit j: lanes j - 1 and j differ on some thing
        for (std::size_t k = 0; k < ends_; ++k) {
            const Seen& s = seen[k];
            std::uint32_t bits = 0;
            for (std::size_t i = first_[k]; i < first_[k + 1] && bits != kAllLanes; ++i) {
                const Probe& p = probes_[i];
                if (p.beforeTurn[li]) {
                    bits |= early_[i] ? kAllLanes : 0;
                } else {
                    bits |= spread(s, p.quick ? turnQuick : turnSlow, p.across[li]);
                }
            }
            masks_[k] = bits;
            cuts |= bits ^ (bits << 1);
        }
        cuts &= kAllLanes & ~1u;
        // Neighbouring lanes that meet the same things take the same steps: they are followed
        // once, and each lane adds the steps to its own start in the same order.
        std::array<float, kCandidates> scores;
        for (int j0 = 0; j0 < kCandidates;) {
            int j1 = j0 + 1;
            while (j1 < kCandidates && !(cuts >> j1 & 1)) ++j1;
            const Ending end = follow(seen, view, 1u << j0);
            for (int j = j0; j < j1; ++j) {
                const float then = lanes[static_cast<std::size_t>(j)];
                float total =
                    -0.3f * std::abs(to - from) - 0.1f * std::abs(then - to) - 0.1f * std::abs(then - view.middle);
                for (std::size_t n = 0; n < end.steps; ++n) total += steps_[n];
                scores[static_cast<std::size_t>(j)] = end.adds ? total + end.add : total;
            }
            j0 = j1;
        }
        for (float s : scores) best = std::max(best, s);
    }
    return best;
}

Autoplayer::Ending Autoplayer::follow(const std::vector<Seen>& seen, const Outlook& view, std::uint32_t bit) {
    // The plan's sum, step by step: what each thing it meets adds (a loss is added negated).
    std::size_t n = 0;
    int cubes = view.cubes;
    const float speed = view.speed, riderOffset = view.riderOffset, topStep = view.topStep;
    float pullFrom = 1e30f, pullTo = -1e30f;  // where a magnet taken on this plan pulls cubes in
    for (std::size_t k = 0; k < ends_; ++k) {
        const Seen& s = seen[k];
        bool cube = s.kind == Seen::Kind::Good || s.kind == Seen::Kind::Bad;
        if (cube && s.startAt >= pullFrom && s.startAt <= pullTo) {
            ++cubes, steps_[n++] = s.pulled;
            continue;
        }
        if (!(masks_[k] & bit)) continue;
        const float along = s.samples[0], weight = s.weight, death = s.death;
        switch (s.kind) {
            case Seen::Kind::Good: ++cubes, steps_[n++] = 10 * weight; break;
            case Seen::Kind::Bad:
                // A cube of another colour takes the column's last child; with none to spare the run ends.
                if (cubes < 1) return {true, death, n};
                --cubes, steps_[n++] = -((cubes == 0 ? 300 : 15) * weight);
                break;
            case Seen::Kind::Wall: {
                // The rider clears a wall whose top is below its feet (walls stop just short of
                // their drawn height, so a tower exactly as high as the wall passes).
                if (static_cast<float>(cubes) + riderOffset <= s.top + 0.03f) return {true, death, n};
                int stripped = static_cast<int>(std::ceil(s.top - 0.1f));
                cubes -= stripped;
                steps_[n++] = -((4.0f * static_cast<float>(stripped) + (cubes <= 0 ? 300 : 0)) * weight);
                break;
            }
            case Seen::Kind::Water: {
                int sunk = 1 + static_cast<int>(s.length / 3);
                if (cubes - sunk < 1) return {true, death, n};
                cubes -= sunk;
                steps_[n++] = -(10.0f * static_cast<float>(sunk) * weight);
                break;
            }
            case Seen::Kind::Coin: steps_[n++] = 2 * weight; break;
            case Seen::Kind::Pickup: steps_[n++] = 6 * weight; break;
            case Seen::Kind::Magnet:
                pullFrom = std::min(pullFrom, along + s.pullDelay * speed);
                pullTo = std::max(pullTo, along + (s.pullDelay + s.pullTime) * speed);
                steps_[n++] = 6 * weight;
                break;
            case Seen::Kind::Step: break;
        }
    }
    if (ends_ < seen.size()) {
        const Seen& s = seen[ends_];
        float landing = static_cast<float>(cubes) <= topStep ? static_cast<float>(cubes) : 1;
        return {true, 15 * landing / (1 + std::max(s.startAt, 0.0f) / 20), n};
    }
    return {false, 0, n};
}

void Autoplayer::drive(float error) {
    const CharactereController& cc = *CharactereController::instance;
    eng::Vec2 screen = engine_->screenSize();
    if (std::abs(error) < 0.04f) return;  // near enough: the finger rests
    float gain = cc.forward ? 1 : cc.t;
    float perPixel = engine_->input().axisPerPixel() * kSteerFactor * kDegToRad;
    float pixels = error / (perPixel * gain);
    // A new touch lands on the side it will swipe away from, for the longest swipe.
    if (!held_) return press({pixels > 0 ? kEdge : screen.x - kEdge, screen.y / 2});
    bool active = (cc.curentpos - cc.offset).length() > 2.5f;
    float step =
        active ? std::clamp(pixels, -kMaxPixelsPerFrame, kMaxPixelsPerFrame) : std::copysign(kDeadZonePixels, pixels);
    if (pointer_.x + step < kEdge || pointer_.x + step > screen.x - kEdge) return release();  // lift, then grip again
    pointer_.x += step;
    engine_->input().setPointer(pointer_, true);
}

void Autoplayer::press(eng::Vec2 at) {
    // A new touch where the finger lands: no steering until it has moved past the dead zone.
    pointer_ = at;
    held_ = true;
    engine_->input().setPointer(pointer_, true);
}

void Autoplayer::release() {
    held_ = false;
    engine_->input().setPointer(pointer_, false);
}

}  // namespace app
