#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/DailyRecord.h"
#include "engine/FolderLock.h"
#include "engine/PrefStore.h"

namespace eng {
class Log;
}

namespace app {

/// The daily record and the campaign's store of a data folder, held while a daily is played (the
/// folder is locked meanwhile, as the game locks it). Without a folder, or with one another game
/// holds (one error line), the record is kept in memory and no coins go anywhere.
class DailyStores {
public:
    DailyStores(const std::filesystem::path& dataDir, eng::Log& log);

    /// Keeps a run of `day`; true when coins went to the balance, `banked` says how many.
    bool keep(std::int64_t day, const DailyRecord::Run& run, int& banked);
    /// The run kept last, `was`, ended better after all (`DailyRecord::follow`); `paid` says
    /// whether its keeping sent coins to the balance. True when more coins went there now.
    bool follow(std::int64_t day, const DailyRecord::Run& was, const DailyRecord::Run& now, bool paid, int& banked);
    std::string summary(std::int64_t day) { return DailyRecord(daily_).summary(day); }
    std::string standing(std::int64_t day) { return DailyRecord(daily_).standing(day); }

private:
    bool pay(int coins);

    eng::FolderLock lock_;
    eng::PrefStore daily_, campaign_;
    bool keeping_ = false;
};

}  // namespace app
