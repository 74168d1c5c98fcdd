// The track rules: each case breaks one rule of a small good level and expects its line.
#include <gtest/gtest.h>

#include <string>

#include "content/levels/LevelCheck.h"
#include "content/levels/LevelLoader.h"

using namespace content;

namespace {

// One object per line, so a case can point at the line it breaks (the objects start at line 8).
std::string level(const std::string& track, const std::string& objects) {
    return "{\n\"color\": \"red\",\n\"track\": [\n" + track + "\n],\n\"objects\": [\n" + objects + "\n]}";
}

const std::string kTurnRight =
    "{\"piece\": \"straight\", \"length\": 112.5},\n{\"piece\": \"turn\", \"turn\": \"right\"},\n"
    "{\"piece\": \"straight\", \"length\": 60}";
const std::string kEnd =
    "{\"kind\": \"ladder\", \"at\": 150},\n{\"kind\": \"finish\", \"at\": 165.5},\n{\"kind\": \"ending\", \"at\": 150}";

std::vector<LevelError> check(const std::string& text) {
    LevelLoad load = LevelLoader::parse(text, "t.json");
    if (!load.ok()) return load.errors;
    return LevelCheck::check(*load.level);
}

}  // namespace

TEST(LevelCheck, AGoodLevelPasses) {
    auto errors = check(level(kTurnRight,
                              "{\"kind\": \"cube\", \"at\": 10, \"color\": \"red\", \"count\": 2},\n"
                              "{\"kind\": \"wall\", \"at\": 30, \"height\": 2},\n"
                              "{\"kind\": \"marker\", \"at\": 5, \"tag\": \"stright\"},\n" +
                                  kEnd));
    EXPECT_TRUE(errors.empty()) << errors[0].text();
}

TEST(LevelCheck, EachBrokenRuleIsReportedAtItsLine) {
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* message;
    };
    const std::string turnAt100 =
        "{\"piece\": \"straight\", \"length\": 100},\n{\"piece\": \"turn\", \"turn\": \"left\"},\n"
        "{\"piece\": \"straight\", \"length\": 60}";
    const Case cases[] = {
        {"turn away from the corner", level(turnAt100, kEnd), 5, "the turn is at 100 but must be at 112.5"},
        {"second turn", level(kTurnRight + ",\n{\"piece\": \"turn\", \"turn\": \"left\"}", kEnd), 7, "a second turn"},
        {"track ending at the turn",
         level("{\"piece\": \"straight\", \"length\": 112.5},\n{\"piece\": \"turn\", \"turn\": \"right\"}", kEnd), 5,
         "the track ends at the turn"},
        {"cube off the straight",
         level(kTurnRight, "{\"kind\": \"cube\", \"at\": 10, \"lane\": 2.5, \"color\": \"red\"},\n" + kEnd), 9,
         "is off the track: lane 2.5 is outside -1.95 to 1.95"},
        {"cube off the turned lane", level(kTurnRight, "{\"kind\": \"coin\", \"at\": 130, \"lane\": 1.8},\n" + kEnd), 9,
         "lane 1.8 is outside -1.5 to 1.5"},
        {"wall over the edge",
         level(kTurnRight, "{\"kind\": \"wall\", \"at\": 30, \"lane\": 1, \"width\": 3, \"height\": 1},\n" + kEnd), 9,
         "reach past the edges"},
        {"past the end", level(kTurnRight, "{\"kind\": \"coin\", \"at\": 180},\n" + kEnd), 9, "is off the track"},
        {"in the corner", level(kTurnRight, "{\"kind\": \"wall\", \"at\": 111, \"height\": 1},\n" + kEnd), 9,
         "lies in the turn corner"},
        {"no ladder", level(kTurnRight, "{\"kind\": \"finish\", \"at\": 165.5},\n{\"kind\": \"ending\", \"at\": 150}"),
         1, "no ladder"},
        {"no finish", level(kTurnRight, "{\"kind\": \"ladder\", \"at\": 150},\n{\"kind\": \"ending\", \"at\": 150}"), 1,
         "no finish"},
        {"no ending", level(kTurnRight, "{\"kind\": \"ladder\", \"at\": 150},\n{\"kind\": \"finish\", \"at\": 165.5}"),
         1, "no \"Ending\" marker"},
        {"finish before the ladder's top",
         level(kTurnRight,
               "{\"kind\": \"ladder\", \"at\": 150},\n{\"kind\": \"finish\", \"at\": 155},\n"
               "{\"kind\": \"ending\", \"at\": 150}"),
         10, "the finish must stand just past the top of the ladder (165.5 to 167)"},
        {"ending away from the finish",
         level(kTurnRight,
               "{\"kind\": \"ladder\", \"at\": 150},\n{\"kind\": \"finish\", \"at\": 165.5},\n"
               "{\"kind\": \"ending\", \"at\": 90}"),
         11, "must sit at the finish"},
        {"cube on the ladder", level(kTurnRight, "{\"kind\": \"cube\", \"at\": 152, \"color\": \"red\"},\n" + kEnd), 9,
         "lies in the finish area"},
        {"up before the finish", level(kTurnRight, "{\"kind\": \"up\", \"at\": 60},\n" + kEnd), 9,
         "would stop the run with no way out"},
        {"stright after the turn",
         level(kTurnRight, "{\"kind\": \"marker\", \"at\": 130, \"tag\": \"stright\"},\n" + kEnd), 9,
         "the runner's x is about 17.5 there"},
        {"wall no tower can pass",
         level(kTurnRight,
               "{\"kind\": \"cube\", \"at\": 10, \"color\": \"red\"},\n"
               "{\"kind\": \"cube\", \"at\": 12, \"color\": \"blue\"},\n"
               "{\"kind\": \"wall\", \"at\": 30, \"height\": 2},\n" +
                   kEnd),
         11, "wall at 30 (height 2) cannot be passed: the tallest tower that can reach it holds 2 cubes"},
        {"earlier walls take their cubes",
         level(kTurnRight,
               "{\"kind\": \"cube\", \"at\": 10, \"color\": \"red\", \"count\": 3},\n"
               "{\"kind\": \"wall\", \"at\": 30, \"height\": 2},\n"
               "{\"kind\": \"wall\", \"at\": 40, \"height\": 2},\n" +
                   kEnd),
         11, "holds 2 cubes"},
        {"second big cube",
         level(kTurnRight,
               "{\"kind\": \"out\", \"at\": 20, \"cube\": {\"at\": 30, \"lane\": 5}},\n"
               "{\"kind\": \"out\", \"at\": 40, \"cube\": {\"at\": 50, \"lane\": 5}},\n" +
                   kEnd),
         10, "a second \"out\""},
    };
    for (const Case& c : cases) {
        auto errors = check(c.text);
        ASSERT_FALSE(errors.empty()) << c.name;
        const std::string first = errors[0].text();
        EXPECT_EQ(first.rfind("t.json:" + std::to_string(c.line) + ": ", 0), 0u) << c.name << ": " << first;
        EXPECT_NE(first.find(c.message), std::string::npos) << c.name << ": " << first;
    }
}

TEST(LevelCheck, AWallWithALaneBesideItOrAMagnetBeforeItCanBePassed) {
    // Two cubes high and three wide: the tower goes round it on the free side.
    EXPECT_TRUE(check(level(kTurnRight,
                            "{\"kind\": \"wall\", \"at\": 30, \"lane\": -0.5, \"width\": 3, \"height\": 3},\n" + kEnd))
                    .empty());
    // Blue cubes are no use to a red tower, unless a magnet pulls them in.
    const std::string blue =
        "{\"kind\": \"cube\", \"at\": 20, \"color\": \"blue\", \"count\": 3},\n"
        "{\"kind\": \"wall\", \"at\": 40, \"height\": 3},\n";
    EXPECT_FALSE(check(level(kTurnRight, blue + kEnd)).empty());
    auto errors = check(level(kTurnRight, "{\"kind\": \"magnet\", \"at\": 15, \"tag\": \"Magnet\"},\n" + blue + kEnd));
    EXPECT_TRUE(errors.empty()) << errors[0].text();
}

TEST(LevelCheck, ReachableCubesCountStacksAndWalls) {
    LevelLoad load = LevelLoader::parse(level(kTurnRight,
                                              "{\"kind\": \"cube\", \"at\": 10, \"color\": \"red\", \"stack\": 4},\n"
                                              "{\"kind\": \"cube\", \"at\": 14, \"color\": \"red\"},\n"
                                              "{\"kind\": \"wall\", \"at\": 30, \"height\": 2},\n" +
                                                  kEnd),
                                        "t.json");
    ASSERT_TRUE(load.ok());
    // A stack of four leaves three in the tower (its second cube is the one a collect drops).
    EXPECT_EQ(LevelCheck::reachableCubes(*load.level, 12), 4);
    EXPECT_EQ(LevelCheck::reachableCubes(*load.level, 20), 5);
    EXPECT_EQ(LevelCheck::reachableCubes(*load.level, 35), 3);
}
