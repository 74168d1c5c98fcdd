#include "content/scenes/LevelHud.h"

#include <charconv>
#include <optional>
#include <string>

#include "content/art/ScreenArt.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/GiftBoxPanel.h"
#include "content/scenes/IconRow.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/UiKit.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RawImage.h"
#include "engine/Settings.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "game/StoreKeys.h"
#include "game/level/FailureCue.h"
#include "game/level/PopupRise.h"
#include "game/level/RatedGate.h"
#include "game/level/WinTally.h"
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

// Text sizes by role (the renderer draws every text at its role's size).
constexpr float kTitle = 48, kHeading = 28, kBody = 22;
// Room for a line: the layout less its margins; a panel's lines keep inside its padding.
constexpr float kLine = 500, kPanelLine = 460;

constexpr Color kShade{0, 0, 0, 0.6f};
constexpr Color kPanel{0.12f, 0.14f, 0.22f, 0.94f};
constexpr Color kButton{0.10f, 0.50f, 0.22f, 1};  // white text on it reads at 4.5:1
constexpr Color kSmallButton{0.25f, 0.32f, 0.48f, 1};
constexpr Color kGold{1, 0.80f, 0.15f, 1};
constexpr Color kGrey{0.45f, 0.45f, 0.50f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kClear{1, 1, 1, 0};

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
template <class T>
Ref<T> refTo(T& component) {
    return Ref<T>(&component, component.life());
}

class Builder {
public:
    explicit Builder(eng::Scene& scene) : scene_(scene) {}

    eng::Scene& scene() { return scene_; }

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

    Ref<eng::Image> picture(const std::string& name, Ref<SceneObject> parent, Vec3 at, Vec2 size,
                            std::shared_ptr<eng::Sprite> sprite) {
        auto image = panel(name, parent, at, size, kWhite)->getComponent<eng::Image>();
        image->sprite = std::move(sprite);
        return image;
    }

    /// A line `width` wide: it wraps past that, so a title is given the room its role needs.
    Ref<eng::Text> text(const std::string& name, Ref<SceneObject> parent, Vec3 at, const std::string& value,
                        float fontSize = kHeading, Color color = kWhite, float width = kLine,
                        eng::Text::Align align = eng::Text::Align::Center) {
        auto o = group(name, parent, at);
        auto& t = o->addComponent<eng::Text>();
        t.text = value;
        t.fontSize = fontSize;
        t.color = color;
        t.size = {width, fontSize * 1.4f};
        t.align = align;
        return refTo(t);
    }

    Ref<eng::Button> button(const std::string& name, Ref<SceneObject> parent, Vec3 at, Vec2 size,
                            const std::string& label, Color color = kButton) {
        auto o = panel(name, parent, at, size, color);
        text(name + "Label", o, at, label, kHeading, kWhite, size.x);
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

// The level's number, from its scene's name ("7" is level 7); none for another scene.
std::optional<int> levelNumber(const std::string& sceneName) {
    int n = 0;
    auto [end, error] = std::from_chars(sceneName.data(), sceneName.data() + sceneName.size(), n);
    if (error != std::errc{} || end != sceneName.data() + sceneName.size()) return std::nullopt;
    return n;
}

// A win-screen line: its name on the left, its number on the right. Returns the number.
Ref<eng::Text> row(Builder& b, const Ref<SceneObject>& panel, const std::string& name, float y,
                   const std::string& label, float valueSize = kHeading, Color valueColor = kWhite) {
    constexpr float kLeft = 50, kRight = 490, kWidth = 220;
    b.text(name + "Label", panel, {kLeft + kWidth / 2, y, 0}, label, kBody, kWhite, kWidth, eng::Text::Align::Left);
    return b.text(name, panel, {kRight - kWidth / 2, y, 0}, "0", valueSize, valueColor, kWidth,
                  eng::Text::Align::Right);
}

// Templates sit in a hidden group; their copies are shown where they are placed.
Ref<SceneObject> buildTemplates(Builder& b, const Ref<SceneObject>& root, game::GameManager& gm) {
    auto templates = b.group("Templates", root);
    auto popup = b.text("ScorePopup", templates, {}, "+1", 34, kGold, 120);
    popup->object().addComponent<game::PopupRise>();
    gm.scorepopup = popup->objectRef();
    auto coin = b.picture("FlyingCoin", templates, {}, {36, 36}, coinSprite());
    templates->setActive(false);
    return coin->objectRef();
}

void buildSounds(Builder& b, const Ref<SceneObject>& root, game::GameManager& gm) {
    auto sounds = b.group("Sounds", root);
    gm.tapToPlaySound = b.sound(sounds, "tap");
    gm.buttonSound = b.sound(sounds, "button");
    gm.winSound = b.sound(sounds, "win");
    gm.looseSound = b.sound(sounds, "lose");
    gm.coinGetSound = b.sound(sounds, "coin");
    gm.coinGetSound->risingPitch = true;
}

// The level's number in the campaign; none for a level played on its own (named past all of
// the game's levels) or another scene.
std::optional<int> campaignLevel(const eng::Scene& scene) {
    auto n = levelNumber(scene.name());
    return n && *n <= kLevelCount ? n : std::nullopt;
}

// The level's start and end, marked just outside the bar's two ends: a white upright tick at
// the start and a white-and-dark finish checker at the end, each on a dark plate so they read
// on any sky. Children of the bar, so a wide window keeps them beside it.
void buildBarEnds(Builder& b, const Ref<SceneObject>& parent, float y, float barWidth) {
    constexpr float kHeight = 34, kStartWidth = 14, kEndWidth = 18, kSquare = 6;
    const float start = 270 - barWidth / 2 - kStartWidth / 2, end = 270 + barWidth / 2 + kEndWidth / 2;
    auto first = b.panel("ProgressStart", parent, {start, y, 0}, {kStartWidth, kHeight}, kPanel);
    b.panel("ProgressStartTick", first, {start, y, 0}, {4, 24}, kWhite);
    auto last = b.panel("ProgressEnd", parent, {end, y, 0}, {kEndWidth, kHeight}, kPanel);
    for (int row = 0; row < 4; ++row)
        for (int column = row % 2; column < 2; column += 2)
            b.panel("ProgressEndCheck", last, {end + (column - 0.5f) * kSquare, y + (row - 1.5f) * kSquare, 0},
                    {kSquare, kSquare}, kWhite);
}

// In-game display: the top row with the level's number in the middle (the pause button on its
// left comes with the level's extras) and the coin counter on its right, the progress bar under
// it. Returns the counter, where coins fly to.
Ref<SceneObject> buildInGame(Builder& b, const Ref<SceneObject>& root, game::GameManager& gm) {
    constexpr float kRow = 900, kBar = 835, kBarWidth = 540 - 2 * 24;
    gm.ingame = b.group("InGame", root);
    // The number reads on a dark plate whatever sky is behind it.
    if (auto n = campaignLevel(b.scene())) {
        b.panel("HudLevelPlate", gm.ingame, {270, kRow, 0}, {280, 70}, kPanel);
        b.text("HudLevel", gm.ingame, {270, kRow, 0}, "LEVEL " + std::to_string(*n), kTitle, kWhite, 256);
    }
    auto back = b.panel("ProgressBack", gm.ingame, {270, kBar, 0}, {kBarWidth, 22}, kGrey);
    buildBarEnds(b, back, kBar, kBarWidth);
    auto fill = b.panel("ProgressFill", gm.ingame, {270, kBar, 0}, {kBarWidth, 22}, kButton);
    auto bar = fill->getComponent<eng::Image>();
    bar->filled = true;
    bar->setFillAmount(0);
    fill->addComponent<game::SliderController>().imgSlider = bar;
    auto counter = b.picture("CoinCounter", gm.ingame, {440, kRow, 0}, {40, 40}, coinSprite());
    gm.scoreText = b.text("ScoreText", gm.ingame, {495, kRow, 0}, "0", 36, kWhite, 120);
    return counter->objectRef();
}

// The red flash of a lost run, under the screens so the lose panel's buttons stay reachable.
game::FailureCue& buildFailureCue(Builder& b, const Ref<SceneObject>& root, const game::GameManager& gm) {
    auto& failure = b.group("FailureCue", root)->addComponent<game::FailureCue>();
    failure.flash =
        b.panel("FailureFlash", root, kCentre, kScreen, {0.9f, 0.1f, 0.1f, 0.5f})->getComponent<eng::Image>();
    failure.progress = gm.ingame->findChild("ProgressFill")->getComponent<eng::Image>();
    return failure;
}

// The level's number and the balance under the icon row: the number on the left, the balance
// on the right, each keeping to its side of a wide window.
void buildTitleLine(Builder& b, const Ref<SceneObject>& screen, int balance) {
    constexpr float kY = 800, kMargin = 24;
    if (auto n = campaignLevel(b.scene()))
        b.text("LevelNumber", screen, {kMargin + 140, kY, 0}, "LEVEL " + std::to_string(*n), kTitle, kWhite, 280,
               eng::Text::Align::Left);
    b.text("TitleBalance", screen, {540 - kMargin - 44 - 80, kY, 0}, std::to_string(balance), kHeading, kWhite, 160,
           eng::Text::Align::Right);
    b.picture("TitleCoin", screen, {540 - kMargin - 18, kY, 0}, {36, 36}, coinSprite());
}

// From the row's centre line to the first item of the settings menu, and on to the next.
constexpr float kMenuStep = 190;

// Click to play, with the icon row along the top and the shops at the bottom. The shops open
// from here, where no level's coins are waiting to be banked.
void buildStartScreen(Builder& b, const Ref<SceneObject>& root, LevelHud& hud) {
    eng::Scene& scene = b.scene();
    game::GameManager& gm = *hud.manager;
    gm.idlePanel = b.panel("TapToPlay", root, kCentre, kScreen, kClear);
    hud.tapToPlay = gm.idlePanel->addComponent<eng::Button>().self();
    connect(hud.tapToPlay, hud.manager, "gameStart");
    hud.tapToPlay->confirm = true;
    b.text("TapToPlayLabel", gm.idlePanel, {270, 300, 0}, "CLICK TO PLAY", kTitle);
    const auto number = levelNumber(scene.name());
    if (number == 1) b.text("SteerHint", gm.idlePanel, {270, 235, 0}, "Drag left and right to steer", kBody);
    buildTitleLine(b, gm.idlePanel, scene.engine().prefs().getInt(game::keys::kTotalscore));

    // The row: the sound menu and switch here, the level screens' own buttons from the level's
    // extras; the store and maker pages only where the settings give their addresses.
    const eng::Settings& settings = scene.engine().settings();
    IconRow icons(scene, gm.idlePanel);
    // The menu folds out down the left edge past the level's number and the daily lines under
    // the row, so it covers nothing the player reads there.
    icons.add(IconRow::Slot::Settings, "Sound menu", [&](const Ref<SceneObject>& parent, Vec2 at) {
        return addSettingsMenu(scene, parent, at, {0, -kMenuStep})
            ->findChild("MainButton")
            ->getComponent<eng::Button>();
    });
    icons.add(IconRow::Slot::Sound, "Mute", [&](const Ref<SceneObject>& parent, Vec2 at) {
        return addMuteToggle(scene, parent, at)->getComponent<eng::Button>();
    });
    hud.rateButton = icons.add(IconRow::Slot::Rate, "RateButton", IconRow::icon(art::MenuIcon::Rate), "Rate the game",
                               !settings.get("storePageUrl").empty());
    gm.rtbutton = hud.rateButton->objectRef();
    connect(hud.rateButton, hud.manager, "rate");
    hud.moreApps = icons.add(IconRow::Slot::More, "MoreApps", IconRow::icon(art::MenuIcon::More), "More games",
                             !settings.get("developerPageUrl").empty());
    connect(hud.moreApps, hud.manager, "moreapp");
    hud.quit = icons.add(IconRow::Slot::Quit, "Quit", IconRow::icon(art::MenuIcon::Quit), "Quit");
    connect(hud.quit, hud.manager, "close2");

    // The shops: wide, named buttons of their own at the bottom.
    auto shop = [&](const std::string& name, float x, const std::string& label, art::MenuIcon icon) {
        auto button = b.button(name, gm.idlePanel, {x, 110, 0}, {220, 80}, label, ui::kButton);
        b.picture(name + "Icon", button->objectRef(), {x - 78, 110, 0}, {40, 40}, IconRow::icon(icon));
        return button;
    };
    hud.characterShop = shop("ShopButton", 150, "SHOP", art::MenuIcon::Shop);
    connect(hud.characterShop, hud.manager, "goShopping");
    hud.skinShop = shop("SkinsButton", 390, "SKINS", art::MenuIcon::Skins);
    connect(hud.skinShop, hud.manager, "skin1");
}

// Win screen: the coins taken, the step's multiplier and the total, counted up, then the
// balance they will join; Next banks them.
void buildWinScreen(Builder& b, const Ref<SceneObject>& root, LevelHud& hud) {
    game::GameManager& gm = *hud.manager;
    gm.winPanel = b.panel("WinPanel", root, {270, 560, 0}, {500, 580}, kPanel);
    const auto& panel = gm.winPanel;
    b.text("WinTitle", panel, {270, 780, 0}, "LEVEL COMPLETE", kTitle, kGold, kPanelLine + 16);
    // The tally watches the run too, so it lives beside the panel, not on it.
    auto& tally = b.group("WinTally", root)->addComponent<game::WinTally>();
    tally.level = hud.manager;
    tally.coinsText = row(b, panel, "CoinsTaken", 700, "Coins taken");
    tally.multiplierText = row(b, panel, "Multiplier", 650, "Multiplier");
    b.panel("WinRule", panel, {270, 625, 0}, {440, 2}, {1, 1, 1, 0.35f});
    gm.finishScoreHolder = row(b, panel, "FinishScore", 600, "Total", kHeading, kGold);
    tally.totalText = gm.finishScoreHolder;
    gm.collectedfinal = row(b, panel, "Balance", 550, "Balance");
    // The controller's copy of the multiplied count: the total line above shows it, counted.
    auto spare = b.group("WinSpare", panel);
    gm.collectedCoin = b.text("CollectedCoin", spare, {270, 600, 0}, "0");
    spare->setActive(false);
    gm.coinT = b.group("WinCoinsFrom", panel, {390, 600, 0});
    hud.next = b.button("NextButton", panel, {270, 370, 0}, {260, 90}, "NEXT");
    hud.next->confirm = true;
    // Every third won level, Next opens the gift boxes first; after the last level it banks the
    // coins and shows the stay-tuned screen.
    const bool last = b.scene().buildIndex() == kLastLevelIndex;
    addGiftBoxes(b.scene(), root, hud.manager, hud.next->objectRef(), last);
}

// Lose screen: what ended the run and how far it got, and retry.
void buildLoseScreen(Builder& b, const Ref<SceneObject>& root, LevelHud& hud, game::FailureCue& failure) {
    game::GameManager& gm = *hud.manager;
    gm.loosePanel = b.panel("LosePanel", root, kCentre, {500, 420}, kPanel);
    b.text("LoseTitle", gm.loosePanel, {270, 620, 0}, "LEVEL FAILED", kTitle, kWhite, kPanelLine);
    failure.reasonText = b.text("LoseReason", gm.loosePanel, {270, 545, 0}, "", kBody, kWhite, kPanelLine);
    failure.distanceText = b.text("LoseDistance", gm.loosePanel, {270, 505, 0}, "", kBody, kWhite, kPanelLine);
    hud.retry = b.button("RetryButton", gm.loosePanel, {270, 400, 0}, {260, 90}, "RETRY");
    connect(hud.retry, hud.manager, "retry");
    hud.retry->confirm = true;
}

// Stay-tuned screen (after the last level): a way on, to the last level again or to the list.
void buildStayTuned(Builder& b, const Ref<SceneObject>& root, LevelHud& hud) {
    game::GameManager& gm = *hud.manager;
    gm.staytuned = b.panel("StayTuned", root, kCentre, kScreen, kPanel);
    b.text("StayTunedTitle", gm.staytuned, {270, 520, 0}, "STAY TUNED", kTitle, kGold);
    b.text("StayTunedText", gm.staytuned, {270, 450, 0}, "New levels are on their way", kBody);
    connect(b.button("StayTunedReplay", gm.staytuned, {270, 330, 0}, {260, 90}, "PLAY AGAIN"), hud.manager, "retry");
    auto list = b.button("StayTunedLevels", gm.staytuned, {270, 220, 0}, {260, 90}, "LEVELS");
    auto& link = list->object().addComponent<game::ScreenLink>();
    link.scene = "Levels";
    list->bind(link.self(), "open");
}

void buildShopMessage(Builder& b, const Ref<SceneObject>& root, LevelHud& hud) {
    game::GameManager& gm = *hud.manager;
    gm.shopMessage = b.panel("ShopMessage", root, kCentre, {420, 260}, kPanel);
    b.text("ShopMessageText", gm.shopMessage, {270, 510, 0}, "Not enough coins", kHeading, kWhite, 380);
    hud.shopMessageOk = b.button("ShopMessageOk", gm.shopMessage, {270, 420, 0}, {160, 70}, "OK");
    connect(hud.shopMessageOk, hud.manager, "hideMessage");
}

// Rating popup: five star buttons, confirm, close and "never"; a feedback panel.
void buildRatingPopup(Builder& b, const Ref<SceneObject>& root, LevelHud& hud) {
    game::GameManager& gm = *hud.manager;
    gm.filledStar = starSprite(true);
    gm.emptyStar = starSprite(false);
    // The popup is modal: a shade over the whole screen takes the presses beside it.
    gm.popup = b.panel("RatePopup", root, kCentre, kScreen, kShade);
    // Everything of the popup lies on its box, so a wide window keeps it together; the box is
    // opaque, so the start screen's words do not read through it.
    auto rateBox = b.panel("RateBox", gm.popup, kCentre, {460, 400}, {kPanel.r, kPanel.g, kPanel.b, 1});
    b.text("RateTitle", rateBox, {270, 630, 0}, "ENJOYING THE GAME?", kHeading, kWhite, 400);
    gm.Stars.push_back(b.group("StarsRow", rateBox, {270, 530, 0}));
    for (int k = 1; k <= 5; ++k) {
        auto star = b.group("Star" + std::to_string(k), rateBox, {110.0f + 80.0f * (k - 1), 530, 0});
        auto& raw = star->addComponent<eng::RawImage>();
        raw.size = {64, 64};
        raw.texture = gm.emptyStar;
        hud.stars[static_cast<std::size_t>(k)] = star->addComponent<eng::Button>().self();
        connect(hud.stars[static_cast<std::size_t>(k)], hud.manager, "OnClickStars", k);
        gm.Stars.push_back(star);
    }
    hud.rateConfirm = b.button("RateConfirm", rateBox, {270, 420, 0}, {200, 70}, "RATE");
    connect(hud.rateConfirm, hud.manager, "OnClickRate");
    // Once the player has rated, the rating button retires as NOT NOW retires it.
    auto& rated = rateBox->addComponent<game::RatedGate>();
    rated.gameManager = hud.manager;
    rated.confirm = hud.rateConfirm;
    hud.rateConfirm->bind(rated.self(), "afterRate");
    hud.rateClose = b.button("RateClose", rateBox, {470, 660, 0}, {50, 50}, "X", kSmallButton);
    connect(hud.rateClose, hud.manager, "close");
    hud.rateNever = b.button("RateNever", rateBox, {270, 330, 0}, {200, 50}, "NOT NOW", kSmallButton);
    connect(hud.rateNever, hud.manager, "clg");
    connect(hud.rateNever, hud.manager, "close");
    gm.feedback = b.panel("Feedback", root, kCentre, {420, 200}, kPanel);
    b.text("FeedbackText", gm.feedback, kCentre, "Thanks for your feedback!", kBody, kWhite, 380);
}

// The coin-flight pool (the object tagged "CoinAnimator") flies to the coin counter.
void buildCoinFlight(Builder& b, const Ref<SceneObject>& root, game::GameManager& gm, const Ref<SceneObject>& coin,
                     const Ref<SceneObject>& counter) {
    auto animator = b.group("CoinAnimator", root);
    animator->setTag("CoinAnimator");
    auto& coins = animator->addComponent<game::CoinManger>();
    coins.animateCoinTemplate = coin;
    coins.target = counter;
    coins.maxCoin = 30;
    coins.minDuration = 0.5f;
    coins.maxDuration = 1.0f;
    coins.easeType = tween::Ease::InOutQuad;
    gm.coinM = coins.self();
}

void buildLoadingCover(Builder& b, const Ref<SceneObject>& root, game::GameManager& gm) {
    gm.loadcmp = b.panel("LoadingCover", root, kCentre, kScreen, {0.05f, 0.05f, 0.08f, 1});
    b.text("LoadingText", gm.loadcmp, kCentre, "LOADING...", kTitle);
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

    // Back to front, as they are drawn.
    const auto coin = buildTemplates(b, root, gm);
    buildSounds(b, root, gm);
    const auto counter = buildInGame(b, root, gm);
    auto& failure = buildFailureCue(b, root, gm);
    buildStartScreen(b, root, hud);
    buildWinScreen(b, root, hud);
    buildLoseScreen(b, root, hud, failure);
    buildStayTuned(b, root, hud);
    buildShopMessage(b, root, hud);
    buildRatingPopup(b, root, hud);
    buildCoinFlight(b, root, gm, coin, counter);
    buildLoadingCover(b, root, gm);

    for (const auto& hidden :
         {gm.winPanel, gm.loosePanel, gm.staytuned, gm.shopMessage, gm.popup, gm.feedback, gm.loadcmp})
        hidden->setActive(false);
    return hud;
}

}  // namespace content
