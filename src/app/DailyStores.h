#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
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

    /// Keeps a run of `day` (`DailyRecord::keep`): none when there was nothing to keep, else the
    /// coins that went to the balance (0 when none did).
    std::optional<int> keep(std::int64_t day, const DailyRecord::Run& run, DailyRecord::Kept& kept);
    std::string summary(std::int64_t day) { return DailyRecord(daily_).summary(day); }
    std::string standing(std::int64_t day) { return DailyRecord(daily_).standing(day); }

private:
    eng::FolderLock lock_;
    eng::PrefStore daily_, campaign_;
    bool keeping_ = false;
};

}  // namespace app
