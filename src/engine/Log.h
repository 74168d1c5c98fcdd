#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The engine's debug log. Game code writes progress lines here; they never reach the player.
/// Lines are echoed to stderr at or above the echo level, and kept in memory when captured.
class Log {
public:
    enum class Level { Info = 0, Error = 1, Off = 2 };

    struct Line {
        Level level;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    void info(std::string_view text) { write(Level::Info, text); }
    /// A line given in pieces, joined only when it is echoed, kept or listened to: game code
    /// logs on every contact, and an unread line should cost no heap.
    void info(std::initializer_list<std::string_view> parts);
    void error(std::string_view text) { write(Level::Error, text); }
    void write(Level level, std::string_view text);

    void setEcho(Level minimum) { echo_ = minimum; }
    /// Starts keeping every line in memory (tests read them back with `lines`).
    void capture(bool on = true);
    std::vector<Line> lines() const;
    std::vector<std::string> texts(Level level) const;
    std::vector<std::string> infos() const { return texts(Level::Info); }
    std::vector<std::string> errors() const { return texts(Level::Error); }
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clear();
    /// Called for every line (the headless report counts error lines with it).
    void setListener(std::function<void(const Line&)> listener);
    /// Error lines written so far, captured or not.
    std::uint64_t errorCount() const;

private:
    void writeLocked(Level level, std::string_view text);

    mutable std::mutex mutex_;  // SDK threads may log too
    Level echo_ = Level::Error;
    bool capturing_ = false;
    std::uint64_t errorCount_ = 0;
    std::vector<Line> lines_;
    std::string joined_;  // the pieces of the last line, its capacity kept
    std::function<void(const Line&)> listener_;
};

}  // namespace eng
