// The rider shows the stored character and cube skin and plays its fall animation; the
// follow camera eases its height, shows the speed effect and circles at the finish.
#include <cmath>

#include "RunWorld.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"

using namespace runtest;
using eng::Vec3;

namespace {
// With -1 the key is left out of the preferences, so the rider has to fall back to index 0.
struct Stored {
    int character, skin;  // -1: not stored
};
}  // namespace

class StoredChoice : public ::testing::TestWithParam<Stored> {};

TEST_P(StoredChoice, TheRiderShowsOnlyThatCharacterAndTheCubesWearThatSkin) {
    const Stored& c = GetParam();
    RunWorld w;
    // The preferences must be written before load, because the rider reads them in its start hook.
    if (c.character >= 0) w.engine.prefs().setInt("SelectedCharactere", c.character);
    if (c.skin >= 0) w.engine.prefs().setInt("SelectedCube", c.skin);
    w.load();
    int shown = std::max(c.character, 0), skin = std::max(c.skin, 0);
    for (int i = 0; i < content::RunKit::kCharacters; ++i)
        EXPECT_EQ(w.run.characters[static_cast<std::size_t>(i)]->activeSelf(), i == shown) << i;
    // The fall animation runs through this animator, so it has to belong to the character that is
    // visible.
    EXPECT_EQ(w.rider().anim, w.run.characters[static_cast<std::size_t>(shown)]->getComponent<eng::Animator>());
    const auto& texture = w.rider().textures[static_cast<std::size_t>(skin)];
    // The skin must reach three places: the rider's own renderer, the material for collected cubes
    // and the cube already in the tower.
    EXPECT_EQ(w.rider().rend->mat().mainTexture, texture);
    EXPECT_EQ(w.rider().collectingCubes_Material->mainTexture, texture);
    EXPECT_EQ(w.run.baseo->getComponent<eng::MeshRenderer>()->material->mainTexture, texture);
    EXPECT_EQ(w.rider().mat->mainTexture, w.rider().mTexture);
    EXPECT_EQ(w.errors(), 0u);
}

// The cases are nothing stored, a middle pair, and the last valid index of each list: 6 for
// characters and 8 for skins.
INSTANTIATE_TEST_SUITE_P(Rider, StoredChoice, ::testing::Values(Stored{-1, -1}, Stored{3, 2}, Stored{6, 8}));

TEST(Rider, AStoredIndexOutsideTheListIsATypedErrorNotACrash) {
    for (auto [key, value] : {std::pair{"SelectedCharactere", 7}, std::pair{"SelectedCube", 9}}) {
        RunWorld w;
        w.engine.prefs().setInt(key, value);
        w.play();
        w.seconds(0.5);
        ASSERT_EQ(w.errors(), 1u) << key;
        EXPECT_NE(w.engine.log().errors()[0].find("player.onStart"), std::string::npos);
        EXPECT_NE(w.engine.log().errors()[0].find("IndexOutOfRange: index " + std::to_string(value)),
                  std::string::npos);
        EXPECT_GT(w.run.runner->position().z, 4);  // the level goes on
    }
}

// A second rider in a scene gives way to the first, but only after its own start-up: it still
// shows the stored character and skin on its own object, and then loses its component.
TEST(Rider, ASecondRiderRunsItsWholeStartUpBeforeItGivesWay) {
    RunWorld w;
    w.engine.prefs().setInt("SelectedCharactere", 1);
    w.engine.prefs().setInt("SelectedCube", 1);
    w.load();
    auto object = w.scene().create("SecondRider");
    auto& renderer = object->addComponent<eng::MeshRenderer>();
    renderer.material = eng::Material::make("SecondBoard", {1, 1, 1, 1});
    std::vector<eng::Ref<eng::SceneObject>> characters;
    for (int i = 0; i < 2; ++i) {
        characters.push_back(w.scene().create("Character" + std::to_string(i), object));
        characters.back()->addComponent<eng::Animator>();
    }
    auto& second = object->addComponent<game::player>();
    auto secondRef = second.self();
    second.mat = eng::Material::make("SecondCharacter", {1, 1, 1, 1});
    second.mTexture = eng::Texture::solid("SecondSkin", {1, 0, 0, 1});
    second.textures = {eng::Texture::solid("t0", {0, 0, 0, 1}), eng::Texture::solid("t1", {0, 1, 0, 1})};
    second.collectingCubes_Material = eng::Material::make("SecondCubes", {1, 1, 1, 1});
    auto mat = second.mat;
    auto cubes = second.collectingCubes_Material;
    auto skin = second.textures[1];
    auto shirt = second.mTexture;
    w.frames(1);
    EXPECT_FALSE(secondRef);  // gone, and the first rider stays the scene's rider
    EXPECT_EQ(game::player::Instances, w.run.riderControl);
    EXPECT_FALSE(characters[0]->activeSelf());
    EXPECT_TRUE(characters[1]->activeSelf());
    EXPECT_EQ(mat->mainTexture, shirt);
    EXPECT_EQ(renderer.material->mainTexture, skin);
    EXPECT_EQ(cubes->mainTexture, skin);
    EXPECT_EQ(w.errors(), 0u);
}

// Each jump starts its own 0.3 s routine, and the second neither extends nor cancels the first.
// With jumps at 0 and 0.2 s, the flag is still on at 0.28, off at 0.32, and cleared again at 0.5.
TEST(Rider, FallIsSetForThreeTenthsOfASecondAndTheFirstRoutineToEndClearsIt) {
    RunWorld w;
    w.load();
    w.rider().jump();
    EXPECT_TRUE(w.animBool("Fall"));
    w.seconds(0.2);
    w.rider().jump();  // a second collect while the first is still on
    w.seconds(0.08);
    EXPECT_TRUE(w.animBool("Fall"));
    w.seconds(0.04);
    EXPECT_FALSE(w.animBool("Fall"));  // 0.3 s after the first jump
    // The flag is set by hand at 0.32 s so that the second routine's clearing at 0.5 s can be
    // seen.
    w.rider().anim->setBool("Fall", true);
    w.seconds(0.2);
    EXPECT_FALSE(w.animBool("Fall"));  // and the second one clears it again at its end
}

TEST(Camera, WhileTheTargetKeepsItsHeightTheCameraSettlesAtHalfItsStartingHeight) {
    RunWorld w;
    w.load();
    // The offset was taken at start, before the first easing step.
    float startHeight = w.run.rider->position().y - w.run.follow->offset.y;
    EXPECT_FLOAT_EQ(startHeight, 12);
    Vec3 local = w.run.camera->localPosition();
    w.frames(1);
    // Each frame eases a tenth of the way.
    EXPECT_NEAR(w.run.camera->localPosition().y, local.y + (startHeight * 0.5f - local.y) * 0.1f, 1e-4f);
    // Each frame leaves nine tenths of the remaining distance. After 180 frames that is far below
    // the tolerance of 0.001.
    w.seconds(3);
    EXPECT_NEAR(w.run.camera->position().y, startHeight * 0.5f, 1e-3f);
    EXPECT_EQ(w.run.camera->localPosition().x, local.x);
    EXPECT_EQ(w.run.camera->localPosition().z, local.z);
}

TEST(Camera, SpeedEffectGoesOffOneSecondAfterTheFirstOfTwoPads) {
    RunWorld w;
    w.load();
    auto& cam = *w.run.follow;
    cam.activateSpeed();
    w.seconds(0.5);
    cam.activateSpeed();
    EXPECT_TRUE(w.run.speedEffect->activeSelf());
    w.seconds(0.52);
    EXPECT_FALSE(w.run.speedEffect->activeSelf());
    w.seconds(0.6);
    EXPECT_FALSE(w.run.speedEffect->activeSelf());
}

TEST(Camera, WithoutASpeedEffectActivateSpeedDoesNothing) {
    RunWorld w;
    w.load();
    w.scene().destroy(*w.run.speedEffect);
    w.frames(1);
    std::size_t pending = w.scene().scheduler().pendingCount();
    w.run.follow->activateSpeed();
    // An unchanged count shows that no switch-off was scheduled. The wait below runs past the one
    // second at which it would have fired.
    EXPECT_EQ(w.scene().scheduler().pendingCount(), pending);
    w.seconds(1.5);
    EXPECT_EQ(w.errors(), 0u);
}

// The world is loaded but not tapped to play, so the runner stands still and the circle's centre
// does not move during the measured second.
TEST(Camera, AtTheFinishItCirclesTheTargetAtTwentyDegreesASecond) {
    RunWorld w;
    w.load();
    w.seconds(3);  // height settled
    // Dropping the height leaves the horizontal circle, so the length is its radius and the angle
    // is the turn around the target.
    auto flat = [](Vec3 v) { return Vec3{v.x, 0, v.z}; };
    Vec3 around = w.run.rider->position();
    Vec3 before = flat(w.run.camera->position() - around);
    w.run.follow->startTurning();
    w.seconds(1);
    Vec3 after = flat(w.run.camera->position() - around);
    EXPECT_NEAR(after.length(), before.length(), 1e-3f);
    float degrees = std::acos(before.normalized().dot(after.normalized())) * 180 / 3.14159265f;
    EXPECT_NEAR(degrees, 20, 0.05f);
    // The camera must turn with its path to keep facing the target. Its rotation is compared with
    // the runner's heading pitched by 25 degrees, and the difference has to be the same 20
    // degrees.
    EXPECT_NEAR(eng::Quat::angle(w.run.camera->rotation(), w.run.runner->rotation() * eng::Quat::euler(25, 0, 0)), 20,
                0.05f);
}

TEST(Camera, TheRigPullsBackUpAndTiltsAsTheTowerGrowsAndKeepsTheRiderOnScreen) {
    RunWorld w;
    w.track = [](content::RunKit& kit) {
        for (int i = 0; i < 12; ++i) kit.cube(0, 6 + static_cast<float>(i) * 2, "yellow");
    };
    w.play();
    auto cam = w.engine.mainCamera();
    ASSERT_TRUE(cam);
    const float screenH = w.engine.screenSize().y;
    Vec3 rigAt = w.run.cameraRig->localPosition();
    EXPECT_EQ(rigAt.length(), 0);  // a tower that has not grown leaves the camera where the scene put it
    float lastBack = 0;
    for (int s = 0; s < 6; ++s) {
        w.seconds(0.5);
        Vec3 now = w.run.cameraRig->localPosition();
        EXPECT_LE(now.z, lastBack + 1e-4f);
        lastBack = now.z;
        Vec3 head = cam->worldToScreen(w.run.rider->position() + Vec3{0, 1.3f, 0});
        EXPECT_LT(head.y, screenH * 0.8f) << s;
        EXPECT_GT(head.y, screenH * 0.2f) << s;
    }
    EXPECT_GT(w.towerChildren(), 10);
    Vec3 pulled = w.run.cameraRig->localPosition();
    EXPECT_LT(pulled.z, -4);
    EXPECT_GT(pulled.y, 4);
    EXPECT_GT(w.run.cameraRig->localEulerAngles().x, 5);
    EXPECT_EQ(w.errors(), 0u);
}

TEST(PickPanel, PickingShowsOnlyThatModelMovesTheFrameAndStoresThePick) {
    RunWorld w;
    w.load();
    auto& rider = w.rider();
    // The pick indexes this list, so three models are needed for button "2" to be valid.
    for (int i = 0; i < 3; ++i) rider.players.push_back(w.scene().create("Model" + std::to_string(i)));
    rider.mBorder = w.scene().create("Border");
    rider.newTexture = w.scene().create("PickPanel");
    auto button = w.scene().create("2");
    button->setPosition({300, 200, 0});
    // The button's name is read as the index, and its position is where the frame goes.
    rider.call("OnClickPlayer", button);
    EXPECT_EQ(rider.playerNum, 2);
    EXPECT_EQ(rider.mBorder->position(), (Vec3{300, 200, 0}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rider.players[static_cast<std::size_t>(i)]->activeSelf(), i == 2);
    // The pick is stored under "player", a different key from the "SelectedCharactere" used for
    // the character shown at start.
    EXPECT_EQ(w.engine.prefs().getInt("player"), 2);

    // A button whose name is no number stops the pick before anything changes.
    auto odd = w.scene().create("two");
    // The guard catches the error and writes it to the log, so the test can go on and check that
    // the earlier pick still stands.
    w.engine.guard("pick", [&] { rider.OnClickPlayer(odd); });
    EXPECT_EQ(rider.playerNum, 2);
    EXPECT_NE(w.engine.log().errors().back().find("BadNumber"), std::string::npos);

    // The panel's skin buttons change the look only; nothing is stored.
    rider.call("changetexture", 4);
    EXPECT_EQ(rider.collectingCubes_Material->mainTexture, rider.textures[4]);
    EXPECT_EQ(rider.rend->mat().mainTexture, rider.textures[4]);
    EXPECT_FALSE(w.engine.prefs().has("SelectedCube"));
    rider.call("play");
    rider.call("closepop");
    EXPECT_FALSE(rider.newTexture->activeSelf());
}
