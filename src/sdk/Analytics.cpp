#include "sdk/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace sdk {

namespace {

// The order must match the enumerators of `DependencyStatus`: `statusName` indexes by the enum
// value and `statusFromName` casts the index back, so index 2 is NeedsUpdate both ways.
constexpr std::array<const char*, 8> kStatusNames = {"Available", "NotInstalled", "NeedsUpdate", "Updating",
                                                     "Disabled",  "NoPermission", "Invalid",     "Other"};

// Gives `fallback` for empty, non-numeric or out-of-range text; trailing characters are ignored,
// so "50ms" reads as 50.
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

// The size limit is at least 1024 bytes, so a setting of 10 gives 1024; the default 1 << 20 is
// 1048576. Without a preferences file `folder_` stays empty, which keeps `append` from writing.
Analytics::Analytics(eng::Engine& engine)
    : engine_(&engine),
      maxFileBytes_(
          static_cast<std::uintmax_t>(std::max(1024, settingInt(engine.settings(), "analyticsMaxFileBytes", 1 << 20)))),
      worker_(engine.log()) {
    const auto& store = engine.prefs().file();
    if (!store.empty()) folder_ = store.parent_path();
}

Analytics::~Analytics() {
    worker_.stop();
    closeFile();
}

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
    closeFile();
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
    if (fd_ < 0 && !openFile()) return;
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
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            const std::string why = std::strerror(errno);
            // Cut off what part of the line got in, so the next record starts on a line of its own.
            (void)::ftruncate(fd_, static_cast<off_t>(fileBytes_));
            fail("writing " + (folder_ / kFileName).string() + " failed (" + why + ")");
            return;
        }
        done += static_cast<std::size_t>(n);
    }
    fileBytes_ += text.size();
    if (fileBytes_ >= maxFileBytes_) closeFile();  // the next call starts a new part
}

void Analytics::fail(const std::string& why) {
    closeFile();
    fileFailed_ = true;
    engine_->log().error("analytics: " + why + "; calls are kept in memory only");
}

void Analytics::closeFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

namespace {

// Where the last whole line of the open log `fd` of `size` bytes ends: a line cut off by a
// crash or a full disk in an earlier run is dropped rather than glued to the next record.
off_t wholeLinesEnd(int fd, off_t size) {
    constexpr off_t kTail = 64 * 1024;  // far longer than any record
    const off_t from = size > kTail ? size - kTail : 0;
    std::string tail(static_cast<std::size_t>(size - from), '\0');
    if (::pread(fd, tail.data(), tail.size(), from) != static_cast<ssize_t>(tail.size())) return size;
    if (tail.empty() || tail.back() == '\n') return size;
    const auto nl = tail.rfind('\n');
    if (nl == std::string::npos) return from == 0 ? 0 : size;
    return from + static_cast<off_t>(nl) + 1;
}

}  // namespace

// Opens the log for appending (and reading its last line), first moving a full one aside as the previous part. It is
// never a link or anything but a plain file.
bool Analytics::openFile() {
    auto path = folder_ / kFileName;
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size >= maxFileBytes_) std::filesystem::rename(path, folder_ / kPreviousFileName, ec);
    fd_ = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        const std::string why = fd_ < 0 ? std::strerror(errno) : "not a plain file";
        fail("cannot open " + path.string() + " (" + why + ")");
        return false;
    }
    const off_t whole = wholeLinesEnd(fd_, st.st_size);
    if (whole != st.st_size && ::ftruncate(fd_, whole) != 0) {
        fail("cannot mend " + path.string() + " (" + std::strerror(errno) + ")");
        return false;
    }
    fileBytes_ = static_cast<std::uintmax_t>(whole);
    return true;
}

}  // namespace sdk
