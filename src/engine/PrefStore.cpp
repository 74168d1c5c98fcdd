#include "PrefStore.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "DataDir.h"
#include "Log.h"
#include "SafeFile.h"

namespace eng {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Appends to the file name itself; the path operator / would make a child instead. "a.json" with
// ".bak" gives "a.json.bak".
fs::path withSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the tag, and
// short: the reader quotes what it last read, which may be a whole megabyte of text.
std::string readerMessage(std::string what) {
    constexpr std::size_t kMax = 160;
    // rfind with position 0 is a prefix test, so a message that merely contains "] " keeps its
    // start.
    if (auto tag = what.find("] "); what.rfind("[json.exception.", 0) == 0 && tag != std::string::npos)
        what.erase(0, tag + 2);
    if (what.size() > kMax) what = what.substr(0, kMax) + "...";
    return what;
}

// Expects a JSON integer. Unsigned values are compared as unsigned first: 18446744073709551615
// read as long long would become -1 and pass the range test.
bool fitsInt32(const json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    long long n = v.get<long long>();
    return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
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
    // Text that is not UTF-8 cannot go into the file as it is; its bad bytes are written as
    // U+FFFD rather than failing the whole save.
    std::string text = doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
    // Pretty for a person reading it, unless that alone would push it over what the reader takes.
    if (text.size() > maxFileSize) text = doc.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
    return text;
}

// Collects into a local map and moves it to `out` at the very end, so a failure at any entry
// leaves `out` as it was. A missing section counts as empty, and other top-level fields are
// ignored.
bool PrefStore::parse(std::string_view text, std::map<std::string, Value, std::less<>>& out, std::string& error) {
    if (text.empty()) {
        error = "file is empty";
        return false;
    }
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        error = readerMessage(e.what());
        return false;
    }
    auto field = [&](const char* name) { return doc.is_object() ? doc.find(name) : doc.end(); };
    auto format = field("format");
    auto version = field("version");
    // The order of these tests matters: each iterator is compared with end() before it is
    // dereferenced.
    if (!doc.is_object() || format == doc.end() || !format->is_string() || *format != "towerrider-store" ||
        version == doc.end() || !version->is_number_integer()) {
        error = "not a store file";
        return false;
    }
    // The reader stores non-negative integers as unsigned, so a version of -1 stops at the first
    // test and never reaches the unsigned conversion.
    if (!version->is_number_unsigned() || version->get<std::uint64_t>() != 1) {
        error = "unknown store version " + version->dump();
        return false;
    }
    std::map<std::string, Value, std::less<>> values;
    if (auto ints = field("ints"); ints != doc.end()) {
        if (!ints->is_object()) {
            error = "\"ints\" is not an object";
            return false;
        }
        for (const auto& [k, v] : ints->items()) {
            // A number written as 3.0 is a float to the reader and is refused here, not rounded.
            if (!v.is_number_integer()) {
                error = "value of \"" + k + "\" is not an integer";
                return false;
            }
            if (!fitsInt32(v)) {
                error = "value of \"" + k + "\" does not fit 32 bits";
                return false;
            }
            values[k] = static_cast<std::int32_t>(v.get<long long>());
        }
    }
    if (auto strings = field("strings"); strings != doc.end()) {
        if (!strings->is_object()) {
            error = "\"strings\" is not an object";
            return false;
        }
        for (const auto& [k, v] : strings->items()) {
            if (!v.is_string()) {
                error = "value of \"" + k + "\" is not a string";
                return false;
            }
            // Both sections share one map, so without this test the string would silently replace
            // the integer of the same key.
            if (values.count(k) != 0) {
                error = "\"" + k + "\" is both an integer and a string";
                return false;
            }
            values[k] = v.get<std::string>();
        }
    }
    out = std::move(values);
    return true;
}

bool PrefStore::load(const fs::path& path, std::string& error, bool& unreadable) {
    unreadable = false;
    try {
        std::string text;
        int osError = 0;
        if (!SafeFile::read(path, maxFileSize, "store", text, error, SafeFile::Links::Refuse, &osError)) {
            // The system would not give us the file (permissions, a failing disk): nothing is
            // known to be wrong with what it holds.
            unreadable = osError != 0 && osError != ENOENT;
            return false;
        }
        return parse(text, values_, error);
    } catch (const std::exception& e) {
        // Nothing in a file may take the game down; whatever slipped through is a bad file.
        error = e.what();
        return false;
    }
}

bool PrefStore::moveAside(const fs::path& path, std::string& asideText) {
    fs::path aside = SafeFile::asideName(path);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        asideText = "could not move it aside (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    asideText = "kept it as " + aside.filename().string();
    return true;
}

void PrefStore::open(const fs::path& file) {
    file_ = file;
    values_.clear();
    dirty_ = false;
    saveFailing_ = false;
    readOnly_ = false;
    lastSave_ = SaveState::None;
    lastSaveError_.clear();
    std::error_code ec;
    if (!file.parent_path().empty()) DataDir::ensure(file.parent_path(), *log_);
    const fs::path bak = withSuffix(file, ".bak");
    const bool haveFile = fs::exists(fs::symlink_status(file, ec)), haveBak = fs::exists(fs::symlink_status(bak, ec));
    std::string error;
    bool unreadable = false;
    if (haveFile && load(file, error, unreadable)) return;
    if (unreadable) {
        // Setting it aside would make the player start from nothing over a file that may be
        // perfectly good; it stays, and nothing is saved over it.
        values_.clear();
        stopSaving("progress store " + file.string() + " cannot be read (" + error +
                   "); it is left as it is and progress is not saved in this run");
        return;
    }
    std::string problem;
    if (haveFile) {
        // Keep the unreadable file for a person to look at, then try the previous save.
        std::string aside;
        moveAside(file, aside);
        problem = "progress store " + file.string() + " is unreadable (" + error + "); " + aside;
    }
    values_.clear();
    if (haveBak) {
        std::string bakError;
        if (load(bak, bakError, unreadable)) {
            log_->error(problem.empty() ? "progress store " + file.string() + " is missing; restored the previous save"
                                        : problem + " and restored the previous save");
            dirty_ = true;
            flush();
            return;
        }
        values_.clear();
        if (unreadable) {
            stopSaving((problem.empty() ? "progress store " + file.string() + " is missing" : problem) +
                       "; its backup cannot be read (" + bakError +
                       "); both are left as they are and progress is not saved in this run");
            return;
        }
        std::string aside;
        moveAside(bak, aside);
        problem += (problem.empty() ? "progress store " + file.string() + " is missing" : std::string()) +
                   "; its backup is unreadable too (" + bakError + "); " + aside;
    }
    if (!problem.empty()) log_->error(problem + " and started from defaults");
}

void PrefStore::stopSaving(const std::string& why) {
    log_->error(why);
    readOnly_ = true;
    lastSave_ = SaveState::Failed;
    lastSaveError_ = "the store could not be read, so it is not written";
}

void PrefStore::keepInMemory() {
    file_.clear();
    readOnly_ = false;
}

bool PrefStore::clampInt(std::string_view key, std::int32_t lowest, std::int32_t highest,
                         std::optional<std::int32_t> instead) {
    auto it = values_.find(key);
    const auto* i = it == values_.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
    if (!i || (*i >= lowest && *i <= highest)) return false;
    const std::int32_t kept = instead ? *instead : *i < lowest ? lowest : highest;
    log_->error("progress store: \"" + std::string(key) + "\" " + std::to_string(*i) + " is outside " +
                std::to_string(lowest) + ".." + std::to_string(highest) + "; using " + std::to_string(kept));
    setInt(key, kept);
    return true;
}

// A key that holds a string gives the fallback too; text is not converted to a number. The map's
// transparent comparison looks up the string_view without building a string.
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

void PrefStore::reserveKeys(std::size_t keys) {
    constexpr std::size_t kKeyRoom = 32;
    spare_.nodes.reserve(keys);
    while (spare_.nodes.size() < keys) {
        Values made;
        made.emplace(std::string(), 0);
        auto node = made.extract(made.begin());
        node.key().reserve(kKeyRoom);
        spare_.nodes.push_back(std::move(node));
    }
}

// A new key takes a node made ahead by reserveKeys when there is one.
template <class V>
void PrefStore::insert(std::string_view key, V&& value) {
    if (spare_.nodes.empty()) {
        values_.emplace(std::string(key), std::forward<V>(value));
        return;
    }
    auto node = std::move(spare_.nodes.back());
    spare_.nodes.pop_back();
    node.key().assign(key);
    node.mapped() = std::forward<V>(value);
    values_.insert(std::move(node));
}

void PrefStore::setInt(std::string_view key, std::int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* i = std::get_if<std::int32_t>(&it->second); i && *i == value) return;
        it->second = value;
    } else {
        insert(key, value);
    }
    markDirty();
}

void PrefStore::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (const auto* s = std::get_if<std::string>(&it->second); s && *s == value) return;
        it->second = std::string(value);
    } else {
        insert(key, std::string(value));
    }
    markDirty();
}

// Keeps the time of the first unsaved change. With changes at 0, 600 and 900 ms and a delay of
// 1000 ms, the save is due at 1000 ms; restarting the clock each time could postpone it forever.
void PrefStore::markDirty(std::chrono::steady_clock::time_point now) {
    if (!dirty_) dirtySince_ = now;
    dirty_ = true;
}

bool PrefStore::flush() {
    if (!dirty_ || file_.empty()) return true;
    if (readOnly_) return false;
    std::string text = serialize(values_);
    std::string error;
    bool ok = false;
    if (text.size() > maxFileSize) {
        // The reader refuses such a file: saving it would lose the whole store at the next start.
        error = "it would be " + std::to_string(text.size()) + " bytes, over the " + std::to_string(maxFileSize) +
                " a store may hold";
    } else {
        ok = writeHook_ ? writeHook_(file_, text) : SafeFile::write(file_, text, error);
    }
    if (!ok) {
        // One line when saving starts to fail (a full disk fails every retry), not one a second.
        if (error.empty()) error = "write failed";
        if (!saveFailing_) log_->error("progress store not saved: " + error + "; the previous save is kept");
        saveFailing_ = true;
        lastSave_ = SaveState::Failed;
        lastSaveError_ = error;
        dirtySince_ = std::chrono::steady_clock::now();  // try again later, not every frame
        return false;
    }
    if (saveFailing_) log_->info("progress store " + file_.string() + " saved again");
    saveFailing_ = false;
    lastSave_ = SaveState::Saved;
    lastSaveError_.clear();
    dirty_ = false;
    return true;
}

// After a failed flush() the wait counts from that attempt, so retries are spaced by `delay`.
void PrefStore::flushIfDue(std::chrono::steady_clock::time_point now, std::chrono::milliseconds delay) {
    if (dirty_ && now - dirtySince_ >= delay) flush();
}

}  // namespace eng
