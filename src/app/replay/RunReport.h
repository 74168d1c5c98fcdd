#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace app {

/// What a level run shows, as text lines: a replay's recording and its playback write the
/// same lines, so comparing them line by line shows where a replay first went another way.
class RunReport {
public:
    /// Frames between two progress lines.
    static constexpr std::uint64_t kEvery = 60;

    /// A hash of every object's name, activity and local transform, in hierarchy order (the
    /// ghost's left out).
    static std::uint64_t transformHash(const eng::Scene& scene);
    /// "frame 60: runner 0.00 0.50 10.00, tower 3, coins 2, hash 0123456789abcdef"
    static std::string progressLine(const eng::Engine& engine, std::uint64_t frame);
    /// "won", "lost" or "unfinished".
    static std::string outcome(const eng::Scene& scene);
    /// "result won, step 5x, coins 40, frames 1834, hash 0123456789abcdef"
    static std::string resultLine(const eng::Engine& engine, std::uint64_t frames);
    /// Reads a result line back: true for a won run, with its ladder step (0 for the finish
    /// gate) and coins; false for any other line.
    static bool wonResult(std::string_view line, int& step, int& coins);
};

}  // namespace app
