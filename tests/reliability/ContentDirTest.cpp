// The game's content folder: where the program finds it, and what it says about one that is
// missing, empty or broken.
#include <gtest/gtest.h>

#include <map>

#include "TempDir.h"
#include "content/levels/ContentDir.h"
#include "content/scenes/BuildList.h"

namespace {

namespace fs = std::filesystem;
using content::ContentDir;
using reliability::TempDir;
using reliability::writeAll;

// A content folder with a settings file and every level file.
void makeContent(const fs::path& dir) {
    fs::create_directories(dir / "levels");
    writeAll(dir / "settings.json", "{\"adKeyword\": \"x\"}");
    for (int n = 1; n <= content::kLevelCount; ++n) writeAll(dir / "levels" / (std::to_string(n) + ".json"), "{}");
}

ContentDir::Env envOf(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(ContentDir, IsFoundByOptionVariableInstalledPrefixThenSourceTree) {
    TempDir tmp;
    const fs::path prefix = tmp / "usr", source = tmp / "src", build = tmp / "src/build/ci";
    makeContent(prefix / "share/towerrider");
    makeContent(source / "content");
    fs::create_directories(build / "tests/app");
    writeAll(build / "CMakeCache.txt",
             "CMAKE_BUILD_TYPE:STRING=Debug\ntowerrider_SOURCE_DIR:STATIC=" + source.string() + "\n");
    const auto none = envOf({});
    const auto variable = envOf({{"TOWERRIDER_CONTENT_DIR", "/var/levels"}});
    struct Case {
        const char* name;
        std::string chosen;
        ContentDir::Env env;
        fs::path program;
        fs::path expected;
    } cases[] = {
        {"option first", "/opt/mine", variable, prefix / "bin/towerrider", "/opt/mine"},
        {"relative option", "here/./c", none, prefix / "bin/towerrider", fs::current_path() / "here/c"},
        {"variable", "", variable, prefix / "bin/towerrider", "/var/levels"},
        {"installed", "", none, prefix / "bin/towerrider", prefix / "share/towerrider"},
        {"build folder", "", none, build / "src/app/towerrider", source / "content"},
        {"test program in a build folder", "", none, build / "tests/app/tests_app", source / "content"},
        {"neither: where it was looked for", "", none, tmp / "opt/bin/towerrider", tmp / "opt/share/towerrider"},
    };
    for (const auto& c : cases) EXPECT_EQ(ContentDir::find(c.chosen, c.env, c.program), c.expected) << c.name;
}

TEST(ContentDir, ABadFolderIsOneLineThatNamesIt) {
    TempDir tmp;
    const struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        std::string says;
    } cases[] = {
        {"missing", [](const fs::path& d) { fs::remove_all(d); }, "is missing"},
        {"a file", [](const fs::path& d) { fs::remove_all(d), writeAll(d, "x"); }, "is not a folder"},
        {"empty", [](const fs::path& d) { fs::remove_all(d), fs::create_directory(d); }, "holds no settings.json"},
        {"broken settings", [](const fs::path& d) { writeAll(d / "settings.json", "{\"a\": "); },
         "settings.json is broken"},
        {"settings not an object", [](const fs::path& d) { writeAll(d / "settings.json", "[1]"); },
         "settings.json is broken"},
        {"no levels", [](const fs::path& d) { fs::remove_all(d / "levels"); }, "levels/1.json is missing"},
        {"a level gone", [](const fs::path& d) { fs::remove(d / "levels/17.json"); }, "levels/17.json is missing"},
        {"an empty level", [](const fs::path& d) { writeAll(d / "levels/3.json", ""); },
         "levels/3.json is empty or unreadable"},
    };
    for (const auto& c : cases) {
        const fs::path dir = tmp / c.name;
        makeContent(dir);
        EXPECT_EQ(ContentDir::problem(dir), "") << c.name;
        c.spoil(dir);
        const std::string problem = ContentDir::problem(dir);
        EXPECT_NE(problem.find("game content folder " + dir.string()), std::string::npos) << c.name << ": " << problem;
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.name << ": " << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos) << c.name;
    }
    EXPECT_EQ(ContentDir::problem(ContentDir::find()), "") << "the shipped content";
}

}  // namespace
