#include "game/services/Authentication.h"

#include <cstdint>
#include <memory>

#include "engine/Engine.h"
#include "game/StoreKeys.h"

namespace game {

namespace {
// Building a std::string from a null pointer is undefined, so null is turned into an empty text
// first.
std::string orEmpty(const char* text) { return text ? text : ""; }
}  // namespace

void Authentication::onStart() {
    instance = std::static_pointer_cast<Authentication>(shared_from_this());
    // Both pointers are set before the check starts, because its callback may run at once on the
    // worker and uses them through analytics() and debugLog().
    engine_ = &engine();
    analytics_ = &engine().system<sdk::Analytics>();
    // The continuation runs on the analytics worker; it keeps this component alive until then.
    auto self = std::static_pointer_cast<Authentication>(shared_from_this());
    analytics_->checkDependencies([self](sdk::DependencyStatus status) {
        // With any other status collection isn't enabled here and `orvaneInitialized` is left
        // alone; the status name goes to the error log.
        if (status == sdk::DependencyStatus::Available)
            self->InitializeOrvane();
        else
            self->debugLog().error(std::string("Could not resolve all Orvane dependencies: ") +
                                   sdk::statusName(status));
    });
}

void Authentication::InitializeOrvane() {
    debugLog().info("Enabling data collection.");
    analytics().setCollectionEnabled(true);
    debugLog().info("Set user properties.");
    analytics().setUserProperty(sdk::Analytics::kUserPropertySignUpMethod, "Guest");
    // Set last, so it stays unset if one of the calls above throws.
    orvaneInitialized = true;
}

// Sends the same text for both arguments, unlike SetScreenName, which leaves the second one out.
void Authentication::SetScreen(const char* ScreenName) {
    analytics().setCurrentScreen(orEmpty(ScreenName), orEmpty(ScreenName));
}

void Authentication::reportScreen(const eng::PrefStore& prefs, const std::string& screen, Numbered numbered) {
    const bool number = numbered == Numbered::Yes;
    instance->SetScreen(number ? screen + std::to_string(prefs.getInt(keys::kScreenNameNumber)) : screen);
    LogLevelSuccess((number ? "Vantrel" : "Vantrel ") + std::to_string(prefs.getInt(keys::kLevelNameNumber)), 1, 1,
                    true);
}

void Authentication::SetScreenName(const std::string& screenName) {
    instance->analytics().setCurrentScreen(screenName, std::nullopt);
}

// Going through `instance` lets callers do without a component of their own, but one must have
// started.
void Authentication::LogGameStart() { instance->analytics().logEvent(EVENT_GAME_START); }

void Authentication::LogLevelStart(const std::string& levelName) {
    analytics().logEvent(sdk::Analytics::kEventLevelStart, {{sdk::Analytics::kParamLevelName, levelName}});
}

void Authentication::LogLevelWrongAnswer(const std::string& levelName) {
    instance->analytics().logEvent(EVENT_LEVEL_WRONG_ANSWER, {{sdk::Analytics::kParamLevelName, levelName}});
}

void Authentication::LogAdRewardPrompt(const std::string& adUnitId) {
    instance->analytics().logEvent(EVENT_AD_REWARD_PROMPT, {{PARAM_AD_UNIT_ID, adUnitId}});
}

void Authentication::LogAdRewardImpression(const std::string& adUnitId) {
    instance->analytics().logEvent(EVENT_AD_REWARD_IMPRESSION, {{PARAM_AD_UNIT_ID, adUnitId}});
}

void Authentication::LogLevelSuccess(const std::string& levelName, int numberOfAttemps, int elapsedTimeInSec,
                                     bool hintUsed) {
    // Built by the same helper as the failure event, so both carry the same four parameters and
    // can be compared.
    instance->analytics().logEvent(EVENT_LEVEL_SUCCESS,
                                   levelParams(levelName, numberOfAttemps, elapsedTimeInSec, hintUsed));
}

void Authentication::LogLevelFail(const std::string& levelName, int numberOfAttempts, int elapsedTimeInSec,
                                  bool hintUsed) {
    analytics().logEvent(EVENT_LEVEL_FAIL, levelParams(levelName, numberOfAttempts, elapsedTimeInSec, hintUsed));
}

void Authentication::LogGameComplete(int numberOfCorrectAnswers) {
    instance->analytics().logEvent(EVENT_GAME_COMPLETE,
                                   {{PARAM_NUMBER_OF_CORRECT_ANSWERS, std::int64_t{numberOfCorrectAnswers}}});
}

// The text travels as the search term of a standard search event. OnLevelFailed and
// OnLevelComplete forward here, so the text alone tells the three apart.
void Authentication::OnSelectLevel(const char* myEvent) {
    analytics().logEvent(sdk::Analytics::kEventSearch, {{sdk::Analytics::kParamSearchTerm, orEmpty(myEvent)}});
}

void Authentication::OnLevelFailed(const char* myEvent) { OnSelectLevel(myEvent); }

void Authentication::OnLevelComplete(const char* myEvent) { OnSelectLevel(myEvent); }

// Here the text is the event name itself, not a parameter.
void Authentication::OrvaneRetry(const char* myEvent) {
    analytics().logEvent(orEmpty(myEvent));
    debugLog().info("Logging a login event.");
}

void Authentication::OrvaneLevelUp() {
    analytics().logEvent(sdk::Analytics::kEventLevelUp);
    debugLog().info("Logging a login event.");
}

// The progress values are single-precision constants widened to double, as the service receives them.
void Authentication::AnalyticsScore() {
    debugLog().info("Logging a post-score event.");
    // The values are fixed, so every call reports a score of 42.
    analytics().logEvent(sdk::Analytics::kEventPostScore, {{sdk::Analytics::kParamScore, std::int64_t{42}}});
    // Widening keeps the single-precision rounding: 0.4f arrives as about 0.400000006.
    analytics().logEvent("custom_progress_event", {{"percent", static_cast<double>(0.4f)}});
}

void Authentication::AnalyticsProgress() {
    debugLog().info("Logging a progress event.");
    analytics().logEvent("progress", {{"percent", static_cast<double>(0.4f)}});
}

void Authentication::AnalyticsGroupJoin() {
    debugLog().info("Logging a group join event.");
    analytics().logEvent(sdk::Analytics::kEventJoinGroup, {{sdk::Analytics::kParamGroupId, "spoon_welders"}});
}

void Authentication::AnalyticsLevelUp() {
    debugLog().info("Logging a level up event.");
    // One event carries an integer, a text and a double; 3.14f arrives as about 3.1400001.
    analytics().logEvent(sdk::Analytics::kEventLevelUp, {{sdk::Analytics::kParamLevel, std::int64_t{5}},
                                                         {sdk::Analytics::kParamCharacter, "mrspoon"},
                                                         {"hit_accuracy", static_cast<double>(3.14f)}});
}

// Sends nothing to the service; it just writes the parameter's name to the debug log.
void Authentication::Network() { debugLog().info(sdk::Analytics::kParamSource); }

void Authentication::setPro() {
    // `engine_` needs no check of its own: analytics() is evaluated before the arguments and
    // throws if onStart hasn't run, and onStart sets `engine_` before `analytics_`.
    analytics().setUserProperty("name", engine_->settings().get("analyticsUserName"));
    analytics().setUserProperty("gender", "male");
}

// Numbers go out as 64-bit integers and the flag as 1 or 0: two attempts in 45 seconds with a hint
// give 2, 45 and 1.
std::vector<sdk::Param> Authentication::levelParams(const std::string& levelName, int attempts, int seconds,
                                                    bool hintUsed) {
    return {{sdk::Analytics::kParamLevelName, levelName},
            {PARAM_NUMBER_OF_ATTEMPTS, std::int64_t{attempts}},
            {PARAM_ELAPSED_TIME_SEC, std::int64_t{seconds}},
            {PARAM_HINT_USED, std::int64_t{hintUsed ? 1 : 0}}};
}

// Read through this accessor rather than the field, so a call before onStart throws instead of
// dereferencing null.
sdk::Analytics& Authentication::analytics() const {
    if (!analytics_) throw eng::NullReference("Authentication has not started: no analytics service");
    return *analytics_;
}

eng::Log& Authentication::debugLog() const {
    if (!engine_) throw eng::NullReference("Authentication has not started: no engine");
    return engine_->log();
}

// All the entries take no argument, so they can be run from a name alone.
const eng::Operations& Authentication::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("OrvaneLevelUp", &Authentication::OrvaneLevelUp)
                                           .add("AnalyticsScore", &Authentication::AnalyticsScore)
                                           .add("AnalyticsProgress", &Authentication::AnalyticsProgress)
                                           .add("AnalyticsGroupJoin", &Authentication::AnalyticsGroupJoin)
                                           .add("AnalyticsLevelUp", &Authentication::AnalyticsLevelUp)
                                           .add("Network", &Authentication::Network)
                                           .add("setPro", &Authentication::setPro);
    return ops;
}

}  // namespace game
