// The analytics component's start-up: the dependency check on the worker, initialisation there,
// a failing check, and events that do not wait for the check.
#include <gtest/gtest.h>

#include "game/services/Authentication.h"
#include "support/ServiceScene.h"

using game::Authentication;
using Kind = sdk::Analytics::Call::Kind;

namespace {

// The builder passed to `start` fills `auth` through a reference capture, so the caller gets a
// handle to the very component that was created in the scene.
eng::Ref<Authentication> startAuthentication(testing_support::ServiceScene& fx) {
    eng::Ref<Authentication> auth;
    fx.start([&](eng::Scene& s) { auth = s.create("analytics")->addComponent<Authentication>().self(); });
    return auth;
}

}  // namespace

TEST(AuthenticationStart, AvailableDependenciesSwitchCollectionOnFromTheWorkerThread) {
    testing_support::ServiceScene fx;
    auto auth = startAuthentication(fx);
    EXPECT_EQ(Authentication::instance.get(), auth.get());
    // Start-up only queues the check. Draining runs it, and the initialisation that follows,
    // before the recorded calls are read.
    fx.analytics().worker().drain();

    auto calls = fx.analytics().calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, Kind::Collection);
    EXPECT_TRUE(calls[0].enabled);
    EXPECT_EQ(calls[1].kind, Kind::UserProperty);
    EXPECT_EQ(calls[1].name, sdk::Analytics::kUserPropertySignUpMethod);
    EXPECT_EQ(calls[1].value, std::optional<std::string>("Guest"));
    // Each call carries the id of the thread that made it, which shows that initialisation stays
    // on the worker and doesn't return to the frame loop.
    for (const auto& c : calls) EXPECT_EQ(c.thread, fx.analytics().worker().id());
    EXPECT_EQ(fx.engine.log().infos(), (std::vector<std::string>{"Enabling data collection.", "Set user properties."}));
    EXPECT_TRUE(auth->orvaneInitialized);
    EXPECT_TRUE(fx.engine.log().errors().empty());
}

TEST(AuthenticationStart, AFailingCheckWritesOneErrorLineAndLaterEventsAreStillHandedOver) {
    testing_support::ServiceScene fx;
    // The status has to be set before the component starts. The same text comes back at the end of
    // the error line.
    fx.engine.settings().set("analyticsDependencyStatus", "NeedsUpdate");
    auto auth = startAuthentication(fx);
    fx.analytics().worker().drain();
    EXPECT_EQ(fx.engine.log().errors(),
              (std::vector<std::string>{"Could not resolve all Orvane dependencies: NeedsUpdate"}));
    EXPECT_TRUE(fx.engine.log().infos().empty());
    EXPECT_TRUE(fx.analytics().calls().empty());
    EXPECT_FALSE(auth->orvaneInitialized);

    Authentication::LogLevelSuccess("Vantrel 0", 1, 1, true);
    fx.analytics().worker().drain();  // nothing is retried
    auto calls = fx.analytics().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "level_success");
    // The event was recorded although collection was never switched on, so handing over an event
    // doesn't depend on that switch.
    EXPECT_FALSE(fx.analytics().collectionEnabled());
    EXPECT_EQ(fx.engine.log().errors().size(), 1u);
}

TEST(AuthenticationStart, AnEventBeforeTheCheckCompletesIsHandedOverAtOnce) {
    testing_support::ServiceScene fx;
    // The hold must come before start-up. Otherwise the worker could finish the check during the
    // ten frames below, and the event would no longer be early.
    fx.analytics().worker().hold(true);
    auto auth = startAuthentication(fx);
    fx.engine.run(10, 1.0f / 60);
    Authentication::LogLevelSuccess("Vantrel 0", 1, 1, true);
    auto before = fx.analytics().calls();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].name, "level_success");
    // The event is made on the calling thread and not posted to the worker, which is why the hold
    // doesn't delay it.
    EXPECT_EQ(before[0].thread, std::this_thread::get_id());
    EXPECT_FALSE(auth->orvaneInitialized);

    fx.analytics().worker().drain();
    auto after = fx.analytics().calls();
    // The early event keeps its place at index 0. Initialisation then adds the collection call and
    // the user property, which makes three.
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[1].kind, Kind::Collection);
    EXPECT_TRUE(auth->orvaneInitialized);
}

TEST(AuthenticationStart, TheCheckFinishingAfterTheSceneIsGoneStillInitialises) {
    testing_support::ServiceScene fx;
    fx.analytics().worker().hold(true);
    // The returned handle is dropped on purpose here, because the checks below reach the component
    // through the static `instance`.
    startAuthentication(fx);
    fx.engine.scenes().load("elsewhere");
    // `load` only requests the scene. The change happens in a frame, so without this line the old
    // scene would still be there when the check finishes.
    fx.engine.frame(1.0f / 60);
    fx.analytics().worker().drain();
    EXPECT_TRUE(Authentication::instance->orvaneInitialized);
    EXPECT_TRUE(fx.analytics().collectionEnabled());
}
