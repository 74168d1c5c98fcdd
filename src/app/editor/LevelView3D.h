#pragma once
#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/levels/LevelData.h"
#include "engine/Quat.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

struct SDL_Window;

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace app {

class SceneRenderer;

/// The level editor's 3D view: the level being edited built as the game builds it and drawn by
/// the game's own renderer, from a camera that orbits a point of the track, into pixels the
/// editor's window shows.
///
/// The scene is built but never started: none of its components' creation or frame hooks run,
/// so it leaves the game's static fields alone while the verdict plays on the worker's thread.
/// Building a large level takes longer than a frame, so scenes are built on a thread of their
/// own, each with an engine of its own (only the newest level asked for matters), and the view
/// shows the last one built meanwhile. It draws with a GL context of its own on a hidden
/// window, into a framebuffer of its own.
class LevelView3D {
public:
    /// Where the camera stands: turned `yaw` degrees about the point from behind it (positive:
    /// to the track's right), `pitch` degrees above the track, `distance` units away.
    struct Orbit {
        float yaw = -25, pitch = 30, distance = 26;
        static constexpr float kMinPitch = 5, kMaxPitch = 85, kMinDistance = 6, kMaxDistance = 90;
        /// Turned and zoomed within the limits above.
        Orbit turned(float byYaw, float byPitch) const;
        Orbit zoomed(float factor) const;
        bool operator==(const Orbit&) const = default;
    };

    /// A box of the world round something the game builds: its centre, its axes (along the
    /// track, across it, up; unit length) and half its size along each.
    struct Box {
        eng::Vec3 centre, along, across, up, half;
    };
    /// The boxes round what the game builds for `o` on `level`'s track, one per copy of a row
    /// (an invisible marker gets the box of its trigger): what the editor marks a picked object by.
    static std::vector<Box> boxesOf(const content::Level& level, const content::LevelObject& o);

    /// Null when no OpenGL 3.3 context can be had here; `why` says what failed.
    static std::unique_ptr<LevelView3D> open(std::string& why);
    ~LevelView3D();
    LevelView3D(const LevelView3D&) = delete;
    LevelView3D& operator=(const LevelView3D&) = delete;

    /// Asks for the scene of `level` (rows as written), replacing a request not yet started.
    void build(const content::Level& level);
    /// Takes the newest scene built, if one came since the last call; returns the number of
    /// the scene shown now (0: none yet), which changes with each scene taken.
    std::uint64_t update();
    /// A scene asked for is not yet taken by `update`.
    bool behind() const;
    /// Blocks until the newest level asked for is built (for tools and tests).
    void waitForBuild() const;
    /// Draws the scene seen from `orbit` around the track point (`at`, `lane`) into
    /// `width` × `height` pixels, RGBA with the top row first.
    void draw(float at, float lane, const Orbit& orbit, int width, int height, std::vector<std::uint8_t>& rgba);
    /// The outline of `box` in the picture drawn last, in its pixels (y down): the edges
    /// between its faces turned to the camera and those turned away; all its edges, each cut
    /// where it passes behind the camera, when the box reaches behind it. None before a
    /// picture is drawn.
    std::vector<std::array<eng::Vec2, 2>> edges(const Box& box) const;
    /// The faces of `box` turned to the camera in the same picture, four corners each (they
    /// never overlap); none for a box that reaches behind the camera.
    std::vector<std::array<eng::Vec2, 4>> faces(const Box& box) const;
    /// Scenes asked for so far (each edit asks for one; a pick or a camera move does not).
    std::uint64_t scenesAsked() const;

private:
    /// A level's scene and the engine it was built with, made and dropped together (the
    /// scene first).
    struct Built {
        std::unique_ptr<eng::Engine> engine;
        std::unique_ptr<eng::Scene> scene;
        content::Level level;  // laid out, as the scene was built from it
    };

    /// The camera of the picture drawn last: where it stood, the turn into its space (x right,
    /// y up, z forward), its half-angles' tangents and the picture's size.
    struct Lens {
        eng::Vec3 position;
        eng::Quat inverse;
        float tanX = 1, tanY = 1, near = 0.3f;
        int width = 0, height = 0;
        eng::Vec3 toCamera(eng::Vec3 world) const { return inverse * (world - position); }
        eng::Vec2 pixel(eng::Vec3 seen) const;
    };

    LevelView3D();
    void resize(int width, int height);
    void run();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<Built> shown_;
    std::uint64_t shownNumber_ = 0;
    Lens lens_;
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::optional<content::Level> pending_;
    std::unique_ptr<Built> ready_;
    std::uint64_t asked_ = 0, done_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // started last, once everything it reads is made
};

}  // namespace app
