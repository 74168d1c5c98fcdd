// The game's command line.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::CommandLine;

TEST(CommandLine, ReadsEveryKindOfOption) {
    std::string error;
    auto c = CommandLine::parse({"--window", "800x600", "--fullscreen", "--screenshot", "a.png", "--frames", "30",
                                 "--data-dir", "/tmp/x", "--seed", "7", "--sensitivity", "1.5", "--mute"},
                                error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(c.mode, CommandLine::Mode::Play);
    EXPECT_EQ(c.width, 800);
    EXPECT_EQ(c.height, 600);
    EXPECT_TRUE(c.fullscreen);
    EXPECT_EQ(c.screenshot, "a.png");
    EXPECT_EQ(c.frames, 30);
    EXPECT_EQ(c.dataDir, "/tmp/x");
    EXPECT_EQ(c.seed, 7u);
    EXPECT_FLOAT_EQ(c.sensitivity, 1.5f);
    EXPECT_TRUE(c.mute);

    auto h = CommandLine::parse({"--headless", "--levels", "1-12", "--runs", "2", "--fresh"}, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(h.mode, CommandLine::Mode::Headless);
    EXPECT_EQ(h.levels, "1-12");
    EXPECT_EQ(h.runs, 2);
    EXPECT_TRUE(h.fresh);

    auto k = CommandLine::parse({"--check-levels", "a.json", "b.json"}, error);
    EXPECT_EQ(k.mode, CommandLine::Mode::CheckLevels);
    EXPECT_EQ(k.files, (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(CommandLine::parse({}, error).width, 540);

    // The editor takes one file, or none for a new level.
    for (const std::vector<std::string>& files : {std::vector<std::string>{}, {"mine.json"}}) {
        std::vector<std::string> args = {"--edit", "--data-dir", "/tmp/d"};
        args.insert(args.end(), files.begin(), files.end());
        auto e = CommandLine::parse(args, error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(e.mode, CommandLine::Mode::Edit);
        EXPECT_EQ(e.files, files);
    }
    CommandLine::parse({"--edit", "a.json", "b.json"}, error);
    EXPECT_EQ(error, "--edit takes one level file");
}

TEST(CommandLine, TakesValuesAfterAnEqualsSignAndShortNames) {
    std::string error;
    auto c = CommandLine::parse({"--window=800x600", "--data-dir=/tmp/a=b", "--content-dir", "/c", "--level=x.json",
                                 "--autoplay", "--frames=5"},
                                error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(c.width, 800);
    EXPECT_EQ(c.dataDir, "/tmp/a=b");
    EXPECT_EQ(c.contentDir, "/c");
    EXPECT_EQ(c.level, "x.json");
    EXPECT_TRUE(c.autoplay);
    EXPECT_EQ(c.frames, 5);
    EXPECT_TRUE(c.has("--window") && c.has("--frames"));
    for (const auto& [arg, mode] : {std::pair{"-h", CommandLine::Mode::Help},
                                    {"--help", CommandLine::Mode::Help},
                                    {"-v", CommandLine::Mode::Version},
                                    {"--version", CommandLine::Mode::Version}})
        EXPECT_EQ(CommandLine::parse({arg}, error).mode, mode) << arg;
    EXPECT_EQ(CommandLine::version().rfind("towerrider ", 0), 0u);
}

TEST(CommandLine, TheDailyTakesAnOptionalDate) {
    std::string error;
    auto today = CommandLine::parse({"--daily", "--headless"}, error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(today.daily);
    EXPECT_EQ(today.dailyDate, "");
    auto dated = CommandLine::parse({"--headless", "--daily", "2024-02-29", "--data-dir", "/tmp/x"}, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(dated.dailyDate, "2024-02-29");
    EXPECT_EQ(dated.mode, CommandLine::Mode::Headless);
}

TEST(CommandLine, RejectsMistakesWithAClearLine) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--window"}, "--window needs WxH"},
        {{"--window", "800"}, "bad value for --window: 800"},
        {{"--window", "0x600"}, "bad value for --window: 0x600"},
        {{"--window", "99999x600"}, "bad value for --window: 99999x600"},
        {{"--frames", "-3"}, "bad value for --frames: -3"},
        {{"--frames", "12abc"}, "bad value for --frames: 12abc"},
        {{"--seed", "x"}, "bad value for --seed: x"},
        {{"--sensitivity", "0"}, "bad value for --sensitivity: 0"},
        {{"--sensitivity", "nan"}, "bad value for --sensitivity: nan"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--bogus=1"}, "unknown option --bogus"},
        {{"--mute=yes"}, "--mute takes no value"},
        {{"--frames="}, "bad value for --frames: "},
        {{"--window=800"}, "bad value for --window: 800"},
        {{"stray"}, "unexpected argument stray"},
        {{"--daily", "2026-02-30"}, "bad value for --daily: 2026-02-30 (a date YYYY-MM-DD from 2020-01-01 on)"},
        {{"--daily", "2026-12-29", "2026-12-30"}, "unexpected argument 2026-12-30"},
        {{"--daily=2026-12-29"}, "--daily takes no value"},
    };
    for (const auto& [args, message] : cases) {
        std::string error;
        CommandLine::parse(args, error);
        EXPECT_EQ(error, message);
    }
    EXPECT_NE(CommandLine::usage().find("--screenshot=FILE"), std::string::npos);
}
