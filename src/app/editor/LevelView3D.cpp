#include "app/editor/LevelView3D.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/LevelFileRun.h"
#include "app/desktop/Gl.h"
#include "app/desktop/SceneRenderer.h"
#include "content/scenes/LevelScene.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Tags.h"

namespace app {

namespace {
constexpr float kPi = 3.14159265f;
float radians(float degrees) { return degrees * kPi / 180; }

using content::ObjectKind;
}  // namespace

std::vector<LevelView3D::Box> LevelView3D::boxesOf(const content::Level& level, const content::LevelObject& o) {
    // Sizes as the game's builder gives them (along, across, up), and where the box starts
    // above the track; a little larger, so that the mark stands clear of the faces it rings.
    struct Extent {
        float along, across, up, bottom, ahead = 0;  // `ahead`: the centre lies this far on from `at`
        float lane;
    };
    auto extentOf = [&o]() -> Extent {
        switch (o.kind) {
            case ObjectKind::Cube: return {1, 1, static_cast<float>(std::max(o.stack, 1)), 0, 0, o.lane};
            case ObjectKind::Wall:
                return {std::max(o.length, 0.3f), o.width, std::max(std::round(o.height), 1.0f), 0, 0, o.lane};
            case ObjectKind::Water: return {o.length, o.width, 0.4f, 0, o.length / 2, o.lane};
            case ObjectKind::Coin: return {0.7f, 0.7f, 0.7f, o.y - 0.35f, 0, o.lane};
            case ObjectKind::Magnet: return {0.8f, 0.8f, 0.8f, o.y - 0.4f, 0, o.lane};
            case ObjectKind::SpeedPad: return {1.5f, 2, 0.2f, 0, 0, o.lane};
            case ObjectKind::Up: return {o.length, o.width, o.height, 0, 0, o.lane};
            case ObjectKind::Marker:
            case ObjectKind::Out:
            case ObjectKind::BigCb: return {0.5f, 4.5f, 1.5f, 0, 0, 0};
            case ObjectKind::Finish: return {0.5f, 5, 12, 0, 0, 0};  // the gate's posts and banner
            case ObjectKind::Ladder: {
                const float length = static_cast<float>(o.steps) * o.depth;
                return {length, 4, static_cast<float>(o.steps), 0, length / 2, 0};
            }
            case ObjectKind::Ending: return {0.5f, 4.5f, 0.5f, 0, 0, 0};
            default: {
                // Decorations spin about their place; a ring stands beside the track.
                float lane = o.lane;
                if (o.kind == ObjectKind::Ring) {
                    const float clear = content::TrackLayout::kHalfWidth + 0.8f + o.size * 0.5f;
                    if (std::abs(lane) < clear) lane = lane < 0 ? -clear : clear;
                }
                return {o.size, o.size, o.size, o.y - o.size / 2, 0, lane};
            }
        }
    };
    const Extent e = extentOf();
    constexpr float kClear = 0.08f;
    std::vector<Box> out;
    for (int copy = 0; copy < std::max(o.count, 1); ++copy) {
        const float at = o.at + static_cast<float>(copy) * o.spacing + e.ahead;
        const content::TrackPose pose = level.place(at, e.lane, e.bottom + e.up / 2);
        out.push_back({pose.position,
                       pose.forward,
                       pose.right,
                       eng::Vec3::up(),
                       {e.along / 2 + kClear, e.across / 2 + kClear, e.up / 2 + kClear}});
    }
    if (o.kind == ObjectKind::Out || o.kind == ObjectKind::BigCb) {
        // And the big cube the marker stands for.
        const content::TrackPose pose = level.place(o.targetAt, o.targetLane, o.size / 2);
        const float half = o.size / 2 + kClear;
        out.push_back({pose.position, pose.forward, pose.right, eng::Vec3::up(), {half, half, half}});
    }
    return out;
}

eng::Vec2 LevelView3D::Lens::pixel(eng::Vec3 seen) const {
    return {(seen.x / (seen.z * tanX) + 1) * 0.5f * static_cast<float>(width),
            (1 - seen.y / (seen.z * tanY)) * 0.5f * static_cast<float>(height)};
}

namespace {

// The box's eight corners: bit 0 along, bit 1 across, bit 2 up (set: the positive side).
std::array<eng::Vec3, 8> cornersOf(const LevelView3D::Box& b) {
    std::array<eng::Vec3, 8> c;
    for (std::size_t i = 0; i < 8; ++i)
        c[i] = b.centre + b.along * (i & 1 ? b.half.x : -b.half.x) + b.across * (i & 2 ? b.half.y : -b.half.y) +
               b.up * (i & 4 ? b.half.z : -b.half.z);
    return c;
}

// Which faces of the box are turned to a camera at `eye`, by axis (along, across, up) and side
// (0: negative, 1: positive): the camera stands on the outer side of the face's plane.
std::array<std::array<bool, 2>, 3> facesTurnedTo(const LevelView3D::Box& b, eng::Vec3 eye) {
    const eng::Vec3 axes[3] = {b.along * b.half.x, b.across * b.half.y, b.up * b.half.z};
    std::array<std::array<bool, 2>, 3> front;
    for (std::size_t axis = 0; axis < 3; ++axis)
        for (std::size_t side = 0; side < 2; ++side) {
            const eng::Vec3 normal = side ? axes[axis] : axes[axis] * -1.0f;
            front[axis][side] = normal.dot(eye - (b.centre + normal)) > 0;
        }
    return front;
}

}  // namespace

std::vector<std::array<eng::Vec2, 2>> LevelView3D::edges(const Box& box) const {
    std::vector<std::array<eng::Vec2, 2>> out;
    if (lens_.width == 0) return out;
    std::array<eng::Vec3, 8> seen = cornersOf(box);
    bool whole = true;
    for (auto& c : seen) whole = (c = lens_.toCamera(c)).z >= lens_.near && whole;
    const auto front = facesTurnedTo(box, lens_.position);
    // Corners one bit apart share an edge; it borders the two faces of the other two axes.
    for (std::size_t a = 0; a < 8; ++a)
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const std::size_t bit = std::size_t{1} << axis;
            if (a & bit) continue;
            const std::size_t u = axis == 0 ? 1 : 0, v = axis == 2 ? 1 : 2;
            const bool f1 = front[u][a >> u & 1], f2 = front[v][a >> v & 1];
            // A box wholly before the camera shows its outline only (the edges between a face
            // turned to the camera and one turned away), so the object inside stays in sight.
            if (whole && f1 == f2) continue;
            eng::Vec3 p = seen[a], q = seen[a | bit];
            if (p.z < lens_.near && q.z < lens_.near) continue;
            // Cut at the near plane: the part behind the camera would project mirrored.
            if (p.z < lens_.near) p = p + (q - p) * ((lens_.near - p.z) / (q.z - p.z));
            if (q.z < lens_.near) q = q + (p - q) * ((lens_.near - q.z) / (p.z - q.z));
            out.push_back({lens_.pixel(p), lens_.pixel(q)});
        }
    return out;
}

std::vector<std::array<eng::Vec2, 4>> LevelView3D::faces(const Box& box) const {
    std::vector<std::array<eng::Vec2, 4>> out;
    if (lens_.width == 0) return out;
    const std::array<eng::Vec3, 8> world = cornersOf(box);
    std::array<eng::Vec3, 8> seen;
    for (std::size_t i = 0; i < 8; ++i)
        if ((seen[i] = lens_.toCamera(world[i])).z < lens_.near) return out;
    const auto front = facesTurnedTo(box, lens_.position);
    for (std::size_t axis = 0; axis < 3; ++axis)
        for (std::size_t side = 0; side < 2; ++side) {
            if (!front[axis][side]) continue;
            const std::size_t bit = std::size_t{1} << axis, u = bit == 1 ? 2 : 1, v = bit == 4 ? 2 : 4;
            const std::size_t base = side ? bit : 0;
            out.push_back({lens_.pixel(seen[base]), lens_.pixel(seen[base | u]), lens_.pixel(seen[base | u | v]),
                           lens_.pixel(seen[base | v])});
        }
    return out;
}

std::uint64_t LevelView3D::scenesAsked() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

LevelView3D::Orbit LevelView3D::Orbit::turned(float byYaw, float byPitch) const {
    Orbit o = *this;
    o.yaw = std::remainder(yaw + byYaw, 360.0f);
    o.pitch = std::clamp(pitch + byPitch, kMinPitch, kMaxPitch);
    return o;
}

LevelView3D::Orbit LevelView3D::Orbit::zoomed(float factor) const {
    Orbit o = *this;
    o.distance = std::clamp(distance * factor, kMinDistance, kMaxDistance);
    return o;
}

LevelView3D::LevelView3D() = default;

std::unique_ptr<LevelView3D> LevelView3D::open(std::string& why) {
    std::unique_ptr<LevelView3D> v(new LevelView3D);
    // A context of its own, so that the editor's 2D drawing and the game's renderer never share
    // GL state; the hidden window is only what the context is made current on.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    v->window_ = SDL_CreateWindow("Tower Rider 3D view", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (v->window_) v->context_ = SDL_GL_CreateContext(v->window_);
    SDL_GL_ResetAttributes();
    if (!v->context_) return why = SDL_GetError(), nullptr;
    if (epoxy_gl_version() < 33) return why = "OpenGL 3.3 is not available", nullptr;
    v->renderer_ = std::make_unique<SceneRenderer>();
    v->thread_ = std::thread([p = v.get()] { p->run(); });
    return v;
}

LevelView3D::~LevelView3D() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    if (context_) {
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
        shown_.reset();
        renderer_.reset();
        if (fbo_) glDeleteFramebuffers(1, &fbo_), glDeleteRenderbuffers(1, &colour_), glDeleteRenderbuffers(1, &depth_);
        SDL_GL_MakeCurrent(nullptr, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) SDL_DestroyWindow(window_);
}

void LevelView3D::build(const content::Level& level) {
    {
        std::lock_guard lock(mutex_);
        pending_ = level;
        ++asked_;
    }
    changed_.notify_all();
}

std::uint64_t LevelView3D::update() {
    std::unique_ptr<Built> fresh;
    {
        std::lock_guard lock(mutex_);
        fresh = std::move(ready_);
    }
    // The scene it replaces goes here, on the thread that draws: its textures' GL copies are
    // freed in this context.
    if (fresh) shown_ = std::move(fresh), ++shownNumber_;
    return shown_ ? shownNumber_ : 0;
}

bool LevelView3D::behind() const {
    std::lock_guard lock(mutex_);
    return done_ != asked_ || ready_;
}

void LevelView3D::waitForBuild() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return done_ == asked_; });
}

void LevelView3D::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || pending_; });
        if (stopping_) return;
        content::Level level = std::move(*pending_);
        pending_.reset();
        const std::uint64_t number = asked_;
        lock.unlock();
        // Built as the level's scene is built for a run, but never started (see the class).
        auto built = std::make_unique<Built>();
        built->level = level.expanded();
        built->engine = std::make_unique<eng::Engine>();
        built->scene = std::make_unique<eng::Scene>(*built->engine, "editor view", kLevelFileScene);
        content::LevelScene::build(*built->scene, built->level);
        lock.lock();
        // A scene not taken yet is replaced: only the newest level matters. It goes outside the
        // lock, on this thread, with its engine.
        std::swap(ready_, built);
        done_ = number;
        lock.unlock();
        changed_.notify_all();
        built.reset();
        lock.lock();
    }
}

void LevelView3D::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    if (!fbo_) glGenFramebuffers(1, &fbo_), glGenRenderbuffers(1, &colour_), glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    width_ = width, height_ = height;
}

void LevelView3D::draw(float at, float lane, const Orbit& orbit, int width, int height,
                       std::vector<std::uint8_t>& rgba) {
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    if (!shown_ || width <= 0 || height <= 0) return;
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    resize(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width, height);

    // The camera looks at a point a little above the track, from behind it as the runner comes.
    const content::Level& level = shown_->level;
    const content::TrackPose pose = level.place(std::clamp(at, 0.0f, level.length()), lane, 1);
    const eng::Vec3 behind = pose.forward * -1.0f;
    const float yaw = radians(orbit.yaw), pitch = radians(orbit.pitch);
    const eng::Vec3 flat = behind * std::cos(yaw) + pose.right * std::sin(yaw);
    const eng::Vec3 toCamera = flat * std::cos(pitch) + eng::Vec3::up() * std::sin(pitch);
    auto camera = shown_->scene->findWithTag(game::tags::kMainCamera);
    auto lens = camera ? camera->getComponent<eng::Camera>() : eng::Ref<eng::Camera>{};
    if (!lens) return;
    camera->setPositionAndRotation(pose.position + toCamera * orbit.distance,
                                   eng::Quat::lookRotation(toCamera * -1.0f));
    renderer_->draw(*shown_->scene, *lens, 0, width, height);
    // The same camera as the renderer's, for what is marked over the picture.
    const float tanHalf = std::tan(lens->fieldOfView * kPi / 360.0f);
    lens_ = {camera->position(),
             camera->rotation().inverse(),
             tanHalf * static_cast<float>(width) / static_cast<float>(height),
             tanHalf,
             lens->nearPlane,
             width,
             height};

    // GL's rows start at the bottom.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> rows(rgba.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride,
                    rgba.data() + static_cast<std::size_t>(y) * stride);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace app
