#include "content/scenes/RunKit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/art/ScreenArt.h"
#include "content/art/ShopArt.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Body.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/EngineError.h"
#include "engine/Mesh.h"
#include "engine/MeshCollider.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "game/Tags.h"
#include "game/run/CamController.h"
#include "game/run/CameraRig.h"
#include "game/run/CharactereController.h"
#include "game/run/Coin.h"
#include "game/run/CoinMove.h"
#include "game/run/Collectables.h"
#include "game/run/CrashDetector.h"
#include "game/run/LoseCause.h"
#include "game/run/Magnet.h"
#include "game/run/MagnetToolManager.h"
#include "game/run/TowerBuilder.h"
#include "game/run/TrackLayout.h"
#include "game/run/Turns.h"
#include "game/run/WaterController.h"
#include "game/run/player.h"
#include "game/ui/CubeLook.h"

namespace content {

using eng::Color;
using eng::Ref;
using eng::SceneObject;
using eng::Vec3;
using game::TrackLayout;

namespace {

// The tower: cubes sit 0.4 behind the runner's centre, centred half a unit above the track.
constexpr float kYOffset = 0.5f;
constexpr float kSlotZ = -0.4f;
// Walls and risers stop a little below their visible top, so a cube sliding over them at
// exactly that height is not taken for one running into them.
constexpr float kTopClearance = 0.05f;
constexpr int kLadderSteps = 7;  // the rider knows seven steps, "1x" ... "7x"
constexpr float kWallDepth = 0.3f;
constexpr float kWaterRest = 0.1f, kWaveHeight = 0.5f;
constexpr int kWaterColumns = 8;
// A turn marker is met this far ahead of the runner's centre (runner trigger half depth plus
// the marker's).
constexpr float kMarkerReach = 0.55f;

// The ladder's steps from 1x to 7x, a rainbow from red to violet.
constexpr std::array<Color, 7> kLadderColours{{
    {0.93f, 0.26f, 0.24f, 1},
    {0.98f, 0.55f, 0.15f, 1},
    {0.98f, 0.82f, 0.16f, 1},
    {0.32f, 0.78f, 0.30f, 1},
    {0.16f, 0.72f, 0.85f, 1},
    {0.25f, 0.42f, 0.92f, 1},
    {0.58f, 0.32f, 0.86f, 1},
}};

// The finish banner (0) and the signs of steps 1x to 7x, the same in every level: painted once
// per process and shared (painting them was a good part of building a level headless).
const std::shared_ptr<eng::Texture>& ladderSign(std::size_t step) {
    static const auto signs = [] {
        std::array<std::shared_ptr<eng::Texture>, kLadderColours.size() + 1> all;
        all[0] = art::signTexture("FINISH", kLadderColours[0]);
        for (std::size_t k = 1; k < all.size(); ++k)
            all[k] = art::signTexture(std::to_string(k) + "x", kLadderColours[k - 1]);
        return all;
    }();
    return signs[step];
}

// A box mesh from `min` to `max` in the object's own space.
std::shared_ptr<eng::Mesh> slab(std::string name, Vec3 min, Vec3 max) {
    auto m = eng::Mesh::cube(std::move(name));
    for (auto& v : m->vertices) v = {v.x < 0 ? min.x : max.x, v.y < 0 ? min.y : max.y, v.z < 0 ? min.z : max.z};
    return m;
}

Vec3 along(float yaw) { return eng::Quat::euler(0, yaw, 0) * Vec3::forward(); }

template <class T>
Ref<T> refOf(T& c) {
    return c.self();
}

}  // namespace

RunKit::RunKit(eng::Scene& scene, std::string towerColour) : scene_(&scene), towerColour_(std::move(towerColour)) {
    auto tower = colour(towerColour_);
    if (!tower) throw eng::EngineError("unknown cube colour \"" + towerColour_ + "\"");
    skin_ = eng::Material::make("collectingCubes", *tower);
    towerReference_ = eng::Material::make("TowerColour", *tower);
    cubeMaterials_[towerColour_] = skin_;
    // The cubes' glyphs and palette; the skins carry the tower's colour themselves.
    look_ = scene.create("CubeLook")->addComponent<game::CubeLook>().self();
    look_->setSkinMaterial(skin_);
    for (int i = 0; i < kSkins; ++i) {
        skinTextures_.push_back(
            look_->addSkin("Skin" + std::to_string(i), towerColour_, *tower, art::skinAccent(i), art::skinCells(i)));
    }
    skin_->mainTexture = skinTextures_[0];
    trackMaterial_ = eng::Material::make("Track", kTrackColour, eng::Surface::Track);
    wallMaterial_ = eng::Material::make("Wall", kWallColour, eng::Surface::Stripes);
    waterMaterial_ = eng::Material::make("Water", kWaterColour, eng::Surface::Water);
    coinMaterial_ = eng::Material::make("Coin", {1.0f, 0.76f, 0.12f, 1}, eng::Surface::Shiny);
    coinMesh_ = art::coinMesh();  // one shape for every coin, so they draw together
    padMaterial_ = eng::Material::make("SpeedPad", {0.1f, 0.95f, 0.6f, 1});
    markerMaterial_ = eng::Material::make("Marker", {0.9f, 0.9f, 0.9f, 1});
    stepMaterial_ = eng::Material::make("Step", {0.95f, 0.95f, 0.95f, 1});
    finishMaterial_ = eng::Material::make("Finish", {0.97f, 0.97f, 0.97f, 1}, eng::Surface::Chequer);
    postMaterial_ = eng::Material::make("Post", {0.97f, 0.97f, 0.97f, 1}, eng::Surface::Stripes);
    effectMaterial_ = eng::Material::make("Effect", {1, 1, 0.6f, 0.8f});

    templates_ = scene.create("Templates");
    templates_->setActive(false);
    coinEffect_ = effectTemplate("CoinEffect", {1.0f, 0.85f, 0.2f, 0.9f}, 0.6f);
    buildEffect_ = effectTemplate("BuildEffect", {1, 1, 1, 0.8f}, 1.2f);
}

std::optional<Color> RunKit::colour(std::string_view name) { return game::CubeLook::standardColour(name); }

std::shared_ptr<eng::Material> RunKit::cubeMaterial(const std::string& name) {
    if (auto it = cubeMaterials_.find(name); it != cubeMaterials_.end()) return it->second;
    auto c = colour(name);
    if (!c) throw eng::EngineError("unknown cube colour \"" + name + "\"");
    auto m = cubeMaterials_[name] = eng::Material::make("Cube_" + name, *c);
    look_->addCube(name, m);
    return m;
}

Ref<SceneObject> RunKit::box(const std::string& name, const std::string& tag, Vec3 centre, Vec3 size, float yaw,
                             const std::shared_ptr<eng::Material>& material) {
    auto o = scene_->create(name);
    o->setTag(tag);
    o->setLocalPosition(centre);
    o->setLocalEulerAngles({0, yaw, 0});
    o->setLocalScale(size);
    if (material) o->addComponent<eng::MeshRenderer>().material = material;
    return o;
}

Ref<SceneObject> RunKit::effectTemplate(const std::string& name, Color c, float size) {
    auto o = scene_->create(name, templates_);
    o->setLocalScale({size, size * 0.3f, size});
    auto& r = o->addComponent<eng::MeshRenderer>();
    r.material = eng::Material::make(name, c);
    r.effect = true;
    return o;
}

// ---- the run ----

const RunKit::Run& RunKit::run(Vec3 start, int startCubes) {
    buildRunner(start);
    buildTower(startCubes);
    buildPickupVolumes();
    buildCamera();
    buildWinEffects();
    linkIndicators();
    for (auto& f : followers_) f->getComponent<game::Magnet>()->player = run_.rider;
    return run_;
}

void RunKit::buildRunner(Vec3 start) {
    Run& r = run_;
    r.target = scene_->create("target");
    r.target->setLocalPosition({1000, 0, 0});
    r.lefttarget = scene_->create("lefttarget");
    r.lefttarget->setLocalPosition({-1000, 0, 0});

    r.runner = scene_->create("Runner");
    r.runner->setTag(game::tags::kPlayer);
    r.runner->setLocalPosition(start);
    r.runner->addComponent<eng::Body>().kinematic = true;
    auto& sense = r.runner->addComponent<eng::BoxCollider>();
    sense.isTrigger = true;
    sense.center = {0, 0.75f, 0};
    sense.size = {1.2f, 1.5f, 0.6f};  // short in front: the tower's trigger meets things first
    auto& control = r.runner->addComponent<game::CharactereController>();
    control.target = r.target;
    control.lefttarget = r.lefttarget;
    r.controller = refOf(control);
}

void RunKit::buildTower(int startCubes) {
    Run& r = run_;
    // The tower has a body of its own, so its trigger's contacts reach only the tower.
    r.tower = scene_->create("Tower", r.runner);
    r.tower->addComponent<eng::Body>().kinematic = true;
    auto& front = r.tower->addComponent<eng::BoxCollider>();
    front.isTrigger = true;
    front.center = {0, 0.5f, 0.45f};  // ahead of the column: it never meets cubes left behind
    front.size = {0.9f, 0.9f, 0.5f};
    auto& build = r.tower->addComponent<game::TowerBuilder>();
    r.builder = refOf(build);

    buildRider();
    int cubes = std::max(startCubes, 1);
    for (int i = cubes - 1; i >= 0; --i) {
        // Top to bottom, as if collected one by one: the bottom cube is the newest.
        auto c = makeCube(towerColour_, {0, kYOffset + static_cast<float>(i), kSlotZ}, r.tower);
        if (i > 0) c->setTag(game::tags::kUntagged);
        r.baseo = c;
    }
    r.rider->setLocalPosition({0, static_cast<float>(cubes), kSlotZ});

    auto sound = [&](const char* clip) {
        auto& a = r.tower->addComponent<eng::AudioSource>();
        a.clip = clip;
        return refOf(a);
    };
    build.y_offset = kYOffset;
    build.color = towerReference_;
    build.baseo = r.baseo;
    build.cubeCollectSound = sound("collect");
    // Pickups in a row climb in pitch: a run of cubes or coins sounds like a run.
    build.cubeCollectSound->risingPitch = true;
    build.cubeDropSound = sound("drop");
    build.speedUp = sound("speed");
    build.coin = sound("coin");
    build.coin->risingPitch = true;
    build.coinCollectEffect = coinEffect_;
    build.towerBuildEffect = buildEffect_;
    build.charactereStand = r.rider;
    build.BigCube = bigCubes_[0];
    build.BigCube1 = bigCubes_[1];
}

void RunKit::buildPickupVolumes() {
    Run& r = run_;
    // Beside the tower, not in it: the tower's children are its cubes and the rider only.
    r.magnetTool = magnetVolume("MagnetTool", {0, 0.5f, 1.5f}, {6, 1, 5});
    r.magnetTool1 = magnetVolume("MagnetTool1", {0, 0.5f, 2.5f}, {8, 1, 9});
    r.builder->magnetTool = r.magnetTool;
    r.builder->magnetTool1 = r.magnetTool1;
    r.coinDetector = coinVolume(game::tags::kCoinDetector, {0, 1.5f, 4}, {4, 3, 6});
    // Behind the runner's own trigger, so a coin in its reach is counted before it gets here.
    r.playerBubble = coinVolume(game::tags::kPlayerBubble, {0, 1.5f, -0.5f}, {1.2f, 3, 1});
}

void RunKit::buildCamera() {
    Run& r = run_;
    // The camera rides on a rig that frames the run; the camera's own easing works inside it.
    r.cameraRig = scene_->create("CameraRig", r.runner);
    r.camera = scene_->create("Main Camera", r.cameraRig);
    r.camera->setTag(game::tags::kMainCamera);
    r.camera->setLocalPosition({0, 12, -10});
    r.camera->setLocalEulerAngles({25, 0, 0});
    r.camera->addComponent<eng::Camera>();
    r.speedEffect = scene_->create("SpeedEffect", r.camera);
    r.speedEffect->setLocalPosition({0, 0, 3});
    auto& streaks = r.speedEffect->addComponent<eng::MeshRenderer>();
    streaks.material = effectMaterial_;
    streaks.effect = true;
    r.speedEffect->setActive(false);
    auto& follow = r.camera->addComponent<game::CamController>();
    follow.target = r.rider;
    follow.speedEffect = r.speedEffect;
    r.follow = refOf(follow);
    auto& rig = r.cameraRig->addComponent<game::CameraRig>();
    rig.rider = r.rider;
    rig.follow = r.follow;
}

void RunKit::buildWinEffects() {
    Run& r = run_;
    const std::array<Vec3, 6> spots{{{-1.5f, 3, 1}, {1.5f, 3, 1}, {-2, 1.5f, 2}, {2, 1.5f, 2}, {0, 4, 2}, {0, 2, 3}}};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        auto fx = scene_->create(i == 0 ? "Wineffetct" : "Wineffetct" + std::to_string(i), r.runner);
        fx->setLocalPosition(spots[i]);
        fx->setLocalScale({0.6f, 0.6f, 0.6f});
        auto& glow = fx->addComponent<eng::MeshRenderer>();
        glow.material = effectMaterial_;
        glow.effect = true;
        fx->setActive(false);
        r.winEffects.push_back(fx);
    }
    auto& rider = *r.riderControl;
    rider.Wineffetct = r.winEffects[0];
    rider.Wineffetct1 = r.winEffects[1];
    rider.Wineffetct2 = r.winEffects[2];
    rider.Wineffetct3 = r.winEffects[3];
    rider.Wineffetct4 = r.winEffects[4];
    rider.Wineffetct5 = r.winEffects[5];
}

void RunKit::buildRider() {
    Run& r = run_;
    r.rider = scene_->create("Rider", r.tower);
    r.rider->addComponent<eng::Body>();  // settles onto what is left when cubes go
    auto& solid = r.rider->addComponent<eng::BoxCollider>();
    solid.center = {0, 0.6f, 0};
    solid.size = {0.6f, 1.2f, 0.6f};
    r.rider->addComponent<eng::MeshFilter>().mesh = slab("Board", {-0.45f, 0, -0.45f}, {0.45f, 0.08f, 0.45f});
    r.rider->addComponent<eng::MeshRenderer>().material = eng::Material::make("Board", {1, 1, 1, 1});
    r.rider->addComponent<game::CrashDetector>();
    r.rider->addComponent<game::LoseCause>();
    auto& rider = r.rider->addComponent<game::player>();
    r.riderControl = refOf(rider);

    // Only the characters are the rider's children: the rider shows one of them by index.
    for (int i = 0; i < kCharacters; ++i) {
        auto c = scene_->create("Character" + std::to_string(i), r.rider);
        c->setLocalPosition({0, 0.65f, 0});
        c->setLocalScale({0.45f, 1.1f, 0.3f});
        c->addComponent<eng::Animator>();
        c->addComponent<eng::MeshRenderer>().material =
            eng::Material::make("Character" + std::to_string(i), art::characterColor(i));
        r.characters.push_back(c);
    }
    rider.mat = r.characters[0]->getComponent<eng::MeshRenderer>()->material;
    rider.mTexture = eng::Texture::solid("CharacterSkin", art::characterColor(0));
    rider.textures = skinTextures_;
    rider.collectingCubes_Material = skin_;
}

Ref<SceneObject> RunKit::makeCube(const std::string& colourName, Vec3 position, const Ref<SceneObject>& parent) {
    auto c = scene_->create("Cube_" + colourName, parent);
    c->setTag(game::tags::kTowerbuild);
    c->setLocalPosition(position);
    c->addComponent<eng::MeshRenderer>().material = cubeMaterial(colourName);
    c->addComponent<eng::BoxCollider>();
    c->addComponent<eng::Body>();  // falls when the cube below it leaves
    c->addComponent<game::Collectables>();
    return c;
}

Ref<SceneObject> RunKit::magnetVolume(const std::string& name, Vec3 centre, Vec3 size) {
    auto o = scene_->create(name, run_.runner);
    // A body of its own: its contacts go to the magnet tool alone, not to the runner.
    o->addComponent<eng::Body>().kinematic = true;
    auto& v = o->addComponent<eng::BoxCollider>();
    v.isTrigger = true;
    v.center = centre;
    v.size = size;
    o->addComponent<game::MagnetToolManager>();
    o->setActive(false);
    return o;
}

Ref<SceneObject> RunKit::coinVolume(const std::string& tag, Vec3 centre, Vec3 size) {
    auto o = scene_->create(tag, run_.runner);
    o->setTag(tag);
    o->addComponent<eng::Body>().kinematic = true;  // its coin contacts must not reach the runner
    auto& v = o->addComponent<eng::BoxCollider>();
    v.isTrigger = true;
    v.center = centre;
    v.size = size;
    return o;
}

// ---- track surface ----

Ref<SceneObject> RunKit::floor(float minX, float maxX, float minZ, float maxZ) {
    auto o = box("Floor", game::tags::kUntagged, {(minX + maxX) * 0.5f, -0.5f, (minZ + maxZ) * 0.5f},
                 {maxX - minX, 1, maxZ - minZ}, 0, trackMaterial_);
    o->addComponent<eng::BoxCollider>();
    return o;
}

Ref<SceneObject> RunKit::straight(float fromZ, float toZ) {
    return floor(-TrackLayout::kHalfWidth, TrackLayout::kHalfWidth, fromZ, toZ);
}

Ref<SceneObject> RunKit::corner() {
    return floor(-TrackLayout::kHalfWidth, TrackLayout::kHalfWidth, TrackLayout::kCornerStart, TrackLayout::kCornerEnd);
}

Ref<SceneObject> RunKit::turned(int side, float from, float to) {
    return side > 0 ? floor(from, to, TrackLayout::kCornerStart, TrackLayout::kCornerEnd)
                    : floor(-to, -from, TrackLayout::kCornerStart, TrackLayout::kCornerEnd);
}

// ---- things on the track ----

Ref<SceneObject> RunKit::cube(float x, float z, const std::string& colourName, int stacked) {
    auto base = makeCube(colourName, {x, kYOffset, z}, {});
    for (int i = 1; i <= stacked; ++i) makeCube(colourName, {0, static_cast<float>(i), 0}, base);
    return base;
}

Ref<SceneObject> RunKit::wall(Vec3 centre, int height, float width, float yaw) {
    if (height < 1) throw eng::EngineError("a wall is at least one cube high, not " + std::to_string(height));
    float h = static_cast<float>(height);
    auto o =
        box("Wall", game::tags::kBarriere, {centre.x, h * 0.5f, centre.z}, {width, h, kWallDepth}, yaw, wallMaterial_);
    auto& c = o->addComponent<eng::BoxCollider>();
    c.size = {1, (h - kTopClearance) / h, 1};
    c.center = {0, -kTopClearance * 0.5f / h, 0};
    return o;
}

Ref<SceneObject> RunKit::water(Vec3 centre, float length, float width, float yaw) {
    // A grid whose heights the waves set each frame (0..1 of the scale's height, 0.5 at rest).
    // At rest the surface stands a little above the track, so the bottom cube wades into it;
    // the waves lift and lower it around that.
    auto o = box("Water", game::tags::kWater, {centre.x, kWaterRest - 0.5f * kWaveHeight, centre.z},
                 {width, kWaveHeight, length}, yaw, waterMaterial_);
    auto& filter = o->addComponent<eng::MeshFilter>();
    // Its own mesh: the waves change its vertices.
    filter.mesh = eng::Mesh::grid("Water", kWaterColumns, std::max(1, static_cast<int>(length * 2)), 1, 1);
    o->addComponent<eng::MeshCollider>();
    auto& waves = o->addComponent<game::WaterController>();
    waves.meshF = filter.self();
    waves.shakeSpeed = 1;
    if (!waves_) waves_ = std::make_shared<game::Waves>();
    waves.waves = waves_;
    return o;
}

Ref<SceneObject> RunKit::coin(Vec3 position, bool follows) {
    auto o = box("Coin", game::tags::kCoin, position, {0.6f, 0.6f, 0.15f}, 0, coinMaterial_);
    o->addComponent<eng::MeshFilter>().mesh = coinMesh_;
    o->addComponent<eng::BoxCollider>().isTrigger = true;
    o->addComponent<game::Coin>();
    o->addComponent<game::CoinMove>().setEnabled(false);  // the coin detector switches it on
    if (follows) {
        auto& m = o->addComponent<game::Magnet>();
        m.player = run_.rider;
        followers_.push_back(o);
    }
    return o;
}

Ref<SceneObject> RunKit::speedPad(Vec3 centre, float yaw) {
    auto o = box("SpeedPad", game::tags::kSpeedUp, {centre.x, 0.05f, centre.z}, {2, 0.1f, 1.5f}, yaw, padMaterial_);
    o->addComponent<eng::BoxCollider>().isTrigger = true;
    return o;
}

Ref<SceneObject> RunKit::magnetPickup(Vec3 position, const std::string& kind) {
    auto o = box(kind, kind, position, {0.8f, 0.8f, 0.8f}, 0, markerMaterial_);
    o->addComponent<eng::BoxCollider>().isTrigger = true;
    return o;
}

Ref<SceneObject> RunKit::marker(const std::string& tag, Vec3 centre, Vec3 size, bool solid) {
    // Trigger markers are invisible; solid ones are obstacles and are drawn.
    auto o = box(tag, tag, centre, size, 0, solid ? markerMaterial_ : nullptr);
    o->addComponent<eng::BoxCollider>().isTrigger = !solid;
    return o;
}

Ref<SceneObject> RunKit::turnMarker(const std::string& tag, float z) {
    return marker(tag, {0, 0.75f, z + kMarkerReach}, {4, 1.5f, 0.5f});
}

Ref<SceneObject> RunKit::turnArea(Vec3 centre, Vec3 size) {
    auto o = marker("TurnArea", centre, size);
    o->setTag(game::tags::kUntagged);
    o->addComponent<game::Turns>();
    return o;
}

Ref<SceneObject> RunKit::bigCube(Vec3 centre, Vec3 size, int which) {
    auto o =
        box(which == 0 ? "BigCube" : "BigCube1", game::tags::kUntagged, centre, size, 0, cubeMaterial(towerColour_));
    bigCubes_[which == 0 ? 0 : 1] = o;
    if (run_.builder) {
        run_.builder->BigCube = bigCubes_[0];
        run_.builder->BigCube1 = bigCubes_[1];
    }
    return o;
}

Ref<SceneObject> RunKit::magnetFollower(Vec3 position) {
    auto o = box("Follower", game::tags::kUntagged, position, {0.5f, 0.5f, 0.5f}, 0, coinMaterial_);
    o->addComponent<game::Magnet>().player = run_.rider;
    followers_.push_back(o);
    return o;
}

// ---- the end of the level ----

Ref<SceneObject> RunKit::finish(Vec3 centre, float width, float yaw) {
    constexpr float kHeight = 40;
    auto o = box("Finish", game::tags::kFinish, {centre.x, kHeight * 0.5f, centre.z}, {width, kHeight, 0.5f}, yaw,
                 finishMaterial_);
    o->addComponent<eng::BoxCollider>();
    // The gate: striped posts either side and a banner across the wall, above the top step
    // and the rider on it, seen from the start of the last straight. Looks only: no colliders.
    Vec3 dir = along(yaw), side = along(yaw + 90);
    Vec3 front = centre - dir * 0.3f;
    constexpr float kPost = 12;
    for (float s : {-1.0f, 1.0f}) {
        Vec3 p = front + side * (s * (width * 0.5f + 0.25f));
        box("FinishPost", game::tags::kUntagged, {p.x, kPost * 0.5f, p.z}, {0.5f, kPost, 0.5f}, yaw, postMaterial_);
    }
    auto banner = eng::Material::make("FinishBanner", {1, 1, 1, 1});
    banner->mainTexture = ladderSign(0);
    box("FinishBanner", game::tags::kUntagged, {front.x, kPost - 1.2f, front.z}, {width + 1, 1.6f, 0.1f}, yaw, banner);
    return o;
}

const RunKit::Ladder& RunKit::ladder(Vec3 start, float yaw, int steps, float depth) {
    Vec3 dir = along(yaw);
    ladder_ = {};
    for (int k = 1; k <= steps; ++k) {
        float h = static_cast<float>(k);
        Vec3 mid = start + dir * ((h - 1) * depth + depth * 0.5f);
        std::string tag = std::to_string(k) + "x";
        const Color colour = kLadderColours[static_cast<std::size_t>((k - 1) % 7)];
        auto step = box("Step" + tag, tag, {mid.x, h * 0.5f, mid.z}, {4, h, depth}, yaw,
                        eng::Material::make("Step" + tag, colour));
        step->addComponent<eng::BoxCollider>();
        // The multiplier, large on the step's face; only drawn, the riser does the work.
        auto sign = eng::Material::make("Sign" + tag, {1, 1, 1, 1});
        sign->mainTexture = k <= static_cast<int>(kLadderColours.size()) ? ladderSign(static_cast<std::size_t>(k))
                                                                         : art::signTexture(tag, colour);
        Vec3 front = start + dir * ((h - 1) * depth - 0.02f);
        box("Sign" + tag, game::tags::kUntagged, {front.x, h - 0.5f, front.z}, {1.6f, 0.85f, 0.02f}, yaw, sign);
        // The riser strips the cube that meets the step's face; it stops short of the top, so
        // the cubes above it and the rider pass over.
        Vec3 face = start + dir * ((h - 1) * depth + kWallDepth * 0.5f);
        float rise = 1 - kTopClearance;
        auto riser = box("Riser" + tag, game::tags::kFinish, {face.x, h - 1 + rise * 0.5f, face.z},
                         {4, rise, kWallDepth}, yaw, {});
        riser->addComponent<eng::BoxCollider>();
        auto shine = box("x" + std::to_string(k), game::tags::kUntagged, {mid.x, h + 1.5f, mid.z}, {1, 0.6f, 0.2f}, yaw,
                         effectMaterial_);
        shine->getComponent<eng::MeshRenderer>()->effect = true;
        shine->setActive(false);
        ladder_.steps.push_back(step);
        ladder_.risers.push_back(riser);
        ladder_.indicators.push_back(shine);
    }
    // The rider switches all seven indicators on a step win: a shorter ladder still has them,
    // hidden, and only ever switched off.
    for (int k = steps + 1; k <= kLadderSteps; ++k) {
        auto unused = scene_->create("x" + std::to_string(k));
        unused->setActive(false);
        ladder_.indicators.push_back(unused);
    }
    linkIndicators();
    return ladder_;
}

void RunKit::linkIndicators() {
    if (!run_.riderControl) return;
    auto& rider = *run_.riderControl;
    std::array<Ref<SceneObject>*, 7> slots{&rider.x1, &rider.x2, &rider.x3, &rider.x4, &rider.x5, &rider.x6, &rider.x7};
    for (std::size_t i = 0; i < slots.size() && i < ladder_.indicators.size(); ++i) *slots[i] = ladder_.indicators[i];
}

Ref<SceneObject> RunKit::ending(Vec3 position) {
    auto o = scene_->create("Ending");
    o->setTag(game::tags::kEnding);
    o->setLocalPosition(position);
    return o;
}

}  // namespace content
