#include "content/levels/LevelWriter.h"

#include <nlohmann/json.hpp>

#include "engine/FloatText.h"
#include "engine/SafeFile.h"

namespace content {

namespace {

std::string num(float v) {
    std::string s = eng::FloatText::fixed(v);
    return s == "-0" ? "0" : s;
}

std::string quoted(const std::string& s) {
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

struct NumberKey {
    const char* name;
    float LevelObject::*field;
};

// The order keys are written in, after "kind" and "at".
constexpr NumberKey kBefore[] = {{"lane", &LevelObject::lane},
                                 {"y", &LevelObject::y},
                                 {"width", &LevelObject::width},
                                 {"length", &LevelObject::length},
                                 {"height", &LevelObject::height}};
constexpr NumberKey kAfter[] = {{"size", &LevelObject::size}, {"speed", &LevelObject::speed}};

std::string object(const LevelObject& o) {
    const LevelObject d = LevelObject::withDefaults(o.kind);
    const bool bigCube = o.kind == ObjectKind::Out || o.kind == ObjectKind::BigCb;
    std::string s = "{\"kind\": \"" + std::string(kindName(o.kind)) + "\", \"at\": " + num(o.at);
    auto key = [&s](const char* name, const std::string& value) { s += ", \"" + std::string(name) + "\": " + value; };
    for (const auto& k : kBefore)
        if (o.*k.field != d.*k.field) key(k.name, num(o.*k.field));
    if (o.color != d.color) key("color", quoted(o.color));
    if (o.stack != d.stack) key("stack", std::to_string(o.stack));
    if (o.tag != d.tag) key("tag", quoted(o.tag));
    if (o.follow) key("follow", "true");
    // A rotator always says how fast and which way it spins.
    for (const auto& k : kAfter)
        if ((o.*k.field != d.*k.field || (k.field == &LevelObject::speed && o.kind == ObjectKind::Rotator)) && !bigCube)
            key(k.name, num(o.*k.field));
    if (o.steps != d.steps) key("steps", std::to_string(o.steps));
    if (o.depth != d.depth) key("depth", num(o.depth));
    if (bigCube) {
        std::string cube = "{\"at\": " + num(o.targetAt);
        if (o.targetLane != 0) cube += ", \"lane\": " + num(o.targetLane);
        if (o.size != d.size) cube += ", \"size\": " + num(o.size);
        key("cube", cube + "}");
    }
    if (o.count > 1) key("count", std::to_string(o.count)), key("spacing", num(o.spacing));
    return s + "}";
}

std::string piece(const TrackPiece& p) {
    if (p.kind == TrackPiece::Kind::Straight) return "{\"piece\": \"straight\", \"length\": " + num(p.length) + "}";
    const TrackPiece d;
    std::string s = "{\"piece\": \"turn\", \"turn\": \"" + std::string(turnName(p.turn)) + "\"";
    if (p.areaBefore != d.areaBefore || p.areaAfter != d.areaAfter)
        s += ", \"area\": [" + num(p.areaBefore) + ", " + num(p.areaAfter) + "]";
    return s + "}";
}

template <class List, class Line>
std::string list(const char* name, const List& items, Line line) {
    std::string s = "  \"" + std::string(name) + "\": [";
    if (items.empty()) return s + "]";
    s += "\n";
    for (std::size_t i = 0; i < items.size(); ++i) s += "    " + line(items[i]) + (i + 1 < items.size() ? ",\n" : "\n");
    return s + "  ]";
}

}  // namespace

std::string LevelWriter::text(const Level& level) {
    const Level d;
    std::string s = "{\n";
    if (!level.title.empty()) s += "  \"title\": " + quoted(level.title) + ",\n";
    s += "  \"color\": " + quoted(level.color) + ",\n";
    if (level.speed != d.speed) s += "  \"speed\": " + num(level.speed) + ",\n";
    if (level.startCubes != d.startCubes) s += "  \"start\": " + std::to_string(level.startCubes) + ",\n";
    s += list("track", level.track, piece) + ",\n";
    s += list("objects", level.objects, object) + "\n";
    return s + "}\n";
}

bool LevelWriter::save(const Level& level, const std::filesystem::path& path, std::string& error) {
    return eng::SafeFile::write(path, text(level), error);
}

}  // namespace content
