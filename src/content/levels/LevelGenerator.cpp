#include "content/levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "content/levels/LevelCheck.h"
#include "content/levels/LevelData.h"
#include "content/levels/LevelLoader.h"
#include "content/levels/LevelWriter.h"
#include "engine/Random.h"
#include "game/ui/CubeLook.h"

namespace content {

namespace {

constexpr float kLanes[] = {-1.3f, 0.0f, 1.3f};
constexpr float kLadderDepth = 2;
constexpr int kLadderSteps = 7;
constexpr float kSpareFirst = 6, kSpareLast = 2;
// How hard the last level is on the generator's own scale (0 … 1): past this a person of
// middling skill hardly ever wins, however the layout falls.
constexpr float kHardest = 0.7f;

// Rises evenly from the first generated number (13) to the last (56).
float hardness(int number) { return kHardest * std::clamp((static_cast<float>(number) - 12) / 44, 0.0f, 1.0f); }

std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(std::round(v * 100) / 100));
    return buf;
}

// Lays out one level stretch by stretch, keeping count of the cubes a tower that takes every
// cube of its colour would hold, so no wall is ever higher than such a tower.
class Layout {
public:
    Layout(int number, std::uint64_t seed, int attempt)
        : rng_(seed * 1000003u + static_cast<std::uint64_t>(number) * 7919u + static_cast<std::uint64_t>(attempt)),
          number_(number),
          hard_(hardness(number)) {}

    std::string text() {
        const auto& names = game::CubeLook::colourNames();
        color_ = names[static_cast<std::size_t>(rng_.range(0, static_cast<int>(names.size())))];
        for (const auto& n : names)
            if (n != color_) decoys_.push_back(n);
        float speed = 10 + std::round(hard_ * 3);
        float run = 150 + std::round(hard_ * 120 + static_cast<float>(rng_.range(0, 30)));
        // Most levels turn once; the turn kind is drawn, "right1" the rarest.
        int turnRoll = rng_.range(0, 10);
        turn_ = turnRoll < 2 ? "" : turnRoll < 6 ? "right" : turnRoll < 9 ? "left" : "right1";
        ladder_ = run;
        length_ = run + kLadderSteps * kLadderDepth + 3;

        std::string track;
        if (turn_.empty()) {
            track = piece("straight", length_);
        } else {
            track = piece("straight", TrackLayout::kCorner) + ",\n    {\"piece\": \"turn\", \"turn\": \"" + turn_ +
                    "\"},\n    " + piece("straight", length_ - TrackLayout::kCorner);
        }
        fill();
        add("{\"kind\": \"ladder\", \"at\": " + num(ladder_) + "}");
        add("{\"kind\": \"finish\", \"at\": " + num(ladder_ + kLadderSteps * kLadderDepth + 1.5f) + "}");
        add("{\"kind\": \"ending\", \"at\": " + num(ladder_) + "}");

        std::string out = "{\n  \"title\": \"Level " + std::to_string(number_) + "\",\n  \"color\": \"" + color_ +
                          "\",\n  \"speed\": " + num(speed) + ",\n  \"track\": [\n    " + track +
                          "\n  ],\n  \"objects\": [\n";
        for (std::size_t i = 0; i < objects_.size(); ++i)
            out += "    " + objects_[i] + (i + 1 < objects_.size() ? ",\n" : "\n");
        return out + "  ]\n}\n";
    }

private:
    static std::string piece(const char* kind, float length) {
        return std::string("{\"piece\": \"") + kind + "\", \"length\": " + num(length) + "}";
    }
    void add(std::string object) { objects_.push_back(std::move(object)); }
    float lane() { return kLanes[rng_.range(0, 3)]; }
    float otherLane(float not1) {
        float l;
        do l = lane();
        while (l == not1);
        return l;
    }
    const std::string& decoy() {
        return decoys_[static_cast<std::size_t>(rng_.range(0, static_cast<int>(decoys_.size())))];
    }
    bool chance(float p) { return rng_.value() < p; }
    // The cubes a tower keeps over a wall across the track if it took every cube: what a
    // player may miss before it. Early levels forgive a missed run of cubes, late ones hardly.
    int spare() const { return static_cast<int>(std::round(kSpareFirst - (kSpareFirst - kSpareLast) * hard_)); }
    // Nothing stands where the track turns: the corner and the turn area around it.
    bool nearTurn(float from, float to) const {
        return !turn_.empty() && to > TrackLayout::kCorner - 5 && from < TrackLayout::kCorner + 7;
    }

    void fill() {
        float s = 10;
        // A little head start: the first stretch always hands out cubes.
        s = cubes(s, 2 + rng_.range(0, 2));
        while (s < ladder_ - 14) {
            float from = s;
            float next = stretch(s);
            if (next <= from) next = from + 6;
            // Half units keep the files readable.
            s = std::round((next + 3 + static_cast<float>(rng_.range(0, 5)) * (1 - hard_ * 0.5f)) * 2) / 2;
        }
        // The last stretch before the ladder builds the tower up for a high step, not past it.
        int wanted = std::clamp(kLadderSteps - count_, 0, 4);
        if (s < ladder_ - 4 && wanted > 0) cubes(std::min(s, ladder_ - 12), wanted);
    }

    // One stretch from distance s; returns where it ends.
    float stretch(float s) {
        if (nearTurn(s, s + 12)) {
            float after = TrackLayout::kCorner + 7;
            return coins(after, lane());
        }
        float roll = rng_.value();
        // The tower stays between a few cubes and a little over the ladder's height: a tall
        // tower meets a tall wall.
        if (count_ < 3) return cubes(s, 2 + rng_.range(0, 3));
        if (count_ > kLadderSteps + 2) return tallWall(s);
        if (roll < 0.28f) return cubes(s, 2 + rng_.range(0, 3));
        if (roll < 0.42f) return choice(s);
        if (roll < 0.58f) return wall(s);
        if (roll < 0.68f) return water(s);
        if (roll < 0.80f) return coins(s, lane());
        if (roll < 0.86f) return speed(s);
        if (roll < 0.93f) return stack(s);
        return magnet(s);
    }

    float cubes(float s, int k) {
        float l = lane();
        add("{\"kind\": \"cube\", \"at\": " + num(s) + ", \"lane\": " + num(l) + ", \"color\": \"" + color_ +
            "\", \"count\": " + std::to_string(k) + ", \"spacing\": 2}");
        count_ += k;
        bool pulled = s < magnetUntil_;  // a magnet pulls in the other colours too
        if (pulled || chance(0.4f + hard_ * 0.4f)) {
            if (pulled) count_ += k;
            // Cubes of another colour beside them: a slip of the finger costs a cube.
            add("{\"kind\": \"cube\", \"at\": " + num(s) + ", \"lane\": " + num(otherLane(l)) + ", \"color\": \"" +
                decoy() + "\", \"count\": " + std::to_string(k) + ", \"spacing\": 2}");
        }
        return s + static_cast<float>(k) * 2;
    }

    float choice(float s) {
        float good = lane();
        int k = 2 + rng_.range(0, 2);
        add("{\"kind\": \"cube\", \"at\": " + num(s) + ", \"lane\": " + num(good) + ", \"color\": \"" + color_ +
            "\", \"count\": " + std::to_string(k) + ", \"spacing\": 2.5}");
        if (s < magnetUntil_) count_ += 2;  // the magnet takes the others as well
        for (float l : kLanes)
            if (l != good)
                add("{\"kind\": \"cube\", \"at\": " + num(s + 1) + ", \"lane\": " + num(l) + ", \"color\": \"" +
                    decoy() + "\"}");
        count_ += k;
        return s + static_cast<float>(k) * 2.5f;
    }

    float wall(float s) {
        // Now and then a tall wall with a way round it; otherwise one across the track, never
        // higher than a tower that has taken everything (with a cube or two to spare).
        // It stands over one outer lane only, a few steps on, so that a rider leaving that lane
        // a moment late still gets by.
        if (chance(0.3f)) {
            float side = chance(0.5f) ? -1.0f : 1.0f;
            int h = 3 + rng_.range(0, 3);
            add("{\"kind\": \"wall\", \"at\": " + num(s + 4) + ", \"lane\": " + num(side * 1.15f) +
                ", \"width\": 1.6, \"height\": " + std::to_string(h) + "}");
            return s + 5;
        }
        int most = std::min(count_ - spare(), 1 + static_cast<int>(hard_ * 4));
        if (most < 1) return cubes(s, 3);
        int h = 1 + rng_.range(0, most);
        add("{\"kind\": \"wall\", \"at\": " + num(s) + ", \"height\": " + std::to_string(h) + "}");
        count_ -= h;
        return s + 1;
    }

    float tallWall(float s) {
        int h = std::max(1, count_ - spare() - 1 - rng_.range(0, 3));
        add("{\"kind\": \"wall\", \"at\": " + num(s) + ", \"height\": " + std::to_string(h) + "}");
        count_ -= h;
        return s + 1;
    }

    float water(float s) {
        float length = 2 + std::round(hard_ * 2);
        if (count_ >= 4 && chance(hard_)) {
            add("{\"kind\": \"water\", \"at\": " + num(s) + ", \"length\": " + num(length) + "}");
            count_ -= 2;
            return s + length;
        }
        // A pool on one side: steer round it.
        float side = chance(0.5f) ? -1.0f : 1.0f;
        add("{\"kind\": \"water\", \"at\": " + num(s) + ", \"lane\": " + num(side) +
            ", \"width\": 2, \"length\": " + num(length + 2) + "}");
        return s + length + 2;
    }

    float coins(float s, float l) {
        int k = 4 + rng_.range(0, 5);
        add("{\"kind\": \"coin\", \"at\": " + num(s) + ", \"lane\": " + num(l) + ", \"count\": " + std::to_string(k) +
            ", \"spacing\": 1.5}");
        return s + static_cast<float>(k) * 1.5f;
    }

    float speed(float s) {
        float l = lane();
        add("{\"kind\": \"speed\", \"at\": " + num(s) + ", \"lane\": " + num(l) + "}");
        return coins(s + 3, l);
    }

    float stack(float s) {
        int k = 3 + rng_.range(0, 2);
        add("{\"kind\": \"cube\", \"at\": " + num(s) + ", \"lane\": " + num(lane()) + ", \"color\": \"" + color_ +
            "\", \"stack\": " + std::to_string(k) + "}");
        count_ += k - 1;
        return s + 2;
    }

    float magnet(float s) {
        // The full magnet pulls for twenty seconds, which the hand-made levels build around.
        static const char* kinds[] = {"Magnet", "mag1"};
        const char* kind = kinds[rng_.range(0, 2)];
        magnetUntil_ = s + (std::string(kind) == "mag1" ? 1.5f : 2.5f) * 30;
        add("{\"kind\": \"magnet\", \"at\": " + num(s) + ", \"lane\": " + num(lane()) + ", \"tag\": \"" + kind + "\"}");
        if (std::string(kind) == "mag1")
            add("{\"kind\": \"coin\", \"at\": " + num(s + 6) + ", \"lane\": " + num(lane()) +
                ", \"follow\": true, \"count\": 3, \"spacing\": 3}");
        // Only cubes of the tower's colour follow: the magnet's reach depends on the speed.
        return cubes(s + 4, 3);
    }

    eng::Random rng_;
    int number_;
    float hard_;
    std::string color_;
    std::vector<std::string> decoys_;
    std::string turn_;
    float ladder_ = 0, length_ = 0;
    int count_ = 1;
    float magnetUntil_ = 0;
    std::vector<std::string> objects_;
};

}  // namespace

std::string LevelGenerator::generate(int number, std::uint64_t seed, int variant) {
    // Draws again until the level keeps the rules and has its share of walls and pools.
    const float hard = hardness(number);
    const std::size_t walls = 2 + static_cast<std::size_t>(hard * 4), pools = hard > 0.25f ? 1 : 0;
    std::string last;
    for (int attempt = variant * 1000; attempt < variant * 1000 + 200; ++attempt) {
        last = Layout(number, seed, attempt).text();
        LevelLoad load = LevelLoader::parse(last, std::to_string(number) + ".json");
        if (!load.ok() || !LevelCheck::check(*load.level).empty()) continue;
        if (load.level->all(ObjectKind::Wall).size() >= walls && load.level->all(ObjectKind::Water).size() >= pools)
            break;
    }
    // The files are kept in the form the level writer gives them, as every level file is.
    LevelLoad rows = LevelLoader::parse(last, std::to_string(number) + ".json", LevelLoader::Rows::AsWritten);
    return rows.ok() ? LevelWriter::text(*rows.level) : last;
}

}  // namespace content
