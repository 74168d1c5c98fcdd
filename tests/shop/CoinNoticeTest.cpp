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
