/*
 * Fills a key-to-text map from a JSON file and answers lookups with a fallback.
 */
#include "Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Log.h"

namespace eng {

bool Settings::load(const std::filesystem::path& file, Log& log) {
    std::ifstream in(file);
    if (!in) {
        log.error("settings file " + file.string() + " cannot be read");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions off, bad JSON gives a discarded value; values_ is still untouched at that
    // point.
    auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        log.error("settings file " + file.string() + " is not a JSON object");
        return false;
    }
    // Strings overwrite equal keys from earlier loads; values of other types are skipped.
    for (const auto& [k, v] : doc.items())
        if (v.is_string()) values_[k] = v.get<std::string>();
    return true;
}

std::string Settings::get(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

}  // namespace eng
