// Opening the game's web pages: only the addresses of the settings, handed over without a shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/desktop/UrlOpener.h"
#include "engine/Engine.h"

namespace {

constexpr const char* kStore = "https://store.example.org/app?id=tower.rider&hl=en";
constexpr const char* kDeveloper = "http://store.example.org/dev/Tower%20Games";

struct Opener : ::testing::Test {
    eng::Engine engine;
    Opener() {
        engine.log().capture();
        engine.settings().set("storePageUrl", kStore);
        engine.settings().set("developerPageUrl", kDeveloper);
    }
};

std::string readWhenWritten(const std::filesystem::path& file) {
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the writer closes the file
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST_F(Opener, OnlyWebAddressesNamedByTheSettingsAreAllowed) {
    app::UrlOpener opener(engine.settings(), engine.log());
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {kStore, true},
        {kDeveloper, true},
        {"https://store.example.org/app", false},  // not one of the settings' addresses
        {"", false},
        {"https://", false},
    };
    for (const Case& c : cases) EXPECT_EQ(opener.allowed(c.url), c.allowed) << c.url;

    // Even named by the settings, only plain http and https addresses pass.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://a b", "https://a\nb",
                            "ftp://store.example.org/"}) {
        engine.settings().set("storePageUrl", bad);
        EXPECT_FALSE(opener.allowed(bad)) << bad;
    }
}

TEST_F(Opener, TheAddressReachesTheProgramAsOneUntouchedArgument) {
    const auto dir = std::filesystem::temp_directory_path() / ("towerrider-open-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto out = dir / "argument";
    const auto marker = dir / "marker";
    // A stand-in opener that writes down its one argument.
    const auto program = dir / "opener";
    {
        std::ofstream script(program);
        script << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > \"" << out.string() << ".tmp\" && mv \"" << out.string()
               << ".tmp\" \"" << out.string() << "\"\n";
    }
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // Characters a shell would act on stay part of the address.
    const std::string url = "https://store.example.org/a;touch${IFS}" + marker.string() + "&b=$(id)'\"";
    engine.settings().set("storePageUrl", url);

    app::UrlOpener opener(engine.settings(), engine.log());
    opener.program = program.string();
    EXPECT_TRUE(opener.open(url));
    EXPECT_EQ(readWhenWritten(out), url + "|1");
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(engine.log().infos().back(), "open address: " + url);
    std::filesystem::remove_all(dir);
}

TEST_F(Opener, ARefusedOrUnstartableOpenerReportsOneLine) {
    app::UrlOpener opener(engine.settings(), engine.log());
    opener.program = "/nonexistent/opener";
    EXPECT_FALSE(opener.open("https://elsewhere.example.org/"));
    EXPECT_FALSE(opener.open(kStore));
    ASSERT_EQ(engine.log().errors().size(), 2u);
    EXPECT_NE(engine.log().errors()[0].find("not a web page of the game's settings"), std::string::npos);
    EXPECT_NE(engine.log().errors()[1].find("cannot start /nonexistent/opener"), std::string::npos);
}

TEST_F(Opener, InstalledItServesTheEnginesHook) {
    app::UrlOpener::install(engine);
    engine.platform().openUrl("https://elsewhere.example.org/");
    ASSERT_EQ(engine.log().errors().size(), 1u);
    EXPECT_TRUE(engine.log().infos().empty());
}
