#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class Log;

/// Text settings of the game that are not part of any scene (ad unit ids, page addresses, ...),
/// read from a JSON object of strings.
class Settings {
public:
    /// Reads `file`; on any error logs one line and keeps what it had.
    bool load(const std::filesystem::path& file, Log& log);
    std::string get(std::string_view key, std::string_view fallback = "") const;
    /// The same without a copy; it stays valid until this setting changes.
    std::string_view view(std::string_view key, std::string_view fallback = "") const;
    void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace eng
