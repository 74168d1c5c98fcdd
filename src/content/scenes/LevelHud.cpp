#include "content/scenes/LevelHud.h"

#include <string>

#include "content/art/ScreenArt.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/GiftBoxPanel.h"
#include "content/scenes/MenuWidgets.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/Settings.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "game/level/FailureCue.h"
#include "game/level/PopupRise.h"
#include "game/level/RatedGate.h"
#include "game/rewards/CoinManger.h"
#include "game/run/SliderController.h"
#include "game/ui/LevelList.h"

namespace content {

namespace {

using eng::Color;
using eng::Ref;
using eng::SceneObject;
using eng::Vec2;
using eng::Vec3;

// The overlay is laid out in pixels of a 540 x 960 portrait screen, y up.
constexpr Vec2 kScreen{540, 960};
constexpr Vec3 kCentre{270, 480, 0};
constexpr int kLastLevelIndex = kFirstLevelIndex + kLevelCount - 1;

constexpr Color kShade{0, 0, 0, 0.6f};
constexpr Color kPanel{0.12f, 0.14f, 0.22f, 0.94f};
constexpr Color kButton{0.10f, 0.50f, 0.22f, 1};  // white text on it reads at 4.5:1
constexpr Color kSmallButton{0.25f, 0.32f, 0.48f, 1};
constexpr Color kGold{1, 0.80f, 0.15f, 1};
constexpr Color kGrey{0.45f, 0.45f, 0.50f, 1};

// The HUD's painted sprites show the same pixels in every level, so they are painted once for
// the whole run: painting them took longer than building the rest of a level.
const std::shared_ptr<eng::Sprite>& coinSprite() {
    static const std::shared_ptr<eng::Sprite> sprite = art::coinSprite();
    return sprite;
}
const std::shared_ptr<eng::Sprite>& starSprite(bool filled) {
    static const std::shared_ptr<eng::Sprite> full = art::starSprite(true), empty = art::starSprite(false);
    return filled ? full : empty;
}
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kClear{1, 1, 1, 0};

template <class T>
Ref<T> refTo(T& component) {
    return Ref<T>(&component, component.life());
}

class Builder {
public:
    explicit Builder(eng::Scene& scene) : scene_(scene) {}

    Ref<SceneObject> group(const std::string& name, Ref<SceneObject> parent, Vec3 at = {}) {
        auto o = scene_.create(name, parent);
        o->setPosition(at);
        return o;
    }

    Ref<SceneObject> panel(const std::string& name, Ref<SceneObject> parent, Vec3 at, Vec2 size, Color color) {
        auto o = group(name, parent, at);
        auto& img = o->addComponent<eng::Image>();
        img.size = size;
        img.color = color;
        img.sprite = eng::Texture::solid(name, kWhite);
        return o;
    }

    Ref<eng::Text> text(const std::string& name, Ref<SceneObject> parent, Vec3 at, const std::string& value,
                        float fontSize = 32, Color color = kWhite) {
        auto o = group(name, parent, at);
        auto& t = o->addComponent<eng::Text>();
        t.text = value;
        t.fontSize = fontSize;
        t.color = color;
        t.size = {fontSize * static_cast<float>(value.size() + 2) * 0.6f, fontSize * 1.4f};
        return refTo(t);
    }

    Ref<eng::Button> button(const std::string& name, Ref<SceneObject> parent, Vec3 at, Vec2 size,
                            const std::string& label, Color color = kButton) {
        auto o = panel(name, parent, at, size, color);
        text(name + "Label", o, at, label, size.y * 0.4f);
        return o->addComponent<eng::Button>().self();
    }

    Ref<eng::AudioSource> sound(Ref<SceneObject> parent, const std::string& clip) {
        auto& s = group("Sound_" + clip, parent)->addComponent<eng::AudioSource>();
        s.clip = clip;
        return s.self();
    }

private:
    eng::Scene& scene_;
};

void connect(const Ref<eng::Button>& button, const Ref<game::GameManager>& manager, const std::string& operation,
             eng::Operations::Arg arg = {}) {
    button->bind(manager, operation, std::move(arg));
}

}  // namespace

LevelHud buildLevelHud(eng::Scene& scene) {
    Builder b(scene);
    LevelHud hud;
    hud.canvas = b.group("LevelCanvas", {});
    auto& canvas = hud.canvas->addComponent<eng::Canvas>();
    canvas.referenceResolution = kScreen;
    canvas.order = 10;
    auto& gm = hud.canvas->addComponent<game::GameManager>();
    hud.manager = gm.self();
    const auto& root = hud.canvas;

    // Templates sit in a hidden group; their copies are shown where they are placed.
    auto templates = b.group("Templates", root);
    auto popup = b.text("ScorePopup", templates, {}, "+1", 34, kGold);
    popup->object().addComponent<game::PopupRise>();
    gm.scorepopup = popup->objectRef();
    auto coinTemplate = b.panel("FlyingCoin", templates, {}, {36, 36}, kWhite);
    coinTemplate->getComponent<eng::Image>()->sprite = coinSprite();

    auto sounds = b.group("Sounds", root);
    gm.tapToPlaySound = b.sound(sounds, "tap");
    gm.buttonSound = b.sound(sounds, "button");
    gm.winSound = b.sound(sounds, "win");
    gm.looseSound = b.sound(sounds, "lose");
    gm.coinGetSound = b.sound(sounds, "coin");
    gm.coinGetSound->risingPitch = true;

    // In-game display: coin counter and progress bar.
    gm.ingame = b.group("InGame", root);
    b.panel("ProgressBack", gm.ingame, {270, 900, 0}, {320, 22}, kGrey);
    auto fill = b.panel("ProgressFill", gm.ingame, {270, 900, 0}, {320, 22}, kButton);
    auto bar = fill->getComponent<eng::Image>();
    bar->filled = true;
    bar->setFillAmount(0);
    fill->addComponent<game::SliderController>().imgSlider = bar;
    auto counter = b.panel("CoinCounter", gm.ingame, {430, 840, 0}, {40, 40}, kWhite);
    counter->getComponent<eng::Image>()->sprite = coinSprite();
    gm.scoreText = b.text("ScoreText", gm.ingame, {485, 840, 0}, "0", 36);

    // The red flash of a lost run, under the screens so the lose panel's buttons stay reachable.
    auto& failure = b.group("FailureCue", root)->addComponent<game::FailureCue>();
    failure.flash =
        b.panel("FailureFlash", root, kCentre, kScreen, {0.9f, 0.1f, 0.1f, 0.5f})->getComponent<eng::Image>();
    failure.progress = bar;

    // Click to play, with the small buttons of the title screen drawn above it. The shops open
    // from here, where no level's coins are waiting to be banked.
    gm.idlePanel = b.panel("TapToPlay", root, kCentre, kScreen, kClear);
    hud.tapToPlay = gm.idlePanel->addComponent<eng::Button>().self();
    connect(hud.tapToPlay, hud.manager, "gameStart");
    hud.tapToPlay->confirm = true;
    b.text("TapToPlayLabel", gm.idlePanel, {270, 300, 0}, "CLICK TO PLAY", 44);
    hud.characterShop = b.button("ShopButton", gm.idlePanel, {60, 900, 0}, {80, 80}, "SHOP", kSmallButton);
    connect(hud.characterShop, hud.manager, "goShopping");
    hud.skinShop = b.button("SkinsButton", gm.idlePanel, {160, 900, 0}, {80, 80}, "SKINS", kSmallButton);
    connect(hud.skinShop, hud.manager, "skin1");
    // The store and maker pages open only where the settings give their addresses.
    const eng::Settings& settings = scene.engine().settings();
    hud.rateButton = b.button("RateButton", gm.idlePanel, {60, 720, 0}, {80, 80}, "RATE", kSmallButton);
    gm.rtbutton = hud.rateButton->objectRef();
    connect(hud.rateButton, hud.manager, "rate");
    hud.rateButton->object().setActive(!settings.get("storePageUrl").empty());
    hud.moreApps = b.button("MoreApps", gm.idlePanel, {160, 720, 0}, {80, 80}, "MORE", kSmallButton);
    connect(hud.moreApps, hud.manager, "moreapp");
    hud.moreApps->object().setActive(!settings.get("developerPageUrl").empty());
    hud.quit = b.button("Quit", gm.idlePanel, {480, 900, 0}, {80, 80}, "QUIT", kSmallButton);
    connect(hud.quit, hud.manager, "close2");
    addMuteToggle(scene, gm.idlePanel, {380, 900});
    addSettingsMenu(scene, gm.idlePanel, {270, 900}, {0, -80});

    // Win screen.
    gm.winPanel = b.panel("WinPanel", root, kCentre, {460, 680}, kPanel);
    b.text("WinTitle", gm.winPanel, {270, 760, 0}, "LEVEL COMPLETE", 40, kGold);
    gm.collectedCoin = b.text("CollectedCoin", gm.winPanel, {270, 660, 0}, "0", 48, kGold);
    gm.coinT = b.group("WinCoinsFrom", gm.winPanel, {270, 660, 0});
    gm.finishScoreHolder = b.text("FinishScore", gm.winPanel, {270, 580, 0}, "0", 36);
    gm.collectedfinal = b.text("Balance", gm.winPanel, {270, 520, 0}, "0", 30);
    hud.next = b.button("NextButton", gm.winPanel, {270, 400, 0}, {260, 90}, "NEXT");
    hud.next->confirm = true;
    // Every third won level, Next opens the gift boxes first; after the last level it banks the
    // coins and shows the stay-tuned screen.
    const bool last = scene.buildIndex() == kLastLevelIndex;
    addGiftBoxes(scene, root, hud.manager, hud.next->objectRef(), last);

    // Lose screen.
    gm.loosePanel = b.panel("LosePanel", root, kCentre, {460, 420}, kPanel);
    b.text("LoseTitle", gm.loosePanel, {270, 600, 0}, "LEVEL FAILED", 40);
    failure.reasonText = b.text("LoseReason", gm.loosePanel, {270, 540, 0}, "", 26);
    failure.distanceText = b.text("LoseDistance", gm.loosePanel, {270, 497, 0}, "", 24);
    hud.retry = b.button("RetryButton", gm.loosePanel, {270, 420, 0}, {260, 90}, "RETRY");
    connect(hud.retry, hud.manager, "retry");
    hud.retry->confirm = true;

    // Stay-tuned screen (after the last level) and the shop message.
    gm.staytuned = b.panel("StayTuned", root, kCentre, kScreen, kPanel);
    b.text("StayTunedTitle", gm.staytuned, {270, 520, 0}, "STAY TUNED", 44, kGold);
    b.text("StayTunedText", gm.staytuned, {270, 450, 0}, "New levels are on their way", 26);
    // A way on from the last level: play it again or pick any level from the list.
    connect(b.button("StayTunedReplay", gm.staytuned, {270, 330, 0}, {260, 90}, "PLAY AGAIN"), hud.manager, "retry");
    auto list = b.button("StayTunedLevels", gm.staytuned, {270, 220, 0}, {260, 90}, "LEVELS");
    auto& link = list->object().addComponent<game::ScreenLink>();
    link.scene = "Levels";
    list->bind(link.self(), "open");
    gm.shopMessage = b.panel("ShopMessage", root, kCentre, {420, 260}, kPanel);
    b.text("ShopMessageText", gm.shopMessage, {270, 510, 0}, "Not enough coins", 30);
    hud.shopMessageOk = b.button("ShopMessageOk", gm.shopMessage, {270, 420, 0}, {160, 70}, "OK");
    connect(hud.shopMessageOk, hud.manager, "hideMessage");

    // Rating popup: five star buttons, confirm, close and "never"; a feedback panel.
    gm.filledStar = starSprite(true);
    gm.emptyStar = starSprite(false);
    // The popup is modal: a shade over the whole screen takes the presses beside it.
    gm.popup = b.panel("RatePopup", root, kCentre, kScreen, kShade);
    auto rateBox = b.panel("RateBox", gm.popup, kCentre, {460, 400}, kPanel);
    b.text("RateTitle", gm.popup, {270, 630, 0}, "ENJOYING THE GAME?", 30);
    gm.Stars.push_back(b.group("StarsRow", gm.popup, {270, 530, 0}));
    for (int k = 1; k <= 5; ++k) {
        auto star = b.group("Star" + std::to_string(k), gm.popup, {110.0f + 80.0f * (k - 1), 530, 0});
        auto& raw = star->addComponent<eng::RawImage>();
        raw.size = {64, 64};
        raw.texture = gm.emptyStar;
        hud.stars[static_cast<std::size_t>(k)] = star->addComponent<eng::Button>().self();
        connect(hud.stars[static_cast<std::size_t>(k)], hud.manager, "OnClickStars", k);
        gm.Stars.push_back(star);
    }
    hud.rateConfirm = b.button("RateConfirm", gm.popup, {270, 420, 0}, {200, 70}, "RATE");
    connect(hud.rateConfirm, hud.manager, "OnClickRate");
    // Once the player has rated, the rating button retires as NOT NOW retires it.
    auto& rated = rateBox->addComponent<game::RatedGate>();
    rated.gameManager = hud.manager;
    rated.confirm = hud.rateConfirm;
    hud.rateConfirm->bind(rated.self(), "afterRate");
    hud.rateClose = b.button("RateClose", gm.popup, {470, 660, 0}, {50, 50}, "X", kSmallButton);
    connect(hud.rateClose, hud.manager, "close");
    hud.rateNever = b.button("RateNever", gm.popup, {270, 330, 0}, {200, 50}, "NOT NOW", kSmallButton);
    connect(hud.rateNever, hud.manager, "clg");
    connect(hud.rateNever, hud.manager, "close");
    gm.feedback = b.panel("Feedback", root, kCentre, {420, 200}, kPanel);
    b.text("FeedbackText", gm.feedback, kCentre, "Thanks for your feedback!", 28);

    // The coin-flight pool flies to the coin counter.
    auto animator = b.group("CoinAnimator", root);
    animator->setTag("CoinAnimator");
    auto& coins = animator->addComponent<game::CoinManger>();
    coins.animateCoinTemplate = coinTemplate;
    coins.target = counter;
    coins.maxCoin = 30;
    coins.minDuration = 0.5f;
    coins.maxDuration = 1.0f;
    coins.easeType = tween::Ease::InOutQuad;
    gm.coinM = coins.self();

    gm.loadcmp = b.panel("LoadingCover", root, kCentre, kScreen, {0.05f, 0.05f, 0.08f, 1});
    b.text("LoadingText", gm.loadcmp, kCentre, "LOADING...", 40);

    templates->setActive(false);
    for (const auto& hidden :
         {gm.winPanel, gm.loosePanel, gm.staytuned, gm.shopMessage, gm.popup, gm.feedback, gm.loadcmp})
        hidden->setActive(false);
    return hud;
}

}  // namespace content
