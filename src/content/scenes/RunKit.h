#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/Vec3.h"

namespace eng {
class Scene;
}
namespace game {
class CamController;
class CubeLook;
class CharactereController;
class TowerBuilder;
class Waves;
class player;
}  // namespace game

namespace content {

/// Builds the objects of a run in a level scene: the runner with its tower, rider and camera,
/// and the pieces of the track. Every builder takes plain data (positions, colours, heights,
/// lengths), so a level file maps onto it one entry per call.
///
/// Geometry: x right, y up, z forward; the track's top is at y = 0 and cubes are 1 unit. A
/// piece's `yaw` turns it about y: 0 along the first straight (+z), 90 after a right turn
/// (+x), -90 after a left one (-x). Positions name the piece's centre on the track surface
/// unless a builder says otherwise.
class RunKit {
public:
    /// The run objects, as the scene's other builders and the tests reach them.
    struct Run {
        eng::Ref<eng::SceneObject> runner;  ///< tagged "Player"
        eng::Ref<eng::SceneObject> tower;
        eng::Ref<eng::SceneObject> baseo;
        eng::Ref<eng::SceneObject> rider;      ///< also the tower's `charactereStand`
        eng::Ref<eng::SceneObject> cameraRig;  ///< the camera's parent, framing the run
        eng::Ref<eng::SceneObject> camera;
        eng::Ref<eng::SceneObject> speedEffect;
        eng::Ref<eng::SceneObject> magnetTool, magnetTool1;
        eng::Ref<eng::SceneObject> coinDetector, playerBubble;
        eng::Ref<eng::SceneObject> target, lefttarget;
        std::vector<eng::Ref<eng::SceneObject>> characters;
        std::vector<eng::Ref<eng::SceneObject>> winEffects;
        eng::Ref<game::CharactereController> controller;
        eng::Ref<game::TowerBuilder> builder;
        eng::Ref<game::player> riderControl;
        eng::Ref<game::CamController> follow;
    };

    /// The finish ladder: the step objects "1x" … and their indicators.
    struct Ladder {
        std::vector<eng::Ref<eng::SceneObject>> steps, risers, indicators;
    };

    /// The colours of the world the cubes must stand apart from (see the palette test).
    static constexpr eng::Color kTrackColour{0.86f, 0.88f, 0.93f, 1};
    static constexpr eng::Color kWallColour{0.97f, 0.97f, 0.97f, 1};  ///< striped with near-black
    static constexpr eng::Color kWaterColour{0.05f, 0.12f, 0.28f, 0.86f};

    static constexpr int kCharacters = 7;
    static constexpr int kSkins = 9;

    /// `towerColour` names the colour the tower collects (see `colour`).
    explicit RunKit(eng::Scene& scene, std::string towerColour = "yellow");

    eng::Scene& scene() const { return *scene_; }
    /// A named cube colour: yellow, red, blue, green, purple, orange, pink, cyan.
    static std::optional<eng::Color> colour(std::string_view name);
    /// The material every cube of `colour` shares; the tower's colour uses the skin material.
    /// Throws `EngineError` for an unknown colour name.
    std::shared_ptr<eng::Material> cubeMaterial(const std::string& colour);
    /// The collectable cubes' skin material (the tower's colour).
    std::shared_ptr<eng::Material> skinMaterial() const { return skin_; }
    const std::vector<std::shared_ptr<eng::Texture>>& skins() const { return skinTextures_; }
    /// The inactive holder of the run's template objects (coin and build effects).
    eng::Ref<eng::SceneObject> templates() const { return templates_; }

    /// The runner at `start` facing +z, carrying the tower (`startCubes` cubes ≥ 1, the first
    /// being `baseo`), the rider, the follow camera, the magnet tools and the coin volumes.
    /// Also places the turn targets and links the run's components to each other.
    const Run& run(eng::Vec3 start = {}, int startCubes = 1);
    const Run& built() const { return run_; }

    // Track surface.
    /// A floor box whose top is at y = 0, spanning `min` … `max` on x and z.
    eng::Ref<eng::SceneObject> floor(float minX, float maxX, float minZ, float maxZ);
    /// The first straight, x within ±2, from `fromZ` to `toZ`.
    eng::Ref<eng::SceneObject> straight(float fromZ, float toZ);
    /// The corner of the turn zone, where the first straight meets the turned track.
    eng::Ref<eng::SceneObject> corner();
    /// The turned track along +x (`side` 1) or -x (`side` -1) from |x| = `from` to `to`.
    eng::Ref<eng::SceneObject> turned(int side, float from, float to);

    // Things on the track.
    /// A collectable cube of `colour` resting on the track at (x, z), with `stacked` more cubes
    /// of the same colour on top of it (they are its children).
    eng::Ref<eng::SceneObject> cube(float x, float z, const std::string& colour, int stacked = 0);
    /// A wall ("Barriere") `height` cubes high (at least 1) across the lane at `centre`.
    eng::Ref<eng::SceneObject> wall(eng::Vec3 centre, int height, float width = 4, float yaw = 0);
    /// A pool of water `length` long across the lane; cubes that touch it are switched off.
    eng::Ref<eng::SceneObject> water(eng::Vec3 centre, float length, float width = 4, float yaw = 0);
    /// A coin; with `follows` it is also a magnet follower of the rider.
    eng::Ref<eng::SceneObject> coin(eng::Vec3 position, bool follows = false);
    eng::Ref<eng::SceneObject> speedPad(eng::Vec3 centre, float yaw = 0);
    /// A magnet pickup: `kind` is "Magnet", "mag1" or "MagNetFull".
    eng::Ref<eng::SceneObject> magnetPickup(eng::Vec3 position, const std::string& kind);
    /// A marker volume tagged `tag` ("right", "right1", "left", "stright", "out", "bigcb",
    /// "up", "Ending" …) of `size` at `centre`; `solid` ones are physical colliders.
    eng::Ref<eng::SceneObject> marker(const std::string& tag, eng::Vec3 centre, eng::Vec3 size, bool solid = false);
    /// A turn marker ("right", "right1" or "left") across the first straight, placed so that
    /// the runner turns when its centre reaches `z` (112.5 puts it on the turned track's centre line).
    eng::Ref<eng::SceneObject> turnMarker(const std::string& tag, float z);
    /// An area where steering is off while the runner is inside.
    eng::Ref<eng::SceneObject> turnArea(eng::Vec3 centre, eng::Vec3 size);
    /// A big block that a "bigcb" (`which` 0, the tower's `BigCube`) or "out" (`which` 1,
    /// `BigCube1`) contact switches off.
    eng::Ref<eng::SceneObject> bigCube(eng::Vec3 centre, eng::Vec3 size, int which);
    /// An object that flies to the rider once "mag1" has been taken.
    eng::Ref<eng::SceneObject> magnetFollower(eng::Vec3 position);

    // The end of the level.
    /// The finish gate ("Finish"): a tall wall the tower's cubes and the rider run into.
    eng::Ref<eng::SceneObject> finish(eng::Vec3 centre, float width = 4, float yaw = 0);
    /// The ladder "1x" … "7x" from `start` (centre of the first step's front edge on the track),
    /// each step `depth` long and one unit higher than the last; its risers strip the cubes.
    /// Links the rider's indicators x1 … x7 when the run is built.
    const Ladder& ladder(eng::Vec3 start, float yaw = 0, int steps = 7, float depth = 2);
    /// The "Ending" marker for the progress bar.
    eng::Ref<eng::SceneObject> ending(eng::Vec3 position);

private:
    eng::Ref<eng::SceneObject> box(const std::string& name, const std::string& tag, eng::Vec3 centre, eng::Vec3 size,
                                   float yaw, const std::shared_ptr<eng::Material>& material);
    eng::Ref<eng::SceneObject> effectTemplate(const std::string& name, eng::Color colour, float size);
    eng::Ref<eng::SceneObject> makeCube(const std::string& colour, eng::Vec3 position,
                                        const eng::Ref<eng::SceneObject>& parent);
    eng::Ref<eng::SceneObject> magnetVolume(const std::string& name, eng::Vec3 centre, eng::Vec3 size);
    eng::Ref<eng::SceneObject> coinVolume(const std::string& tag, eng::Vec3 centre, eng::Vec3 size);
    // The parts of `run`, in the order it builds them.
    void buildRunner(eng::Vec3 start);
    void buildTower(int startCubes);
    void buildRider();
    void buildPickupVolumes();
    void buildCamera();
    void buildWinEffects();
    void linkIndicators();

    eng::Scene* scene_;
    std::string towerColour_;
    std::map<std::string, std::shared_ptr<eng::Material>, std::less<>> cubeMaterials_;
    std::shared_ptr<eng::Material> skin_, towerReference_, trackMaterial_, wallMaterial_, waterMaterial_, coinMaterial_,
        padMaterial_, markerMaterial_, stepMaterial_, finishMaterial_, postMaterial_, effectMaterial_;
    std::vector<std::shared_ptr<eng::Texture>> skinTextures_;
    std::shared_ptr<game::Waves> waves_;  // shared by the pools
    std::shared_ptr<eng::Mesh> coinMesh_;
    eng::Ref<eng::SceneObject> templates_, coinEffect_, buildEffect_;
    eng::Ref<game::CubeLook> look_;
    eng::Ref<eng::SceneObject> bigCubes_[2];
    Run run_;
    Ladder ladder_;
    std::vector<eng::Ref<eng::SceneObject>> followers_;
};

}  // namespace content
