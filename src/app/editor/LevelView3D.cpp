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
}  // namespace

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
