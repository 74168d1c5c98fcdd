// Reading level files: what a good file gives, and a clear "file:line: message" for bad ones.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/levels/LevelCheck.h"
#include "content/levels/LevelLoader.h"

using namespace content;

namespace {

const char* kGood = R"({
  "title": "Sample",
  "color": "red",
  "speed": 11,
  "track": [
    {"piece": "straight", "length": 112.5},
    {"piece": "turn", "turn": "left", "area": [2, 4]},
    {"piece": "straight", "length": 60}
  ],
  "objects": [
    {"kind": "cube", "at": 10, "lane": -1, "color": "red", "count": 3, "spacing": 2},
    {"kind": "cube", "at": 20, "color": "blue", "stack": 3},
    {"kind": "wall", "at": 40, "height": 1},
    {"kind": "coin", "at": 130, "lane": 1.5, "follow": true},
    {"kind": "magnet", "at": 50, "tag": "mag1"},
    {"kind": "bigcb", "at": 60, "cube": {"at": 70, "lane": 6, "size": 3}},
    {"kind": "rotator", "at": 30, "lane": 8, "speed": 45},
    {"kind": "ladder", "at": 150, "steps": 5},
    {"kind": "finish", "at": 161.5},
    {"kind": "ending", "at": 150},
    {"kind": "up", "at": 163}
  ]
})";

}  // namespace

TEST(LevelLoader, ReadsAGoodFileWithItsCountsAndDefaults) {
    LevelLoad load = LevelLoader::parse(kGood, "good.json");
    ASSERT_TRUE(load.ok()) << (load.errors.empty() ? "" : load.errors[0].text());
    const Level& l = *load.level;
    EXPECT_EQ(l.title, "Sample");
    EXPECT_EQ(l.color, "red");
    EXPECT_FLOAT_EQ(l.speed, 11);
    EXPECT_EQ(l.startCubes, 1);
    ASSERT_EQ(l.track.size(), 3u);
    ASSERT_NE(l.turn(), nullptr);
    EXPECT_EQ(l.turn()->turn, TurnKind::left);
    EXPECT_FLOAT_EQ(l.turn()->areaBefore, 2);
    EXPECT_FLOAT_EQ(l.length(), 172.5f);
    // "count" makes copies one "spacing" apart, all on the line of their entry.
    auto cubes = l.all(ObjectKind::Cube);
    ASSERT_EQ(cubes.size(), 4u);
    EXPECT_FLOAT_EQ(cubes[2]->at, 14);
    EXPECT_EQ(cubes[2]->line, 11);
    EXPECT_EQ(cubes[3]->stack, 3);
    auto walls = l.all(ObjectKind::Wall);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_FLOAT_EQ(walls[0]->width, 4);  // a wall spans the track unless told otherwise
    EXPECT_TRUE(l.all(ObjectKind::Coin)[0]->follow);
    EXPECT_EQ(l.all(ObjectKind::Magnet)[0]->tag, "mag1");
    EXPECT_FLOAT_EQ(l.all(ObjectKind::BigCb)[0]->targetLane, 6);
    EXPECT_EQ(l.all(ObjectKind::Ladder)[0]->steps, 5);
    EXPECT_TRUE(LevelCheck::check(l).empty()) << LevelCheck::check(l)[0].text();
}

TEST(LevelLoader, PlacesTrackPositionsInTheWorldAcrossTheTurn) {
    LevelLoad load = LevelLoader::parse(kGood, "good.json");
    ASSERT_TRUE(load.ok());
    Level l = *load.level;
    struct Case {
        TurnKind turn;
        float at, lane;
        eng::Vec3 world, forward;
    };
    const Case cases[] = {
        {TurnKind::left, 30, 1.5f, {1.5f, 0, 30}, {0, 0, 1}},
        {TurnKind::left, 140, 1, {-27.5f, 0, 113.5f}, {-1, 0, 0}},
        {TurnKind::right, 140, 1, {27.5f, 0, 111.5f}, {1, 0, 0}},
        {TurnKind::right1, 112.5f, -1, {-1, 0, 112.5f}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        l.track[1].turn = c.turn;
        TrackPose p = l.place(c.at, c.lane);
        EXPECT_NEAR(p.position.x, c.world.x, 1e-4) << c.at;
        EXPECT_NEAR(p.position.z, c.world.z, 1e-4) << c.at;
        EXPECT_NEAR(p.forward.x, c.forward.x, 1e-4);
        EXPECT_NEAR(p.forward.z, c.forward.z, 1e-4);
        // The pose's rotation looks along the track, with `right` to its right.
        eng::Vec3 f = p.rotation * eng::Vec3::forward();
        eng::Vec3 r = p.rotation * eng::Vec3::right();
        EXPECT_NEAR(f.x, p.forward.x, 1e-4);
        EXPECT_NEAR(f.z, p.forward.z, 1e-4);
        EXPECT_NEAR(r.x, p.right.x, 1e-4);
        EXPECT_NEAR(r.z, p.right.z, 1e-4);
    }
}

// A bad file gives one clear line per problem, at the line of the fault, and no level.
TEST(LevelLoader, BadFilesGiveTheLineAndAClearMessage) {
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* message;
    };
    const std::string head = "{\n\"color\": \"red\",\n\"track\": [{\"piece\": \"straight\", \"length\": 50}],\n";
    const Case cases[] = {
        {"empty", "", 1, "syntax error"},
        {"not an object", "[1, 2]", 1, "one JSON object"},
        {"trailing comma", "{\n\"color\": \"red\",\n}", 3, "syntax error"},
        {"unterminated string", "{\n\"color\": \"red\n}", 2, "syntax error"},
        {"duplicate key", "{\n\"color\": \"red\",\n\"color\": \"blue\"}", 3, "duplicate key 'color'"},
        {"huge number", head + "\"objects\": [\n{\"kind\": \"cube\", \"at\": 1e999}]}", 5, "number"},
        {"deep nesting", std::string(40, '[') + std::string(40, ']'), 1, "nesting deeper"},
        {"missing colour", "{\n\"track\": [], \"objects\": []}", 1, "missing 'color'"},
        {"bad colour", "{\n\"color\": \"magenta\",\n\"track\": [], \"objects\": []}", 2, "unknown colour 'magenta'"},
        {"unknown top key", head + "\"objetcs\": []}", 4, "unknown key 'objetcs'"},
        {"unknown piece", "{\"color\": \"red\", \"objects\": [],\n\"track\": [\n{\"piece\": \"curve\"}]}", 3,
         "unknown piece 'curve'"},
        {"unknown turn",
         "{\"color\": \"red\", \"objects\": [],\n\"track\": [\n{\"piece\": \"turn\", \"turn\": \"up\"}]}", 3,
         "unknown turn 'up'"},
        {"straight without length", "{\"color\": \"red\", \"objects\": [],\n\"track\": [\n{\"piece\": \"straight\"}]}",
         3, "needs 'length'"},
        {"unknown kind", head + "\"objects\": [\n{\"kind\": \"lava\", \"at\": 3}]}", 5, "unknown object kind 'lava'"},
        {"missing at", head + "\"objects\": [\n{\"kind\": \"coin\"}]}", 5, "coin needs 'at'"},
        {"unknown key for kind", head + "\"objects\": [\n{\"kind\": \"coin\", \"at\": 3,\n\"height\": 2}]}", 6,
         "unknown key 'height' for coin"},
        {"cube without colour", head + "\"objects\": [\n{\"kind\": \"cube\", \"at\": 3}]}", 5, "cube needs 'color'"},
        {"cube of a bad colour", head + "\"objects\": [\n{\"kind\": \"cube\", \"at\": 3, \"color\": \"gold\"}]}", 5,
         "unknown colour 'gold'"},
        {"text for a number", head + "\"objects\": [\n{\"kind\": \"wall\", \"at\": \"ten\", \"height\": 1}]}", 5,
         "'at' must be a number"},
        {"absurd wall", head + "\"objects\": [\n{\"kind\": \"wall\", \"at\": 10,\n\"height\": 500}]}", 6,
         "'height' must be between 1 and 20, not 500"},
        {"half a cube high", head + "\"objects\": [\n{\"kind\": \"wall\", \"at\": 10, \"height\": 1.5}]}", 5,
         "whole number"},
        {"absurd count", head + "\"objects\": [\n{\"kind\": \"coin\", \"at\": 1, \"count\": 100000}]}", 5,
         "'count' must be between 1 and 200"},
        {"negative distance", head + "\"objects\": [\n{\"kind\": \"coin\", \"at\": -5}]}", 5,
         "'at' must be between 0 and 2000"},
        {"bad magnet", head + "\"objects\": [\n{\"kind\": \"magnet\", \"at\": 5, \"tag\": \"magnet\"}]}", 5,
         "unknown magnet tag 'magnet'"},
        {"turn marker as object", head + "\"objects\": [\n{\"kind\": \"marker\", \"at\": 5, \"tag\": \"right\"}]}", 5,
         "unknown marker tag 'right'"},
        {"big cube without place", head + "\"objects\": [\n{\"kind\": \"out\", \"at\": 5, \"cube\": {}}]}", 5,
         "the big cube needs 'at'"},
        {"control bytes are not echoed", head + "\"objects\": [\n{\"kind\": \"\\u001b[31mx\", \"at\": 1}]}", 5,
         "unknown object kind '?[31mx'"},
    };
    for (const Case& c : cases) {
        LevelLoad load = LevelLoader::parse(c.text, "bad.json");
        EXPECT_FALSE(load.level.has_value()) << c.name;
        ASSERT_FALSE(load.errors.empty()) << c.name;
        const std::string first = load.errors[0].text();
        EXPECT_EQ(first.rfind("bad.json:" + std::to_string(c.line) + ": ", 0), 0u) << c.name << ": " << first;
        EXPECT_NE(first.find(c.message), std::string::npos) << c.name << ": " << first;
    }
}

TEST(LevelLoader, RefusesAFileFarOverASaneSizeWithoutReadingItAll) {
    std::string path = testing::TempDir() + "huge.json";
    {
        std::ofstream out(path);
        out << "{\"color\": \"red\", \"title\": \"";
        out << std::string(LevelLoader::kMaxFileBytes * 4, 'a') << "\"}";
    }
    LevelLoad load = LevelLoader::loadFile(path);
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(load.errors[0].text(), path + ":1: the file is over 256 KiB; a level is far smaller");
    LevelLoad missing = LevelLoader::loadFile(testing::TempDir() + "no-such-level.json");
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].message.find("cannot open"), std::string::npos);
}
