#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {
class PrefStore;
}

namespace app {

/// What the player did in the daily challenges, on a store of its own (daily.json in the data
/// folder, never the campaign's): for each day played its best run (a win over a loss, then more
/// coins, then a higher step) and whether its coins went to the balance yet, which they do
/// once a day, for the day's first won run.
class DailyRecord {
public:
    static constexpr const char* kFile = "daily.json";

    /// How a run of the day ended. `step`: 1 … 7 on the ladder, 0 the finish gate, -1 none.
    struct Run {
        bool won = false;
        int coins = 0;
        int step = -1;
        bool operator==(const Run&) const = default;
    };
    struct Day {
        bool played = false;
        Run best;
        bool banked = false;
    };
    /// What a scene keeps of its run while the run's end screen stands: the run as kept last,
    /// and whether keeping it paid the balance.
    struct Kept {
        std::optional<Run> run;
        bool paid = false;
    };

    explicit DailyRecord(eng::PrefStore& store) : store_(&store) {}

    static std::filesystem::path file(const std::filesystem::path& dataDir) { return dataDir / kFile; }
    /// Keeps a finished run of `day`; returns the coins that go to the balance now (the day's
    /// first win's, else 0).
    int record(std::int64_t day, const Run& run);
    /// Keeps a scene's run of `day` when it first ends, and again each time it ends better after
    /// all (a multiplier taken on its win screen): the day's best follows it and, if its first
    /// keeping was paid, so does the balance. `kept` is what was kept before, and is updated.
    /// None when there was nothing to keep, else the coins to add to the balance now.
    std::optional<int> keep(std::int64_t day, const Run& run, Kept& kept);
    Day of(std::int64_t day) const;
    /// Days played in a row up to `day` (a day not played yet does not break the row: the
    /// player has until its end).
    int streak(std::int64_t day) const;
    /// "BEST 120 COINS 5x  STREAK 3"
    std::string standing(std::int64_t day) const;
    /// "DAILY 2026-12-29  BEST 120 COINS 5x  STREAK 3"
    std::string summary(std::int64_t day) const;
    /// Adds `coins` to the campaign's balance in `campaign` (kept within the balance's range).
    static void bank(eng::PrefStore& campaign, int coins);

private:
    /// A win over a loss, then more coins, then a higher step.
    static bool better(const Run& a, const Run& b);
    void keepBest(std::int64_t day, const Run& run);
    int follow(std::int64_t day, const Run& was, const Run& now, bool paid);

    eng::PrefStore* store_;
};

}  // namespace app
