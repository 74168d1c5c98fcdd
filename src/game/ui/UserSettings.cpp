#include "game/ui/UserSettings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/DataDir.h"
#include "engine/SafeFile.h"

namespace game {

namespace {

using json = nlohmann::json;
constexpr std::size_t kMaxFile = 64 * 1024;
// Beyond any desktop of displays side by side.
constexpr int kFarthest = 65536;

// A missing key is no error and leaves `out` at its default. The finite test stands apart because
// NaN is neither below lo nor above hi and would pass both comparisons.
bool number(const json& j, const char* key, float lo, float hi, const char* range, float& out, std::string& error) {
    if (!j.contains(key)) return true;
    const json& v = j[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
        error = std::string("\"") + key + "\" is not a number from " + range;
        return false;
    }
    out = v.get<float>();
    return true;
}

bool flag(const json& j, const char* key, bool& out, std::string& error) {
    if (!j.contains(key)) return true;
    // Strict on type: 0, 1 or "true" in quotes is refused.
    if (!j[key].is_boolean()) {
        error = std::string("\"") + key + "\" is not true or false";
        return false;
    }
    out = j[key].get<bool>();
    return true;
}

}  // namespace

const std::vector<std::pair<int, int>>& UserSettings::windowSizes() {
    static const std::vector<std::pair<int, int>> sizes{{405, 720}, {540, 960}, {720, 1280}, {1080, 1920}};
    return sizes;
}

std::vector<std::pair<int, int>> UserSettings::offeredSizes(std::pair<int, int> room) {
    std::vector<std::pair<int, int>> out;
    for (const auto& s : windowSizes())
        if (s.first <= room.first && s.second <= room.second) out.push_back(s);
    if (out.empty()) out.push_back(windowSizes().front());
    return out;
}

void UserSettings::clamp(Values& v) {
    v.volume = std::clamp(v.volume, 0.0f, 1.0f);
    v.music = std::clamp(v.music, 0.0f, 1.0f);
    v.sensitivity = std::clamp(v.sensitivity, 0.25f, 4.0f);
    v.width = std::clamp(v.width, 200, 16384);
    v.height = std::clamp(v.height, 200, 16384);
    v.x = std::clamp(v.x, -kFarthest, kFarthest);
    v.y = std::clamp(v.y, -kFarthest, kFarthest);
    if (v.palette != kStandard && v.palette != kColourSafe) v.palette = kStandard;
}

std::string UserSettings::toText(const Values& v) {
    json j = {{"version", 1},
              {"volume", v.volume},
              {"music", v.music},
              {"fullscreen", v.fullscreen},
              {"vsync", v.vsync},
              {"window", {v.width, v.height}},
              {"maximised", v.maximised},
              {"sensitivity", v.sensitivity},
              {"palette", v.palette},
              {"ghosts", v.ghosts}};
    if (v.placed) j["place"] = {v.x, v.y};
    return j.dump(2) + "\n";
}

bool UserSettings::parse(std::string_view text, Values& out, std::string& error) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    Values v;
    if (j.contains("version") && j["version"] != 1) {
        error = "unknown version " + j["version"].dump();
        return false;
    }
    if (!number(j, "volume", 0, 1, "0 to 1", v.volume, error) || !number(j, "music", 0, 1, "0 to 1", v.music, error) ||
        !number(j, "sensitivity", 0.25f, 4, "0.25 to 4", v.sensitivity, error) ||
        !flag(j, "fullscreen", v.fullscreen, error) || !flag(j, "vsync", v.vsync, error) ||
        !flag(j, "maximised", v.maximised, error) || !flag(j, "ghosts", v.ghosts, error))
        return false;
    if (j.contains("window")) {
        const json& w = j["window"];
        if (!w.is_array() || w.size() != 2 || !w[0].is_number_integer() || !w[1].is_number_integer() ||
            w[0].get<long long>() < 200 || w[0].get<long long>() > 16384 || w[1].get<long long>() < 200 ||
            w[1].get<long long>() > 16384) {
            error = "\"window\" is not [width, height] in pixels from 200 to 16384";
            return false;
        }
        v.width = w[0].get<int>();
        v.height = w[1].get<int>();
    }
    if (j.contains("place")) {
        const json& p = j["place"];
        auto within = [](const json& n) {
            return n.is_number_integer() && n.get<long long>() >= -kFarthest && n.get<long long>() <= kFarthest;
        };
        if (!p.is_array() || p.size() != 2 || !within(p[0]) || !within(p[1])) {
            error = "\"place\" is not [x, y] in pixels from -65536 to 65536";
            return false;
        }
        v.placed = true;
        v.x = p[0].get<int>();
        v.y = p[1].get<int>();
    }
    if (j.contains("palette")) {
        const json& p = j["palette"];
        if (!p.is_string() || (p != kStandard && p != kColourSafe)) {
            error = "\"palette\" is not \"standard\" or \"colour-safe\"";
            return false;
        }
        v.palette = p.get<std::string>();
    }
    out = v;
    return true;
}

void UserSettings::open(std::filesystem::path file) {
    file_ = std::move(file);
    values_ = {};
    unsaved_ = false;
    ++version_;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
    std::string text, error;
    Values read;
    if (eng::SafeFile::read(file_, kMaxFile, "settings file", text, error, eng::SafeFile::Links::Refuse) &&
        parse(text, read, error)) {
        values_ = read;
        return;
    }
    engine_->log().error("settings file " + file_.string() + " is unreadable (" + error +
                         "); using the default settings");
}

void UserSettings::change(const std::function<void(Values&)>& edit) {
    Values v = values_;
    edit(v);
    clamp(v);
    if (v == values_) return;
    values_ = v;
    ++version_;
    write();
}

void UserSettings::remember(const std::function<void(Values&)>& edit) {
    Values v = values_;
    edit(v);
    clamp(v);
    if (v == values_) return;
    values_ = v;
    ++version_;
    unsaved_ = true;
}

void UserSettings::save() {
    if (unsaved_) write();
}

void UserSettings::write() {
    unsaved_ = false;
    if (file_.empty()) return;
    std::string error;
    const bool folder = file_.parent_path().empty() || eng::DataDir::ensure(file_.parent_path(), engine_->log());
    if (folder && !eng::SafeFile::write(file_, toText(values_), error))
        engine_->log().error("settings not saved: " + error);
}

}  // namespace game
