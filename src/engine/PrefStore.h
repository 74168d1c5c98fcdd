#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class Log;

/// The persistent key-value store of 32-bit integers and strings.
///
/// Reads and writes are in-memory. The store writes itself to its file atomically (temporary
/// file, flush, rename, keeping the previous file as NAME.bak) when asked: the engine flushes
/// at scene changes, at quit and shortly after a change. A file whose contents are bad is moved
/// aside as NAME.corrupt-TIME, reported in one line, and the store starts from the backup or
/// from defaults. A file the system will not let us read is reported and left where it is, and
/// the store then never writes. Nothing in the file can crash or hang the game.
class PrefStore {
public:
    using Value = std::variant<std::int32_t, std::string>;
    /// A file over this size is refused unread; a real store is a few kilobytes.
    static constexpr std::size_t maxFileSize = 16u * 1024u * 1024u;

    explicit PrefStore(Log& log) : log_(&log) {}

    /// Binds the store to a file and loads it (NAME, else NAME.bak, else defaults). A missing
    /// folder is made private to the player (0700).
    void open(const std::filesystem::path& file);
    const std::filesystem::path& file() const { return file_; }

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    void setInt(std::string_view key, std::int32_t value);
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    void setString(std::string_view key, std::string_view value);
    bool has(std::string_view key) const;
    /// Makes room ahead of time for `keys` keys not in the store yet (of up to 32 characters):
    /// setting them later takes no memory, so a frame of play can store a new result.
    void reserveKeys(std::size_t keys);
    std::size_t size() const { return values_.size(); }
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

    /// Writes the file now if anything changed; false when it failed, in which case the previous
    /// file is left as it was. The first failure logs one error line; the retries that fail
    /// after it stay quiet until a save succeeds again.
    bool flush();
    /// Flushes when a change has waited at least `delay`.
    void flushIfDue(std::chrono::steady_clock::time_point now,
                    std::chrono::milliseconds delay = std::chrono::milliseconds(1000));
    bool dirty() const { return dirty_; }

    /// How the last save went: none was needed yet, it was written, or it failed (and why).
    enum class SaveState { None, Saved, Failed };
    SaveState lastSave() const { return lastSave_; }
    const std::string& lastSaveError() const { return lastSaveError_; }
    /// False when the file could not be read and is therefore never written over.
    bool saving() const { return !file_.empty() && !readOnly_; }

    /// Forgets the file: from now on the store lives in memory only (a run that must not
    /// touch the player's progress plays on such a copy).
    void keepInMemory();
    /// Brings a stored integer that is outside lowest..highest to the nearer end, or to
    /// `instead` when given (a damaged choice goes back to its default), with one error line;
    /// true when it was outside. A missing key or a text is left alone.
    bool clampInt(std::string_view key, std::int32_t lowest, std::int32_t highest,
                  std::optional<std::int32_t> instead = std::nullopt);
    /// Replaces the file writer (tests use it to simulate a full disk).
    void setWriteHook(std::function<bool(const std::filesystem::path&, const std::string&)> hook) {
        writeHook_ = std::move(hook);
    }

    /// The file text for these values, and back (false on any error).
    static std::string serialize(const std::map<std::string, Value, std::less<>>& values);
    static bool parse(std::string_view text, std::map<std::string, Value, std::less<>>& out, std::string& error);

private:
    using Values = std::map<std::string, Value, std::less<>>;
    template <class V>
    void insert(std::string_view key, V&& value);
    void markDirty(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
    bool load(const std::filesystem::path& path, std::string& error, bool& unreadable);
    void stopSaving(const std::string& why);
    static bool moveAside(const std::filesystem::path& path, std::string& asideText);

    Log* log_;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    // Nodes made by reserveKeys, taken by new keys; a copy of the store starts without them.
    struct Spare {
        std::vector<Values::node_type> nodes;
        Spare() = default;
        Spare(const Spare&) {}
        Spare(Spare&&) = default;
        Spare& operator=(const Spare&) { return *this; }
        Spare& operator=(Spare&&) = default;
    } spare_;
    bool dirty_ = false;
    bool saveFailing_ = false;
    bool readOnly_ = false;
    SaveState lastSave_ = SaveState::None;
    std::string lastSaveError_;
    std::chrono::steady_clock::time_point dirtySince_{};
    std::function<bool(const std::filesystem::path&, const std::string&)> writeHook_;
};

}  // namespace eng
