#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Quat.h"
#include "engine/Vec3.h"

namespace eng {
class Engine;
class Settings;
}  // namespace eng

namespace app {

class Replay;

/// Where a level run went, frame by frame, from the moment its runner first moved: the tower's
/// place and heading, the rider on it, the cubes under the rider and the coins so far, with
/// the game time and the distance the runner had covered. A ghost of the run is drawn from it.
class GhostTrack {
public:
    struct Sample {
        double time = 0;     ///< game seconds since the runner first moved
        float distance = 0;  ///< how far the runner had gone along the ground
        int coins = 0;
        int cubes = 0;
        eng::Vec3 tower;
        eng::Quat heading;
        eng::Vec3 rider;  ///< the rider's place on the tower
        bool dancing = false;
    };

    /// Follows the run of the level an engine is playing: its clock starts when the runner
    /// first moves, and its distance is the ground the runner has covered since.
    class Progress {
    public:
        /// Reads the running level after a frame; false while its runner has not moved yet.
        bool step(const eng::Engine& engine);
        double time(const eng::Engine& engine) const;
        float distance() const { return distance_; }

    private:
        bool started_ = false;
        double start_ = 0;
        eng::Vec3 last_;
        bool seen_ = false;
        float distance_ = 0;
    };

    /// Plays `replay` again in an engine of its own (the game's build list, `settings`, a
    /// store in memory) and keeps where the run went. The running game's static fields are
    /// kept aside meanwhile, so nothing of the playback reaches it. Empty when the run never
    /// moved its runner.
    static std::optional<GhostTrack> play(const Replay& replay, const eng::Settings& settings);
    /// A sample taken from the engine's running level now.
    static Sample sample(const eng::Engine& engine, const Progress& progress);

    const std::vector<Sample>& samples() const { return samples_; }
    void add(const Sample& s) { samples_.push_back(s); }
    /// Where the run was `time` seconds after its start (between two samples, in between);
    /// at its last sample once it is over.
    Sample at(double time) const;
    /// The coins the run had when it had covered `distance`, and no later than `time` (a run
    /// that stands still, as on the finish ladder, counts its coins as the seconds go).
    int coinsAt(float distance, double time) const;

private:
    std::vector<Sample> samples_;
};

}  // namespace app
