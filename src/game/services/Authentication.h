#pragma once
#include <string>
#include <vector>

#include "engine/AtomicFlag.h"
#include "engine/Component.h"
#include "engine/Shared.h"
#include "sdk/Analytics.h"

namespace game {

/// The analytics component: starts the analytics service and owns the shape of every analytics
/// call the game makes. Screen reports are `instance->SetScreen(name)` followed by
/// `LogLevelSuccess(levelName, 1, 1, true)`.
///
/// Every operation goes to the analytics layer bound at start-up, never to the scene, so calls
/// through `instance` keep working after the component's scene is gone. Static operations use
/// the layer of `instance`.
class Authentication : public eng::Behaviour<Authentication> {
public:
    /// The component that started last; never cleared.
    static eng::Shared<Authentication> instance;

    sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::Other;
    /// Set once initialisation has run (on the analytics worker thread).
    eng::AtomicFlag orvaneInitialized = false;
    int id = 0;
    std::string LEVELSELECT = "LevelSelect";
    std::string LEVELFAIL = "LevelFail";
    std::string LEVELCOMPLETE = "LevelComplete";

    static constexpr const char* EVENT_AD_REWARD_PROMPT = "ad_reward_prompt";
    static constexpr const char* EVENT_AD_REWARD_IMPRESSION = "ad_reward_impression";
    static constexpr const char* EVENT_LEVEL_FAIL = "level_fail";
    static constexpr const char* EVENT_LEVEL_SUCCESS = "level_success";
    static constexpr const char* EVENT_LEVEL_WRONG_ANSWER = "level_wrong_answer";
    static constexpr const char* EVENT_GAME_START = "game_start";
    static constexpr const char* EVENT_GAME_COMPLETE = "game_complete";
    static constexpr const char* PARAM_AD_UNIT_ID = "ad_unit_id";
    static constexpr const char* PARAM_ELAPSED_TIME_SEC = "elapsed_time_sec";
    static constexpr const char* PARAM_HINT_USED = "hint_used";
    static constexpr const char* PARAM_NUMBER_OF_ATTEMPTS = "number_of_attempts";
    static constexpr const char* PARAM_NUMBER_OF_CORRECT_ANSWERS = "number_of_correct_answers";
    static constexpr const char* SCREEN_MAIN = "main";
    static constexpr const char* SCREEN_GAME = "game";

    void onStart() override;

    /// Screen name and class both `ScreenName`; null becomes empty.
    void SetScreen(const char* ScreenName);
    void SetScreen(const std::string& ScreenName) { SetScreen(ScreenName.c_str()); }
    /// How a screen report names things: a numbered screen has the stored "level" after its name
    /// and "Vantrel" + "LEVEL" as its level name; the others keep their name and report
    /// "Vantrel " + "LEVEL".
    enum class Numbered { No, Yes };
    /// One screen report: the screen, then the level-success event with the level name.
    /// `prefs` is the caller's store: the instance may sit on an object already gone.
    static void reportScreen(const eng::PrefStore& prefs, const std::string& screen, Numbered numbered = Numbered::No);
    /// Screen name only; the class stays unset.
    static void SetScreenName(const std::string& screenName);
    static void LogGameStart();
    void LogLevelStart(const std::string& levelName);
    static void LogLevelWrongAnswer(const std::string& levelName);
    static void LogAdRewardPrompt(const std::string& adUnitId);
    static void LogAdRewardImpression(const std::string& adUnitId);
    static void LogLevelSuccess(const std::string& levelName, int numberOfAttemps, int elapsedTimeInSec, bool hintUsed);
    void LogLevelFail(const std::string& levelName, int numberOfAttempts, int elapsedTimeInSec, bool hintUsed);
    static void LogGameComplete(int numberOfCorrectAnswers);
    /// The service's search event with the text as its term; null becomes empty.
    void OnSelectLevel(const char* myEvent);
    void OnLevelFailed(const char* myEvent);
    void OnLevelComplete(const char* myEvent);
    /// An event named `myEvent` (null becomes empty) without parameters.
    void OrvaneRetry(const char* myEvent);
    void OrvaneLevelUp();
    void AnalyticsScore();
    void AnalyticsProgress();
    void AnalyticsGroupJoin();
    void AnalyticsLevelUp();
    void Network();
    void setPro();

    const eng::Operations& operations() const override;

private:
    void InitializeOrvane();
    sdk::Analytics& analytics() const;
    eng::Log& debugLog() const;
    static std::vector<sdk::Param> levelParams(const std::string& levelName, int attempts, int seconds, bool hintUsed);

    eng::Engine* engine_ = nullptr;
    sdk::Analytics* analytics_ = nullptr;
};

}  // namespace game
