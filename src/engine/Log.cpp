#include "Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {

void Log::write(Level level, std::string_view text) {
    std::lock_guard lock(mutex_);
    writeLocked(level, text);
}

void Log::info(std::initializer_list<std::string_view> parts) {
    std::lock_guard lock(mutex_);
    if (Level::Info < echo_ && !capturing_ && !listener_) return;
    joined_.clear();
    for (std::string_view part : parts) joined_ += part;
    writeLocked(Level::Info, joined_);
}

void Log::writeLocked(Level level, std::string_view text) {
    if (level == Level::Error) ++errorCount_;
    if (level >= echo_) {
        std::fprintf(stderr, "%s %.*s\n", level == Level::Error ? "[error]" : "[info]", static_cast<int>(text.size()),
                     text.data());
    }
    if (capturing_) lines_.push_back({level, std::string(text)});
    if (listener_) listener_({level, std::string(text)});
}

// Switching off keeps the lines already held.
void Log::capture(bool on) {
    std::lock_guard lock(mutex_);
    capturing_ = on;
}

std::vector<Log::Line> Log::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> Log::texts(Level level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

// Matches whole lines, not parts of them.
bool Log::contains(std::string_view text) const { return count(text) > 0; }

std::size_t Log::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

void Log::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

std::uint64_t Log::errorCount() const {
    std::lock_guard lock(mutex_);
    return errorCount_;
}

void Log::setListener(std::function<void(const Line&)> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

}  // namespace eng
