// What each analytics operation hands to the analytics service: names, kinds, values, order,
// and the debug lines around them.
#include <gtest/gtest.h>

#include "game/services/Authentication.h"
#include "support/ServiceScene.h"

using game::Authentication;
using Kind = sdk::Analytics::Call::Kind;
using sdk::Analytics;
using sdk::Param;

namespace {

// The service's worker is held, so only the operation under test reaches the service.
struct AnalyticsScene : testing_support::ServiceScene {
    std::vector<std::pair<std::string, std::size_t>> debugLines;  // text, calls made before it

    // The order matters. The worker is held before start-up so that the dependency check can't add
    // its own calls, and the listener is set after start-up so that lines logged until then aren't
    // collected. The listener keeps a pointer to this object, so the scene must stay where it was
    // built.
    AnalyticsScene() {
        analytics().worker().hold(true);
        start([](eng::Scene& s) { s.create("analytics")->addComponent<Authentication>(); });
        // The number of calls is taken at the moment the line is written, which is what lets a
        // test tell a line before an event from one after it.
        engine.log().setListener([this](const eng::Log::Line& l) { debugLines.emplace_back(l.text, calls().size()); });
    }
    std::vector<Analytics::Call> calls() { return analytics().calls(); }
};

// Builds an expected call to compare with a recorded one. The fields that `expectCalls` doesn't
// compare, `enabled` and `thread`, get plain defaults.
Analytics::Call event(std::string name, std::vector<Param> params = {}) {
    return {Kind::Event, std::move(name), std::nullopt, false, std::move(params), {}};
}
// An absent class and an empty one are different values: `SetScreenName` is expected to hand over
// none, while `SetScreen` with a null name hands over an empty string.
Analytics::Call screen(std::string name, std::optional<std::string> cls) {
    return {Kind::Screen, std::move(name), std::move(cls), false, {}, {}};
}
Analytics::Call property(std::string name, std::string value) {
    return {Kind::UserProperty, std::move(name), std::move(value), false, {}, {}};
}
Param str(std::string name, std::string v) { return {std::move(name), std::move(v)}; }
// The parameter type turns a plain literal such as 3 into a 64-bit integer, while `real` hands
// over a double, so each expected value states its number type.
Param num(std::string name, std::int64_t v) { return {std::move(name), v}; }
Param real(std::string name, double v) { return {std::move(name), v}; }

// The size assertion returns from this helper alone, so it protects the indexing below but the
// calling test goes on. The label names the table row in a failure message.
void expectCalls(const std::vector<Analytics::Call>& got, const std::vector<Analytics::Call>& want,
                 const std::string& label) {
    ASSERT_EQ(got.size(), want.size()) << label;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << label << " #" << i;
        EXPECT_EQ(got[i].name, want[i].name) << label << " #" << i;
        EXPECT_EQ(got[i].value, want[i].value) << label << " #" << i;
        EXPECT_EQ(got[i].params, want[i].params) << label << " #" << i;
    }
}

}  // namespace

TEST(Authentication, LogLevelSuccessSendsTheFourLevelParameters) {
    // `hintSent` is the integer expected for the flag: true is sent as 1 and false as 0. The row
    // with -1 attempts shows that the number is passed on as given and not raised to zero.
    struct Case {
        int attempts;
        bool hint;
        std::int64_t hintSent;
    };
    for (const auto& c : {Case{1, true, 1}, Case{1, false, 0}, Case{-1, true, 1}}) {
        // A new scene for each case starts with an empty call list, so the single expected event
        // can be compared with the whole list.
        AnalyticsScene fx;
        Authentication::LogLevelSuccess("Vantrel 0", c.attempts, 1, c.hint);
        expectCalls(fx.calls(),
                    {event("level_success",
                           {str(Analytics::kParamLevelName, "Vantrel 0"), num("number_of_attempts", c.attempts),
                            num("elapsed_time_sec", 1), num("hint_used", c.hintSent)})},
                    "attempts " + std::to_string(c.attempts));
    }
}

TEST(Authentication, EachOperationSendsItsFixedShape) {
    // One row is one operation and the complete list of calls it may make, in order; an extra call
    // fails the row as surely as a missing one. The static operations ignore the component they
    // are given.
    struct Case {
        const char* label;
        std::function<void(Authentication&)> call;
        std::vector<Analytics::Call> sent;
    };
    // Null names are sent as empty strings. `OnSelectLevel`, `OnLevelFailed` and `OnLevelComplete`
    // share one shape, a search event with the argument as its term. `OrvaneLevelUp` and
    // `AnalyticsLevelUp` send the same event name, but only the second adds parameters. The long
    // decimals are the floats 0.4f and 3.14f widened to double, so writing 0.4 or 3.14 here would
    // not compare equal. `Network` has an empty list because it sends nothing.
    const std::vector<Case> cases = {
        {"SetScreen", [](auto& a) { a.SetScreen("Start0"); }, {screen("Start0", "Start0")}},
        {"SetScreen null", [](auto& a) { a.SetScreen(static_cast<const char*>(nullptr)); }, {screen("", "")}},
        {"SetScreenName", [](auto&) { Authentication::SetScreenName("menu"); }, {screen("menu", std::nullopt)}},
        {"LogGameStart", [](auto&) { Authentication::LogGameStart(); }, {event("game_start")}},
        {"LogLevelStart",
         [](auto& a) { a.LogLevelStart("L"); },
         {event(Analytics::kEventLevelStart, {str(Analytics::kParamLevelName, "L")})}},
        {"LogLevelWrongAnswer",
         [](auto&) { Authentication::LogLevelWrongAnswer("L"); },
         {event("level_wrong_answer", {str(Analytics::kParamLevelName, "L")})}},
        {"LogAdRewardPrompt",
         [](auto&) { Authentication::LogAdRewardPrompt("u"); },
         {event("ad_reward_prompt", {str("ad_unit_id", "u")})}},
        {"LogAdRewardImpression",
         [](auto&) { Authentication::LogAdRewardImpression("u"); },
         {event("ad_reward_impression", {str("ad_unit_id", "u")})}},
        {"LogLevelFail",
         [](auto& a) { a.LogLevelFail("L", 3, 20, false); },
         {event("level_fail", {str(Analytics::kParamLevelName, "L"), num("number_of_attempts", 3),
                               num("elapsed_time_sec", 20), num("hint_used", 0)})}},
        {"LogGameComplete",
         [](auto&) { Authentication::LogGameComplete(7); },
         {event("game_complete", {num("number_of_correct_answers", 7)})}},
        {"OnSelectLevel null",
         [](auto& a) { a.OnSelectLevel(nullptr); },
         {event(Analytics::kEventSearch, {str(Analytics::kParamSearchTerm, "")})}},
        {"OnLevelFailed",
         [](auto& a) { a.OnLevelFailed("lost"); },
         {event(Analytics::kEventSearch, {str(Analytics::kParamSearchTerm, "lost")})}},
        {"OnLevelComplete",
         [](auto& a) { a.OnLevelComplete("won"); },
         {event(Analytics::kEventSearch, {str(Analytics::kParamSearchTerm, "won")})}},
        {"OrvaneRetry null", [](auto& a) { a.OrvaneRetry(nullptr); }, {event("")}},
        {"OrvaneLevelUp", [](auto& a) { a.OrvaneLevelUp(); }, {event(Analytics::kEventLevelUp)}},
        {"AnalyticsScore",
         [](auto& a) { a.AnalyticsScore(); },
         {event(Analytics::kEventPostScore, {num(Analytics::kParamScore, 42)}),
          event("custom_progress_event", {real("percent", 0.4000000059604645)})}},
        {"AnalyticsProgress",
         [](auto& a) { a.AnalyticsProgress(); },
         {event("progress", {real("percent", 0.4000000059604645)})}},
        {"AnalyticsGroupJoin",
         [](auto& a) { a.AnalyticsGroupJoin(); },
         {event(Analytics::kEventJoinGroup, {str(Analytics::kParamGroupId, "spoon_welders")})}},
        {"AnalyticsLevelUp",
         [](auto& a) { a.AnalyticsLevelUp(); },
         {event(Analytics::kEventLevelUp, {num(Analytics::kParamLevel, 5), str(Analytics::kParamCharacter, "mrspoon"),
                                           real("hit_accuracy", 3.140000104904175)})}},
        {"Network", [](auto& a) { a.Network(); }, {}},
        {"setPro", [](auto& a) { a.setPro(); }, {property("name", "Guest Rider"), property("gender", "male")}},
    };
    for (const auto& c : cases) {
        AnalyticsScene fx;
        // The static `instance` is read after the new scene is built, so the row runs on the
        // component of its own scene.
        c.call(*Authentication::instance);
        expectCalls(fx.calls(), c.sent, c.label);
    }
}

TEST(Authentication, DebugLinesStandBeforeOrAfterTheirEvents) {
    // `callsBefore` gives the position of the line: 1 means that the event had already been handed
    // over, 0 that the line came first. `AnalyticsScore` makes two calls, and its 0 puts the line
    // before both. `Network` makes none, so its 0 says nothing about order.
    struct Case {
        const char* label;
        std::function<void(Authentication&)> call;
        std::string line;
        std::size_t callsBefore;
    };
    const std::vector<Case> cases = {
        {"OrvaneRetry", [](auto& a) { a.OrvaneRetry("again"); }, "Logging a login event.", 1},
        {"OrvaneLevelUp", [](auto& a) { a.OrvaneLevelUp(); }, "Logging a login event.", 1},
        {"AnalyticsScore", [](auto& a) { a.AnalyticsScore(); }, "Logging a post-score event.", 0},
        {"AnalyticsProgress", [](auto& a) { a.AnalyticsProgress(); }, "Logging a progress event.", 0},
        {"AnalyticsGroupJoin", [](auto& a) { a.AnalyticsGroupJoin(); }, "Logging a group join event.", 0},
        {"AnalyticsLevelUp", [](auto& a) { a.AnalyticsLevelUp(); }, "Logging a level up event.", 0},
        {"Network", [](auto& a) { a.Network(); }, Analytics::kParamSource, 0},
    };
    for (const auto& c : cases) {
        AnalyticsScene fx;
        c.call(*Authentication::instance);
        // Comparing the whole list also proves that the operation writes exactly one line.
        EXPECT_EQ(fx.debugLines, (std::vector<std::pair<std::string, std::size_t>>{{c.line, c.callsBefore}}))
            << c.label;
    }
}

TEST(Authentication, OperationsAreCallableByName) {
    AnalyticsScene fx;
    // The name is looked up at run time, so renaming the method without its registered name would
    // break such callers. The two calls expected are the score event and the progress event.
    Authentication::instance->call("AnalyticsScore");
    EXPECT_EQ(fx.calls().size(), 2u);
}

TEST(Authentication, CallsThroughTheInstanceKeepWorkingAfterItsSceneIsGone) {
    AnalyticsScene fx;
    fx.engine.scenes().load("elsewhere");
    fx.engine.frame(1.0f / 60);
    // The scene that held the component has been replaced by now, so these calls rely on the
    // static `instance` keeping it usable.
    Authentication::instance->SetScreen("Loading");
    Authentication::LogLevelSuccess("Vantrel 0", 1, 1, true);
    Authentication::instance->OrvaneRetry("again");
    // One screen, one level event and one retry event make three; the single debug line comes from
    // `OrvaneRetry`.
    EXPECT_EQ(fx.calls().size(), 3u);
    EXPECT_EQ(fx.engine.log().count("Logging a login event."), 1u);
}

TEST(Authentication, WithoutAStartedComponentACallEndsWithOneErrorLine) {
    testing_support::ServiceScene fx;
    // The scene has no `Authentication`, so this case needs `instance` to be empty: one left by an
    // earlier test would let the guarded body finish.
    fx.start([](eng::Scene& s) { s.create("empty"); });
    // `guard` turns the failure into a false result and one error line. The failure at the first
    // statement ends the whole body, so the level report after it isn't made either, as the empty
    // call list below confirms.
    bool done = fx.engine.guard("report", [] {
        Authentication::instance->SetScreen("Start0");
        Authentication::LogLevelSuccess("Vantrel0", 1, 1, true);
    });
    EXPECT_FALSE(done);
    // This has to be an assertion, since the next line reads the first error.
    ASSERT_EQ(fx.engine.log().errors().size(), 1u);
    EXPECT_NE(fx.engine.log().errors()[0].find("NullReference"), std::string::npos);
    EXPECT_TRUE(fx.analytics().calls().empty());
}
