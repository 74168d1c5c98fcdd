// The character shop screen, driven through its buttons.
#include <gtest/gtest.h>

#include "content/scenes/ShopScene.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/Text.h"
#include "game/shop/SelectedItemManager.h"
#include "game/shop/ShopManager.h"
#include "support/ScreenTest.h"

using testing_support::ScreenTest;

namespace {

class CharacterShop : public ::testing::Test, public ScreenTest {
protected:
    // "Shop" gets index 0 and the empty scenes 1 and 2, so a scene added later by a test opens as
    // 3.
    CharacterShop() {
        add("Shop", content::buildCharacterShop);
        addEmpty({"1", "5"});
    }
    // The static is read on each use and not kept, because loading the screen again creates a new
    // manager.
    game::ShopManager& shop() { return *game::ShopManager::instance; }
    game::SelectedItemManager& items() { return *game::SelectedItemManager::instance; }
    int plays(const eng::Ref<eng::AudioSource>& s) { return s->playCount(); }
    // Lists the indexes of the visible models, so one comparison checks both what is shown and
    // that the rest is hidden. There are seven models but only six showcase items.
    std::vector<int> shownModels() {
        std::vector<int> out;
        for (int i = 0; i < 7; ++i)
            if (shown("Models/model" + std::to_string(i))) out.push_back(i);
        return out;
    }
    std::vector<int> shownShowcase() {
        std::vector<int> out;
        for (int i = 0; i < 6; ++i)
            if (shown("Showcase/" + std::to_string(i))) out.push_back(i);
        return out;
    }
    // At start-up the frame stands on this child of the texture's button; after a press it stands
    // on the button itself, so the two positions are checked separately.
    eng::Vec3 frameSpot(int texture) {
        return at("Canvas/Textures/" + std::to_string(texture) + "/FrameSpot")->position();
    }
};

}  // namespace

TEST_F(CharacterShop, AFreshStoreRecordsTheSixCharactersOnceAndShowsNoLock) {
    open(0);
    EXPECT_EQ(prefs().getString("UnloackedCharacters"), "+0+1+2+3+4+5");
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(shown("Canvas/Characters/" + std::to_string(i) + "/Lock")) << i;
    EXPECT_EQ(shownModels(), std::vector<int>{0});
    EXPECT_EQ(at("Canvas/Textures/Frame")->position(), frameSpot(0));
    EXPECT_EQ(shop().unloackedCharactere, (std::vector<std::string>{"", "0", "1", "2", "3", "4", "5"}));

    // Later visits never lengthen the list.
    for (int visit = 0; visit < 2; ++visit) {
        engine.scenes().load("Shop");
        step(2);
        EXPECT_EQ(prefs().getString("UnloackedCharacters"), "+0+1+2+3+4+5");
    }
}

TEST_F(CharacterShop, StartUpAppendsOnlyTheMissingNamesAfterWhatIsStored) {
    prefs().setString("UnloackedCharacters", "+4+x");
    prefs().setInt("SelectedCharactere", 3);
    open(0);
    EXPECT_EQ(prefs().getString("UnloackedCharacters"), "+4+x+0+1+2+3+5");
    EXPECT_EQ(shownModels(), std::vector<int>{3});
    EXPECT_EQ(at("Canvas/Textures/Frame")->position(), frameSpot(3));
}

TEST_F(CharacterShop, SelectingAnUnlockedCharacterStoresItAndShowsOnlyItsShowcase) {
    open(0);
    click("Canvas/Characters/2");
    // The stored number is the entry plus one: entry 2 is stored as 3 and entry 4 as 5. Zero is
    // left for the default character.
    EXPECT_EQ(prefs().getInt("SelectedCharactere"), 3);
    EXPECT_EQ(shownShowcase(), std::vector<int>{2});
    EXPECT_TRUE(engine.log().contains("the chatctere selected is : 2"));
    EXPECT_EQ(plays(shop().buyButtonSound), 1);
    EXPECT_TRUE(shownModels().empty());  // the model of the previous selection is hidden

    click("Canvas/Characters/4");
    EXPECT_EQ(prefs().getInt("SelectedCharactere"), 5);
    EXPECT_EQ(shownShowcase(), std::vector<int>{4});
}

TEST_F(CharacterShop, SelectingAnEntryMissingFromTheListChangesNothing) {
    open(0);
    // The rename also changes the path used by the click below. The name 7 isn't in the recorded
    // list, so the press is refused: the stored 2 stays and only the refusal sound plays.
    at("Canvas/Characters/3")->setName("7");  // an entry whose name was never recorded
    prefs().setInt("SelectedCharactere", 2);
    click("Canvas/Characters/7");
    EXPECT_EQ(prefs().getInt("SelectedCharactere"), 2);
    EXPECT_EQ(plays(shop().noCurrencySound), 1);
    EXPECT_EQ(plays(shop().buyButtonSound), 0);
    EXPECT_EQ(engine.log().infos().back(), "Charctere is Not Loocked");
    EXPECT_TRUE(shownShowcase().empty());
}

TEST_F(CharacterShop, TheDefaultCharacterShowsTheModelOfTheSelectionBeforeIt) {
    struct Case {
        int entry;  // pressed before the default button; -1 for none
        std::vector<int> models;
        std::vector<int> showcase;
    };
    for (const Case& c : {Case{-1, {0}, {5}}, Case{2, {3}, {}}}) {
        SCOPED_TRACE(c.entry);
        prefs().setInt("SelectedCharactere", 0);
        open(0);
        items().showItem(5);
        if (c.entry >= 0) click("Canvas/Characters/" + std::to_string(c.entry));
        for (auto& m : shop().player3D) m->setActive(false);
        // The operation itself: the screen's default card then shows the default figure alone.
        shop().ninoSelected();
        EXPECT_EQ(prefs().getInt("SelectedCharactere"), 0);
        EXPECT_EQ(shownModels(), c.models);
        EXPECT_EQ(shownShowcase(), c.showcase);
    }
}

TEST_F(CharacterShop, ATextureUnlocksAtAThousandCoinsAndEveryPressPaysAgain) {
    struct Case {
        int texture;
        int balance;
        int after;
        bool unlocked;
    };
    for (const Case& c : {Case{1, 999, 999, false}, Case{2, 1000, 0, true}, Case{3, 2500, 1500, true}}) {
        SCOPED_TRACE(c.balance);
        const std::string button = "Canvas/Textures/" + std::to_string(c.texture);
        const std::string key = "cubeLock" + std::to_string(c.texture);
        prefs().setInt("Totalscore", c.balance);
        open(0);
        engine.log().clear();
        click(button + "/Lock");
        EXPECT_EQ(prefs().getInt("Totalscore"), c.after);
        EXPECT_EQ(prefs().has(key), c.unlocked);
        EXPECT_EQ(shown(button + "/Lock"), !c.unlocked);
        // A bought texture is worn: the level's cubes take it, and the cube-skin shop owns it.
        EXPECT_EQ(prefs().has("CubeLock" + std::to_string(c.texture)), c.unlocked);
        EXPECT_EQ(prefs().getInt("SelectedCube"), c.unlocked ? c.texture : 0);
        if (!c.unlocked) {
            EXPECT_EQ(engine.log().infos(), std::vector<std::string>{"lock"});
            continue;
        }
        EXPECT_EQ(prefs().getInt(key), 1);
        EXPECT_EQ(shop().rend->material->mainTexture, shop().textures[static_cast<std::size_t>(c.texture)]);
        EXPECT_EQ(shop().collectingCubes_Material->mainTexture, shop().textures[static_cast<std::size_t>(c.texture)]);
        EXPECT_EQ(shownModels(), std::vector<int>{c.texture});
        EXPECT_EQ(at("Canvas/Textures/Frame")->position(), at(button)->position());
        step();
        EXPECT_EQ(at("Canvas/TopBar/Coins")->getComponent<eng::Text>()->text, std::to_string(c.after));
    }
    // Pressed again with enough coins, an unlocked texture is charged again.
    prefs().setInt("Totalscore", 1000);
    shop().changetexture(2);
    EXPECT_EQ(prefs().getInt("Totalscore"), 0);
}

TEST_F(CharacterShop, ALockedTextureShowsItsModelButNotTheFrame) {
    prefs().setInt("cubeLock4", 1);
    open(0);
    EXPECT_FALSE(shown("Canvas/Textures/4/Lock"));
    EXPECT_TRUE(shown("Canvas/Textures/5/Lock"));
    click("Canvas/Textures/5");
    EXPECT_EQ(shownModels(), std::vector<int>{5});
    EXPECT_EQ(shop().playerNum, 5);
    EXPECT_EQ(at("Canvas/Textures/Frame")->position(), frameSpot(0));
    click("Canvas/Textures/4");
    EXPECT_EQ(shownModels(), std::vector<int>{4});
    EXPECT_EQ(at("Canvas/Textures/Frame")->position(), at("Canvas/Textures/4")->position());
}

TEST_F(CharacterShop, UnlockingEveryTextureShowsAtTheNextVisit) {
    open(0);
    shop().unlocktext();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(prefs().getInt("cubeLock" + std::to_string(i)), 1);
    // The keys are written at once, but the lock objects on the open screen aren't refreshed; the
    // next visit reads the keys and hides them.
    EXPECT_TRUE(shown("Canvas/Textures/3/Lock"));
    engine.scenes().load("Shop");
    step();
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(shown("Canvas/Textures/" + std::to_string(i) + "/Lock"));
}

TEST_F(CharacterShop, TheRandomUnlockNeedsThreeThousandAndFindsEveryoneRecorded) {
    prefs().setInt("Totalscore", 2999);
    open(0);
    items().unloackRandom();  // no button offers it: it could never give anything
    EXPECT_EQ(plays(items().noCurrencySound), 1);
    EXPECT_EQ(prefs().getInt("Totalscore"), 2999);

    prefs().setInt("Totalscore", 3000);
    engine.log().clear();
    items().unloackRandom();  // no button offers it: it could never give anything
    EXPECT_EQ(engine.log().infos(),
              (std::vector<std::string>{"yeees Money Enough", "all Charactere are Unlocked , Congrait !!"}));
    EXPECT_EQ(prefs().getInt("Totalscore"), 3000);
    EXPECT_EQ(prefs().getString("UnloackedCharacters"), "+0+1+2+3+4+5");
}

TEST_F(CharacterShop, TheRandomUnlockBuysTheOneCharacterLeft) {
    open(0);
    // A seventh showcase item that no start-up records.
    scene().create("6", items().parent)->setActive(false);
    prefs().setInt("Totalscore", 3500);
    engine.log().clear();
    items().unloackRandom();  // no button offers it: it could never give anything
    EXPECT_EQ(prefs().getInt("Totalscore"), 500);
    EXPECT_EQ(prefs().getInt("SelectedCharactere"), 7);
    EXPECT_EQ(prefs().getString("UnloackedCharacters"), "+0+1+2+3+4+5+6");
    EXPECT_EQ(plays(items().buyCharctereButtonSound), 1);
    EXPECT_EQ(engine.log().infos(),
              (std::vector<std::string>{"yeees Money Enough", "the already charctere existing are+0+1+2+3+4+5+6",
                                        "the new Charactre is6", "the new charctere existing are+0+1+2+3+4+5+6"}));
}

TEST_F(CharacterShop, TheRandomUnlockStopsWhenNoShowcaseNameIsLeftToDraw) {
    open(0);
    // Repeated showcase names: fewer pieces than items, yet every name is already recorded.
    prefs().setString("UnloackedCharacters", "+0+1+2");
    const char* names[] = {"0", "0", "1", "1", "2", "2"};
    for (int i = 0; i < 6; ++i) items().parent->child(i)->setName(names[i]);
    prefs().setInt("Totalscore", 9000);
    engine.log().clear();
    items().unloackRandom();  // no button offers it: it could never give anything
    EXPECT_EQ(engine.log().infos().back(), "all Charactere are Unlocked , Congrait !!");
    EXPECT_EQ(prefs().getInt("Totalscore"), 9000);
    EXPECT_EQ(prefs().getString("UnloackedCharacters"), "+0+1+2");
}

// The screen offers no reward button (no video pays a reward here); the operation itself only logs.
TEST_F(CharacterShop, TheRewardOperationOnlyLogsAndPlaysItsSound) {
    prefs().setInt("Totalscore", 40);
    open(0);
    engine.log().clear();
    items().rewardUnloack();
    EXPECT_EQ(engine.log().infos(), (std::vector<std::string>{"reward unloack", "loaddd"}));
    EXPECT_EQ(plays(items().reawrdButtonSound), 1);
    EXPECT_EQ(prefs().getInt("Totalscore"), 40);
}

// The shop's own sound button is not shown (the mute toggle is the screen's sound switch); its
// operation still pauses the listener as it always did.
TEST_F(CharacterShop, TheSoundOperationPausesTheListenerWithoutTouchingTheMuteFlag) {
    open(0);
    EXPECT_FALSE(shown("Canvas/SoundButton"));
    EXPECT_TRUE(shown("Canvas/BottomBar/MuteToggle"));
    auto image = at("Canvas/SoundButton")->getComponent<eng::Image>();
    EXPECT_EQ(image->sprite, shop().audioonnsprite);
    shop().soundcontrool();
    EXPECT_TRUE(engine.audio().paused);
    EXPECT_EQ(image->sprite, shop().audiooffsprite);
    EXPECT_EQ(engine.log().infos().back(), "sounnsss2");
    EXPECT_FALSE(prefs().has("muted"));
    // A new visit shows the paused listener.
    engine.scenes().load("Shop");
    step();
    EXPECT_EQ(at("Canvas/SoundButton")->getComponent<eng::Image>()->sprite, shop().audiooffsprite);
    shop().soundcontrool();
    EXPECT_FALSE(engine.audio().paused);
    EXPECT_EQ(engine.log().infos().back(), "sounnsss1");
}

TEST_F(CharacterShop, BackOpensTheLevelAfterTheStoredOne) {
    prefs().setInt("current_level", 4);
    open(0);
    click("Canvas/BottomBar/Back");
    EXPECT_EQ(plays(shop().gooBackSound), 1);
    step();
    EXPECT_EQ(scene().name(), "5");
}

TEST_F(CharacterShop, ASecondShopInTheSceneRemovesItsOwnObject) {
    add("TwoShops", [](eng::Scene& s) {
        content::buildCharacterShop(s);
        // The second manager is created after the shop's own, so the static `instance` is already
        // taken. The newcomer must remove its own object and leave the first one in place.
        s.create("Extra")->addComponent<game::ShopManager>();
    });
    open(3);
    EXPECT_EQ(&shop().object(), scene().find("ShopManager").get());
    EXPECT_FALSE(scene().find("Extra"));
    EXPECT_TRUE(engine.log().errors().empty());
}
