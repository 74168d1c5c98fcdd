#pragma once
// A window, an engine and the front-end, for tests that look at what the player sees.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/desktop/FrontEnd.h"
#include "app/desktop/Window.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/level/GameManager.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace apptest {

/// The system's display and GL libraries keep allocations for the life of the process, and the
/// GL driver is unloaded before the leak check could name it: while a window is open, leaks are
/// not counted (memory errors still are; the front-end's pure parts are leak-checked elsewhere).
struct SystemAllocations {
#if defined(__SANITIZE_ADDRESS__)
    SystemAllocations() { __lsan_disable(); }
    ~SystemAllocations() { __lsan_enable(); }
#endif
};

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::resetStatics();
        std::string why;
        app::WindowOptions options;
        options.vsync = false;
        quiet_ = std::make_unique<SystemAllocations>();
        window = app::Window::open(options, why);
        if (!window) GTEST_SKIP() << "no window here: " << why;
        engine = std::make_unique<eng::Engine>();
        engine->log().capture();
        front = std::make_unique<app::FrontEnd>(*window, *engine, false);
    }
    void TearDown() override {
        front.reset();
        engine.reset();
        window.reset();
        quiet_.reset();
    }
    /// Replaces the plain engine with the whole game (its build list and settings), progress in memory.
    void useGame(std::uint64_t seed = 1) {
        front.reset();
        engine = app::makeGame({{}, seed});
        engine->log().capture();
        front = std::make_unique<app::FrontEnd>(*window, *engine, false);
        engine->start();
    }
    /// Runs frames until the game's first level is built (at most 400); whether it is.
    bool runUntilLevel() {
        const auto built = [&] { return engine->hasScene() && engine->scene().findComponent<game::GameManager>(); };
        for (int f = 0; f < 400 && !built(); ++f) run(1);
        return built();
    }
    /// The name of the button the keys' focus is on, or "(none)".
    std::string focusName() const {
        const eng::Button* b = engine->ui().focus();
        return b ? b->object().name() : std::string("(none)");
    }
    /// A click where the player sees the game pixel `at` (y up), as the mouse gives it.
    void click(eng::Vec2 at) {
        eng::Vec2 w = app::Letterbox::fit(window->size(), engine->screenSize()).toWindow(at);
        front->pointerButton(w, true);
        run(1);
        front->pointerButton(w, false);
        run(1);
    }
    /// Runs frames at 1/60 s with the pointer as the player left it.
    /// Each frame but the last is shown (swapped), as the game loop does; the last stays in the
    /// back buffer for `shot`.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (drawn_) window->swap();
            front->routePointer();
            engine->frame(1.0f / 60);
            drawn_ = true;
        }
    }
    /// The last frame, also written under the build folder for a person to look at.
    app::Screenshot shot(const std::string& name) {
        app::Screenshot s = front->capture();
        std::filesystem::create_directories("screenshots");
        std::string error;
        s.writePng("screenshots/" + name + ".png", error);
        return s;
    }

    std::unique_ptr<app::Window> window;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<app::FrontEnd> front;

private:
    std::unique_ptr<SystemAllocations> quiet_;
    bool drawn_ = false;
};

}  // namespace apptest
