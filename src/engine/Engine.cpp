#include "Engine.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>

#include "BlockCache.h"
#include "Camera.h"
#include "Physics.h"
#include "Scene.h"

namespace eng {

std::string typeName(const std::type_info& info) {
    int status = 0;
    char* name = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : info.name();
    std::free(name);
    // The class's own name reads best in a log line: the leading namespaces go.
    for (;;) {
        const std::size_t end =
            out.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
        if (end == 0 || end == std::string::npos || out.compare(end, 2, "::") != 0) break;
        out.erase(0, end + 2);
    }
    return out;
}

Engine::Engine(EngineConfig config) : prefs_(log_), random_(config.seed), screen_(config.screenSize) {
    if (!config.storeFile.empty()) prefs_.open(config.storeFile);
    scenes_.onMissing = [this](const std::string& why) { log_.error("scene request ignored: " + why); };
    platform_.openUrl = [this](const std::string& url) { log_.info("open address: " + url); };
    platform_.quit = [this] { requestQuit(); };
}

Engine::~Engine() {
    // Destroy the scene first: its components may still call into the engine.
    scene_.reset();
    // Systems go while the log and store still exist; the flush comes last to save what the
    // teardown changed.
    systems_.clear();
    prefs_.flush();
}

Scene& Engine::scene() const {
    if (!scene_) throw NullReference("no scene is loaded");
    return *scene_;
}

Ref<Camera> Engine::mainCamera() const {
    if (!scene_) return {};
    // The earliest in hierarchy order (then in component order) among the active cameras
    // tagged "MainCamera", else among all active cameras.
    auto earlier = [this](const Camera* a, const Camera* b) {
        const SceneObject& oa = a->object();
        const SceneObject& ob = b->object();
        if (&oa != &ob) return scene_->precedes(oa, ob);
        // Both cameras sit on one object, so the one its component list reaches first wins.
        for (const auto& c : oa.components()) {
            if (c.get() == a) return true;
            if (c.get() == b) return false;
        }
        return false;
    };
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (Camera* cam : scene_->cameras()) {
        if (!cam->activeAndEnabled()) continue;
        if (cam->object().compareTag("MainCamera") && (!tagged || earlier(cam, tagged))) tagged = cam;
        if (!first || earlier(cam, first)) first = cam;
    }
    Camera* pick = tagged ? tagged : first;
    return pick ? pick->self() : Ref<Camera>();
}

void Engine::start(int buildIndex) { scenes_.load(buildIndex); }

void Engine::applyPendingLoad() {
    auto request = scenes_.takeRequest();
    if (!request) return;
    if (scene_)
        for (Watcher* w : watchers_) w->sceneEnding(*this);
    prefs_.flush();
    ui_.clear();
    scene_.reset();
    for (auto& sys : systems_) guard("system", [&] { sys.system->sceneEnded(); });
    for (Watcher* w : watchers_) w->sceneBuilding(*this, *request);
    const auto& entry = scenes_.entries()[static_cast<std::size_t>(*request)];
    // What the scene is built of lives as long as it does: the block cache keeps its blocks
    // for what play makes and frees.
    BlockCache::HeapOnly building;
    scene_ = std::make_unique<Scene>(*this, entry.name, *request);
    guard("building scene \"" + entry.name + "\"", [&] { entry.build(*scene_); });
    scene_->finishLoading();
    physicsClock_ = 0;
    for (Watcher* w : watchers_) w->sceneLoaded(*this);
}

void Engine::takeInput(float dt) {
    input_.beginFrame(screen_.x);
    for (Watcher* w : watchers_) w->frameInput(*this, dt);
    if (scene_) {
        ui_.route(input_, screen_);
        scene_->runInputHooks();
    }
    // A way back that no screen offers leaves the game, as a phone's back key does.
    if (input_.pressed(Input::Action::Back)) requestQuit();
}

void Engine::render() {
    if (scene_) ui_.collect(*scene_);
    for (Watcher* w : watchers_) w->render(*this);
}

void Engine::frame(float dt) {
    applyPendingLoad();
    takeInput(dt);
    const float gameDt = dt * time_.timeScale;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    time_.deltaTime = gameDt;
    time_.time += gameDt;
    ++time_.frame;
    if (scene_ && paused()) {
        // Only what the player's screen needs: the game itself stands still.
        render();
        scene_->removeDestroyed();
    } else if (scene_) {
        Scene& s = *scene_;
        s.runStarts();
        physicsClock_ += gameDt;
        const float step = time_.fixedDeltaTime;
        for (int i = 0; i < 8 && physicsClock_ >= step * 0.999; ++i) {
            s.physics().step(step);
            physicsClock_ -= step;
        }
        if (physicsClock_ > step) physicsClock_ = 0;  // too far behind: drop the rest
        s.runFrameHooks();
        for (auto& sys : systems_) guard("system", [&] { sys.system->tick(gameDt); });
        s.scheduler().runDue();
        s.runAfterFrameHooks();
        render();
        s.scheduler().runEndOfFrame();
        s.removeDestroyed();
    } else {
        render();
    }
    audio_.dropQueue();
    if (prefs_.dirty()) prefs_.flushIfDue(std::chrono::steady_clock::now());
    for (Watcher* w : watchers_) w->frameEnd(*this);
}

void Engine::run(int frames, float dt) {
    for (int i = 0; i < frames && !quit_; ++i) frame(dt);
}

// The 1e-9 absorbs rounding in the summed time; without it, a sum just under the target would cost
// an extra frame.
void Engine::runFor(double seconds, float dt) {
    // Counted in frame time, so a paused game still gets its frames and the loop ends.
    double end = time_.unscaledTime + seconds - 1e-9;
    while (time_.unscaledTime < end && !quit_) frame(dt);
}

std::string Engine::describe(const Component& c, const char* hook) {
    return typeName(typeid(c)) + "." + hook + " on \"" + c.object().name() + "\"";
}

void Engine::reportError(std::string_view where, std::string_view what) {
    log_.error(std::string(where) + ": " + std::string(what));
}

}  // namespace eng
