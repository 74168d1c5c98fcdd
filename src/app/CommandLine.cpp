#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "app/DailyChallenge.h"

namespace app {

namespace {

struct Option {
    const char* name;
    // Does two jobs: parse takes another argument only when this is set, and the help and the
    // "needs" message show it as the placeholder.
    const char* value;  // what the value is, or null for a flag
    const char* help;
    std::function<bool(CommandLine&, const std::string&)> apply;  // false: bad value
};

// Accepts the text only if all of it is a number in range for T. "12x" is refused because parsing
// stops before the end, but `out` then already holds 12, so it may have changed even when the
// result is false.
template <class T>
bool number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

bool positive(const std::string& text, int& out) { return number(text, out) && out > 0; }

const std::vector<Option>& options() {
    using L = CommandLine;
    static const std::vector<Option> table = {
        {"--headless", nullptr, "play without a window: the autoplayer steers, a report is printed",
         [](L& c, const std::string&) { return c.mode = L::Mode::Headless, true; }},
        {"--check-levels", nullptr, "check the level files named after it (default: all) and play each",
         [](L& c, const std::string&) { return c.mode = L::Mode::CheckLevels, true; }},
        {"--generate-levels", "A-B", "write levels A-B from the seeded generator into the folder named after it",
         [](L& c, const std::string& v) { return c.mode = L::Mode::GenerateLevels, c.levels = v, !v.empty(); }},
        {"--edit", nullptr, "edit the level file named after it (default: a new one of your own)",
         [](L& c, const std::string&) { return c.mode = L::Mode::Edit, true; }},
        {"--difficulty-report", nullptr,
         "play the levels named after it (default: all) as a person would; report to --out DIR",
         [](L& c, const std::string&) { return c.mode = L::Mode::DifficultyReport, true; }},
        {"--skill", "S", "difficulty report: the player's skill, 0 (beginner) to 1 (the autoplayer; default 0.65)",
         [](L& c, const std::string& v) { return number(v, c.skill) && c.skill >= 0 && c.skill <= 1; }},
        {"--jobs", "N", "difficulty report: processes that play at once (default: one per core)",
         [](L& c, const std::string& v) { return positive(v, c.jobs); }},
        {"--out", "DIR", "difficulty report: the folder it is written to",
         [](L& c, const std::string& v) { return c.out = v, !v.empty(); }},
        {"--window", "WxH", "window size in pixels (default 540x960)",
         [](L& c, const std::string& v) {
             auto x = v.find('x');
             return x != std::string::npos && positive(v.substr(0, x), c.width) &&
                    positive(v.substr(x + 1), c.height) && c.width <= 16384 && c.height <= 16384;
         }},
        {"--fullscreen", nullptr, "start in fullscreen (F11 toggles)",
         [](L& c, const std::string&) { return c.fullscreen = true, true; }},
        {"--screenshot", "FILE", "render --frames N frames (default 1), write a PNG of the last and exit",
         [](L& c, const std::string& v) { return c.screenshot = v, !v.empty(); }},
        {"--frames", "N", "frames to run before exiting",
         [](L& c, const std::string& v) {
             int n = 0;
             return positive(v, n) && (c.frames = n, true);
         }},
        {"--data-dir", "DIR", "where progress is kept",
         [](L& c, const std::string& v) { return c.dataDir = v, !v.empty(); }},
        {"--content-dir", "DIR", "where the game's levels and settings are (default: the installed ones)",
         [](L& c, const std::string& v) { return c.contentDir = v, !v.empty(); }},
        {"--seed", "S", "random seed (default 1)", [](L& c, const std::string& v) { return number(v, c.seed); }},
        {"--sensitivity", "F", "drag sensitivity factor (default 1)",
         [](L& c, const std::string& v) {
             try {
                 std::size_t used = 0;
                 c.sensitivity = std::stof(v, &used);
                 return used == v.size() && c.sensitivity > 0 && c.sensitivity <= 20;
             } catch (const std::exception&) {
                 return false;
             }
         }},
        {"--mute", nullptr, "no sound output", [](L& c, const std::string&) { return c.mute = true, true; }},
        {"--show-fps", nullptr, "print frames per second and draw calls",
         [](L& c, const std::string&) { return c.showFps = true, true; }},
        {"--levels", "A-B", "headless: the levels to play",
         [](L& c, const std::string& v) { return c.levels = v, !v.empty(); }},
        {"--runs", "N", "headless: how many times to play them; difficulty report, --generate-levels: runs per level",
         [](L& c, const std::string& v) { return positive(v, c.runs); }},
        {"--fresh", nullptr, "headless: start from a fresh store",
         [](L& c, const std::string&) { return c.fresh = true, true; }},
        {"--replay", "FILE", "play a recorded level run again and check it (--headless: without a window)",
         [](L& c, const std::string& v) { return c.replay = v, !v.empty(); }},
        {"--level", "FILE", "play one level file on its own, on a store of its own (--headless: without a window)",
         [](L& c, const std::string& v) { return c.level = v, !v.empty(); }},
        {"--daily", nullptr, "play the daily challenge, today's in UTC or of the date after it (YYYY-MM-DD)",
         [](L& c, const std::string&) { return c.daily = true, true; }},
        {"--autoplay", nullptr, "with --level or --daily: the autoplayer plays it in the window",
         [](L& c, const std::string&) { return c.autoplay = true, true; }},
        {"-h, --help", nullptr, "show this help and exit",
         [](L& c, const std::string&) { return c.mode = L::Mode::Help, true; }},
        {"-v, --version", nullptr, "show the version and exit",
         [](L& c, const std::string&) { return c.mode = L::Mode::Version, true; }},
    };
    return table;
}

// "-h, --help" answers to both names.
bool named(const Option& o, std::string_view name) {
    const std::string_view all = o.name;
    const auto comma = all.find(", ");
    return comma == std::string_view::npos ? all == name
                                           : all.substr(0, comma) == name || all.substr(comma + 2) == name;
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    error.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.empty() || a[0] != '-') {
            // --daily takes the date as the argument after it, if one is given.
            if (c.daily && c.dailyDate.empty() && !c.given.empty() && c.given.back() == "--daily") {
                if (!DailyChallenge::parse(a)) {
                    error = "bad value for --daily: " + a + " (a date YYYY-MM-DD from 2020-01-01 on)";
                    return c;
                }
                c.dailyDate = a;
                continue;
            }
            if (c.mode == Mode::CheckLevels || c.mode == Mode::GenerateLevels || c.mode == Mode::Edit ||
                c.mode == Mode::DifficultyReport) {
                c.files.push_back(a);
                continue;
            }
            error = "unexpected argument " + a;
            return c;
        }
        // --opt=value as well as --opt value.
        const auto equals = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
        const std::string name = a.substr(0, equals);
        const Option* found = nullptr;
        for (const auto& o : options())
            if (named(o, name)) found = &o;
        if (!found) {
            error = "unknown option " + name;
            return c;
        }
        std::string value;
        if (!found->value && equals != std::string::npos) {
            error = name + " takes no value";
            return c;
        }
        if (found->value) {
            if (equals != std::string::npos) {
                value = a.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                error = name + " needs " + found->value;
                return c;
            }
        }
        if (!found->apply(c, value)) {
            error = "bad value for " + name + ": " + value;
            return c;
        }
        c.given.push_back(name);
    }
    if (c.mode == Mode::Edit && c.files.size() > 1) error = "--edit takes one level file";
    return c;
}

// Matches the full spelling, dashes included, as in "--seed".
bool CommandLine::has(const std::string& option) const {
    return std::find(given.begin(), given.end(), option) != given.end();
}

std::string CommandLine::usage() {
    std::string out =
        "Usage: towerrider [OPTION]...\n"
        "Play Tower Rider, a 3D arcade runner: steer a rider on a tower of cubes.\n\n";
    for (const auto& o : options()) {
        const bool longOnly = std::string_view(o.name).starts_with("--");
        std::string left =
            std::string(longOnly ? "      " : "  ") + o.name + (o.value ? std::string("=") + o.value : "");
        if (left.size() < 26) left.resize(26, ' ');
        out += left + " " + o.help + "\n";
    }
    out +=
        "\nOptions that take a value accept it as --opt=VALUE or --opt VALUE.\n"
        "Progress is kept in --data-dir, else $TOWERRIDER_DATA_DIR, else $XDG_DATA_HOME/towerrider;\n"
        "the player's settings in $XDG_CONFIG_HOME/towerrider/settings.json.\n"
        "The game needs a display for its window; --headless plays without one.\n";
    return out;
}

std::string CommandLine::version() { return std::string("towerrider ") + TR_VERSION; }

}  // namespace app
