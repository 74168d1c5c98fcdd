#pragma once
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Audio.h"
#include "Input.h"
#include "Log.h"
#include "Platform.h"
#include "PrefStore.h"
#include "Random.h"
#include "Ref.h"
#include "SceneManager.h"
#include "Settings.h"
#include "Time.h"
#include "UiStage.h"
#include "Vec2.h"

namespace eng {

class Scene;
class Camera;
class Component;
class Button;

struct EngineConfig {
    Vec2 screenSize{540, 960};
    std::uint64_t seed = 1;
    /// The store's file; empty keeps the store in memory only.
    std::filesystem::path storeFile;
};

/// Runs the game: owns the running scene, time, input, the store, the log and the random
/// source, and steps everything in one fixed order each frame (see `frame`).
class Engine {
public:
    /// Something that advances with the frame loop beside the components (the tween engine).
    class System {
    public:
        virtual ~System() = default;
        virtual void tick(float dt) = 0;
        /// The running scene is gone and the next is about to be built: whatever the system held
        /// for the old scene's objects is over, and a level must start the same way however
        /// many scenes came before it.
        virtual void sceneEnded() {}
    };

    /// Watches the frame loop from outside the game (the front-end, the replay recorder and
    /// player, the headless session). Each call comes at a fixed point of `frame`, so what it
    /// sees or sets is the same in every run.
    class Watcher {
    public:
        virtual ~Watcher() = default;
        /// A scene load is about to replace the running scene, which is still intact.
        virtual void sceneEnding(Engine& /*engine*/) {}
        /// The old scene is gone and the scene at `buildIndex` is about to be built.
        virtual void sceneBuilding(Engine& /*engine*/, int /*buildIndex*/) {}
        /// The new scene is built and its creation hooks have run.
        virtual void sceneLoaded(Engine& /*engine*/) {}
        /// The input snapshot of a frame of `dt` seconds has just been taken.
        virtual void frameInput(Engine& /*engine*/, float /*dt*/) {}
        /// The frame is drawn now (after the after-frame hooks; the overlay's list is fresh).
        virtual void render(Engine& /*engine*/) {}
        /// The frame is over (after deferred destruction).
        virtual void frameEnd(Engine& /*engine*/) {}
    };
    void addWatcher(Watcher& w) { watchers_.push_back(&w); }
    void removeWatcher(Watcher& w) { std::erase(watchers_, &w); }

    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Log& log() { return log_; }
    PrefStore& prefs() { return prefs_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Audio& audio() { return audio_; }
    Platform& platform() { return platform_; }
    Settings& settings() { return settings_; }
    SceneManager& scenes() { return scenes_; }
    const Time& time() const { return time_; }
    /// The physics step (a replay brings the one it was recorded with).
    void setFixedDeltaTime(float step) { time_.fixedDeltaTime = step; }
    /// Sets the game clock as a recorded run found it.
    void restoreClock(double time, std::uint64_t frame) {
        time_.time = time;
        time_.frame = frame;
    }

    /// Game time's rate (1 normal, 0 paused); negative values count as 0.
    void setTimeScale(float scale) { time_.timeScale = scale > 0 ? scale : 0; }
    bool paused() const { return time_.timeScale <= 0; }

    bool hasScene() const { return scene_ != nullptr; }
    Scene& scene() const;
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 s) { screen_ = s; }
    /// The overlay's drawing order and what a press reaches (the renderer and the autoplayer read it).
    const UiStage& ui() const { return ui_; }
    /// The first active camera tagged "MainCamera", else the first active camera; may be empty.
    Ref<Camera> mainCamera() const;

    /// Requests the first scene; it loads at the start of the next frame.
    void start(int buildIndex = 0);
    /// One frame of `dt` seconds, in this order: apply a pending scene load, take the input,
    /// the UI stage (the pointer to the overlay's buttons, "back" to the cancel button, the
    /// input hooks; a "back" that nothing took ends the game), start hooks, the physics steps
    /// due (contacts delivered after each), per-frame hooks, systems (tweens), timed calls and
    /// routines due, after-frame hooks, render, end-of-frame routines, deferred destruction,
    /// store write-back when due.
    ///
    /// Game time advances by `dt` times the time scale. At a scale of 0 the game is paused:
    /// the frame still applies a scene load, takes the input, runs the UI stage, renders and
    /// frees what was destroyed, so the overlay's buttons keep answering, but no start,
    /// physics, per-frame, system, timed-call, routine or after-frame step runs and game time
    /// stands still.
    void frame(float dt);
    void run(int frames, float dt);
    /// Runs frames of `dt` until `seconds` of frame time have passed (game time, unless paused).
    void runFor(double seconds, float dt);

    /// Ends the frame loop after this frame; the store is written out at once, so progress
    /// survives even if the process is stopped before it returns.
    void requestQuit() {
        quit_ = true;
        prefs_.flush();
    }
    bool quitRequested() const { return quit_; }

    /// Runs `f`; an error ends only this call, with one error line naming `where`.
    template <class F>
    bool guard(std::string_view where, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            reportError(where, e.what());
        } catch (...) {
            reportError(where, "unknown error");
        }
        return false;
    }
    /// The same for a hook of a component; the message names the component's class and object.
    template <class F>
    bool guard(const Component& c, const char* hook, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            reportError(describe(c, hook), e.what());
        } catch (...) {
            reportError(describe(c, hook), "unknown error");
        }
        return false;
    }
    /// Every error line of its log so far: the guard's and the store's alike.
    std::uint64_t errorCount() const { return log_.errorCount(); }

    template <class T>
    T& system() {
        if (T* s = findSystem<T>()) return *s;
        systems_.push_back({std::type_index(typeid(T)), std::make_unique<T>(*this)});
        return static_cast<T&>(*systems_.back().system);
    }
    /// The system if the game made one, else null; never creates it (for observers like the renderer).
    template <class T>
    T* findSystem() const {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }

private:
    static std::string describe(const Component& c, const char* hook);
    void applyPendingLoad();
    void takeInput(float dt);
    void render();
    void reportError(std::string_view where, std::string_view what);

    Log log_;
    PrefStore prefs_;
    Input input_;
    UiStage ui_;
    Random random_;
    Audio audio_;
    Platform platform_;
    Settings settings_;
    SceneManager scenes_;
    Time time_;
    Vec2 screen_;
    std::unique_ptr<Scene> scene_;
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<System> system;
    };
    std::vector<SystemEntry> systems_;
    std::vector<Watcher*> watchers_;
    double physicsClock_ = 0;
    bool quit_ = false;
};

/// Readable class name of a type.
std::string typeName(const std::type_info& info);

}  // namespace eng
