// Stored choices out of range ("SelectedCube" 999, "SelectedCharactere" -1, "player1" 50): the
// step that uses one ends with one error line, the rest of the game goes on, and the next
// correct choice in a shop stores a good value again.
#include <gtest/gtest.h>

#include "content/scenes/PickRingScene.h"
#include "content/scenes/ShopScene.h"
#include "content/scenes/SkinShopScene.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "game/run/CharactereController.h"
#include "game/run/SetRing.h"
#include "game/run/player.h"
#include "support/FixtureLevel.h"
#include "support/ScreenTest.h"

using testing_support::ScreenTest;

namespace {

constexpr int kLevel = 0, kCharacterShop = 1, kSkinShop = 2, kPickRing = 3, kRings = 4;

class StoredValues : public ::testing::Test, public ScreenTest {
protected:
    testing_support::FixtureLevel level;
    std::vector<std::shared_ptr<eng::Mesh>> ringMeshes;
    eng::Ref<eng::SceneObject> ringDressed;

    StoredValues() {
        engine.log().setEcho(eng::Log::Level::Off);
        add("1", [this](eng::Scene& s) { level = testing_support::buildFixtureLevel(s); });
        add("Shop", content::buildCharacterShop);
        add("SkinShop", content::buildCubeShop);
        add("PickRing", content::buildPickRing);
        // A level's ring decoration: one "P2" object dressed with the picked ring's mesh.
        add("Rings", [this](eng::Scene& s) {
            auto& set = s.create("SetRing")->addComponent<game::SetRing>();
            ringMeshes.clear();
            for (int i = 0; i < 3; ++i) {
                auto ring = s.create("ring" + std::to_string(i));
                ringMeshes.push_back(std::make_shared<eng::Mesh>());
                ring->addComponent<eng::MeshFilter>().mesh = ringMeshes.back();
                set.rings.push_back(ring);
            }
            ringDressed = s.create("Ring", s.create("P2"));
            ringDressed->addComponent<eng::MeshFilter>();
        });
    }

    std::vector<std::string> errorsOpening(int index) {
        engine.log().clear();
        open(index);
        step(30);
        return engine.log().errors();
    }
    /// The error lines of the next frames, one string each, for a readable failure.
    static std::string one(const std::vector<std::string>& errors) { return errors.size() == 1 ? errors[0] : ""; }

    // What the level's rider shows: the active character and the cube skin.
    int characterShown() {
        for (int i = 0; i < level.run.rider->childCount(); ++i)
            if (level.run.rider->child(i)->activeSelf()) return i;
        return -1;
    }
    const eng::Texture* skinShown() { return level.run.riderControl->rend->mat().mainTexture.get(); }
    const eng::Texture* skin(int i) { return level.run.riderControl->textures.at(i).get(); }

    // The level goes on after its start-up error: tap to play and run. `allowed` is the one error
    // a later step may give because the failed step left its reference empty.
    void playsOn(const std::string& allowed = "") {
        engine.log().clear();
        click("LevelCanvas/TapToPlay");
        step(60);
        EXPECT_EQ(game::CharactereController::state, game::CharactereController::gameState::playing);
        EXPECT_GT(level.run.runner->position().z, 1.0f) << "the runner moves";
        for (const auto& e : engine.log().errors()) EXPECT_EQ(e, allowed);
    }
};

TEST_F(StoredValues, ACubeSkinOutOfRangeEndsOnlyTheSkinStepUntilTheShopStoresAGoodOne) {
    prefs().setInt("SelectedCube", 999);
    EXPECT_EQ(one(errorsOpening(kLevel)), "player.onStart on \"Rider\": IndexOutOfRange: index 999 outside 0..8");
    EXPECT_EQ(characterShown(), 0) << "the step before it stays done";
    playsOn();

    EXPECT_NE(one(errorsOpening(kSkinShop)).find("shop1.onStart"), std::string::npos);
    prefs().setInt("CubeLock4", 1);
    click("Canvas/Cubes/4");
    EXPECT_EQ(prefs().getInt("SelectedCube"), 4);

    EXPECT_EQ(errorsOpening(kLevel), std::vector<std::string>{});
    EXPECT_EQ(skinShown(), skin(4));
}

TEST_F(StoredValues, ACharacterOutOfRangeEndsOnlyTheCharacterStepUntilTheShopStoresAGoodOne) {
    struct Case {
        const char* button;
        std::string error;  // of the step that touches the old choice
        std::int32_t stored;
        int shown;
    };
    const std::string outside = ": IndexOutOfRange: index -1 outside 0..6";
    for (const Case& c :
         {Case{"Canvas/Characters/2", "ShopManager.selectedItem on \"ShopManager\"" + outside, 3, 3},
          Case{"Canvas/BottomBar/Default", "ShopManager.ninoSelected on \"ShopManager\"" + outside, 0, 0}}) {
        SCOPED_TRACE(c.button);
        game::resetStatics();
        prefs().setInt("SelectedCharactere", -1);
        prefs().setInt("SelectedCube", 0);
        EXPECT_EQ(one(errorsOpening(kLevel)), "player.onStart on \"Rider\": IndexOutOfRange: index -1 outside 0..6");
        // The character step never found its animator, so each fall animation ends at its start.
        playsOn("player.routine on \"Rider\": NullReference: empty reference to Animator");

        EXPECT_NE(one(errorsOpening(kCharacterShop)).find("ShopManager.onStart"), std::string::npos);
        engine.log().clear();
        click(c.button);
        EXPECT_EQ(prefs().getInt("SelectedCharactere"), c.stored);
        EXPECT_EQ(engine.log().errors(), std::vector<std::string>{c.error})
            << "only the step that touches the old choice";

        EXPECT_EQ(errorsOpening(kLevel), std::vector<std::string>{});
        EXPECT_EQ(characterShown(), c.shown);
    }
}

TEST_F(StoredValues, ARingOutOfRangeEndsOnlyTheRingStepUntilThePickRingStoresAGoodOne) {
    prefs().setInt("player1", 50);
    EXPECT_EQ(one(errorsOpening(kRings)), "SetRing.onStart on \"SetRing\": IndexOutOfRange: index 50 outside 0..2");
    EXPECT_EQ(ringDressed->getComponent<eng::MeshFilter>()->mesh, nullptr);

    errorsOpening(kPickRing);
    click("Canvas/Picks/1");
    click("Canvas/Play");
    EXPECT_EQ(prefs().getInt("player1"), 1);

    EXPECT_EQ(errorsOpening(kRings), std::vector<std::string>{});
    EXPECT_EQ(ringDressed->getComponent<eng::MeshFilter>()->mesh, ringMeshes[1]);
}

}  // namespace
