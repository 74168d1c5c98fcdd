#include "Settings.h"

#include <nlohmann/json.hpp>

#include "Log.h"
#include "SafeFile.h"

namespace eng {

bool Settings::load(const std::filesystem::path& file, Log& log) {
    // A settings file is a few lines; anything else (a pipe, a device) is refused unread.
    constexpr std::size_t kMaxFile = 1024 * 1024;
    std::string text, error;
    if (!SafeFile::read(file, kMaxFile, "settings file", text, error)) {
        log.error("settings file " + file.string() + " cannot be read (" + error + ")");
        return false;
    }
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log.error("settings file " + file.string() + " is not a JSON object");
        return false;
    }
    for (const auto& [k, v] : doc.items())
        if (v.is_string()) values_[k] = v.get<std::string>();
    return true;
}

std::string Settings::get(std::string_view key, std::string_view fallback) const {
    return std::string(view(key, fallback));
}

std::string_view Settings::view(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : std::string_view(it->second);
}

}  // namespace eng
