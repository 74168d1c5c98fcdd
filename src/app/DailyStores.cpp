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

std::optional<int> DailyStores::keep(std::int64_t day, const DailyRecord::Run& run, DailyRecord::Kept& kept) {
    const auto banked = DailyRecord(daily_).keep(day, run, kept);
    if (!banked) return banked;
    daily_.flush();
    if (*banked == 0 || !keeping_) return 0;
    DailyRecord::bank(campaign_, *banked);
    campaign_.flush();
    return banked;
}

}  // namespace app
