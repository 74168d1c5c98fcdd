// The level files the game ships: every one loads and keeps the track rules, the hand-made
// ones use every tag the run reacts to, and the rest are the seeded generator's.
#include <gtest/gtest.h>

#include <set>

#include "content/levels/LevelCheck.h"
#include "content/levels/LevelGenerator.h"
#include "content/levels/LevelLoader.h"
#include "content/scenes/BuildList.h"
#include "content/scenes/LevelScene.h"
#include "reliability/TempDir.h"

using namespace content;
using reliability::readAll;

namespace {

constexpr int kHandMade = 12;
constexpr std::uint64_t kGeneratorSeed = 2026;  // the seed the generated files were made with

}  // namespace

TEST(ShippedLevels, EveryLevelSlotHasAFileThatKeepsTheRules) {
    for (int n = 1; n <= kLevelCount; ++n) {
        auto path = LevelScene::file(n);
        LevelLoad load = LevelLoader::loadFile(path);
        ASSERT_TRUE(load.ok()) << load.errors[0].text();
        auto errors = LevelCheck::check(*load.level);
        EXPECT_TRUE(errors.empty()) << errors[0].text();
    }
}

TEST(ShippedLevels, TheHandMadeLevelsUseEveryTagAndGrowHarder) {
    std::set<std::string> tags;
    float firstLength = 0, lastLength = 0;
    int firstWalls = 0, lastWalls = 0;
    for (int n = 1; n <= kHandMade; ++n) {
        LevelLoad load = LevelLoader::loadFile(LevelScene::file(n));
        ASSERT_TRUE(load.ok());
        const Level& l = *load.level;
        if (const TrackPiece* t = l.turn()) tags.insert(std::string(turnName(t->turn)));
        int walls = 0;
        for (const auto& o : l.objects) {
            switch (o.kind) {
                case ObjectKind::Cube: tags.insert("towerbuild"); break;
                case ObjectKind::Wall: tags.insert("Barriere"), walls += static_cast<int>(o.height); break;
                case ObjectKind::Water: tags.insert("water"); break;
                case ObjectKind::Coin: tags.insert(o.follow ? "follow" : "Coin"); break;
                case ObjectKind::SpeedPad: tags.insert("SpeedUp"); break;
                case ObjectKind::Magnet:
                case ObjectKind::Marker: tags.insert(o.tag); break;
                case ObjectKind::Finish: tags.insert("Finish"); break;
                case ObjectKind::Ladder:
                    if (o.steps == 7) tags.insert("1x…7x");
                    break;
                case ObjectKind::Ending: tags.insert("Ending"); break;
                default: tags.insert(std::string(kindName(o.kind))); break;  // out, bigcb, up, decorations
            }
        }
        if (n <= 3) firstLength += l.length(), firstWalls += walls;
        if (n > kHandMade - 3) lastLength += l.length(), lastWalls += walls;
    }
    for (const char* tag : {"right",    "right1", "left",   "stright", "SpeedUp", "Coin", "follow",     "towerbuild",
                            "Barriere", "water",  "Finish", "1x…7x",   "Magnet",  "mag1", "MagNetFull", "out",
                            "bigcb",    "up",     "Ending", "rotator", "rotate",  "ring"})
        EXPECT_TRUE(tags.count(tag)) << "no hand-made level uses " << tag;
    EXPECT_GT(lastLength, firstLength * 1.3f);
    EXPECT_GT(lastWalls, firstWalls * 2);
}

TEST(ShippedLevels, TheOtherLevelsAreTheGeneratorsFromItsSeed) {
    // The level tool keeps one of the variants it tries (the autoplayer wins it and its
    // human-like win rate fits the difficulty curve), so the file is one of them.
    for (int n = kHandMade + 1; n <= kLevelCount; ++n) {
        const std::string file = readAll(LevelScene::file(n));
        bool found = false;
        for (int variant = 0; variant < LevelGenerator::kVariants && !found; ++variant)
            found = LevelGenerator::generate(n, kGeneratorSeed, variant) == file;
        EXPECT_TRUE(found) << n << ".json is not a generated level";
    }
}
