#include "content/levels/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace content {

namespace {

constexpr float kTowerHalf = 0.5f;  // half the width of a cube: the column is one cube wide
constexpr float kSlack = 0.01f;
constexpr float kGateGap = 1.5f;  // between the ladder's top step and the finish gate
// The fastest a runner goes for long (a pad adds 10 for two seconds, then 12): magnet windows
// are measured with it, so the reach of a magnet is never underestimated.
constexpr float kFastest = 30.0f;

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

bool onTrackKind(ObjectKind k) {
    switch (k) {
        case ObjectKind::Rotator:
        case ObjectKind::Rotate:
        case ObjectKind::Ring: return false;
        default: return true;
    }
}

// Kinds that stand in the runner's way or are picked up: they belong between start and finish.
bool playKind(ObjectKind k) {
    switch (k) {
        case ObjectKind::Cube:
        case ObjectKind::Wall:
        case ObjectKind::Water:
        case ObjectKind::Coin:
        case ObjectKind::SpeedPad:
        case ObjectKind::Magnet:
        case ObjectKind::Out:
        case ObjectKind::BigCb:
        case ObjectKind::Marker: return true;
        default: return false;
    }
}

// Kinds that fill the width they are given (their lane and width must fit on the track).
bool wideKind(ObjectKind k) {
    return k == ObjectKind::Wall || k == ObjectKind::Water || k == ObjectKind::SpeedPad || k == ObjectKind::Up;
}

// How far along the track an object reaches, from its start to its end.
std::pair<float, float> extent(const LevelObject& o) {
    switch (o.kind) {
        case ObjectKind::Water: return {o.at, o.at + o.length};
        case ObjectKind::Ladder: return {o.at, o.at + static_cast<float>(o.steps) * o.depth};
        case ObjectKind::Wall:
        case ObjectKind::SpeedPad:
        case ObjectKind::Up: return {o.at - o.length / 2, o.at + o.length / 2};
        default: return {o.at, o.at};
    }
}

class Checker {
public:
    explicit Checker(const Level& level) : level_(level) {}

    std::vector<LevelError> run() {
        checkTrack();
        for (const auto& o : level_.objects) checkPlace(o);
        checkEnds();
        checkMarkers();
        checkWalls();
        std::stable_sort(errors_.begin(), errors_.end(),
                         [](const LevelError& a, const LevelError& b) { return a.line < b.line; });
        return std::move(errors_);
    }

private:
    void error(int line, std::string message) { errors_.push_back({level_.file, line, std::move(message)}); }

    void checkTrack() {
        float at = 0;
        int turns = 0;
        for (std::size_t i = 0; i < level_.track.size(); ++i) {
            const TrackPiece& p = level_.track[i];
            if (p.kind == TrackPiece::Kind::Straight) {
                at += p.length;
                continue;
            }
            if (++turns > 1) {
                error(p.line, "a second turn: the lane bounds allow one turn, at the corner");
                continue;
            }
            if (std::abs(at - TrackLayout::kCorner) > kSlack)
                error(p.line, "the turn is at " + num(at) + " but must be at " + num(TrackLayout::kCorner) +
                                  ", where the runner's lane after a turn lies (world z 111 to 114)");
            if (i + 1 == level_.track.size()) error(p.line, "the track ends at the turn: add a straight after it");
        }
        if (level_.length() < 20) error(level_.line, "the track is shorter than 20 units");
    }

    void checkEnds() {
        auto finishes = level_.all(ObjectKind::Finish);
        auto ladders = level_.all(ObjectKind::Ladder);
        auto endings = level_.all(ObjectKind::Ending);
        if (finishes.empty()) error(level_.line, "no finish: add {\"kind\": \"finish\", \"at\": ...}");
        if (ladders.empty()) error(level_.line, "no ladder: add {\"kind\": \"ladder\", \"at\": ...} after the finish");
        if (endings.empty()) error(level_.line, "no \"Ending\" marker: add {\"kind\": \"ending\"} at the finish");
        for (std::size_t i = 1; i < finishes.size(); ++i) error(finishes[i]->line, "a second finish");
        for (std::size_t i = 1; i < ladders.size(); ++i) error(ladders[i]->line, "a second ladder");
        for (std::size_t i = 1; i < endings.size(); ++i) error(endings[i]->line, "a second \"Ending\" marker");
        for (ObjectKind k : {ObjectKind::Out, ObjectKind::BigCb}) {
            auto v = level_.all(k);
            for (std::size_t i = 1; i < v.size(); ++i)
                error(v[i]->line, "a second \"" + std::string(kindName(k)) + "\": the tower switches one big cube off");
        }
        if (finishes.empty() || ladders.empty()) return;
        // The ladder comes first; the finish gate past its top stops a tower taller than the
        // ladder. The gap lets the rider drop clear of the top step, so it does not land on it
        // after meeting the gate (a second finish contact would advance the level twice).
        const LevelObject& finish = *finishes[0];
        const LevelObject& ladder = *ladders[0];
        float top = extent(ladder).second;
        finishArea_ = ladder.at;
        if (finish.at < top + kGateGap - kSlack || finish.at > top + 3)
            error(finish.line, "the finish must stand just past the top of the ladder (" + num(top + kGateGap) +
                                   " to " + num(top + 3) + "), not at " + num(finish.at));
        if (!endings.empty() && (endings[0]->at < ladder.at - 3 || endings[0]->at > finish.at + kSlack))
            error(endings[0]->line, "the \"Ending\" marker must sit at the finish, between " + num(ladder.at - 3) +
                                        " and " + num(finish.at));
        for (const auto& o : level_.objects) {
            if (playKind(o.kind) && extent(o).second > ladder.at)
                error(o.line, std::string(kindName(o.kind)) + " at " + num(o.at) + " lies in the finish area (from " +
                                  num(ladder.at) + ")");
            if (o.kind == ObjectKind::Up && extent(o).first < finish.at)
                error(o.line,
                      "an \"up\" object before the finish (" + num(finish.at) + ") would stop the run with no way out");
        }
    }

    void checkPlace(const LevelObject& o) {
        const std::string what = std::string(kindName(o.kind)) + " at " + num(o.at);
        const float end = level_.length();
        if (!onTrackKind(o.kind)) {
            if (o.at > end + 40) error(o.line, what + " stands far past the end of the track (" + num(end) + ")");
            return;
        }
        auto [from, to] = extent(o);
        if (from < 0 || to > end + kSlack) {
            error(o.line, what + " is off the track, which runs from 0 to " + num(end));
            return;
        }
        if (level_.turn() && o.kind != ObjectKind::Marker && o.kind != ObjectKind::Out && o.kind != ObjectKind::BigCb) {
            const float c0 = TrackLayout::kCorner - TrackLayout::kHalfWidth;
            const float c1 = TrackLayout::kCorner + TrackLayout::kHalfWidth;
            if (from < c1 && to > c0)
                error(o.line, what + " lies in the turn corner (" + num(c0) + " to " + num(c1) +
                                  "), where the track changes direction");
        }
        if (wideKind(o.kind)) {
            if (std::abs(o.lane) + o.width / 2 > TrackLayout::kHalfWidth + kSlack)
                error(o.line, what + " is off the track: lane " + num(o.lane) + " and width " + num(o.width) +
                                  " reach past the edges at -2 and 2");
            return;
        }
        if (o.kind == ObjectKind::Cube || o.kind == ObjectKind::Coin || o.kind == ObjectKind::Magnet) {
            auto [lo, hi] = level_.laneBand(o.at);
            if (o.lane < lo - kSlack || o.lane > hi + kSlack)
                error(o.line, what + " is off the track: lane " + num(o.lane) + " is outside " + num(lo) + " to " +
                                  num(hi) + ", where the runner can go there");
        }
    }

    void checkMarkers() {
        for (const LevelObject* m : level_.all(ObjectKind::Marker)) {
            float x = level_.place(m->at, 0).position.x;
            if (std::abs(x) > TrackLayout::kLane)
                error(m->line, "\"stright\" at " + num(m->at) + ": the runner's x is about " + num(x) +
                                   " there, outside -1.95 to 1.95, so it would be snapped sideways");
        }
    }

    void checkWalls() {
        int count = level_.startCubes;
        walk(level_, finishArea_ > 0 ? finishArea_ : level_.length(), count,
             [&](const LevelObject& wall, float need, int have) {
                 error(wall.line, "wall at " + num(wall.at) + " (height " + num(need) +
                                      ") cannot be passed: the tallest tower that can reach it holds " +
                                      std::to_string(have) + (have == 1 ? " cube" : " cubes"));
             });
    }

public:
    template <class OnBlocked>
    static void walk(const Level& level, float until, int& count, OnBlocked&& blocked);

private:
    const Level& level_;
    std::vector<LevelError> errors_;
    float finishArea_ = 0;
};

struct Window {
    float from, to;
};

std::vector<Window> magnetWindows(const Level& level) {
    std::vector<Window> out;
    for (const LevelObject* m : level.all(ObjectKind::Magnet)) {
        if (m->tag == "MagNetFull")
            out.push_back({m->at, m->at + 22.5f * kFastest});
        else
            out.push_back({m->at, m->at + (m->tag == "mag1" ? 1.5f : 2.5f) * kFastest});
    }
    return out;
}

// Height a tower must beat to pass the objects of a group, or 0 when a lane leads round them.
float blockingHeight(const Level& level, const std::vector<const LevelObject*>& group, bool useHeight) {
    auto [lo, hi] = level.laneBand(group.front()->at);
    float need = 1e9f;
    for (float x = lo; x <= hi + 1e-4f; x += 0.05f) {
        float h = 0;
        for (const LevelObject* w : group)
            if (x > w->lane - w->width / 2 - kTowerHalf && x < w->lane + w->width / 2 + kTowerHalf)
                h = std::max(h, useHeight ? w->height : 1.0f);
        need = std::min(need, h);
    }
    return need;
}

// Objects of a kind in track order, gathered into groups that the tower meets together.
std::vector<std::vector<const LevelObject*>> groups(const Level& level, ObjectKind kind) {
    auto v = level.all(kind);
    std::stable_sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->at < b->at; });
    std::vector<std::vector<const LevelObject*>> out;
    for (const LevelObject* o : v) {
        if (!out.empty() && extent(*o).first < extent(*out.back().back()).second + 1.0f)
            out.back().push_back(o);
        else
            out.push_back({o});
    }
    return out;
}

template <class OnBlocked>
void Checker::walk(const Level& level, float until, int& count, OnBlocked&& blocked) {
    // Events in track order: what a cube adds, and what a wall or a pool takes.
    struct Event {
        float at;
        int gain;
        const LevelObject* wall;  // a wall group's first wall
        float need;
    };
    std::vector<Event> events;
    auto windows = magnetWindows(level);
    for (const LevelObject* c : level.all(ObjectKind::Cube)) {
        bool magnet = std::any_of(windows.begin(), windows.end(),
                                  [&](const Window& w) { return c->at >= w.from && c->at <= w.to; });
        // A collected stack keeps all but its second cube; a magnet keeps them all.
        if (magnet)
            events.push_back({c->at, c->stack, nullptr, 0});
        else if (c->color == level.color)
            events.push_back({c->at, std::max(1, c->stack - 1), nullptr, 0});
    }
    for (const auto& g : groups(level, ObjectKind::Wall))
        if (float need = blockingHeight(level, g, true); need > 0)
            events.push_back({g.front()->at, 0, g.front(), need});
    for (const auto& g : groups(level, ObjectKind::Water))
        if (blockingHeight(level, g, false) > 0) events.push_back({g.front()->at, -1, nullptr, 0});
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    for (const Event& e : events) {
        if (e.at >= until) break;
        if (!e.wall) {
            count = std::max(0, count + e.gain);
            continue;
        }
        // The rider stands on the column: it passes when the column is taller than the wall,
        // and the cubes below the wall's top stay behind.
        if (count <= e.need) blocked(*e.wall, e.need, count);
        count = std::max(1, count - static_cast<int>(std::ceil(e.need - kSlack)));
    }
}

}  // namespace

std::vector<LevelError> LevelCheck::check(const Level& level) { return Checker(level).run(); }

std::vector<LevelError> LevelCheck::checkFile(const std::filesystem::path& path) {
    LevelLoad load = LevelLoader::loadFile(path);
    if (!load.ok()) return load.errors;
    return check(*load.level);
}

int LevelCheck::reachableCubes(const Level& level, float at) {
    int count = level.startCubes;
    Checker::walk(level, at, count, [](const LevelObject&, float, int) {});
    return count;
}

}  // namespace content
