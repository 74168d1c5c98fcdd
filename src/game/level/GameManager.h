#pragma once
#include <memory>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "engine/Vec3.h"

namespace game {

class CoinManger;

/// The level controller: the level's screens, its coin count `currentScore`, the balance
/// `Totalscore` (written to the store every frame), the win and loss flow, the rating popup.
class GameManager final : public eng::Behaviour<GameManager> {
public:
    /// The most recently started controller; never cleared, so it stays readable after its
    /// scene is gone.
    static std::shared_ptr<GameManager> Instance;

    eng::Ref<eng::SceneObject> idlePanel;
    eng::Ref<eng::SceneObject> loosePanel;
    eng::Ref<eng::SceneObject> winPanel;
    eng::Ref<eng::SceneObject> staytuned;
    eng::Ref<eng::SceneObject> scorepopup;
    eng::Ref<eng::SceneObject> ingame;
    eng::Ref<eng::SceneObject> shopMessage;
    eng::Ref<eng::Text> scoreText;
    eng::Ref<eng::Text> finishScoreHolder;
    // One-shot sounds (set by the scene only).
    eng::Ref<eng::AudioSource> tapToPlaySound, buttonSound, winSound, looseSound, coinGetSound;
    int currentScore = 0;
    int Totalscore = 0;
    eng::Ref<CoinManger> coinM;
    eng::Ref<eng::SceneObject> coinT;
    eng::Ref<eng::Text> collectedCoin;
    eng::Ref<eng::Text> collectedfinal;
    eng::Ref<eng::SceneObject> loadcmp;

    // Rating popup.
    eng::Ref<eng::SceneObject> popup;
    eng::Ref<eng::SceneObject> feedback;
    std::vector<eng::Ref<eng::SceneObject>> Stars;
    std::shared_ptr<eng::Texture> filledStar, emptyStar;
    int ratedGame = 0;
    eng::Ref<eng::SceneObject> rtbutton;
    bool isclickOnStar = false;

    void onStart() override;
    void onFrame() override;

    // Level start, coins and loss.
    void addScore(eng::Vec3 position);
    void increementMoney();
    void gameloose();
    void gameStart();
    void retry();
    void retrys();
    void levelfail_ads();
    void activateLossePanel();

    // Win and exits.
    void gameWin();
    void activateNext();
    void winCoinAnimate();
    void animateScore();
    void X1coin();
    void X2coin();
    void X3coin();
    void X4coin();
    void X5coin();
    void X6coin();
    void X7coin();
    void X8coin();
    void addLevel();
    void next();
    void next01();
    void loadscene();
    void goShopping();
    void skin1();
    void skin2();
    void finishlevel();
    void hideMessage();
    void Skipfunction();
    void doubleMoney();
    void AdsComplete();

    // Rating and feedback.
    void rate();
    void close();
    void OnClickStars(int getRateNum);
    void OnClickRate();
    void CloseRatePopUp();
    void feedactive();
    void clg();
    void moreapp();
    void close2();
    void RatePopup();
    void OpenDailyRewards();
    void FeedBack_PopUp();
    void FeedBack_PopUp_2();

    const eng::Operations& operations() const override;

private:
    void multiplyScore(int factor);
    eng::Routine retryRoutine();
    eng::Routine winRoutine();
    eng::Routine nextSceneRoutine();
};

}  // namespace game
