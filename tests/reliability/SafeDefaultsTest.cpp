// The game never plays on by itself: without a window, or without its content, it says why in
// one line and exits non-zero, and the player's data folder is left as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using reliability::readAll;
using reliability::TempDir;
using reliability::writeAll;

struct Ran {
    int code = -1;
    std::string output;  // stdout and stderr together
};

std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The game with `args`, in an environment without a display (unless `display`) or the game's
// own variables, plus `env` ("NAME=value" each).
Ran runGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {}, bool display = false) {
    std::string command = std::string("env ") + (display ? "" : "-u DISPLAY -u WAYLAND_DISPLAY ") +
                          "-u TOWERRIDER_CONTENT_DIR -u TOWERRIDER_DATA_DIR";
    for (const auto& e : env) command += " " + quoted(e);
    command += " " + quoted(TR_GAME);
    for (const auto& a : args) command += " " + quoted(a);
    command += " 2>&1 </dev/null";
    Ran ran;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return ran;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) ran.output.append(buf, n);
    const int status = ::pclose(pipe);
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(SafeDefaults, NoWindowIsAnErrorAndNeverAHeadlessRunOnTheStore) {
    TempDir data;
    {
        eng::Log log;
        eng::PrefStore store(log);
        store.open(data / "progress.json");
        store.setInt("current_level", 2);
        store.setInt("Totalscore", 217);
        store.flush();
    }
    const std::string progress = readAll(data / "progress.json");
    ASSERT_NE(progress, "");
    const struct Case {
        const char* name;
        std::vector<std::string> env;
        std::string says;
    } cases[] = {
        {"no display set", {}, "no display to open a window on"},
        {"a display that cannot be reached", {"DISPLAY=:65000"}, "cannot open a window"},
    };
    for (const auto& c : cases) {
        const Ran ran = runGame({"--data-dir", data.path().string()}, c.env);
        EXPECT_EQ(ran.code, 1) << c.name << ": " << ran.output;
        EXPECT_NE(ran.output.find("towerrider: " + c.says), std::string::npos) << c.name << ": " << ran.output;
        EXPECT_NE(ran.output.find("--headless plays without"), std::string::npos) << c.name;
        EXPECT_EQ(ran.output.find("level 1"), std::string::npos) << c.name << ": nothing is played";
        EXPECT_EQ(readAll(data / "progress.json"), progress) << c.name;
        EXPECT_EQ(std::distance(fs::directory_iterator(data.path()), {}), 1) << c.name << ": only the store";
    }
}

TEST(SafeDefaults, MissingOrBrokenContentIsOneLineNamingTheFolderAndAFailure) {
    TempDir tmp, data;
    fs::create_directory(tmp / "empty");
    fs::create_directories(tmp / "broken/levels");
    writeAll(tmp / "broken/settings.json", "{ not json");
    const struct Case {
        const char* name;
        std::vector<std::string> args, env;
        fs::path folder;
    } cases[] = {
        {"missing, by option", {"--headless", "--content-dir", (tmp / "gone").string()}, {}, tmp / "gone"},
        {"missing, with =", {"--headless", "--content-dir=" + (tmp / "gone").string()}, {}, tmp / "gone"},
        {"empty, by variable", {"--headless"}, {"TOWERRIDER_CONTENT_DIR=" + (tmp / "empty").string()}, tmp / "empty"},
        {"broken settings", {"--check-levels", "--content-dir", (tmp / "broken").string()}, {}, tmp / "broken"},
        {"in a window", {"--content-dir", (tmp / "gone").string()}, {"DISPLAY=:65000"}, tmp / "gone"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", data.path().string()});
        const Ran ran = runGame(args, c.env);
        EXPECT_EQ(ran.code, 1) << c.name << ": " << ran.output;
        EXPECT_EQ(lines(ran.output), 1) << c.name << ": " << ran.output;
        EXPECT_EQ(ran.output.rfind("towerrider: game content folder " + c.folder.string(), 0), 0)
            << c.name << ": " << ran.output;
    }
    EXPECT_TRUE(fs::is_empty(data.path())) << "nothing was played";
}

TEST(SafeDefaults, ALevelFilePlaysOnAStoreOfItsOwnAndABadOneGivesTheCheckersLines) {
    TempDir tmp, data;
    writeAll(tmp / "bad.json", "{\n\"color\": \"red\",\n\"track\": [{\"piece\": \"curve\"}], \"objects\": []}");
    writeAll(tmp / "binary.json", std::string("\x7f"
                                              "ELF\x02\x01\x01\0\0\0",
                                              10));
    writeAll(tmp / "huge.json", std::string(300 * 1024, ' '));
    const struct Case {
        const char* name;
        fs::path file;
        std::string says;
    } cases[] = {
        {"an error in the track", tmp / "bad.json", ":3: unknown piece 'curve'"},
        {"missing", tmp / "gone.json", ":0: cannot open the file"},
        {"binary", tmp / "binary.json", ":1: syntax error"},
        {"huge", tmp / "huge.json", ":1: the file is over 256 KiB"},
    };
    for (const auto& c : cases)
        for (bool headless : {false, true}) {
            std::vector<std::string> args = {"--level", c.file.string(), "--data-dir", data.path().string()};
            if (headless) args.push_back("--headless");
            const Ran ran = runGame(args);
            EXPECT_EQ(ran.code, 1) << c.name << ": " << ran.output;
            EXPECT_NE(ran.output.find(c.file.string() + c.says), std::string::npos) << c.name << ": " << ran.output;
        }
    const Ran good =
        runGame({"--level=" TR_CONTENT_DIR "/levels/2.json", "--headless", "--data-dir", data.path().string()});
    EXPECT_EQ(good.code, 0) << good.output;
    EXPECT_NE(good.output.find("levels/2.json: won on try"), std::string::npos) << good.output;
    // In the window the autoplayer plays it. The display and GL libraries keep allocations the
    // leak check cannot name once the driver is unloaded: it is off for that run only.
    if (std::getenv("DISPLAY")) {
        const Ran watched =
            runGame({"--level", TR_CONTENT_DIR "/levels/2.json", "--autoplay", "--screenshot",
                     (tmp / "shot.png").string(), "--frames", "300", "--data-dir", data.path().string()},
                    {"ASAN_OPTIONS=detect_leaks=0"}, true);
        EXPECT_EQ(watched.code, 0) << watched.output;
        EXPECT_TRUE(fs::exists(tmp / "shot.png")) << watched.output;
    }
    EXPECT_TRUE(fs::is_empty(data.path())) << "the data folder was never played on";
}

TEST(SafeDefaults, TellsItsVersionAndUsageAndRejectsMistakesInTheUsualForm) {
    const Ran version = runGame({"--version"}), shortVersion = runGame({"-v"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.output.rfind("towerrider ", 0), 0) << version.output;
    EXPECT_EQ(lines(version.output), 1);
    EXPECT_EQ(shortVersion.output, version.output);
    const Ran help = runGame({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.output.rfind("Usage: towerrider [OPTION]...\n", 0), 0) << help.output;
    EXPECT_EQ(runGame({"-h"}).output, help.output);
    const Ran wrong = runGame({"--bogus"});
    EXPECT_EQ(wrong.code, 2);
    EXPECT_EQ(wrong.output, "towerrider: unknown option --bogus\nTry 'towerrider --help' for more information.\n");
}

}  // namespace
