#include "content/scenes/LevelScene.h"

#include <cmath>

#include "content/art/Scenery.h"
#include "content/art/ShopArt.h"
#include "content/levels/ContentDir.h"
#include "content/levels/LevelCheck.h"
#include "content/levels/LevelLoader.h"
#include "content/scenes/LevelHud.h"
#include "content/scenes/RunKit.h"
#include "engine/Engine.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "game/Tags.h"
#include "game/level/GameManager.h"
#include "game/rewards/WonCoins.h"
#include "game/run/CharactereController.h"
#include "game/run/ROTATE.h"
#include "game/run/Rotator.h"
#include "game/run/SetRing.h"

namespace content {

namespace {

constexpr float kMarkerHeight = 0.75f;  // trigger markers stand this high above the track

// Turned about y to run along the track: 0 on the first straight, 90 after a right turn, -90
// after the left one.
float yawAt(const Level& level, float at) {
    const TrackPiece* t = level.turn();
    if (!t || at <= TrackLayout::kCorner) return 0;
    return t->turn == TurnKind::left ? -90.0f : 90.0f;
}

// A size given along the track's own axes, as a world-axis box size.
eng::Vec3 across(float yaw, float width, float height, float length) {
    return yaw == 0 ? eng::Vec3{width, height, length} : eng::Vec3{length, height, width};
}

class Builder {
public:
    Builder(eng::Scene& scene, const Level& level)
        : scene_(scene), level_(level), kit_(scene, level.color), scenery_(scene) {}

    void build() {
        const RunKit::Run& run = kit_.run({0, 0, 0}, level_.startCubes);
        run.controller->speed = level_.speed;
        track();
        for (const auto& floor : floors_) scenery_.around(floor, floors_);
        for (const LevelObject& o : level_.objects) object(o);
        if (!level_.all(ObjectKind::Ring).empty()) ringShapes();
    }

private:
    eng::Vec3 at(float distance, float lane, float y = 0) const { return level_.place(distance, lane, y).position; }

    void track() {
        const float end = level_.length() + 1;
        const TrackPiece* turn = level_.turn();
        const float w = TrackLayout::kHalfWidth;
        if (!turn) {
            kit_.straight(-TrackLayout::kRunUp, end);
            floors_.push_back({-w, w, -TrackLayout::kRunUp, end});
            return;
        }
        const float c = TrackLayout::kCorner;
        int side = turn->turn == TurnKind::left ? -1 : 1;
        kit_.straight(-TrackLayout::kRunUp, TrackLayout::kCornerStart);
        kit_.corner();
        kit_.turned(side, TrackLayout::kHalfWidth, end - c);
        floors_.push_back({-w, w, -TrackLayout::kRunUp, TrackLayout::kCornerEnd});
        if (side > 0)
            floors_.push_back({w, end - c, TrackLayout::kCornerStart, TrackLayout::kCornerEnd});
        else
            floors_.push_back({c - end, -w, TrackLayout::kCornerStart, TrackLayout::kCornerEnd});
        kit_.turnMarker(std::string(turnName(turn->turn)), c);
        // One box over the approach, the corner and the first stretch after it: steering is off
        // from `areaBefore` before the corner until `areaAfter` past it.
        float zMin = c - turn->areaBefore, zMax = TrackLayout::kCornerEnd + 0.5f;
        float xNear = -2.5f, xFar = TrackLayout::kHalfWidth + turn->areaAfter;
        float x0 = side > 0 ? xNear : -xFar, x1 = side > 0 ? xFar : -xNear;
        kit_.turnArea({(x0 + x1) / 2, 1.5f, (zMin + zMax) / 2}, {x1 - x0, 3, zMax - zMin});
    }

    void object(const LevelObject& o) {
        const float yaw = yawAt(level_, o.at);
        switch (o.kind) {
            case ObjectKind::Cube: {
                eng::Vec3 p = at(o.at, o.lane);
                kit_.cube(p.x, p.z, o.color, o.stack - 1);
                break;
            }
            case ObjectKind::Wall:
                kit_.wall(at(o.at, o.lane), static_cast<int>(std::lround(o.height)), o.width, yaw);
                break;
            case ObjectKind::Water: kit_.water(at(o.at + o.length / 2, o.lane), o.length, o.width, yaw); break;
            case ObjectKind::Coin: kit_.coin(at(o.at, o.lane, o.y), o.follow); break;
            case ObjectKind::SpeedPad: kit_.speedPad(at(o.at, o.lane), yaw); break;
            case ObjectKind::Magnet: kit_.magnetPickup(at(o.at, o.lane, o.y), o.tag); break;
            case ObjectKind::Out:
            case ObjectKind::BigCb: {
                bool out = o.kind == ObjectKind::Out;
                kit_.marker(out ? game::tags::kOut : game::tags::kBigcb, at(o.at, 0, kMarkerHeight),
                            across(yaw, 4.5f, 1.5f, 0.5f));
                kit_.bigCube(at(o.targetAt, o.targetLane, o.size / 2), {o.size, o.size, o.size}, out ? 1 : 0);
                break;
            }
            case ObjectKind::Up:
                kit_.marker(game::tags::kUp, at(o.at, o.lane, o.height / 2), across(yaw, o.width, o.height, o.length),
                            true);
                break;
            case ObjectKind::Marker:
                kit_.marker(o.tag, at(o.at, 0, kMarkerHeight), across(yaw, 4.5f, 1.5f, 0.5f));
                break;
            case ObjectKind::Rotator:
                decoration("Rotator", o, yaw, eng::Mesh::cube())->addComponent<game::Rotator>().speed = o.speed;
                standOn(o, o.lane);
                break;
            case ObjectKind::Rotate:
                decoration("Rotate", o, yaw, art::ringMesh(0))->addComponent<game::ROTATE>();
                standOn(o, o.lane);
                break;
            case ObjectKind::Ring: {
                // The ring itself is the child: the level dresses it with the ring the player picked.
                // It stands beside the track on a pier, never in the tower's way.
                const float lane = besideTrack(o);
                auto holder = scene_.create("P2");
                holder->setPosition(at(o.at, lane, o.y));
                holder->setEulerAngles({0, yaw, 0});
                decoration("Ring", o, 0, art::ringMesh(0), holder);
                standOn(o, lane);
                break;
            }
            case ObjectKind::Finish: kit_.finish(at(o.at, 0), 4.5f, yaw); break;
            case ObjectKind::Ladder: kit_.ladder(at(o.at, 0), yaw, o.steps, o.depth); break;
            case ObjectKind::Ending: kit_.ending(at(o.at, 0)); break;
        }
    }

    // Scenery that spins, standing `o.y` above the track.
    eng::Ref<eng::SceneObject> decoration(const std::string& name, const LevelObject& o, float yaw,
                                          std::shared_ptr<eng::Mesh> mesh,
                                          const eng::Ref<eng::SceneObject>& parent = {}) {
        auto d = scene_.create(name, parent);
        if (parent)
            d->setLocalPosition({});
        else
            d->setPosition(at(o.at, o.lane, o.y)), d->setEulerAngles({0, yaw, 0});
        d->setLocalScale({o.size, o.size, o.size});
        d->addComponent<eng::MeshFilter>().mesh = std::move(mesh);
        d->addComponent<eng::MeshRenderer>().material = kit_.cubeMaterial(level_.color);
        return d;
    }

    // A decoration on the track's centre moves out beside it; one beside it stays.
    static float besideTrack(const LevelObject& o) {
        const float clear = TrackLayout::kHalfWidth + 0.8f + o.size * 0.5f;
        if (std::abs(o.lane) >= clear) return o.lane;
        return o.lane < 0 ? -clear : clear;
    }

    // A pier under a decoration beside the track, so it stands rather than floats.
    void standOn(const LevelObject& o, float lane) {
        eng::Vec3 p = at(o.at, lane, o.y);
        scenery_.pier(p.x, p.z, p.y - o.size * 0.75f, std::max(0.4f, o.size * 0.35f));
    }

    // The ring shapes to choose from, kept hidden; "P2" objects take the picked one's mesh.
    void ringShapes() {
        auto shapes = scene_.create("RingShapes");
        auto& setRing = scene_.create("SetRing")->addComponent<game::SetRing>();
        for (int i = 0; i < art::kRingCount; ++i) {
            auto shape = scene_.create("Ring" + std::to_string(i), shapes);
            shape->addComponent<eng::MeshFilter>().mesh = art::ringMesh(i);
            setRing.rings.push_back(shape);
        }
        shapes->setActive(false);
    }

    eng::Scene& scene_;
    const Level& level_;
    RunKit kit_;
    Scenery scenery_;
    std::vector<Scenery::Area> floors_;
};

std::filesystem::path defaultFolder() { return ContentDir::find() / ContentDir::kLevelFolder; }

}  // namespace

std::filesystem::path LevelScene::file(int number) { return file(number, defaultFolder()); }

std::filesystem::path LevelScene::file(int number, const std::filesystem::path& folder) {
    return folder / (std::to_string(number) + ".json");
}

std::filesystem::path LevelScene::folder(eng::Engine& engine) {
    return engine.settings().has("levels_dir") ? std::filesystem::path(engine.settings().get("levels_dir"))
                                               : defaultFolder();
}

void LevelScene::build(eng::Scene& scene, int number) {
    eng::Engine& engine = scene.engine();
    LevelLoad load = LevelLoader::loadFile(file(number, folder(engine)));
    auto errors = load.ok() ? LevelCheck::check(*load.level) : load.errors;
    if (errors.empty()) return build(scene, *load.level);
    for (const auto& e : errors) engine.log().error(e.text());
    build(scene, standIn());
}

void LevelScene::build(eng::Scene& scene, const Level& level) {
    // Coins of a level won before the game went away without leaving it, before the screens
    // show the balance.
    game::WonCoins::bankLeft(scene.engine().prefs());
    Builder(scene, level).build();
    buildLevelHud(scene);
    auto controller = scene.findComponent<game::GameManager>(true);
    controller->object().addComponent<game::WonCoins>().level = controller;
}

Level LevelScene::standIn() {
    Level l;
    l.file = "stand-in";
    l.title = "Stand-in";
    l.color = "yellow";
    l.track.push_back({TrackPiece::Kind::Straight, 60});
    auto add = [&](ObjectKind kind, float at) {
        LevelObject o;
        o.kind = kind;
        o.at = at;
        if (kind == ObjectKind::Cube) o.color = l.color;
        l.objects.push_back(o);
    };
    for (float at : {10.0f, 14.0f, 18.0f}) add(ObjectKind::Cube, at);
    add(ObjectKind::Ladder, 40);
    add(ObjectKind::Finish, 55.5f);
    add(ObjectKind::Ending, 40);
    return l;
}

const LevelObject* LevelScene::objectNear(const Level& level, float distance) {
    const LevelObject* best = nullptr;
    for (const auto& o : level.objects)
        if (!best || std::abs(o.at - distance) < std::abs(best->at - distance)) best = &o;
    return best;
}

}  // namespace content
