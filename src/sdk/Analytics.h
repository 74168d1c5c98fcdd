#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "engine/Engine.h"
#include "sdk/History.h"
#include "sdk/Worker.h"

namespace sdk {

/// What the analytics layer's dependency check found.
enum class DependencyStatus { Available, NotInstalled, NeedsUpdate, Updating, Disabled, NoPermission, Invalid, Other };

/// The status's name as the layer reports it ("Available", "NotInstalled", ...).
const char* statusName(DependencyStatus status);
/// The status with that name; `Other` for an unknown name.
DependencyStatus statusFromName(std::string_view name);

/// One event parameter: a string, a 64-bit integer or a 64-bit floating-point value.
struct Param {
    using Value = std::variant<std::string, std::int64_t, double>;
    std::string name;
    Value value;
    bool operator==(const Param&) const = default;
};

/// The analytics service's stand-in. Every call is kept in memory in the order it arrived and,
/// while data collection is on, appended as one JSON object per line to "analytics.jsonl" in
/// the data folder. Calls made before collection is first switched are held back and written
/// right after it comes on (dropped if it is switched off). Safe to call from the frame thread and the worker thread at
/// once.
class Analytics : public eng::Engine::System {
public:
    // The service's own predefined names.
    static constexpr const char* kEventLevelStart = "stage_begin";
    static constexpr const char* kEventLevelUp = "stage_up";
    static constexpr const char* kEventPostScore = "score_posted";
    static constexpr const char* kEventJoinGroup = "group_joined";
    static constexpr const char* kEventSearch = "query_made";
    static constexpr const char* kParamLevelName = "stage_name";
    static constexpr const char* kParamLevel = "stage";
    static constexpr const char* kParamCharacter = "character_name";
    static constexpr const char* kParamScore = "points";
    static constexpr const char* kParamGroupId = "group_name";
    static constexpr const char* kParamSearchTerm = "query_text";
    static constexpr const char* kParamSource = "origin";
    static constexpr const char* kUserPropertySignUpMethod = "joined_via";

    /// The file name of the call log inside the data folder, and of its previous part: once the
    /// log reaches "analyticsMaxFileBytes" (1 MiB by default) it becomes the previous part and a
    /// new log begins, so the folder never holds more than two parts.
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kPreviousFileName = "analytics.jsonl.1";

    struct Call {
        enum class Kind { Collection, UserProperty, Screen, Event };
        Kind kind;
        std::string name;                  ///< property, screen or event name
        std::optional<std::string> value;  ///< property value or screen class
        bool enabled = false;              ///< the collection switch
        std::vector<Param> params;
        std::thread::id thread;  ///< the thread that made the call
    };

    /// Reads its settings from the engine: "analyticsDependencyStatus" (a status name,
    /// "Available" when absent) and "analyticsCheckDelayMs". The data folder defaults to the
    /// store file's folder; without one, calls stay in memory.
    explicit Analytics(eng::Engine& engine);
    ~Analytics() override;

    void tick(float) override {}

    /// Checks (and where it can, repairs) the layer's dependencies on the worker thread, then
    /// calls `then` with the status on that thread. Returns at once.
    void checkDependencies(std::function<void(DependencyStatus)> then);

    void setCollectionEnabled(bool on);
    void setUserProperty(std::string_view name, std::string_view value);
    /// Sets the current screen; a screen without a class leaves it unset.
    void setCurrentScreen(std::string_view name, std::optional<std::string_view> screenClass);
    void logEvent(std::string_view name, std::vector<Param> params = {});

    bool collectionEnabled() const;
    /// Every call so far, in order (the latest `History::kLimit`).
    std::vector<Call> calls() const;
    /// The events so far, in order.
    std::vector<Call> events() const;
    void clearCalls();

    /// Where the call log goes; an empty folder keeps calls in memory only.
    void setDataFolder(const std::filesystem::path& folder);
    std::filesystem::path filePath() const;

    /// The worker thread (tests hold and drain it).
    Worker& worker() { return worker_; }

private:
    static constexpr std::size_t kCallsRoom = 1024;

    void record(Call call);
    void append(const Call& call);
    bool openFile();
    void fail(const std::string& why);

    eng::Engine* engine_;
    mutable std::mutex mutex_;
    History<Call> calls_{kCallsRoom};  // room made now: a call in play (from either thread) takes none
    bool collection_ = false;
    bool switched_ = false;       ///< collection has been switched on or off once
    History<Call> beforeSwitch_;  ///< calls made before that, written when it comes on
    std::filesystem::path folder_;
    void closeFile();
    int fd_ = -1;  // the log, opened for appending
    std::uintmax_t fileBytes_ = 0;
    std::uintmax_t maxFileBytes_;
    bool fileFailed_ = false;
    Worker worker_;
};

}  // namespace sdk
