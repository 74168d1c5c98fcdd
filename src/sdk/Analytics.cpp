#include "sdk/Analytics.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace sdk {

namespace {

constexpr std::array<const char*, 8> kStatusNames = {"Available", "NotInstalled", "NeedsUpdate", "Updating",
                                                     "Disabled",  "NoPermission", "Invalid",     "Other"};

int settingInt(const eng::Settings& settings, std::string_view key, int fallback) {
    auto text = settings.get(key);
    if (text.empty()) return fallback;
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return fallback;
    }
}

const char* kindName(Analytics::Call::Kind kind) {
    switch (kind) {
        case Analytics::Call::Kind::Collection: return "collection";
        case Analytics::Call::Kind::UserProperty: return "user_property";
        case Analytics::Call::Kind::Screen: return "screen";
        case Analytics::Call::Kind::Event: return "event";
    }
    return "unknown";
}

}  // namespace

const char* statusName(DependencyStatus status) { return kStatusNames[static_cast<std::size_t>(status)]; }

DependencyStatus statusFromName(std::string_view name) {
    for (std::size_t i = 0; i < kStatusNames.size(); ++i)
        if (name == kStatusNames[i]) return static_cast<DependencyStatus>(i);
    return DependencyStatus::Other;
}

Analytics::Analytics(eng::Engine& engine)
    : engine_(&engine),
      maxFileBytes_(
          static_cast<std::uintmax_t>(std::max(1024, settingInt(engine.settings(), "analyticsMaxFileBytes", 1 << 20)))),
      worker_(engine.log()) {
    const auto& store = engine.prefs().file();
    if (!store.empty()) folder_ = store.parent_path();
}

Analytics::~Analytics() { worker_.stop(); }

void Analytics::checkDependencies(std::function<void(DependencyStatus)> then) {
    // Settings are read here, on the caller's thread; the worker only sees the copies.
    auto status = statusFromName(engine_->settings().get("analyticsDependencyStatus", "Available"));
    auto delay = std::chrono::milliseconds(settingInt(engine_->settings(), "analyticsCheckDelayMs", 50));
    worker_.post([status, then = std::move(then)] { then(status); }, delay);
}

void Analytics::setCollectionEnabled(bool on) {
    Call c{Call::Kind::Collection, "", std::nullopt, on, {}, {}};
    record(std::move(c));
}

void Analytics::setUserProperty(std::string_view name, std::string_view value) {
    record({Call::Kind::UserProperty, std::string(name), std::string(value), false, {}, {}});
}

void Analytics::setCurrentScreen(std::string_view name, std::optional<std::string_view> screenClass) {
    std::optional<std::string> cls;
    if (screenClass) cls = std::string(*screenClass);
    record({Call::Kind::Screen, std::string(name), std::move(cls), false, {}, {}});
}

void Analytics::logEvent(std::string_view name, std::vector<Param> params) {
    record({Call::Kind::Event, std::string(name), std::nullopt, false, std::move(params), {}});
}

bool Analytics::collectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collection_;
}

std::vector<Analytics::Call> Analytics::calls() const {
    std::lock_guard lock(mutex_);
    return calls_.list();
}

std::vector<Analytics::Call> Analytics::events() const {
    std::lock_guard lock(mutex_);
    std::vector<Call> out;
    for (const auto& c : calls_)
        if (c.kind == Call::Kind::Event) out.push_back(c);
    return out;
}

void Analytics::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void Analytics::setDataFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(mutex_);
    folder_ = folder;
    file_.close();
    fileFailed_ = false;
}

std::filesystem::path Analytics::filePath() const {
    std::lock_guard lock(mutex_);
    return folder_.empty() ? std::filesystem::path() : folder_ / kFileName;
}

void Analytics::record(Call call) {
    call.thread = std::this_thread::get_id();
    std::lock_guard lock(mutex_);
    const bool switching = call.kind == Call::Kind::Collection;
    if (switching) collection_ = call.enabled;
    calls_.add(std::move(call));
    const Call& added = calls_.back();
    if (collection_) append(added);
    if (switching) {
        // Calls made before collection was first switched are kept and written once it comes
        // on, so the log on disk is the same however early the worker gets there.
        if (collection_)
            for (const Call& kept : beforeSwitch_) append(kept);
        beforeSwitch_.clear();
        switched_ = true;
    } else if (!switched_ && !collection_) {
        beforeSwitch_.add(added);
    }
}

// Called with the mutex held, so lines from both threads never interleave.
void Analytics::append(const Call& call) {
    if (folder_.empty() || fileFailed_) return;
    if (!file_.is_open() && !openFile()) return;
    nlohmann::ordered_json line;
    line["call"] = kindName(call.kind);
    if (call.kind == Call::Kind::Collection) line["enabled"] = call.enabled;
    if (!call.name.empty() || call.kind != Call::Kind::Collection) line["name"] = call.name;
    if (call.value) line[call.kind == Call::Kind::Screen ? "class" : "value"] = *call.value;
    if (call.kind == Call::Kind::Event) {
        auto params = nlohmann::ordered_json::object();
        for (const auto& p : call.params) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        line["params"] = params;
    }
    // Replace bad UTF-8 rather than fail: a name from outside must not stop the log.
    auto text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
    file_ << text;
    file_.flush();
    fileBytes_ += text.size();
    if (file_ && fileBytes_ >= maxFileBytes_) file_.close();  // the next call starts a new part
    if (!file_) {
        fileFailed_ = true;
        engine_->log().error("analytics: writing " + (folder_ / kFileName).string() +
                             " failed; calls are kept in memory only");
    }
}

// Opens the log for appending, first moving a full one aside as the previous part.
bool Analytics::openFile() {
    auto path = folder_ / kFileName;
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size >= maxFileBytes_) {
        std::filesystem::rename(path, folder_ / kPreviousFileName, ec);
        size = 0;
    }
    file_.open(path, std::ios::app);
    if (!file_) {
        fileFailed_ = true;
        engine_->log().error("analytics: cannot open " + path.string() + "; calls are kept in memory only");
        return false;
    }
    fileBytes_ = ec ? 0 : size;
    return true;
}

}  // namespace sdk
