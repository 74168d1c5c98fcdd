// The coin flight: a fixed pool of coins handed out in rotation, and the simple coin mover.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/rewards/CoinCollect.h"
#include "game/rewards/CoinManger.h"

using namespace eng;
using game::CoinManger;

namespace {

// Plays coin animations in small scenes at a fixed 60 frames per second, so that a time can be
// checked as a count of frames: 0.5 s is 30 frames. Pool builds a scene with a hidden coin
// template, a counter as the target and a CoinManger, and runs the first frame so the coins are
// ready when a test begins. The tests then call animate, step the engine, and watch both the
// coins' active state and the queue of free coins. The last test builds its own scene with a
// camera for CoinCollect, which moves a coin in world space.
constexpr float kDt = 1.0f / 60;

struct Pool {
    Engine engine;
    Ref<CoinManger> coins;
    Ref<SceneObject> counter;

    // The default durations are equal, which takes chance out of the flight: the coins of one call
    // land together on frame 30.
    explicit Pool(int maxCoin, float minDuration = 0.5f, float maxDuration = 0.5f) {
        game::resetStatics();
        engine.log().capture();
        // The engine runs this builder later, from start(), so the settings are copied into it.
        // The members are reached through this, so the Pool must stay where it is.
        engine.scenes().add("pool", [=, this](Scene& s) {
            auto coin = s.create("Coin");
            coin->setActive(false);
            counter = s.create("Counter");
            counter->setPosition({500, 900, 0});
            auto& m = s.create("CoinAnimator")->addComponent<CoinManger>();
            m.animateCoinTemplate = coin;
            m.target = counter;
            m.maxCoin = maxCoin;
            m.minDuration = minDuration;
            m.maxDuration = maxDuration;
            m.easeType = tween::Ease::Linear;
            coins = m.self();
        });
        engine.start();
        // The pool is filled and the counter's position is read by the end of this frame; tests
        // may use both right after construction.
        engine.frame(kDt);
    }
    int flying() const {
        int n = 0;
        // The template is not a child of the animator, so it is not counted; an active child is a
        // coin in flight.
        for (auto* c : coins->object().children()) n += c->activeSelf() ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST(CoinFlight, ThePoolIsFilledOnceWithHiddenCoinsUnderTheAnimator) {
    Pool p(4);
    EXPECT_EQ(p.coins->object().childCount(), 4);
    EXPECT_EQ(p.coins->freeCoinCount(), 4u);
    EXPECT_EQ(p.flying(), 0);
    EXPECT_EQ(p.coins->targetPosition, (Vec3{500, 900, 0}));
}

TEST(CoinFlight, MoreCoinsThanAreFreeFlyAsManyAsThereAreAndAllArriveTogether) {
    Pool p(3);
    std::size_t objects = p.engine.scene().objectCount();
    p.coins->animate({10, 20, 0}, 5);
    EXPECT_EQ(p.flying(), 3);
    EXPECT_EQ(p.coins->freeCoinCount(), 0u);
    for (auto* c : p.coins->object().children()) EXPECT_EQ(c->position(), (Vec3{10, 20, 0}));
    p.engine.run(29, kDt);
    EXPECT_EQ(p.flying(), 3);
    p.engine.frame(kDt);  // 0.5 s: every coin lands on the counter and is free again at once
    EXPECT_EQ(p.flying(), 0);
    EXPECT_EQ(p.coins->freeCoinCount(), 3u);
    for (auto* c : p.coins->object().children()) EXPECT_EQ(c->position(), (Vec3{500, 900, 0}));
    p.coins->animate({0, 0, 0}, 2);  // the dropped requests are not remembered
    EXPECT_EQ(p.flying(), 2);
    EXPECT_EQ(p.engine.scene().objectCount(), objects);
}

TEST(CoinFlight, LandedCoinsGoToTheTailSoThePoolHandsThemOutInRotation) {
    Pool p(3);
    std::vector<SceneObject*> order;
    for (std::size_t i = 0; i < p.coins->freeCoinCount(); ++i) order.push_back(p.coins->freeCoin(i).get());
    p.coins->animate({0, 0, 0}, 1);
    p.engine.run(30, kDt);
    ASSERT_EQ(p.coins->freeCoinCount(), 3u);
    EXPECT_EQ(p.coins->freeCoin(0).get(), order[1]);
    EXPECT_EQ(p.coins->freeCoin(1).get(), order[2]);
    EXPECT_EQ(p.coins->freeCoin(2).get(), order[0]);
}

TEST(CoinFlight, NothingFliesForAnAmountOfZeroOrAnEmptyPool) {
    Pool p(3);
    p.coins->animate({0, 0, 0}, 0);
    EXPECT_EQ(p.flying(), 0);
    // With a pool of zero, a request for 20 coins must be a quiet no-op and not an error.
    Pool none(0);
    none.coins->animate({0, 0, 0}, 20);
    EXPECT_EQ(none.coins->object().childCount(), 0);
    EXPECT_TRUE(none.engine.log().errors().empty());
}

TEST(CoinFlight, RandomDurationsSpreadTheArrivalsAndTheCounterIsNotFollowed) {
    Pool p(20, 0.5f, 1.0f);
    p.coins->animate({0, 0, 0}, 20);
    // Moved while the coins are in the air. They still land at the old place, because the target
    // position was read at start-up.
    p.counter->setPosition({0, 0, 0});
    int firstLanded = -1, lastLanded = -1;
    // The slowest coin needs 60 frames; the limit of 70 ends the loop even if a coin never lands.
    // lastLanded then stays -1 and the last comparison fails.
    for (int f = 1; f <= 70 && lastLanded < 0; ++f) {
        p.engine.frame(kDt);
        if (firstLanded < 0 && p.flying() < 20) firstLanded = f;
        if (p.flying() == 0) lastLanded = f;
    }
    EXPECT_GE(firstLanded, 30);
    EXPECT_LE(lastLanded, 60);
    // Strictly less: if all 20 coins had the same duration, they would land on the same frame.
    EXPECT_LT(firstLanded, lastLanded);
    for (auto* c : p.coins->object().children()) EXPECT_EQ(c->position(), (Vec3{500, 900, 0}));
}

TEST(CoinCollect, ACoinStepsToTheCounterAtItsSpeedAndStaysThere) {
    Engine engine;
    game::resetStatics();
    engine.log().capture();
    Ref<game::CoinCollect> mover;
    engine.scenes().add("coins", [&](Scene& s) {
        auto cam = s.create("Camera");
        cam->setPosition({0, 0, -10});
        cam->addComponent<Camera>();
        auto target = s.create("Counter");
        // The counter's position is in screen pixels while the coin moves in the world, so the
        // mover needs the camera to turn one into the other.
        target->setPosition({270, 480, 0});  // the middle of the screen
        auto coin = s.create("CoinTemplate");
        auto& c = s.create("Mover")->addComponent<game::CoinCollect>();
        c.speed = 2;
        c.targat = target;
        c.coinTemplate = coin;
        mover = c.self();
    });
    engine.start();
    engine.frame(kDt);
    EXPECT_EQ(game::CoinCollect::Instance.get(), mover.get());
    ASSERT_TRUE(mover->cam);
    mover->startcoinmove({0, -5, 0});
    // The new coin is the mover's last child. Holding a ref lets the end of the test tell whether
    // it still exists after arriving.
    auto coin = mover->object().children().back()->ref();
    const Vec3 end{0, 0, 0};  // what the camera sees at the middle, 10 in front of it
    float last = Vec3::distance(coin->position(), end);
    int arrived = -1;
    for (int f = 1; f <= 40; ++f) {
        engine.frame(kDt);
        float d = Vec3::distance(coin->position(), end);
        // The distance may not grow from one frame to the next; the small allowance is for float
        // rounding.
        EXPECT_LE(d, last + 1e-5f);
        EXPECT_LE(coin->position().y, 1e-4f);  // never past the end point
        last = d;
        if (arrived < 0 && d < 1e-4f) arrived = f;
    }
    // The way is 5 units long, and at 2 units per second it would take 150 frames. The expected 30
    // or so mean that speed counts whole trips per second: 1 / 2 = 0.5 s.
    EXPECT_GE(arrived, 28);
    EXPECT_LE(arrived, 31);
    EXPECT_TRUE(coin);
    EXPECT_TRUE(engine.log().errors().empty());
}
