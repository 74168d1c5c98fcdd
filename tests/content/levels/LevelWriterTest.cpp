// Writing level files: the canonical form reads back to the same bytes, every key survives,
// and every shipped level is in that form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "content/levels/LevelLoader.h"
#include "content/levels/LevelWriter.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/LevelScene.h"
#include "reliability/TempDir.h"

using namespace content;
using reliability::readAll;

namespace {

std::string rewritten(const std::string& text) {
    LevelLoad load = LevelLoader::parse(text, "in.json", LevelLoader::Rows::AsWritten);
    EXPECT_TRUE(load.ok()) << (load.errors.empty() ? "" : load.errors[0].text());
    return load.ok() ? LevelWriter::text(*load.level) : "";
}

// Every key the format has, none at its default, in the canonical order.
const char* kEveryKey = R"({
  "title": "Quotes \" and été",
  "color": "green",
  "speed": 12.5,
  "start": 3,
  "track": [
    {"piece": "straight", "length": 112.5},
    {"piece": "turn", "turn": "right1", "area": [2.5, 6]},
    {"piece": "straight", "length": 80}
  ],
  "objects": [
    {"kind": "cube", "at": 10, "lane": -1.3, "color": "green", "stack": 2, "count": 4, "spacing": 2.5},
    {"kind": "wall", "at": 30, "lane": 1, "width": 2, "height": 3},
    {"kind": "water", "at": 40, "lane": -1, "width": 2, "length": 5},
    {"kind": "coin", "at": 50, "lane": 0.7, "y": 1.2, "follow": true, "count": 3, "spacing": 0.3},
    {"kind": "speed", "at": 60, "lane": -0.5},
    {"kind": "magnet", "at": 70, "y": 1, "tag": "MagNetFull"},
    {"kind": "out", "at": 80, "lane": 1, "cube": {"at": 90, "lane": 6, "size": 2.5}},
    {"kind": "bigcb", "at": 81, "cube": {"at": 95}},
    {"kind": "marker", "at": 100, "tag": "stright"},
    {"kind": "rotator", "at": 20, "lane": -4, "y": 1.5, "size": 1.2, "speed": -45},
    {"kind": "rotate", "at": 21, "lane": 4, "y": 2, "size": 1},
    {"kind": "ring", "at": 22, "lane": 5, "y": 4, "size": 3},
    {"kind": "ladder", "at": 170, "steps": 5, "depth": 2.5},
    {"kind": "finish", "at": 184},
    {"kind": "ending", "at": 170},
    {"kind": "up", "at": 190, "width": 3, "length": 2, "height": 4}
  ]
}
)";

}  // namespace

TEST(LevelWriter, EveryShippedLevelReadsAndWritesBackToItsOwnBytes) {
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string file = readAll(LevelScene::file(n));
        EXPECT_EQ(rewritten(file), file) << n << ".json is not in the written form";
    }
}

TEST(LevelWriter, KeepsEveryKeyOfTheFormat) { EXPECT_EQ(rewritten(kEveryKey), kEveryKey); }

TEST(LevelWriter, WritesTheCanonicalFormOfAnyGoodFile) {
    // Defaults left out, keys in their order, numbers in their shortest form, one line each.
    struct Case {
        const char* in;
        const char* object;
    } cases[] = {
        {R"({"kind": "coin", "lane": 0, "at": 5.50, "count": 1, "spacing": 3})", R"({"kind": "coin", "at": 5.5})"},
        {R"({"kind": "wall", "height": 2, "width": 4, "at": 1e1})", R"({"kind": "wall", "at": 10, "height": 2})"},
        {R"({"kind": "rotator", "at": 3, "y": 3, "lane": -0.0})", R"({"kind": "rotator", "at": 3, "speed": 90})"},
        {R"({"kind": "cube", "at": 3, "color": "red", "count": 2})",
         R"({"kind": "cube", "at": 3, "color": "red", "count": 2, "spacing": 2})"},
        {R"({"kind": "ladder", "at": 150, "steps": 7, "depth": 2})", R"({"kind": "ladder", "at": 150})"},
    };
    for (const auto& c : cases) {
        std::string in = std::string(R"({"color": "red", "speed": 10, "start": 1, "track": [{"piece": "straight",)") +
                         R"( "length": 200}, {"piece": "turn", "turn": "left", "area": [3, 5]}], "objects": [)" + c.in +
                         "]}";
        std::string want =
            std::string("{\n  \"color\": \"red\",\n  \"track\": [\n") +
            "    {\"piece\": \"straight\", \"length\": 200},\n    {\"piece\": \"turn\", \"turn\": \"left\"}\n" +
            "  ],\n  \"objects\": [\n    " + c.object + "\n  ]\n}\n";
        EXPECT_EQ(rewritten(in), want) << c.in;
    }
}

TEST(LevelWriter, RowsReadAsWrittenLayOutAsTheGamePlaysThem) {
    LevelLoad rows = LevelLoader::parse(kEveryKey, "in.json", LevelLoader::Rows::AsWritten);
    LevelLoad laidOut = LevelLoader::parse(kEveryKey, "in.json");
    ASSERT_TRUE(rows.ok() && laidOut.ok());
    EXPECT_EQ(rows.level->objects.size(), 16u);
    Level expanded = rows.level->expanded();
    ASSERT_EQ(expanded.objects.size(), laidOut.level->objects.size());
    EXPECT_EQ(expanded.objects.size(), 16u + 3 + 2);
    for (std::size_t i = 0; i < expanded.objects.size(); ++i) {
        EXPECT_EQ(expanded.objects[i].at, laidOut.level->objects[i].at);
        EXPECT_EQ(expanded.objects[i].count, 1);
    }
    EXPECT_FLOAT_EQ(expanded.objects[3].at, 17.5f);
}

TEST(LevelWriter, SavingOverAFileKeepsTheOldOneAsBackup) {
    auto dir = std::filesystem::path(testing::TempDir()) / ("writer-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto path = dir / "mine.json";
    LevelLoad load = LevelLoader::parse(kEveryKey, "in.json", LevelLoader::Rows::AsWritten);
    ASSERT_TRUE(load.ok());
    std::string error;
    ASSERT_TRUE(LevelWriter::save(*load.level, path, error)) << error;
    load.level->title = "Second";
    ASSERT_TRUE(LevelWriter::save(*load.level, path, error)) << error;
    EXPECT_EQ(readAll(path), LevelWriter::text(*load.level));
    EXPECT_EQ(readAll(dir / "mine.json.bak"), kEveryKey);
    std::filesystem::remove_all(dir);
}
