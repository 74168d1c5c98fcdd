// The level list's EDIT on the desktop: the editor is started as a program of its own with an
// argument vector (no shell), one at a time, while the game goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/desktop/EditorLauncher.h"
#include "content/scenes/PlayerLevelDoor.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "reliability/TempDir.h"

namespace {

// Waits until `done` holds; the stand-in program's steps are what it waits for, never a time.
template <class F>
bool waitFor(F done) {
    for (int i = 0; i < 6000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

// A stand-in for the game's program: writes its arguments, one a line, to `args` (whole, by a
// rename), then waits for the file `go` before it ends.
std::filesystem::path standIn(const reliability::TempDir& dir) {
    const auto script = dir / "stand-in.sh";
    std::ofstream(script) << "#!/bin/sh\n"
                          << "printf '%s\\n' \"$@\" > '" << (dir / "args.tmp").string() << "'\n"
                          << "mv '" << (dir / "args.tmp").string() << "' '" << (dir / "args").string() << "'\n"
                          << "while [ ! -e '" << (dir / "go").string() << "' ]; do sleep 0.01; done\n";
    ::chmod(script.c_str(), 0755);
    return script;
}

}  // namespace

TEST(EditorLauncher, StartsTheProgramWithEditAndTheDataFolderAndOneEditorAtATime) {
    reliability::TempDir dir;
    // A folder name a shell would split or quote: it must reach the program as one argument.
    const auto data = dir / "data folder 'of' $HOME";
    eng::Engine engine;
    engine.log().capture();
    engine.log().setEcho(eng::Log::Level::Off);
    app::EditorLauncher launcher(data, engine.log());
    launcher.program = standIn(dir).string();

    EXPECT_EQ(launcher.launch(), "Editor open: levels you save show here");
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(dir / "args"); }));
    EXPECT_EQ(reliability::readAll(dir / "args"), "--edit\n--data-dir\n" + data.string() + "\n");
    EXPECT_TRUE(launcher.editorOpen());
    EXPECT_EQ(launcher.launch(), "The editor is open already");
    EXPECT_EQ(launcher.news(), "");  // nothing to say while it is open

    // Once it has ended, the list may say so, and EDIT opens another.
    std::ofstream(dir / "go") << "";
    ASSERT_TRUE(waitFor([&] { return !launcher.editorOpen(); }));
    EXPECT_EQ(launcher.news(), "The editor is closed");
    std::filesystem::remove(dir / "args");
    EXPECT_EQ(launcher.launch(), "Editor open: levels you save show here");
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(dir / "args"); }));
    ASSERT_TRUE(waitFor([&] { return !launcher.editorOpen(); }));
    EXPECT_TRUE(engine.log().errors().empty());
}

// An editor that ends at once with an error (no display, a broken install) or is killed: the
// list must not go on saying it is open.
TEST(EditorLauncher, AnEditorThatStopsWithAnErrorSaysHow) {
    const struct {
        const char* script;
        const char* news;
    } cases[] = {{"exit 3", "Editor stopped: exit code 3"}, {"kill -9 $$", "Editor stopped: signal 9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        reliability::TempDir dir;
        const auto script = dir / "stops.sh";
        std::ofstream(script) << "#!/bin/sh\n" << c.script << "\n";
        ::chmod(script.c_str(), 0755);
        eng::Engine engine;
        engine.log().capture();
        engine.log().setEcho(eng::Log::Level::Off);
        app::EditorLauncher launcher(dir.path(), engine.log());
        launcher.program = script.string();
        EXPECT_EQ(launcher.launch(), "Editor open: levels you save show here");
        ASSERT_TRUE(waitFor([&] { return !launcher.editorOpen(); }));
        EXPECT_EQ(launcher.news(), c.news);
    }
}

TEST(EditorLauncher, AProgramThatCannotStartSaysSoOnTheListAndInTheLog) {
    reliability::TempDir dir;
    eng::Engine engine;
    engine.log().capture();
    engine.log().setEcho(eng::Log::Level::Off);
    app::EditorLauncher launcher(dir.path(), engine.log());
    launcher.program = (dir / "no-such-program").string();
    EXPECT_EQ(launcher.launch().rfind("Editor failed: ", 0), 0u);
    EXPECT_FALSE(launcher.editorOpen());
    ASSERT_EQ(engine.log().errors().size(), 1u);
    EXPECT_EQ(engine.log().errors()[0].rfind("level editor not opened: cannot start ", 0), 0u);
}

TEST(EditorLauncher, InstalledItGivesTheListsDoorItsEdit) {
    reliability::TempDir dir;
    eng::Engine engine;
    EXPECT_EQ(app::EditorLauncher(dir.path(), engine.log()).program, "/proc/self/exe");  // this very program
    EXPECT_FALSE(engine.system<content::PlayerLevelDoor>().edit);
    app::EditorLauncher::install(engine, dir.path(), {});
    EXPECT_TRUE(engine.system<content::PlayerLevelDoor>().edit);
    ASSERT_TRUE(engine.system<content::PlayerLevelDoor>().editorNews);
    EXPECT_EQ(engine.system<content::PlayerLevelDoor>().editorNews(), "");
}
