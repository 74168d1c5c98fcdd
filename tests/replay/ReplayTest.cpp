// Replays: a recorded level run played again reaches the same state frame for frame.
#include <gtest/gtest.h>

#include "app/replay/Replay.h"
#include "app/replay/ReplayPlayer.h"
#include "app/replay/ReplayRecorder.h"
#include "engine/DataDir.h"
#include "game/ui/PauseMenu.h"
#include "reliability/TempDir.h"
#include "replay/ReplayWorld.h"

using app::Replay;
using app::ReplayPlayer;
using app::ReplayRecorder;
using replaytest::Game;

namespace {

// The positions are taken from the live game while the replay is read back from disk, so a
// playback can be checked against what really happened and not just against the file.
struct Recorded {
    Replay replay;
    std::vector<eng::Vec3> runner;  // after each frame of the level, from its first
};

// Plays the scripted session with a recorder, then leaves the level (a retry), which ends
// the recording and writes it to `dir`.
Recorded record(const std::filesystem::path& dir, int frames, const std::function<void(Game&, int)>& extra = {}) {
    Recorded out;
    Game g;
    ReplayRecorder recorder(*g.engine, dir);
    // The callback runs once with 0 for the level's first frame and then after each later one. The
    // position is stored before extra acts, so entry f never shows the effect of what extra does
    // at f.
    replaytest::play(g, frames, [&](int f) {
        out.runner.push_back(g.runner());
        if (extra) extra(g, f);
    });
    EXPECT_TRUE(recorder.recording());
    // Scene index 1 is the level itself, since the game adds the loading scene first. The load
    // happens during the next frame, which is why one is run before asking for the last recording.
    g.engine->scenes().load(1);
    g.engine->frame(replaytest::kDt);
    EXPECT_TRUE(recorder.last().has_value());
    std::string error;
    EXPECT_TRUE(Replay::load(eng::DataDir(dir).replayFile(1), out.replay, error)) << error;
    // The file must hold exactly what the recorder has in memory, so nothing is lost on the way
    // through the disk.
    EXPECT_EQ(out.replay.text(), recorder.last()->text());
    return out;
}

struct Played {
    std::vector<eng::Vec3> runner;
    std::vector<std::string> report;
    std::string difference;
    std::vector<std::string> errors;
};

// Runs the replay in a fresh game. The player supplies the length of each frame, and a length of
// zero ends the loop.
Played playBack(const Replay& replay, std::uint64_t seed = 7) {
    Played out;
    Game g(seed);
    ReplayPlayer player(*g.engine, replay);
    while (float dt = player.beforeFrame()) {
        // This is asked before the frame runs and is false while the game is still loading. Only
        // level frames are stored, so entry i here lines up with entry i of Recorded::runner.
        const bool level = player.frame() > 0;
        g.engine->frame(dt);
        if (level) out.runner.push_back(g.runner());
    }
    // The run has to be closed before the report and the difference are read, as the report ends
    // with a result line.
    player.finish();
    out.report = player.report();
    out.difference = player.difference();
    out.errors = g.engine->log().errors();
    return out;
}

}  // namespace

TEST(Replay, ARecordedRunPlaysBackFrameForFrame) {
    reliability::TempDir tmp;
    Recorded rec = record(tmp.path(), 900);
    ASSERT_EQ(rec.replay.frames.size(), 901u);  // the level's first frame and the 900 after it
    EXPECT_EQ(rec.replay.level, 1);
    // Integer division gives 15 lines, for frames 60, 120 and so on up to 900, and the result line
    // makes 16.
    EXPECT_EQ(rec.replay.report.size(), 901u / 60 + 1);
    // A search from the end that may only match at position 0 is a test for a prefix.
    EXPECT_EQ(rec.replay.report.back().rfind("result ", 0), 0u) << rec.replay.report.back();
    EXPECT_GT(rec.runner.back().z, 20) << "the runner never went far: the session does not show much";

    const Played played = playBack(rec.replay, 99);  // another seed: the replay brings its own random state
    // The sizes must agree before the loop, which indexes both lists with the same i.
    ASSERT_EQ(played.runner.size(), rec.runner.size());
    for (std::size_t i = 0; i < played.runner.size(); ++i) {
        // The floats are compared exactly on purpose: a tolerance would hide a small drift that
        // grows over a longer run.
        ASSERT_EQ(played.runner[i].x, rec.runner[i].x) << "frame " << i;
        ASSERT_EQ(played.runner[i].z, rec.runner[i].z) << "frame " << i;
    }
    EXPECT_EQ(played.report, rec.replay.report);
    EXPECT_EQ(played.difference, "");
    EXPECT_EQ(played.errors, std::vector<std::string>{});
}

TEST(Replay, APausedRunPlaysBack) {
    // "Back" pauses in frame 200 and resumes in frame 320; the pointer goes on swinging over
    // the pause panel's buttons meanwhile.
    reliability::TempDir tmp;
    Recorded rec = record(tmp.path(), 700, [&](Game& g, int f) {
        if (f == 199 || f == 319) g.engine->input().press(eng::Input::Action::Back);
        if (f == 200) {
            EXPECT_TRUE(g.engine->paused());
        }
        if (f == 320) {
            EXPECT_FALSE(g.engine->paused());
        }
    });
    EXPECT_EQ(rec.runner[200], rec.runner[300]) << "the pause did not hold the runner";
    EXPECT_NE(rec.runner[200], rec.runner[400]);
    EXPECT_EQ(std::count_if(rec.replay.frames.begin(), rec.replay.frames.end(),
                            [](const Replay::Frame& f) { return f.input.actions != 0; }),
              2);

    const Played played = playBack(rec.replay);
    EXPECT_EQ(played.runner, rec.runner);
    EXPECT_EQ(played.difference, "");
}

TEST(Replay, ARunWhoseDragSensitivityChangesPlaysBack) {
    // The player turns the drag sensitivity up in the options in frame 300 (the window applies
    // the setting to the input); the replay steers with each frame's own sensitivity.
    reliability::TempDir tmp;
    Recorded rec = record(tmp.path(), 700, [&](Game& g, int f) {
        if (f == 300) g.engine->input().sensitivity *= 3;
    });
    ASSERT_EQ(rec.replay.frames.back().sensitivity, 3 * rec.replay.sensitivity);
    const Played played = playBack(rec.replay);
    EXPECT_EQ(played.runner, rec.runner);
    EXPECT_EQ(played.difference, "");
}

TEST(Replay, AChangedGameShowsWhereThePlaybackParts) {
    reliability::TempDir tmp;
    Recorded rec = record(tmp.path(), 300);
    Replay changed = rec.replay;
    // Without the tap to play (and the presses after it) the runner does not start in time.
    for (std::size_t i = 0; i < 100; ++i) changed.frames[i].input.held = false;
    const std::string why = playBack(changed).difference;
    EXPECT_EQ(why.rfind("report line 1 differs:\n  recorded: frame 60: runner ", 0), 0u) << why;
    EXPECT_NE(why.find("\n  replayed: frame 60: runner 0.00 0.00 0.00, tower "), std::string::npos) << why;
}

TEST(ReplayFile, TextReadsBackTheSame) {
    Replay r;
    r.level = 12;
    r.levelFile = 0x0123456789abcdefull;
    r.random = {0xfedcba9876543210ull, 0x1111ull};
    r.startTime = 12.345678901234567;
    r.startFrame = 742;
    r.sensitivity = 0.35f;
    r.pointer = {270.25f, 480};
    r.held = true;
    r.captured = true;
    r.store = {{"Totalscore", 120}, {"name \"quoted\"\n", std::string("line\nbreak")}};
    for (int i = 0; i < 10; ++i)
        r.frames.push_back({i < 6 ? r.frameTime : 0.02f,
                            {{i < 3 ? 1.5f : 2.0f, 7}, i > 7, i == 4 || i == 0 ? 1u : (i == 7 ? 0xffu : 0u), i == 4}});
    r.report = {"frame 60: a", "result won"};
    Replay back;
    std::string error;
    ASSERT_TRUE(Replay::parse(r.text(), back, error)) << error << "\n" << r.text();
    EXPECT_EQ(back.text(), r.text());
    EXPECT_EQ(back.frames, r.frames);
    EXPECT_TRUE(back.captured);
    EXPECT_EQ(back.store, r.store);
    EXPECT_EQ(back.random, r.random);
    EXPECT_EQ(back.startTime, r.startTime);
    EXPECT_EQ(back.pointer.x, r.pointer.x);
    // Runs of equal frames share a line.
    EXPECT_NE(r.text().find("back\nrun 1 1.5 7 0\nrun 2 1.5 7 0\n"), std::string::npos) << r.text();
    EXPECT_NE(r.text().find("back\nfocus-lost\nrun 1 2 7 0\nrun 1 2 7 0\n"), std::string::npos) << r.text();
    // Every command of the keys and pads, a word each.
    EXPECT_NE(r.text().find("back\nconfirm\nup\ndown\nleft\nright\nnext\nprevious\nrun 1 2 7 0\n"), std::string::npos)
        << r.text();
}

TEST(ReplayFile, EveryCutOfAFileIsRejected) {
    Replay r;
    r.level = 1;
    r.store = {{"Totalscore", 5}};
    for (int i = 0; i < 5; ++i)
        r.frames.push_back({r.frameTime, {{static_cast<float>(i), 0}, false, i == 2 ? 1u : 0u}});
    r.report = {"result lost"};
    const std::string text = r.text();
    for (std::size_t n = 0; n < text.size(); ++n) {
        Replay out;
        std::string error;
        ASSERT_FALSE(Replay::parse(text.substr(0, n), out, error)) << "cut at " << n;
        EXPECT_FALSE(error.empty());
        if (n > 40 && text[n - 1] == '\n') {
            EXPECT_NE(error.find("truncated"), std::string::npos) << n << ": " << error;
        }
    }
}

TEST(ReplayFile, BadFilesAreRejectedWithAClearMessage) {
    Replay good;
    good.level = 2;
    good.frames.push_back({good.frameTime, {{1, 2}, false}});
    const std::string text = good.text();
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    struct Case {
        std::string text, error;
    };
    const std::vector<Case> cases{
        {"", "not a replay file (it does not start with \"towerrider-replay\")"},
        {"PNG\x89\n", "not a replay file (it does not start with \"towerrider-replay\")"},
        {with("towerrider-replay 2", "towerrider-replay 3"),
         "replay format version 3 is not supported (this game reads version 2)"},
        {with("towerrider-replay 2", "towerrider-replay 1"),
         "replay format version 1 is not supported (this game reads version 2); it was recorded by an older game, "
         "record it again"},
        {with("towerrider-replay 2", "towerrider-replay x"), "line 1: the format version is not a number"},
        {with("pointer 0 0 0 0", "pointer 0 0 0"), "line 9: bad \"pointer\" line"},
        {with("level 2", "level -2"), "line 2: bad \"level\" line"},
        {with("frame-time 0.016666668", "frame-time nan"), "line 5: bad \"frame-time\" line"},
        {with("frame-time 0.016666668", "frame-time 0"), "line 5: bad \"frame-time\" line"},
        {with("screen 540 960", "screen 540"), "line 7: bad \"screen\" line"},
        {with("sensitivity", "sensibility"), "line 8: expected \"sensitivity\", found \"sensibility\""},
        {with("run 1 1 2 0", "run 0 1 2 0"), "line 12: bad run of frames"},
        {with("run 1 1 2 0", "run 1 1 inf 0"), "line 12: bad run of frames"},
        {with("run 1 1 2 0", "run 2 1 2 0"), "line 12: more frames than the 1 announced"},
        {with("run 1 1 2 0", "jump 1 1 2 0"), "line 12: unknown record \"jump\""},
        {with("run 1 1 2 0\n", "run 1 1 2 0\nback\nfocus-lost\ndt 0.5\nback\n"), ""},
        {with("run 1 1 2 0\n", "back 2\nrun 1 1 2 0\n"), "line 12: unknown record \"back\""},
        {with("run 1 1 2 0\n", ""), "the replay is truncated: it ends after 0 of 1 frames"},
        {with("end\n", ""), "the replay is truncated: it ends after 1 of 1 frames without its end line"},
    };
    for (const auto& c : cases) {
        Replay out;
        std::string error;
        const bool ok = Replay::parse(c.text, out, error);
        EXPECT_EQ(ok, c.error.empty()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    reliability::TempDir tmp;
    reliability::writeAll(tmp / "old.replay", with("towerrider-replay 2", "towerrider-replay 0"));
    Replay out;
    std::string error;
    EXPECT_FALSE(Replay::load(tmp / "old.replay", out, error));
    EXPECT_EQ(error, "replay " + (tmp / "old.replay").string() +
                         " rejected: replay format version 0 is not supported (this game reads version 2)");
    EXPECT_FALSE(Replay::load(tmp / "missing.replay", out, error));
    EXPECT_EQ(error, "replay " + (tmp / "missing.replay").string() + " rejected: No such file or directory");
}

TEST(ReplayFile, TheLastRunOfEachLevelIsKeptInTheDataFolder) {
    reliability::TempDir tmp;
    record(tmp.path(), 40);
    EXPECT_TRUE(std::filesystem::exists(tmp / "replays/level-1.replay"));
    const auto perms = std::filesystem::status(tmp / "replays").permissions();
    // The mask drops the special mode bits, leaving the nine permission bits. The owner must have
    // all of his and nobody else any.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    // A second run replaces the first.
    Recorded again = record(tmp.path(), 50);
    EXPECT_EQ(again.replay.frames.size(), 51u);
    // A level opened and left before the tap to play keeps the last real run.
    {
        Game g;
        ReplayRecorder recorder(*g.engine, tmp.path());
        // Twenty frames end ten short of the tap at frame 30. The recorder and then the game are
        // destroyed at the end of this block, before the file is read.
        replaytest::play(g, 20);
    }
    Replay kept;
    std::string error;
    ASSERT_TRUE(Replay::load(tmp / "replays/level-1.replay", kept, error)) << error;
    EXPECT_EQ(kept.frames.size(), 51u);
}
