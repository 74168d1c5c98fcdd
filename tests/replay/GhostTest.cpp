// The ghost of the best run: drawn beside the player, never part of the run.
#include <gtest/gtest.h>

#include <fstream>

#include "app/Game.h"
#include "app/replay/GhostRunner.h"
#include "app/replay/ReplayPlayer.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "game/Statics.h"
#include "game/run/TowerBuilder.h"
#include "game/ui/UserSettings.h"
#include "reliability/TempDir.h"

using app::GhostRunner;
using app::Replay;

namespace {

Replay shipped(int level) {
    Replay r;
    std::string error;
    EXPECT_TRUE(Replay::load(
        std::filesystem::path(TR_TESTS_DIR) / "data/replays" / ("level-" + std::to_string(level) + ".replay"), r,
        error))
        << error;
    return r;
}

struct Watched {
    std::vector<std::string> report;
    std::string difference;
    std::vector<std::string> errors;
    int framesWithGhost = 0;
    float farthestApart = 0;  // between the ghost's tower and the player's
    int largestLead = 0;
};

// Plays `run` again in the game with a ghost runner on `dataDir`, ghosts switched `on` or off.
Watched watch(const Replay& run, const std::filesystem::path& dataDir, bool on) {
    Watched out;
    game::resetStatics();
    auto engine = app::makeGame({});
    engine->log().setEcho(eng::Log::Level::Off);
    engine->log().capture();
    engine->system<game::UserSettings>().change([&](auto& v) { v.ghosts = on; });
    GhostRunner ghosts(*engine, dataDir);
    app::ReplayPlayer player(*engine, run);
    while (float dt = player.beforeFrame()) {
        engine->frame(dt);
        auto root = engine->hasScene() ? engine->scene().find(GhostRunner::kRoot) : eng::Ref<eng::SceneObject>{};
        auto tower = game::TowerBuilder::instance;
        if (!root || !tower || !ghosts.track()) continue;
        ++out.framesWithGhost;
        out.farthestApart = std::max(out.farthestApart, (root->position() - tower->object().position()).length());
        out.largestLead = std::max(out.largestLead, std::abs(ghosts.lead()));
    }
    player.finish();
    out.report = player.report();
    out.difference = player.difference();
    out.errors = engine->log().errors();
    return out;
}

void keepAsBest(const Replay& run, const std::filesystem::path& dataDir) {
    std::string error;
    std::filesystem::create_directories(dataDir / "replays");
    ASSERT_TRUE(run.save(GhostRunner::bestFile(dataDir, run.level), error)) << error;
}

}  // namespace

TEST(Ghost, TheRunAndItsReplayAreTheSameWithTheGhostOnOrOff) {
    reliability::TempDir tmp;
    const Replay run = shipped(1);
    keepAsBest(run, tmp.path());
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "ghosts on" : "ghosts off");
        const Watched w = watch(run, tmp.path(), on);
        EXPECT_EQ(w.difference, "");
        EXPECT_EQ(w.report, run.report);
        EXPECT_EQ(w.errors, std::vector<std::string>{});
        if (on) {
            EXPECT_GT(w.framesWithGhost, 600) << "the ghost was hardly there";
            // Its own best run as the ghost: it rides exactly where the player does, level in coins.
            EXPECT_LT(w.farthestApart, 0.05f);
            EXPECT_EQ(w.largestLead, 0);
        } else {
            EXPECT_EQ(w.framesWithGhost, 0);
        }
    }
}

TEST(Ghost, ARunOfAnotherLevelVersionOrNoBestShowsNoGhost) {
    reliability::TempDir tmp;
    Replay run = shipped(2);
    EXPECT_EQ(watch(run, tmp.path(), true).framesWithGhost, 0);  // no best kept yet
    Replay old = run;
    old.levelFile ^= 1;  // recorded on a level file since changed
    keepAsBest(old, tmp.path());
    const Watched w = watch(run, tmp.path(), true);
    EXPECT_EQ(w.framesWithGhost, 0);
    EXPECT_EQ(w.errors, std::vector<std::string>{});
}

TEST(Ghost, ADamagedBestRunIsSetAsideWithOneLineAndTheLevelPlaysWithout) {
    reliability::TempDir tmp;
    const Replay run = shipped(1);
    std::filesystem::create_directories(tmp / "replays");
    const auto best = GhostRunner::bestFile(tmp.path(), 1);
    std::ofstream(best) << "towerrider-replay 2\nlevel 1\nlevel-file zz\n";
    const Watched w = watch(run, tmp.path(), true);
    EXPECT_EQ(w.difference, "");
    EXPECT_EQ(w.framesWithGhost, 0);
    ASSERT_EQ(w.errors.size(), 1u);
    EXPECT_NE(w.errors[0].find("the level plays without a ghost"), std::string::npos) << w.errors[0];
    EXPECT_FALSE(std::filesystem::exists(best));
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp / "replays"))
        aside += e.path().filename().string().rfind("best-1.replay.corrupt-", 0) == 0;
    EXPECT_EQ(aside, 1);
}

TEST(Ghost, ABetterWonRunReplacesTheBest) {
    // A won run with `coins` reaching `step` (0: the finish gate), or a lost one.
    auto runOf = [](const std::string& result, std::uint64_t levelFile = 5) {
        Replay r;
        r.level = 4;
        r.levelFile = levelFile;
        r.report = {"frame 60: runner 0.00 0.50 10.00, tower 3, coins 2, hash 0", result};
        return r;
    };
    const std::string won30at3 = "result won, step 3x, coins 30, frames 900, hash 0";
    struct Case {
        const char* what;
        std::optional<Replay> kept;
        Replay offered;
        bool replaced;
    };
    const Case cases[] = {
        {"a first win", std::nullopt, runOf(won30at3), true},
        {"a lost run", std::nullopt, runOf("result lost, step -, coins 50, frames 900, hash 0"), false},
        {"more coins", runOf(won30at3), runOf("result won, step 1x, coins 31, frames 900, hash 0"), true},
        {"fewer coins", runOf(won30at3), runOf("result won, step 7x, coins 29, frames 900, hash 0"), false},
        {"as many, higher", runOf(won30at3), runOf("result won, step 4x, coins 30, frames 900, hash 0"), true},
        {"as many, as high", runOf(won30at3), runOf(won30at3), false},
        {"as many, finish gate", runOf(won30at3), runOf("result won, step finish, coins 30, frames 9, hash 0"), false},
        {"kept on another level file", runOf(won30at3, 6), runOf("result won, step 1x, coins 2, frames 9, hash 0"),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reliability::TempDir tmp;
        std::filesystem::create_directories(tmp / "replays");
        if (c.kept) keepAsBest(*c.kept, tmp.path());
        eng::Log log;
        log.setEcho(eng::Log::Level::Off);
        EXPECT_EQ(GhostRunner::offer(tmp.path(), c.offered, log), c.replaced);
        Replay now;
        std::string error;
        const bool there = Replay::load(GhostRunner::bestFile(tmp.path(), 4), now, error);
        EXPECT_EQ(there, c.replaced || c.kept.has_value()) << error;
        if (there) {
            EXPECT_EQ(now.text(), (c.replaced ? c.offered : *c.kept).text());
        }
    }
}

TEST(GhostTrack, TheGhostsCoinsAreTheOnesItHadAtTheSameDistanceAndNoLater) {
    // Runs 10 units a second for two seconds, then stands on the finish ladder while the
    // ladder's coins come in.
    app::GhostTrack track;
    const struct {
        double time;
        float distance;
        int coins;
    } samples[] = {{0, 0, 0}, {1, 10, 3}, {2, 20, 5}, {3, 20, 50}};
    for (const auto& s : samples) {
        app::GhostTrack::Sample sample;
        sample.time = s.time;
        sample.distance = s.distance;
        sample.coins = s.coins;
        track.add(sample);
    }
    const struct {
        float distance;
        double time;
        int coins;
    } cases[] = {{0, 0, 0},  {5, 0.5, 0},  {10, 1, 3},  {15, 0.8, 0}, {15, 1.7, 3},
                 {20, 2, 5}, {20, 2.9, 5}, {20, 3, 50}, {20, 99, 50}, {99, 99, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(track.coinsAt(c.distance, c.time), c.coins) << c.distance << " at " << c.time << " s";
    EXPECT_EQ(track.at(1.5).distance, 15);
    EXPECT_EQ(track.at(-1).coins, 0);
    EXPECT_EQ(track.at(99).coins, 50);
}
