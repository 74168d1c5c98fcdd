// The level list's EDIT in the game's window, pressed as a player presses it: the game on a
// scratch data folder, the pointer through the window's own events to the level list and its
// MY LEVELS page, then EDIT. The editor must really open (its window on the display, its
// command line naming that folder) while the game goes on answering.
#include <SDL2/SDL.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "DesktopFixture.h"
#include "app/desktop/EditorLauncher.h"
#include "app/desktop/Letterbox.h"
#include "content/editor/LevelDocument.h"
#include "content/editor/PlayerLevels.h"
#include "content/levels/LevelWriter.h"
#include "content/scenes/PlayerLevelPages.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/ui/LevelList.h"
#include "reliability/TempDir.h"
// Last: Xlib's macros (None, Status, True...) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The children of this process whose command line holds `word`, by process id.
std::vector<pid_t> childrenWith(const std::string& word) {
    std::vector<pid_t> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = e.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream status(e.path() / "status");
        std::string line;
        pid_t parent = -1;
        while (std::getline(status, line))
            if (line.rfind("PPid:", 0) == 0) parent = std::stoi(line.substr(5));
        if (parent != getpid()) continue;
        std::ifstream cmdline(e.path() / "cmdline");
        const std::string all((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
        if (all.find(word) != std::string::npos) out.push_back(std::stoi(name));
    }
    return out;
}

std::vector<std::string> commandLineOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
    std::vector<std::string> words;
    std::string word;
    while (std::getline(in, word, '\0')) words.push_back(word);
    return words;
}

// A window gone between two questions is no error here.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

// Whether a window titled `title` is shown (mapped) anywhere on the display.
bool shownUnder(Display* d, Window w, const std::string& title) {
    XTextProperty name{};
    bool named = false;
    if (XGetWMName(d, w, &name) && name.value) {
        named = title == std::string(reinterpret_cast<const char*>(name.value), name.nitems);
        XFree(name.value);
    }
    XWindowAttributes a{};
    if (named && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) return true;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) found = shownUnder(d, children[i], title);
    if (children) XFree(children);
    return found;
}

bool windowShown(const std::string& title) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    auto* before = XSetErrorHandler(ignoreErrors);
    const bool found = shownUnder(d, DefaultRootWindow(d), title);
    XSync(d, False);
    XSetErrorHandler(before);
    XCloseDisplay(d);
    return found;
}

class EditButton : public ::testing::Test {
protected:
    void SetUp() override {
        game::resetStatics();
        // One level of the player's own already: the editor's new level is the second.
        const content::Level mine = content::LevelDocument::blank();
        std::string error;
        std::filesystem::create_directories(content::PlayerLevels::folder(data_.path()));
        ASSERT_TRUE(
            content::LevelWriter::save(mine, content::PlayerLevels::folder(data_.path()) / "level-1.json", error))
            << error;
        app::WindowOptions options;
        options.vsync = false;
        std::string why;
        quiet_ = std::make_unique<apptest::SystemAllocations>();
        window_ = app::Window::open(options, why);
        if (!window_) GTEST_SKIP() << "no window here: " << why;
        // The game as the desktop runner makes it, with the real program behind EDIT (this
        // test program is not the game, so /proc/self/exe would not do).
        engine_ = app::makeGame({data_.path(), 1}, TR_CONTENT_DIR);
        engine_->log().capture();
        app::EditorLauncher::install(*engine_, data_.path(), TR_CONTENT_DIR, TR_GAME_PROGRAM);
        front_ = std::make_unique<app::FrontEnd>(*window_, *engine_, false);
        // The display's real pointer off every window: the editor's window coming up over the
        // game's must not hand the game the real pointer's place between the test's clicks.
        if (SDL_Rect screen; SDL_GetDisplayBounds(0, &screen) == 0)
            SDL_WarpMouseGlobal(screen.x + screen.w - 1, screen.y + screen.h - 1);
        engine_->start();
    }
    void TearDown() override {
        // An editor left open by a failed step goes with the test (the launcher's thread reaps it).
        for (pid_t pid : childrenWith("--edit")) kill(pid, SIGKILL);
        front_.reset();
        engine_.reset();
        window_.reset();
        quiet_.reset();
    }

    // One frame as the game loop runs it: the window's events, the frame, the picture shown.
    void frame() {
        front_->pollEvents();
        engine_->frame(1.0f / 60);
        window_->swap();
    }
    // Frames until `seen` holds. The bound only stops a broken game from hanging the suite; on
    // a busy machine the frames are slower, never fewer.
    template <class Seen>
    bool frameUntil(Seen seen) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (!seen()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            frame();
        }
        return true;
    }
    // The button called `name` of the scene on show, if it is shown and can be pressed.
    eng::Ref<eng::Button> button(const std::string& name) {
        if (!engine_->hasScene()) return {};  // the first is still loading
        for (auto& b : engine_->scene().findComponents<eng::Button>(true))
            if (b->object().name() == name && b->object().activeInHierarchy() && b->interactable) return b;
        return {};
    }
    // The left button pressed and let go over `name` where the window shows it, as the display
    // hands a click to the game; then frames until `after` holds. A press that lands while
    // the screen still settles is pressed again, as a player would.
    template <class After>
    bool press(const std::string& name, After after) {
        for (int tries = 0; tries < 20; ++tries) {
            if (!frameUntil([&] { return button(name) != nullptr; })) return false;
            const eng::Vec3 p = button(name)->object().position();
            const eng::Vec2 game{p.x + (engine_->screenSize().x - 540) / 2, p.y};
            const eng::Vec2 at = app::Letterbox::fit(window_->size(), engine_->screenSize()).toWindow(game);
            SDL_Event e{};
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x), e.button.y = static_cast<int>(at.y);
            e.type = SDL_MOUSEBUTTONDOWN;
            SDL_PushEvent(&e);
            e.type = SDL_MOUSEBUTTONUP;
            SDL_PushEvent(&e);
            for (int f = 0; f < 30; ++f) {
                frame();
                if (after()) return true;
            }
        }
        return false;
    }
    eng::Ref<game::LevelList> list() { return engine_->scene().findComponent<game::LevelList>(); }
    std::string editLine() {
        auto line = engine_->scene().find("EditLine");
        return line && line->activeInHierarchy() ? line->getComponent<eng::Text>()->text : "";
    }

    reliability::TempDir data_;
    std::unique_ptr<apptest::SystemAllocations> quiet_;
    std::unique_ptr<app::Window> window_;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<app::FrontEnd> front_;
};

}  // namespace

TEST_F(EditButton, OpensTheEditorOnTheGamesDataFolderWhileTheGameGoesOn) {
    // From the first level's start screen to the level list, and on to MY LEVELS.
    ASSERT_TRUE(press("LevelsButton", [&] { return engine_->scene().name() == "Levels"; }));
    for (int page = 1; list()->page() < list()->levelPages(); ++page)
        ASSERT_TRUE(press("NextPage", [&] { return list()->page() == page; })) << page;
    ASSERT_TRUE(engine_->scene().findComponent<content::PlayerLevelPages>()->row(1)->activeInHierarchy());

    ASSERT_TRUE(press("EditButton", [&] { return !editLine().empty(); }));
    EXPECT_EQ(editLine(), "Editor open: levels you save show here");
    {
        std::filesystem::create_directories("screenshots");  // for a person to look at
        std::string error;
        front_->capture().writePng("screenshots/edit_pressed.png", error);
    }
    // The editor's window comes up on the display, on a new level of that folder, while the
    // game's frames go on.
    const std::string title = "Tower Rider level editor - level-2.json";
    ASSERT_TRUE(frameUntil([&] { return windowShown(title) || childrenWith("--edit").empty(); }));
    ASSERT_TRUE(windowShown(title)) << "no editor window";
    const std::vector<pid_t> editors = childrenWith("--edit");
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(commandLineOf(editors[0]),
              (std::vector<std::string>{TR_GAME_PROGRAM, "--edit", "--data-dir", data_.path().string(), "--content-dir",
                                        TR_CONTENT_DIR}));

    // The list still answers: its pages turn, and EDIT says the editor is open.
    ASSERT_TRUE(press("PreviousPage", [&] { return list()->page() == list()->levelPages() - 1; }));
    ASSERT_TRUE(press("NextPage", [&] { return list()->page() == list()->levelPages(); }));
    ASSERT_TRUE(press("EditButton", [&] { return editLine() == "The editor is open already"; }));
    EXPECT_EQ(childrenWith("--edit").size(), 1u);

    // Closed (as the desktop closes a program), the editor ends and is reaped; the game plays on.
    kill(editors[0], SIGTERM);
    ASSERT_TRUE(frameUntil([&] { return !std::filesystem::exists("/proc/" + std::to_string(editors[0])); }));
    ASSERT_TRUE(frameUntil([&] { return editLine() == "The editor is closed"; }));
    ASSERT_TRUE(press("Back", [&] { return engine_->scene().name() == "1"; }));
    EXPECT_TRUE(engine_->log().errors().empty()) << ::testing::PrintToString(engine_->log().errors());
}
