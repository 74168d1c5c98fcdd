// The rating popup, the rating button that retires for good, more apps and quit.
#include <gtest/gtest.h>

#include "engine/RawImage.h"
#include "level/LevelWorld.h"

using leveltest::LevelWorld;

namespace {

// "F" for a filled star, "." for an empty one, stars 1 to 5.
std::string stars(LevelWorld& w) {
    std::string out;
    for (int k = 1; k <= 5; ++k) {
        // Stars are indexed from 1, so slot 0 is passed over. A texture that is neither of the
        // controller's two gives "?", which makes a comparison fail visibly instead of counting as
        // empty.
        auto tex = w.gm().Stars[static_cast<std::size_t>(k)]->getComponent<eng::RawImage>()->texture;
        out += tex == w.gm().filledStar ? "F" : tex == w.gm().emptyStar ? "." : "?";
    }
    return out;
}

// Opened addresses are written to the log, so counting the lines shows how often a page was
// opened.
std::size_t opened(LevelWorld& w, const std::string& url) { return w.engine.log().count("open address: " + url); }

}  // namespace

TEST(Rating, ConfirmingWithNoStarChosenDoesNothing) {
    LevelWorld w;
    w.begin();
    w.hud.rateButton->click();
    EXPECT_TRUE(w.shown(w.gm().popup));
    w.hud.rateConfirm->click();
    // The popup stays up until a star is chosen; confirming neither closes it nor opens a page.
    EXPECT_TRUE(w.shown(w.gm().popup));
    EXPECT_FALSE(w.shown(w.gm().feedback));
    EXPECT_EQ(stars(w), ".....");
    EXPECT_EQ(opened(w, "https://store.example/app"), 0u);
}

TEST(Rating, FewerThanFiveStarsShowTheFeedbackPanelForASecondAndClearTheStars) {
    for (const auto& choice : std::vector<std::vector<int>>{{3}, {4, 2}}) {
        LevelWorld w;
        w.begin();
        w.hud.rateButton->click();
        for (int k : choice) w.hud.stars[static_cast<std::size_t>(k)]->click();
        w.frames(1);  // the confirm button takes presses once stars are chosen
        EXPECT_EQ(stars(w), std::string(static_cast<std::size_t>(choice.back()), 'F') +
                                std::string(static_cast<std::size_t>(5 - choice.back()), '.'));
        w.hud.rateConfirm->click();
        EXPECT_FALSE(w.shown(w.gm().popup));
        EXPECT_TRUE(w.shown(w.gm().feedback));
        EXPECT_EQ(stars(w), ".....");
        w.frames(59);
        EXPECT_TRUE(w.shown(w.gm().feedback));
        w.frames(1);
        EXPECT_FALSE(w.shown(w.gm().feedback));
        // The player has rated: the button retires. Reopened all the same, the popup's choice
        // is gone, and confirming again does nothing.
        EXPECT_FALSE(w.shown(w.gm().rtbutton));
        EXPECT_EQ(w.engine.prefs().getInt("rtbutton"), 1);
        w.gm().rate();
        w.hud.rateConfirm->click();
        EXPECT_TRUE(w.shown(w.gm().popup));
        EXPECT_EQ(opened(w, "https://store.example/app"), 0u);
    }
}

TEST(Rating, FiveStarsOpenTheStorePageAndKeepTheirChoice) {
    LevelWorld w;
    w.begin();
    w.hud.rateButton->click();
    w.hud.stars[5]->click();
    w.frames(1);
    w.hud.rateConfirm->click();
    EXPECT_FALSE(w.shown(w.gm().popup));
    EXPECT_FALSE(w.shown(w.gm().feedback));
    EXPECT_EQ(opened(w, "https://store.example/app"), 1u);
    EXPECT_FALSE(w.shown(w.gm().rtbutton));  // rated: the button retires
    w.gm().rate();
    w.frames(1);
    EXPECT_EQ(stars(w), "FFFFF");
    w.hud.rateConfirm->click();
    EXPECT_EQ(opened(w, "https://store.example/app"), 2u);
}

TEST(Rating, TheRatingButtonRetiresForGood) {
    LevelWorld w;
    w.begin();
    EXPECT_TRUE(w.shown(w.gm().rtbutton));
    w.hud.rateButton->click();
    w.hud.rateNever->click();
    EXPECT_FALSE(w.shown(w.gm().rtbutton));
    EXPECT_FALSE(w.shown(w.gm().popup));
    // The flag goes into the store and not just into the scene, which is what lets the choice last
    // beyond this level.
    EXPECT_EQ(w.engine.prefs().getInt("rtbutton"), 1);
    w.engine.scenes().load(2);  // the next level
    w.frames(1);
    // The second build shows that the screens are new, so the button is hidden because of the
    // stored flag and not because the old object was kept.
    EXPECT_EQ(w.builds, 2);
    EXPECT_FALSE(w.shown(w.gm().rtbutton));
}

// The store and maker pages are the game's settings: without an address the button that would
// open it is not shown.
TEST(Rating, ButtonsWithoutAnAddressAreNotShown) {
    LevelWorld w;
    w.engine.settings().set("storePageUrl", "");
    w.engine.settings().set("developerPageUrl", "");
    w.begin();
    EXPECT_FALSE(w.shown(w.gm().rtbutton));
    EXPECT_FALSE(w.hud.moreApps->object().activeInHierarchy());
    EXPECT_TRUE(w.hud.quit->object().activeInHierarchy());
}

TEST(Rating, MoreAppsOpensTheDevelopersPageAndQuitEndsTheGame) {
    LevelWorld w;
    w.begin();
    std::vector<std::string> urls;
    // Replaces the platform's way of opening a page, so the address is collected here and can be
    // compared exactly.
    w.engine.platform().openUrl = [&](const std::string& url) { urls.push_back(url); };
    w.hud.moreApps->click();
    EXPECT_EQ(urls, (std::vector<std::string>{"https://store.example/developer"}));
    EXPECT_FALSE(w.engine.quitRequested());
    w.hud.quit->click();
    // Quitting only raises a request on the engine; the process and the test go on.
    EXPECT_TRUE(w.engine.quitRequested());
}
