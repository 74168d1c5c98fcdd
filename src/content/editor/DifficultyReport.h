#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace content {

/// How hard the levels are for a person: the outcomes of many runs of each level by a
/// human-like player, summed up per level as a table (CSV), plots (SVG) and a page that shows
/// them (HTML).
class DifficultyReport {
public:
    /// One run of one level.
    struct Run {
        int level = 0;  ///< its place in the report (1 …), in the order the levels were given
        std::string name;
        std::uint64_t seed = 0;
        bool won = false;
        int coins = 0;
        int step = 0;  ///< the ladder step reached, 0 for none
        int tallest = 0;
        float at = 0;      ///< where the run ended along the track
        float length = 0;  ///< the track's length
    };
    /// The runs of one level, summed up.
    struct Row {
        int level = 0;
        std::string name;
        int runs = 0, wins = 0;
        double winRate = 0, coins = 0, step = 0, tallest = 0;
        std::vector<float> lostAt;  ///< where the lost runs ended, as a share of the track
    };

    void add(const Run& run) { runs_.push_back(run); }
    /// The win rate wanted of each level (in level order) and how far off it may be: the
    /// win-rate plot draws them as a line in a shaded band.
    void setWanted(std::vector<double> rates, double band) { wanted_ = std::move(rates), band_ = band; }
    /// The rows of a table `csv()` wrote (level, file, runs, wins and win rate; the means
    /// are not read back); empty when the text is not such a table.
    static std::vector<Row> rowsFromCsv(const std::string& text);
    /// One row per level, in level order.
    std::vector<Row> rows() const;
    /// The first level whose win rate is more than `slack` above the level's before it (a
    /// level easier than the one before breaks the rising curve); 0 when there is none.
    int firstEasier(double slack) const;

    std::string csv() const;
    std::string winRateSvg() const;
    std::string coinsAndStepsSvg() const;
    std::string lostAtSvg() const;
    std::string html(const std::string& title) const;
    /// Writes difficulty.csv, win-rate.svg, coins-steps.svg, lost-at.svg and index.html into
    /// `folder` (made if need be); false with `error` when a file could not be written.
    bool write(const std::filesystem::path& folder, const std::string& title, std::string& error) const;

private:
    std::vector<Run> runs_;
    std::vector<double> wanted_;
    double band_ = 0;
};

/// The ladder step a report line names: "1x" … "7x" give 1 … 7, anything else 0.
int stepNumber(const std::string& step);

}  // namespace content
