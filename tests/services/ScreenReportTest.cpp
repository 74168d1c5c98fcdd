// Screen reports: the screen, then "level_success" with the level name, 1, 1 and true, each
// made at its point of its operation. "level" and "LEVEL" hold different numbers here, so
// each name shows which key it read.
#include <gtest/gtest.h>

#include "content/scenes/LevelHud.h"
#include "content/scenes/ShopScene.h"
#include "content/scenes/SkinShopScene.h"
#include "engine/Text.h"
#include "game/level/GameManager.h"
#include "game/rewards/giftscript.h"
#include "game/services/Authentication.h"
#include "game/shop/SelectedItemManager.h"
#include "game/shop/shop1.h"
#include "support/ScreenTest.h"

using Kind = sdk::Analytics::Call::Kind;

namespace {

// A gift-box screen with just what the component needs.
void buildGifts(eng::Scene& s) {
    // The component's object references are filled in by hand, because no full gift screen is
    // built here. `GiftScore` takes the text component and not its object, so the text has to be
    // added before it is fetched.
    auto& gifts = s.create("Gifts")->addComponent<game::giftscript>();
    gifts.openagain = s.create("OpenAgain");
    gifts.nothanks = s.create("NoThanks");
    gifts.screenadd = s.create("ScreenAdd");
    auto score = s.create("GiftScore");
    score->addComponent<eng::Text>();
    gifts.GiftScore = score->getComponent<eng::Text>();
}

class ScreenReport : public ::testing::Test, public testing_support::ScreenTest {
protected:
    // The order of these lines gives the index that `open` takes: 0 is the character shop, 1 the
    // cube shop, 2 the gifts and 3 the level.
    ScreenReport() {
        add("Shop", content::buildCharacterShop);
        add("SkinShop", content::buildCubeShop);
        add("Gifts", buildGifts);
        add("Level", [](eng::Scene& s) { content::buildLevelHud(s); });
        addEmpty({"1"});
    }
    // With 7 and 3 stored, a report such as "openAgain7" with "Vantrel3" shows that the screen
    // name read "level" and the level name read "LEVEL".
    void storeLevelKeys() {
        prefs().setInt("level", 7);
        prefs().setInt("LEVEL", 3);
    }
    sdk::Analytics& analytics() { return engine.system<sdk::Analytics>(); }
    /// The calls the operation made: exactly one screen report, checked against the row.
    void expectReport(const std::string& label, const std::string& screen, const std::string& level) {
        auto calls = analytics().calls();
        ASSERT_EQ(calls.size(), 2u) << label;
        EXPECT_EQ(calls[0].kind, Kind::Screen) << label;
        EXPECT_EQ(calls[0].name, screen) << label;
        EXPECT_EQ(calls[0].value, std::optional<std::string>(screen)) << label;
        EXPECT_EQ(calls[1].name, "level_success") << label;
        EXPECT_EQ(calls[1].params, (std::vector<sdk::Param>{{sdk::Analytics::kParamLevelName, level},
                                                            {"number_of_attempts", std::int64_t{1}},
                                                            {"elapsed_time_sec", std::int64_t{1}},
                                                            {"hint_used", std::int64_t{1}}}))
            << label;
    }
};

}  // namespace

TEST_F(ScreenReport, EachScreenOperationReportsItsScreenAndLevelName) {
    // `scene` is the index of the screen that holds the component. The level text is compared
    // exactly, and operations differ in it: some write "Vantrel3" and others "Vantrel 3".
    struct Row {
        const char* label;
        int scene;
        std::function<void()> call;
        const char* screen;
        const char* level;
    };
    const std::vector<Row> rows = {
        {"giftscript.OpenAgain", 2, [] { game::giftscript::Instance->OpenAgain(); }, "openAgain7", "Vantrel3"},
        {"SelectedItemManager.doubleMoney", 0, [] { game::SelectedItemManager::instance->doubleMoney(); }, "videoads",
         "Vantrel 3"},
        {"shop1.rewrad2", 1, [] { game::shop1::instance->rewrad2(); }, "videoads17", "Vantrel3"},
        {"shop1.ads2", 1, [] { game::shop1::instance->ads2(); }, "videoads17", "Vantrel3"},
    };
    storeLevelKeys();
    for (const auto& row : rows) {
        open(row.scene);
        // Opening a screen may make reports of its own, so the list is emptied after `open` and
        // before the operation.
        analytics().clearCalls();
        row.call();
        expectReport(row.label, row.screen, row.level);
    }
    EXPECT_TRUE(engine.log().errors().empty());
}

TEST_F(ScreenReport, TheLevelControllersScreensReportAtOnceEvenBeforeTheirWaits) {
    struct Row {
        const char* operation;
        const char* screen;
        const char* level;
    };
    // `gameStart`, `skin1` and `skin2` append the "level" number to the screen name, so "shop17"
    // is "shop1" followed by 7, and they write the level name without a space. The other four use
    // a fixed screen name and a level name with a space.
    const Row rows[] = {
        {"gameStart", "Start7", "Vantrel3"},    {"retry", "Levelfail", "Vantrel 3"},
        {"next", "LevelComplete", "Vantrel 3"}, {"Skipfunction", "skiplevel", "Vantrel 3"},
        {"doubleMoney", "Double", "Vantrel 3"}, {"skin1", "shop17", "Vantrel3"},
        {"skin2", "shop27", "Vantrel3"},
    };
    storeLevelKeys();
    for (const auto& row : rows) {
        open(3);
        analytics().clearCalls();
        // No frame runs between the call and the check, so a report made only after an operation's
        // first wait would be missed and fail the row.
        game::GameManager::Instance->call(row.operation);
        expectReport(row.operation, row.screen, row.level);
    }
}

TEST_F(ScreenReport, TheVideoRewardReportsBeforeItsDebugLine) {
    open(0);
    engine.log().clear();
    // The starting value can't be mistaken for a real count here: if no line were written it would
    // stay 99 and the check for 2 would fail.
    std::size_t callsAtLine = 99;
    engine.log().setListener([&](const eng::Log::Line&) { callsAtLine = analytics().calls().size(); });
    game::SelectedItemManager::instance->doubleMoney();
    EXPECT_EQ(engine.log().infos(), std::vector<std::string>{"loaddd"});
    // Both calls, the screen and the level event, had been made when the line was written.
    EXPECT_EQ(callsAtLine, 2u);
}

TEST_F(ScreenReport, AbsentKeysReportLevelZero) {
    open(1);
    analytics().clearCalls();
    // Neither key is stored, so both read as zero: "videoads1" followed by 0 gives "videoads10",
    // and the level name ends in 0.
    game::shop1::instance->rewrad2();
    expectReport("fresh store", "videoads10", "Vantrel0");
}
