#include "content/editor/DifficultyReport.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/SafeFile.h"

namespace content {

namespace {

constexpr double kWidth = 900, kHeight = 320, kLeft = 50, kRight = 20, kTop = 30, kBottom = 40;

std::string fixed(double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A plot's frame: the title, the axes, level numbers along the bottom and `ticks` labels up
// the side for values 0 … `top`.
struct Plot {
    std::string svg;
    std::size_t levels;
    double top;

    Plot(const std::string& title, std::size_t count, double top_, const std::string& unit) : levels(count), top(top_) {
        svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + fixed(kWidth, 0) + "\" height=\"" +
              fixed(kHeight, 0) + "\" font-family=\"sans-serif\" font-size=\"11\">\n" +
              "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n<text x=\"" + fixed(kLeft, 0) +
              "\" y=\"18\" font-size=\"14\">" + escaped(title) + "</text>\n";
        for (int i = 0; i <= 4; ++i) {
            const double v = top * i / 4, y = yOf(v);
            svg += "<line x1=\"" + fixed(kLeft, 0) + "\" x2=\"" + fixed(kWidth - kRight, 0) + "\" y1=\"" + fixed(y, 1) +
                   "\" y2=\"" + fixed(y, 1) + "\" stroke=\"#ddd\"/>\n<text x=\"" + fixed(kLeft - 6, 0) + "\" y=\"" +
                   fixed(y + 4, 1) + "\" text-anchor=\"end\">" + fixed(v, top < 2 ? 2 : 0) + unit + "</text>\n";
        }
        for (std::size_t i = 0; i < levels; ++i)
            if (levels <= 20 || i % 5 == 4 || i == 0)
                svg += "<text x=\"" + fixed(xOf(i), 1) + "\" y=\"" + fixed(kHeight - kBottom + 16, 0) +
                       "\" text-anchor=\"middle\">" + std::to_string(i + 1) + "</text>\n";
        svg += "<text x=\"" + fixed(kWidth / 2, 0) + "\" y=\"" + fixed(kHeight - 6, 0) +
               "\" text-anchor=\"middle\">level</text>\n";
    }
    double xOf(std::size_t i) const {
        return kLeft + (kWidth - kLeft - kRight) * (static_cast<double>(i) + 0.5) / static_cast<double>(levels);
    }
    double slot() const { return (kWidth - kLeft - kRight) / static_cast<double>(levels); }
    double yOf(double v) const { return kHeight - kBottom - (kHeight - kTop - kBottom) * std::min(v / top, 1.0); }
    void polyline(const std::vector<double>& values, const char* colour, const std::string& label, int row) {
        svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"2\" points=\"";
        for (std::size_t i = 0; i < values.size(); ++i) svg += fixed(xOf(i), 1) + "," + fixed(yOf(values[i]), 1) + " ";
        svg += "\"/>\n<text x=\"" + fixed(kWidth - kRight - 160, 0) + "\" y=\"" + std::to_string(18 + 14 * row) +
               "\" fill=\"" + colour + "\">" + escaped(label) + "</text>\n";
    }
    std::string done() const { return svg + "</svg>\n"; }
};

}  // namespace

int stepNumber(const std::string& step) {
    if (step.size() == 2 && step[1] == 'x' && step[0] >= '1' && step[0] <= '9') return step[0] - '0';
    return 0;
}

std::vector<DifficultyReport::Row> DifficultyReport::rows() const {
    std::map<int, Row> byLevel;
    for (const Run& r : runs_) {
        Row& row = byLevel[r.level];
        row.level = r.level, row.name = r.name;
        ++row.runs;
        row.wins += r.won ? 1 : 0;
        row.coins += r.coins, row.step += r.step, row.tallest += r.tallest;
        if (!r.won) row.lostAt.push_back(r.length > 0 ? std::clamp(r.at / r.length, 0.0f, 1.0f) : 0);
    }
    std::vector<Row> out;
    for (auto& [level, row] : byLevel) {
        const double n = row.runs;
        row.winRate = row.wins / n, row.coins /= n, row.step /= n, row.tallest /= n;
        out.push_back(row);
    }
    return out;
}

int DifficultyReport::firstEasier(double slack) const {
    const auto all = rows();
    for (std::size_t i = 1; i < all.size(); ++i)
        if (all[i].winRate > all[i - 1].winRate + slack) return all[i].level;
    return 0;
}

std::vector<DifficultyReport::Row> DifficultyReport::rowsFromCsv(const std::string& text) {
    std::vector<Row> out;
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line.rfind("level,file,runs,wins,win_rate,", 0) != 0) return {};
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string level, name, runs, wins, rate;
        if (!std::getline(fields, level, ',') || !std::getline(fields, name, ',') || !std::getline(fields, runs, ',') ||
            !std::getline(fields, wins, ',') || !std::getline(fields, rate, ','))
            return {};
        Row r;
        try {
            r.level = std::stoi(level), r.runs = std::stoi(runs), r.wins = std::stoi(wins), r.winRate = std::stod(rate);
        } catch (const std::exception&) {
            return {};
        }
        r.name = name;
        out.push_back(r);
    }
    return out;
}

std::string DifficultyReport::csv() const {
    std::string out = "level,file,runs,wins,win_rate,coins_mean,step_mean,tallest_mean,lost_at_mean\n";
    for (const Row& r : rows()) {
        double lost = 0;
        for (float f : r.lostAt) lost += f;
        out += std::to_string(r.level) + "," + r.name + "," + std::to_string(r.runs) + "," + std::to_string(r.wins) +
               "," + fixed(r.winRate, 3) + "," + fixed(r.coins, 1) + "," + fixed(r.step, 2) + "," +
               fixed(r.tallest, 2) + "," + (r.lostAt.empty() ? "" : fixed(lost / r.lostAt.size(), 3)) + "\n";
    }
    return out;
}

std::string DifficultyReport::winRateSvg() const {
    const auto all = rows();
    Plot p("Win rate per level", all.size(), 1, "");
    const bool wanted = !all.empty() && wanted_.size() == all.size();
    if (wanted) {
        // The band under the bars, the wanted line over them.
        std::string band;
        for (std::size_t i = 0; i < all.size(); ++i)
            band += fixed(p.xOf(i), 1) + "," + fixed(p.yOf(std::min(1.0, wanted_[i] + band_)), 1) + " ";
        for (std::size_t i = all.size(); i-- > 0;)
            band += fixed(p.xOf(i), 1) + "," + fixed(p.yOf(std::max(0.0, wanted_[i] - band_)), 1) + " ";
        p.svg += "<polygon fill=\"#f0c040\" fill-opacity=\"0.3\" points=\"" + band + "\"/>\n";
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const double y = p.yOf(all[i].winRate);
        p.svg += "<rect x=\"" + fixed(p.xOf(i) - p.slot() * 0.35, 1) + "\" y=\"" + fixed(y, 1) + "\" width=\"" +
                 fixed(p.slot() * 0.7, 1) + "\" height=\"" + fixed(p.yOf(0) - y, 1) +
                 "\" fill=\"#3d7fd0\"><title>level " + std::to_string(all[i].level) + ": " +
                 fixed(all[i].winRate * 100, 0) + "% won</title></rect>\n";
    }
    if (wanted) p.polyline(wanted_, "#c07000", "wanted, band ±" + fixed(band_, 2), 0);
    return p.done();
}

std::string DifficultyReport::coinsAndStepsSvg() const {
    const auto all = rows();
    double most = 1;
    for (const Row& r : all) most = std::max(most, r.coins);
    std::vector<double> coins, steps;
    // Steps (0 … 7) drawn on the coins' scale, so both lines share one plot.
    for (const Row& r : all) coins.push_back(r.coins), steps.push_back(r.step / 7 * most);
    Plot p("Coins (mean) and ladder step reached (mean, 7 at the top)", all.size(), most, "");
    p.polyline(coins, "#d09a10", "coins", 0);
    p.polyline(steps, "#20a060", "step (of 7)", 1);
    return p.done();
}

std::string DifficultyReport::lostAtSvg() const {
    const auto all = rows();
    Plot p("Where runs are lost along the track (share of its length; dot size: runs)", all.size(), 1, "");
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Losses gathered in tenths of the track.
        int bins[10] = {};
        for (float f : all[i].lostAt) ++bins[std::min(9, static_cast<int>(f * 10))];
        for (int b = 0; b < 10; ++b)
            if (bins[b] > 0)
                p.svg += "<circle cx=\"" + fixed(p.xOf(i), 1) + "\" cy=\"" + fixed(p.yOf((b + 0.5) / 10), 1) +
                         "\" r=\"" + fixed(std::min(2.0 + bins[b], p.slot() * 0.45), 1) +
                         "\" fill=\"#d04040\" fill-opacity=\"0.6\"/>\n";
    }
    return p.done();
}

std::string DifficultyReport::html(const std::string& title) const {
    std::string out =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + escaped(title) +
        "</title>\n<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
        "td,th{padding:2px 8px;border-bottom:1px solid #ddd;text-align:right}</style></head><body>\n<h1>" +
        escaped(title) + "</h1>\n";
    for (const char* plot : {"win-rate.svg", "coins-steps.svg", "lost-at.svg"})
        out += "<p><img src=\"" + std::string(plot) + "\" alt=\"" + plot + "\"></p>\n";
    out +=
        "<p>The table: <a href=\"difficulty.csv\">difficulty.csv</a></p>\n<table><tr><th>level</th><th>file</th>"
        "<th>runs</th><th>won</th><th>coins</th><th>step</th><th>tallest</th></tr>\n";
    for (const Row& r : rows())
        out += "<tr><td>" + std::to_string(r.level) + "</td><td>" + escaped(r.name) + "</td><td>" +
               std::to_string(r.runs) + "</td><td>" + fixed(r.winRate * 100, 0) + "%</td><td>" + fixed(r.coins, 1) +
               "</td><td>" + fixed(r.step, 1) + "</td><td>" + fixed(r.tallest, 1) + "</td></tr>\n";
    return out + "</table>\n</body></html>\n";
}

bool DifficultyReport::write(const std::filesystem::path& folder, const std::string& title, std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::pair<const char*, std::string> files[] = {{"difficulty.csv", csv()},
                                                         {"win-rate.svg", winRateSvg()},
                                                         {"coins-steps.svg", coinsAndStepsSvg()},
                                                         {"lost-at.svg", lostAtSvg()},
                                                         {"index.html", html(title)}};
    eng::SafeFile::WriteOptions noBackup;
    noBackup.backup = false;
    for (const auto& [name, text] : files)
        if (!eng::SafeFile::write(folder / name, text, error, noBackup)) return false;
    return true;
}

}  // namespace content
