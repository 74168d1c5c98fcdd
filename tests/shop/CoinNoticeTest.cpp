// "Not enough coins": the shops' answer to a press the balance cannot pay.
#include <gtest/gtest.h>

#include <functional>

#include "content/scenes/ShopScene.h"
#include "content/scenes/SkinShopScene.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "support/ScreenTest.h"

using testing_support::ScreenTest;

namespace {

struct Purchase {
    const char* what;
    std::function<void(eng::Scene&)> build;
    const char* button;
    int price;
    const char* boughtKey;  // set to 1 by a purchase
};

const Purchase kPurchases[] = {
    {"a cube texture", content::buildCharacterShop, "Canvas/Textures/3/Lock", 1000, "cubeLock3"},
    {"a random cube skin", content::buildCubeShop, "Canvas/RandomButton", 2000, "SelectedCube"},
};

struct Shop : ScreenTest {
    explicit Shop(const Purchase& p, int balance) {
        add("Shop", p.build);
        addEmpty({"1", "5"});
        prefs().setInt("Totalscore", balance);
        open(0);
    }
    bool noticeShown() { return shown("Canvas/NotEnoughCoins"); }
    float noticeAlpha() { return at("Canvas/NotEnoughCoins")->getComponent<eng::Image>()->color.a; }
};

}  // namespace

TEST(CoinNotice, APressTheBalanceCannotPayShowsItAndBuysNothing) {
    for (const Purchase& p : kPurchases) {
        SCOPED_TRACE(p.what);
        Shop shop(p, p.price - 1);
        EXPECT_FALSE(shop.noticeShown());
        shop.click(p.button);
        EXPECT_TRUE(shop.noticeShown());
        EXPECT_EQ(shop.at("Canvas/NotEnoughCoins/Text")->getComponent<eng::Text>()->text, "Not enough coins");
        EXPECT_EQ(shop.prefs().getInt("Totalscore"), p.price - 1);
        EXPECT_EQ(shop.prefs().getInt(p.boughtKey), 0);
    }
}

TEST(CoinNotice, APressThatPaysBuysWithoutIt) {
    for (const Purchase& p : kPurchases) {
        SCOPED_TRACE(p.what);
        Shop shop(p, p.price);
        shop.click(p.button);
        shop.step();
        EXPECT_FALSE(shop.noticeShown());
        EXPECT_EQ(shop.prefs().getInt("Totalscore"), 0);
        EXPECT_NE(shop.prefs().getInt(p.boughtKey), 0);
    }
}

TEST(CoinNotice, ItStaysAMomentThenFadesOutAndAnotherPressStartsItAgain) {
    Shop shop(kPurchases[0], 0);
    shop.click(kPurchases[0].button);
    const float full = shop.noticeAlpha();
    shop.step(60);  // a second in: still at full strength
    EXPECT_TRUE(shop.noticeShown());
    EXPECT_FLOAT_EQ(shop.noticeAlpha(), full);
    shop.step(20);  // fading
    EXPECT_TRUE(shop.noticeShown());
    EXPECT_LT(shop.noticeAlpha(), full * 0.9f);
    EXPECT_GT(shop.noticeAlpha(), 0);

    shop.click(kPurchases[0].button);
    EXPECT_FLOAT_EQ(shop.noticeAlpha(), full);
    shop.step(100);  // 1.6 s and more after the press: gone
    EXPECT_FALSE(shop.noticeShown());
}

// A button with nothing left to buy says so, whatever the balance, and takes no coins; the
// character shop's texture buttons stop offering a texture once it is bought.
TEST(CoinNotice, APressWithNothingLeftToBuySaysSoAndTakesNoCoins) {
    struct Case {
        const char* what;
        const Purchase& shop;
        int balance;
        int lastLocked;    // the one thing not owned yet, 0: everything owned
        const char* says;  // nullptr: no notice
    };
    const Case cases[] = {
        {"every skin owned, no coins", kPurchases[1], 0, 0, "You own every skin"},
        {"every skin owned, coins enough", kPurchases[1], 5000, 0, "You own every skin"},
        {"one skin left, no coins", kPurchases[1], 0, 8, "Not enough coins"},
        {"every texture owned, no coins", kPurchases[0], 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string family = &c.shop == &kPurchases[1] ? "CubeLock" : "cubeLock";
        ScreenTest shop;
        shop.add("Shop", c.shop.build);
        shop.addEmpty({"1", "5"});
        for (int i = 0; i <= 8; ++i)
            if (i != c.lastLocked || i == 0) shop.prefs().setInt(family + std::to_string(i), 1);
        shop.prefs().setInt("Totalscore", c.balance);
        shop.prefs().setInt("SelectedCube", 4);
        shop.open(0);
        const auto before = shop.prefs().values();
        shop.click(c.shop.button);
        shop.step();
        EXPECT_EQ(shop.shown("Canvas/NotEnoughCoins"), c.says != nullptr);
        if (c.says) {
            EXPECT_EQ(shop.at("Canvas/NotEnoughCoins/Text")->getComponent<eng::Text>()->text, c.says);
        }
        auto after = shop.prefs().values();
        after.erase("count");  // the random button counts the unlocked skins first
        auto expected = before;
        expected.erase("count");
        EXPECT_EQ(after, expected);
    }
}
