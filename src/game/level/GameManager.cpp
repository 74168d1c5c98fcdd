#include "game/level/GameManager.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Checked.h"
#include "engine/Engine.h"
#include "engine/RawImage.h"
#include "engine/Scene.h"
#include "game/StoreKeys.h"
#include "game/level/Loading.h"
#include "game/rewards/CoinManger.h"
#include "game/run/CharactereController.h"
#include "game/run/player.h"
#include "game/services/Authentication.h"
#include "sdk/Mediation.h"

namespace game {

namespace {
// Delays are in seconds of game time, so a time scale of 0 holds them.
constexpr float kLoseScreenDelay = 0.2f;
constexpr float kRetryDelay = 1.5f;
// This delay and the next both count from gameWin(): the coins start at 2 s and the panel opens at
// 5 s, 3 s later.
constexpr float kWinCoinsDelay = 2.0f;
constexpr float kWinScreenDelay = 5.0f;
constexpr float kWinScreenHold = 0.7f;
constexpr float kNextSceneDelay = 1.7f;
constexpr float kFeedbackTime = 1.0f;
constexpr int kWinCoins = 20;
// Build indices loaded by skin1() and skin2(); a scene added ahead of them in the build order
// shifts both numbers.
constexpr int kSkin1Index = 59;
constexpr int kSkin2Index = 58;

void show(const eng::Ref<eng::SceneObject>& o) { o->setActive(true); }
void hide(const eng::Ref<eng::SceneObject>& o) { o->setActive(false); }
}  // namespace

void GameManager::onStart() {
    // The latest controller wins; the field keeps it alive after its scene is gone.
    Instance = std::static_pointer_cast<GameManager>(shared_from_this());
    Totalscore = prefs().getInt(keys::kTotalscore, currentScore);
    sdk::Mediation::initialize(log());
    hide(ingame);
    if (prefs().getInt(keys::kRtbutton) == 1) hide(rtbutton);
}

void GameManager::onFrame() {
    prefs().setInt(keys::kTotalscore, Totalscore);
    collectedfinal->text = std::to_string(Totalscore);
    prefs().setInt(keys::kCurrentscore, currentScore);
    finishScoreHolder->text = std::to_string(currentScore);
}

// Level start, coins and loss.

void GameManager::gameStart() {
    show(ingame);
    CharactereController::state = CharactereController::gameState::playing;
    hide(idlePanel);
    tapToPlaySound->play();
    Authentication::reportScreen(prefs(), "Start", Authentication::Numbered::Yes);
}

void GameManager::addScore(eng::Vec3 position) {
    // The pop-up is placed in screen coordinates, so the world position has to go through the
    // camera first.
    eng::Vec3 screenPoint = engine().mainCamera()->worldToScreen(position);
    scene().instantiate(*scorepopup, screenPoint, eng::Quat::identity(), objectRef());
}

void GameManager::increementMoney() {
    // Counts this level's coins only; the total receives them in loadscene().
    currentScore = eng::checkedAdd(currentScore, 1);
    scoreText->text = std::to_string(currentScore);
}

void GameManager::gameloose() {
    looseSound->play();
    hide(ingame);
    // The string must match the name registered in operations(), so renaming the method means
    // changing both places.
    invoke("activateLossePanel", kLoseScreenDelay);
}

void GameManager::activateLossePanel() { show(loosePanel); }

void GameManager::retry() {
    show(loadcmp);
    hide(loosePanel);
    startRoutine(retryRoutine());
    Authentication::reportScreen(prefs(), "Levelfail");
}

eng::Routine GameManager::retryRoutine() {
    co_await eng::wait(kRetryDelay);
    // The index is read after the wait, so the scene that is current at that moment is the one
    // loaded again.
    engine().scenes().load(engine().scene().buildIndex());
    show(loadcmp);
}

void GameManager::retrys() { prefs().setInt(keys::kSecondAds, 1); }

void GameManager::levelfail_ads() {
    int count = eng::checkedAdd(prefs().getInt(keys::kLevelfailads), 1);
    prefs().setInt(keys::kLevelfailads, count);
    if (count > 2) {
        prefs().setInt(keys::kLevelfailads, 0);
        log().info("2");
    }
}

// Win and exits.

void GameManager::gameWin() {
    winSound->play();
    startRoutine(winRoutine());
    // BestResults takes this object becoming active as the sign that the level is won, and records
    // the result in that frame.
    show(player::Instances->Wineffetct);
    hide(ingame);
    log().info(std::to_string(Totalscore));
    invoke("activateNext", kWinCoinsDelay);
}

// Opens the win panel 5 s after gameWin(), when the coin animation that activateNext() starts at 2
// s has had 3 s to play.
eng::Routine GameManager::winRoutine() {
    co_await eng::wait(kWinScreenDelay);
    show(winPanel);
    co_await eng::wait(kWinScreenHold);
}

void GameManager::activateNext() {
    winCoinAnimate();
    animateScore();
}

void GameManager::winCoinAnimate() {
    coinGetSound->play();
    // The number passed is the fixed 20, whatever the level's own coin count is.
    coinM->animate(coinT->position(), kWinCoins);
}

// With currentScore at 3 the text goes through 0, 1, 2 and 3, and only the 3 is left to be drawn.
// onFrame() writes the same number to this text.
void GameManager::animateScore() {
    // The count runs up within one frame; a wider counter keeps the last step from overflowing.
    for (long long i = 0; i <= currentScore; ++i) finishScoreHolder->text = std::to_string(i);
}

// Multiplies in place, so calls add up: 10 coins through X2coin() and then X3coin() become 60. One
// call per win gives the factor its plain meaning.
void GameManager::multiplyScore(int factor) {
    currentScore = eng::checkedMul(currentScore, factor);
    collectedCoin->text = std::to_string(currentScore);
}

// A factor of 1 keeps the count but still fills the collectedCoin text.
void GameManager::X1coin() { multiplyScore(1); }
void GameManager::X2coin() { multiplyScore(2); }
void GameManager::X3coin() { multiplyScore(3); }
void GameManager::X4coin() { multiplyScore(4); }
void GameManager::X5coin() { multiplyScore(5); }
void GameManager::X6coin() { multiplyScore(6); }
void GameManager::X7coin() { multiplyScore(7); }
void GameManager::X8coin() { multiplyScore(8); }

void GameManager::addLevel() {
    // A level played again from the level list was counted when it was first won: winning it
    // again must not move the player past a level not yet played.
    const int finished = prefs().getInt(keys::kCurrentLevel);
    const int level = Loading::levelOf(scene());
    if (level != 0 && level <= finished) return;
    prefs().setInt(keys::kCurrentLevel, eng::checkedAdd(finished, 1));
}

void GameManager::next() {
    buttonSound->play();
    loadscene();
    Authentication::reportScreen(prefs(), "LevelComplete");
}

// The same exit as next(), without the screen and level reports.
void GameManager::next01() {
    buttonSound->play();
    loadscene();
}

// Call this once per win: it adds currentScore to the total and leaves currentScore as it is. With
// a total of 100 and 20 coins, Totalscore becomes 120, and onFrame() saves it while the routine
// waits.
void GameManager::loadscene() {
    Totalscore = eng::checkedAdd(Totalscore, currentScore);
    show(loadcmp);
    hide(winPanel);
    startRoutine(nextSceneRoutine());
}

eng::Routine GameManager::nextSceneRoutine() {
    co_await eng::wait(kNextSceneDelay);
    // Levels follow each other by build index, so the build order decides which scene comes next.
    engine().scenes().load(engine().scene().buildIndex() + 1);
    show(loadcmp);
}

void GameManager::goShopping() {
    buttonSound->play();
    engine().scenes().load("Shop");
}

void GameManager::skin1() {
    engine().scenes().load(kSkin1Index);
    Authentication::reportScreen(prefs(), "shop1", Authentication::Numbered::Yes);
}

void GameManager::skin2() {
    engine().scenes().load(kSkin2Index);
    Authentication::reportScreen(prefs(), "shop2", Authentication::Numbered::Yes);
}

void GameManager::finishlevel() { show(staytuned); }

void GameManager::hideMessage() { hide(shopMessage); }

// Both buttons only report their screen.
void GameManager::Skipfunction() { Authentication::reportScreen(prefs(), "skiplevel"); }

void GameManager::doubleMoney() { Authentication::reportScreen(prefs(), "Double"); }

void GameManager::AdsComplete() {
    int count = eng::checkedAdd(prefs().getInt(keys::kLevelCompleteads), 1);
    prefs().setInt(keys::kLevelCompleteads, count);
    if (count >= 2) prefs().setInt(keys::kLevelCompleteads, 0);
}

// Rating and feedback.

void GameManager::rate() { show(popup); }

void GameManager::close() { hide(popup); }

// Redraws all five stars, so a lower second choice takes stars back: 3 fills stars 1 to 3 and
// empties 4 and 5. Stars is indexed from 1 here, so entry 5 must exist and entry 0 is not used.
void GameManager::OnClickStars(int getRateNum) {
    ratedGame = getRateNum;
    for (int k = 1; k <= 5; ++k)
        eng::at(Stars, k)->getComponent<eng::RawImage>()->texture = k <= getRateNum ? filledStar : emptyStar;
    isclickOnStar = true;
}

// Does nothing until a star has been clicked. Five stars open the store page; a rating of 4 or
// less clears the stars and shows the feedback panel, which feedactive() hides after 1 s.
void GameManager::OnClickRate() {
    if (!isclickOnStar) return;
    if (ratedGame >= 5) {
        hide(popup);
        engine().platform().openUrl(engine().settings().get("storePageUrl"));
        return;
    }
    isclickOnStar = false;
    CloseRatePopUp();
    hide(popup);
    show(feedback);
    invoke("feedactive", kFeedbackTime);
}

// Clears the stars and the click flag but does not hide the pop-up, so OnClickRate() does that
// itself. ratedGame keeps its old value, which OnClickRate() does not read before a new star click
// has set the flag.
void GameManager::CloseRatePopUp() {
    isclickOnStar = false;
    for (int k = 1; k <= 5; ++k) eng::at(Stars, k)->getComponent<eng::RawImage>()->texture = emptyStar;
}

void GameManager::feedactive() { hide(feedback); }

void GameManager::clg() {
    prefs().setInt(keys::kRtbutton, 1);
    hide(rtbutton);
}

void GameManager::moreapp() { engine().platform().openUrl(engine().settings().get("developerPageUrl")); }

void GameManager::close2() { engine().platform().quit(); }

// Kept for controls of older screens; they do nothing.
void GameManager::RatePopup() {}
void GameManager::OpenDailyRewards() {}
void GameManager::FeedBack_PopUp() {}
void GameManager::FeedBack_PopUp_2() {}

// The table is built on the first call and shared by all instances. It is static because the
// scheduler keeps pointers to entries while calls wait, so the entries must outlive those calls
// and stay in place. A method used with invoke() has to be listed here under the same string.
const eng::Operations& GameManager::operations() const {
    static const eng::Operations ops = eng::Operations()
                                           .add("gameStart", &GameManager::gameStart)
                                           .add("increementMoney", &GameManager::increementMoney)
                                           .add("gameloose", &GameManager::gameloose)
                                           .add("retry", &GameManager::retry)
                                           .add("retrys", &GameManager::retrys)
                                           .add("levelfail_ads", &GameManager::levelfail_ads)
                                           .add("activateLossePanel", &GameManager::activateLossePanel)
                                           .add("gameWin", &GameManager::gameWin)
                                           .add("activateNext", &GameManager::activateNext)
                                           .add("X1coin", &GameManager::X1coin)
                                           .add("X2coin", &GameManager::X2coin)
                                           .add("X3coin", &GameManager::X3coin)
                                           .add("X4coin", &GameManager::X4coin)
                                           .add("X5coin", &GameManager::X5coin)
                                           .add("X6coin", &GameManager::X6coin)
                                           .add("X7coin", &GameManager::X7coin)
                                           .add("X8coin", &GameManager::X8coin)
                                           .add("addLevel", &GameManager::addLevel)
                                           .add("next", &GameManager::next)
                                           .add("next01", &GameManager::next01)
                                           .add("loadscene", &GameManager::loadscene)
                                           .add("goShopping", &GameManager::goShopping)
                                           .add("skin1", &GameManager::skin1)
                                           .add("skin2", &GameManager::skin2)
                                           .add("finishlevel", &GameManager::finishlevel)
                                           .add("hideMessage", &GameManager::hideMessage)
                                           .add("Skipfunction", &GameManager::Skipfunction)
                                           .add("doubleMoney", &GameManager::doubleMoney)
                                           .add("AdsComplete", &GameManager::AdsComplete)
                                           .add("rate", &GameManager::rate)
                                           .add("close", &GameManager::close)
                                           .add("OnClickStars", &GameManager::OnClickStars)
                                           .add("OnClickRate", &GameManager::OnClickRate)
                                           .add("CloseRatePopUp", &GameManager::CloseRatePopUp)
                                           .add("feedactive", &GameManager::feedactive)
                                           .add("clg", &GameManager::clg)
                                           .add("moreapp", &GameManager::moreapp)
                                           .add("close2", &GameManager::close2)
                                           .add("RatePopup", &GameManager::RatePopup)
                                           .add("OpenDailyRewards", &GameManager::OpenDailyRewards)
                                           .add("FeedBack_PopUp", &GameManager::FeedBack_PopUp)
                                           .add("FeedBack_PopUp_2", &GameManager::FeedBack_PopUp_2);
    return ops;
}

}  // namespace game
