#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/FolderLock.h"
#include "engine/Vec3.h"

namespace content {
struct Level;
}
namespace eng {
class Engine;
}

namespace app {

/// What a headless run was asked to do.
struct HeadlessOptions {
    std::filesystem::path dataDir;  ///< where progress is kept; empty keeps it in memory (the default)
    int frames = 0;                 ///< stop after this many frames in all (0: no limit)
    float frameTime = 1.0f / 60.0f;
    unsigned long long seed = 1;
    /// The game's content; empty: the one the program finds.
    std::filesystem::path contentDir;
    std::string levels;         ///< "A-B" or "A"; empty: from the stored level on to the last
    int runs = 1;               ///< launches, one after the other, on the same store
    bool fresh = false;         ///< start from an empty store (the old files are kept aside)
    int attempts = 3;           ///< tries at one level before the run gives up on it
    double levelSeconds = 300;  ///< simulated time a level may take before it counts as stuck
};

/// How one attempt at a level ended.
struct LevelResult {
    int level = 0;
    int attempt = 1;
    std::string result;      ///< "won", "lost", "stuck", or "unfinished" (the frame limit came first)
    int coins = 0;           ///< the level's coins, after the finish multiplier
    std::string step = "-";  ///< "1x" … "7x", "finish", or "-"
    int tallest = 0;         ///< most cubes the tower held
    int finishes = 0;        ///< finish contacts, each of which advanced the stored level
    std::uint64_t frames = 0;
    double seconds = 0;  ///< simulated
    float distance = 0;  ///< how far the runner travelled
    eng::Vec3 position;  ///< where the runner was at the end

    /// The report line, e.g. "level 3  won   coins 36  step 4x  tallest 6  frames 1820  30.33 s".
    std::string line() const;
};

/// Plays the game without a window from launch: the loading scene, then the levels in order,
/// next after a win and retry after a loss, with a fixed frame time and as fast as the CPU
/// allows. Prints a line per level and a summary to `out`.
class HeadlessRunner {
public:
    HeadlessRunner(HeadlessOptions options, std::ostream& out);

    /// All runs; the exit code is 0 when every level asked for was won, no error line was
    /// written and the progress was saved (or kept in memory, as asked). A data folder that
    /// another game holds, or a fresh start whose old store cannot be set aside, ends the run
    /// before it plays, with a non-zero exit.
    int run();
    const std::vector<LevelResult>& results() const { return results_; }
    /// Simulated time and frames of all runs so far.
    double simulatedSeconds() const { return totalSeconds_; }
    std::uint64_t frames() const { return totalFrames_; }

private:
    bool runOnce(int run);

    HeadlessOptions options_;
    std::ostream& out_;
    std::vector<LevelResult> results_;
    eng::FolderLock lock_;      // the data folder is ours while we play
    int first_ = 0, last_ = 0;  // the range asked for (0: open)
    std::uint64_t totalFrames_ = 0;
    double totalSeconds_ = 0;
};

/// `--headless`: runs the game as `HeadlessRunner` describes and prints to stdout.
int runHeadless(const HeadlessOptions& options);

/// `--check-levels [FILES]`: checks each file (every shipped level when none is named), prints
/// each problem as "file:line: message", then has the autoplayer play each good level to its
/// end. Non-zero when anything failed.
int checkLevels(const std::vector<std::string>& files, const HeadlessOptions& options);

/// Plays one level on its own, from a fresh in-memory store, until it is won or given up;
/// `errorLines` counts the engine's error lines meanwhile. `hands`, when given, is called each
/// frame after the autoplayer has set the input (see LevelSession::afterPlayer).
LevelResult playLevel(const content::Level& level, const HeadlessOptions& options, std::uint64_t& errorLines,
                      const std::function<void(eng::Engine&)>& hands = {});

/// `--generate-levels A-B`: writes levels A … B from the seeded generator into `folder`. Of
/// the variants that keep the rules and that the autoplayer wins, `runs` 0 keeps the first;
/// otherwise each is played `runs` times by the human-like player at the difficulty curve's
/// skill (in `jobs` processes, 0: one per core), and the one whose win rate is nearest the
/// curve's for its number is kept.
int generateLevels(const std::string& range, std::uint64_t seed, const std::filesystem::path& folder, int runs = 0,
                   int jobs = 0);

/// Parses "A-B" or "A" into a level range; false when it is not one.
bool parseLevelRange(const std::string& text, int& first, int& last);

}  // namespace app
