#include "app/DailyStores.h"

#include "app/Game.h"
#include "engine/Log.h"

namespace app {

DailyStores::DailyStores(const std::filesystem::path& dataDir, eng::Log& log) : daily_(log), campaign_(log) {
    if (dataDir.empty()) {
        daily_.keepInMemory();
        return;
    }
    std::string error;
    if (!lockDataDir(dataDir, lock_, error)) {
        log.error(error + "; the daily is played without keeping it");
        daily_.keepInMemory();
        return;
    }
    daily_.open(DailyRecord::file(dataDir));
    campaign_.open(storeFile(dataDir));
    keeping_ = true;
}

bool DailyStores::keep(std::int64_t day, const DailyRecord::Run& run, int& banked) {
    banked = DailyRecord(daily_).record(day, run);
    return pay(banked);
}

bool DailyStores::follow(std::int64_t day, const DailyRecord::Run& was, const DailyRecord::Run& now, bool paid,
                         int& banked) {
    banked = DailyRecord(daily_).follow(day, was, now, paid);
    return pay(banked);
}

bool DailyStores::pay(int coins) {
    daily_.flush();
    if (coins == 0 || !keeping_) return false;
    DailyRecord::bank(campaign_, coins);
    campaign_.flush();
    return true;
}

}  // namespace app
