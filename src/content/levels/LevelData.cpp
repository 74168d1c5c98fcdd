#include "content/levels/LevelData.h"

#include <array>
#include <cmath>
#include <utility>

namespace content {

namespace {

constexpr std::array<std::pair<ObjectKind, std::string_view>, 16> kKinds{{
    {ObjectKind::Cube, "cube"},
    {ObjectKind::Wall, "wall"},
    {ObjectKind::Water, "water"},
    {ObjectKind::Coin, "coin"},
    {ObjectKind::SpeedPad, "speed"},
    {ObjectKind::Magnet, "magnet"},
    {ObjectKind::Out, "out"},
    {ObjectKind::BigCb, "bigcb"},
    {ObjectKind::Up, "up"},
    {ObjectKind::Marker, "marker"},
    {ObjectKind::Rotator, "rotator"},
    {ObjectKind::Rotate, "rotate"},
    {ObjectKind::Ring, "ring"},
    {ObjectKind::Finish, "finish"},
    {ObjectKind::Ladder, "ladder"},
    {ObjectKind::Ending, "ending"},
}};

constexpr std::array<std::pair<TurnKind, std::string_view>, 3> kTurns{{
    {TurnKind::right, "right"},
    {TurnKind::right1, "right1"},
    {TurnKind::left, "left"},
}};

template <class Table, class T>
std::string_view nameIn(const Table& table, T value) {
    for (const auto& [k, name] : table)
        if (k == value) return name;
    return "?";
}

template <class Table>
auto valueIn(const Table& table, std::string_view name) -> std::optional<typename Table::value_type::first_type> {
    for (const auto& [k, n] : table)
        if (n == name) return k;
    return std::nullopt;
}

}  // namespace

const TrackPiece* Level::turn() const {
    for (const auto& p : track)
        if (p.kind == TrackPiece::Kind::Turn) return &p;
    return nullptr;
}

float Level::length() const {
    float total = 0;
    for (const auto& p : track) total += p.length;
    return total;
}

TrackPose Level::place(float at, float lane, float y) const {
    const TrackPiece* t = turn();
    constexpr float c = TrackLayout::kCorner;
    if (!t || at <= c) return {{lane, y, at}, eng::Vec3::forward(), eng::Vec3::right(), eng::Quat::identity()};
    if (t->turn == TurnKind::left) return {{c - at, y, c + lane}, {-1, 0, 0}, {0, 0, 1}, eng::Quat::euler(0, -90, 0)};
    return {{at - c, y, c - lane}, {1, 0, 0}, {0, 0, -1}, eng::Quat::euler(0, 90, 0)};
}

float Level::distanceAt(eng::Vec3 world) const {
    constexpr float c = TrackLayout::kCorner;
    if (!turn()) return world.z;
    // Past the corner the track runs along x: the distance grows with |x| from there.
    if (world.z < c - TrackLayout::kHalfWidth || std::abs(world.x) < TrackLayout::kHalfWidth)
        return std::min(world.z, c);
    return c + std::abs(world.x);
}

std::pair<float, float> Level::laneBand(float at) const {
    const TrackPiece* t = turn();
    constexpr float c = TrackLayout::kCorner;
    if (!t || at <= c) return {-TrackLayout::kLane, TrackLayout::kLane};
    // World z = c - lane after a right turn, c + lane after the left one.
    if (t->turn == TurnKind::left) return {TrackLayout::kTurnedMin - c, TrackLayout::kLeftMax - c};
    return {c - TrackLayout::kRightMax, c - TrackLayout::kTurnedMin};
}

Level Level::expanded() const {
    Level out = *this;
    out.objects.clear();
    for (const auto& o : objects)
        for (int i = 0; i < o.count; ++i) {
            LevelObject copy = o;
            copy.at = o.at + static_cast<float>(i) * o.spacing;
            copy.count = 1;
            out.objects.push_back(copy);
        }
    return out;
}

LevelObject LevelObject::withDefaults(ObjectKind kind) {
    LevelObject o;
    o.kind = kind;
    switch (kind) {
        case ObjectKind::Wall: o.width = 4, o.length = 0.3f; break;
        case ObjectKind::Water: o.width = 4; break;
        case ObjectKind::SpeedPad: o.width = 2, o.length = 1.5f; break;
        case ObjectKind::Up: o.width = 4, o.length = 1, o.height = 3; break;
        case ObjectKind::Coin: o.y = 0.6f, o.size = 0.8f; break;
        case ObjectKind::Magnet: o.y = 0.6f; break;
        case ObjectKind::Out:
        case ObjectKind::BigCb: o.size = 3; break;
        case ObjectKind::Rotator: o.y = 3, o.speed = 90; break;
        case ObjectKind::Rotate:
        case ObjectKind::Ring: o.y = 3, o.size = 2; break;
        default: break;
    }
    return o;
}

std::vector<const LevelObject*> Level::all(ObjectKind kind) const {
    std::vector<const LevelObject*> out;
    for (const auto& o : objects)
        if (o.kind == kind) out.push_back(&o);
    return out;
}

std::string_view kindName(ObjectKind kind) { return nameIn(kKinds, kind); }
std::optional<ObjectKind> kindFromName(std::string_view name) { return valueIn(kKinds, name); }
std::string_view turnName(TurnKind kind) { return nameIn(kTurns, kind); }
std::optional<TurnKind> turnFromName(std::string_view name) { return valueIn(kTurns, name); }

}  // namespace content
