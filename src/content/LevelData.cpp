#include "content/LevelData.h"

#include <array>
#include <utility>

namespace content {

namespace {

struct NamedColor {
    const char* name;
    eng::Color color;
};

// Bright, clearly different colours: the player must tell the tower's colour apart at a glance.
constexpr std::array<NamedColor, 8> kPalette{{
    {"red", {0.91f, 0.22f, 0.24f, 1}},
    {"blue", {0.20f, 0.48f, 0.93f, 1}},
    {"green", {0.25f, 0.78f, 0.35f, 1}},
    {"yellow", {0.98f, 0.82f, 0.18f, 1}},
    {"purple", {0.62f, 0.33f, 0.86f, 1}},
    {"orange", {0.98f, 0.55f, 0.15f, 1}},
    {"pink", {0.97f, 0.45f, 0.72f, 1}},
    {"cyan", {0.20f, 0.82f, 0.86f, 1}},
}};

// Keep the array size equal to the number of rows. A size left too large would add an empty name
// that maps to Cube, the enum's zero value.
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

// A value without a row yields "?", so messages can still be composed.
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

// The pointer aims into `track` and lasts only while that vector is unchanged. With several turns
// the first one counts.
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

// The corner distance itself still belongs to the first straight. At 120 with lane 1, a right turn
// gives x 7.5 and z 111.5, a left turn x -7.5 and z 113.5: the runner's right points to lower z in
// one case and higher z in the other.
TrackPose Level::place(float at, float lane, float y) const {
    const TrackPiece* t = turn();
    constexpr float c = TrackLayout::kCorner;
    if (!t || at <= c) return {{lane, y, at}, eng::Vec3::forward(), eng::Vec3::right(), eng::Quat::identity()};
    if (t->turn == TurnKind::left) return {{c - at, y, c + lane}, {-1, 0, 0}, {0, 0, 1}, eng::Quat::euler(0, -90, 0)};
    return {{at - c, y, c - lane}, {1, 0, 0}, {0, 0, -1}, eng::Quat::euler(0, 90, 0)};
}

std::pair<float, float> Level::laneBand(float at) const {
    const TrackPiece* t = turn();
    constexpr float c = TrackLayout::kCorner;
    if (!t || at <= c) return {-TrackLayout::kLane, TrackLayout::kLane};
    // World z = c - lane after a right turn, c + lane after the left one.
    if (t->turn == TurnKind::left) return {TrackLayout::kTurnedMin - c, TrackLayout::kLeftMax - c};
    // The limits swap because lane and world z run opposite ways after a right turn: z 114 becomes
    // lane -1.5 and z 111 becomes 1.5. The left turn above gives -1.5 to 2.
    return {c - TrackLayout::kRightMax, c - TrackLayout::kTurnedMin};
}

// The pointers refer to elements of `objects`, so adding or removing objects can invalidate them.
std::vector<const LevelObject*> Level::all(ObjectKind kind) const {
    std::vector<const LevelObject*> out;
    for (const auto& o : objects)
        if (o.kind == kind) out.push_back(&o);
    return out;
}

std::optional<eng::Color> Palette::color(std::string_view name) {
    for (const auto& c : kPalette)
        if (name == c.name) return c.color;
    return std::nullopt;
}

const std::vector<std::string>& Palette::names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& c : kPalette) v.emplace_back(c.name);
        return v;
    }();
    return names;
}

std::string_view kindName(ObjectKind kind) { return nameIn(kKinds, kind); }
std::optional<ObjectKind> kindFromName(std::string_view name) { return valueIn(kKinds, name); }
std::string_view turnName(TurnKind kind) { return nameIn(kTurns, kind); }
std::optional<TurnKind> turnFromName(std::string_view name) { return valueIn(kTurns, name); }

}  // namespace content
