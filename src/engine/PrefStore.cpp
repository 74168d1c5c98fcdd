#include "PrefStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Log.h"

namespace eng {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {
constexpr std::uintmax_t kMaxFileSize = 16u * 1024u * 1024u;  // far beyond any real store

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Writes `text` to `path` durably: NAME.tmp, fsync, rename over NAME, fsync the folder.
bool writeAtomically(const fs::path& path, const std::string& text, std::string& error) {
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + tmp.string() + ": " + std::strerror(errno);
        return false;
    }
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = "cannot write " + tmp.string() + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = "cannot flush " + tmp.string() + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // Keep the previous file as NAME.bak (a hard link, so NAME never disappears).
    fs::path bak = path;
    bak += ".bak";
    ::unlink(bak.c_str());
    if (::access(path.c_str(), F_OK) == 0) (void)::link(path.c_str(), bak.c_str());
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path.string() + ": " + std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}
}  // namespace

std::string PrefStore::serialize(const std::map<std::string, Value, std::less<>>& values) {
    json ints = json::object(), strings = json::object();
    for (const auto& [k, v] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&v))
            ints[k] = *i;
        else
            strings[k] = std::get<std::string>(v);
    }
    json doc = {{"format", "towerrider-store"}, {"version", 1}, {"ints", ints}, {"strings", strings}};
    return doc.dump(1) + "\n";
}

bool PrefStore::parse(std::string_view text, std::map<std::string, Value, std::less<>>& out, std::string& error) {
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!doc.is_object() || doc.value("format", "") != "towerrider-store" || !doc.contains("version") ||
        !doc["version"].is_number_integer()) {
        error = "not a store file";
        return false;
    }
    if (doc["version"].get<long long>() != 1) {
        error = "unknown store version " + doc["version"].dump();
        return false;
    }
    std::map<std::string, Value, std::less<>> values;
    if (doc.contains("ints")) {
        if (!doc["ints"].is_object()) {
            error = "\"ints\" is not an object";
            return false;
        }
        for (const auto& [k, v] : doc["ints"].items()) {
            if (!v.is_number_integer()) {
                error = "value of \"" + k + "\" is not an integer";
                return false;
            }
            long long n = v.get<long long>();
            if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) {
                error = "value of \"" + k + "\" does not fit 32 bits";
                return false;
            }
            values[k] = static_cast<std::int32_t>(n);
        }
    }
    if (doc.contains("strings")) {
        if (!doc["strings"].is_object()) {
            error = "\"strings\" is not an object";
            return false;
        }
        for (const auto& [k, v] : doc["strings"].items()) {
            if (!v.is_string()) {
                error = "value of \"" + k + "\" is not a string";
                return false;
            }
            values[k] = v.get<std::string>();
        }
    }
    out = std::move(values);
    return true;
}

bool PrefStore::load(const fs::path& path, std::string& error) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (size > kMaxFileSize) {
        error = "file is " + std::to_string(size) + " bytes, far over any store";
        return false;
    }
    std::string text;
    if (!readFile(path, text)) {
        error = "cannot read";
        return false;
    }
    return parse(text, values_, error);
}

void PrefStore::open(const fs::path& file) {
    file_ = file;
    values_.clear();
    dirty_ = false;
    std::error_code ec;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), ec);
    fs::path bak = file;
    bak += ".bak";
    std::string error;
    if (fs::exists(file, ec)) {
        if (load(file, error)) return;
        // Keep the unreadable file for a person to look at, then try the previous one.
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(std::time(nullptr));
        fs::rename(file, aside, ec);
        std::string bakError;
        if (fs::exists(bak, ec) && load(bak, bakError)) {
            log_->error("progress store " + file.string() + " is unreadable (" + error + "); kept it as " +
                        aside.filename().string() + " and restored the previous save");
            dirty_ = true;
            flush();
            return;
        }
        values_.clear();
        log_->error("progress store " + file.string() + " is unreadable (" + error + "); kept it as " +
                    aside.filename().string() + " and started from defaults");
        return;
    }
    if (fs::exists(bak, ec) && load(bak, error)) {
        dirty_ = true;
        flush();
    }
}

std::int32_t PrefStore::getInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
    return fallback;
}

std::string PrefStore::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(fallback);
}

bool PrefStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::setInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* i = std::get_if<std::int32_t>(&it->second); i && *i == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    markDirty();
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* s = std::get_if<std::string>(&it->second); s && *s == value) return;
        it->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    markDirty();
}

void PrefStore::markDirty(std::chrono::steady_clock::time_point now) {
    if (!dirty_) dirtySince_ = now;
    dirty_ = true;
}

bool PrefStore::flush() {
    if (!dirty_ || file_.empty()) return true;
    std::string text = serialize(values_);
    std::string error;
    bool ok = writeHook_ ? writeHook_(file_, text) : writeAtomically(file_, text, error);
    if (!ok) {
        log_->error("progress store not saved: " + (error.empty() ? std::string("write failed") : error) +
                    "; the previous save is kept");
        dirtySince_ = std::chrono::steady_clock::now();  // try again later, not every frame
        return false;
    }
    dirty_ = false;
    return true;
}

void PrefStore::flushIfDue(std::chrono::steady_clock::time_point now, std::chrono::milliseconds delay) {
    if (dirty_ && now - dirtySince_ >= delay) flush();
}

}  // namespace eng
