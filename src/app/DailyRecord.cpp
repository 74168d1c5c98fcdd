#include "app/DailyRecord.h"

#include <algorithm>

#include "app/DailyChallenge.h"
#include "engine/PrefStore.h"
#include "game/StoreKeys.h"

namespace app {

namespace {

std::string key(std::int64_t day, const char* what) { return "day " + DailyChallenge::text(day) + " " + what; }

// The balance's ceiling, as the game clamps a stored balance.
constexpr std::int64_t kMaxBalance = 1'000'000'000;

}  // namespace

bool DailyRecord::better(const Run& a, const Run& b) {
    if (a.won != b.won) return a.won;
    if (a.coins != b.coins) return a.coins > b.coins;
    return a.step > b.step;
}

void DailyRecord::keepBest(std::int64_t day, const Run& run) {
    store_->setInt(key(day, "won"), run.won ? 1 : 0);
    store_->setInt(key(day, "coins"), run.coins);
    store_->setInt(key(day, "step"), run.step);
}

int DailyRecord::record(std::int64_t day, const Run& run) {
    const Day before = of(day);
    if (!before.played || better(run, before.best)) keepBest(day, run);
    store_->setInt(key(day, "played"), 1);
    if (!run.won || before.banked) return 0;
    store_->setInt(key(day, "banked"), 1);
    return std::max(run.coins, 0);
}

std::optional<int> DailyRecord::keep(std::int64_t day, const Run& run, Kept& kept) {
    if (kept.run && !better(run, *kept.run)) return std::nullopt;
    int banked = 0;
    if (!kept.run) {
        kept.paid = run.won && !of(day).banked;
        banked = record(day, run);
    } else {
        banked = follow(day, *kept.run, run, kept.paid);
    }
    kept.run = run;
    return banked;
}

int DailyRecord::follow(std::int64_t day, const Run& was, const Run& now, bool paid) {
    if (!better(now, was)) return 0;
    if (better(now, of(day).best)) keepBest(day, now);
    return paid && now.won ? std::max(now.coins, 0) - std::max(was.coins, 0) : 0;
}

DailyRecord::Day DailyRecord::of(std::int64_t day) const {
    Day d;
    d.played = store_->getInt(key(day, "played")) == 1;
    d.best.won = store_->getInt(key(day, "won")) == 1;
    d.best.coins = store_->getInt(key(day, "coins"));
    d.best.step = store_->getInt(key(day, "step"), -1);
    d.banked = store_->getInt(key(day, "banked")) == 1;
    return d;
}

int DailyRecord::streak(std::int64_t day) const {
    if (!of(day).played) --day;
    int days = 0;
    while (day >= DailyChallenge::kFirstDay && of(day).played) ++days, --day;
    return days;
}

std::string DailyRecord::standing(std::int64_t day) const {
    const Day d = of(day);
    std::string best = "NOT PLAYED";
    if (d.played && !d.best.won) best = "NOT WON YET";
    if (d.best.won) {
        best = "BEST " + std::to_string(d.best.coins) + " COINS";
        if (d.best.step > 0) best += " " + std::to_string(d.best.step) + "x";
    }
    return best + "  STREAK " + std::to_string(streak(day));
}

std::string DailyRecord::summary(std::int64_t day) const {
    return "DAILY " + DailyChallenge::text(day) + "  " + standing(day);
}

void DailyRecord::bank(eng::PrefStore& campaign, int coins) {
    const std::int64_t sum = std::int64_t{campaign.getInt(game::keys::kTotalscore)} + coins;
    campaign.setInt(game::keys::kTotalscore, static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, kMaxBalance)));
}

}  // namespace app
