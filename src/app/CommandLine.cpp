/*
 * Turns the program's arguments into a CommandLine and writes the help text, both from one table
 * of options. parse goes through the arguments from left to right, finds the table entry, takes
 * the next argument as its value if the entry wants one, and lets the entry's `apply` check and
 * store it. It stops at the first problem and returns the settings gathered so far, so a caller
 * must look at `error` before using them. When an option is repeated, or two options set the mode,
 * the later one wins.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>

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
    // The short lambdas use the comma operator to store first and then yield the verdict:
    // `c.levels = v, !v.empty()` refuses an empty value.
    static const std::vector<Option> table = {
        {"--headless", nullptr, "play without a window: the autoplayer steers, a report is printed",
         [](L& c, const std::string&) { return c.mode = L::Mode::Headless, true; }},
        {"--check-levels", nullptr, "check the level files named after it (default: all) and play each",
         [](L& c, const std::string&) { return c.mode = L::Mode::CheckLevels, true; }},
        {"--generate-levels", "A-B", "write levels A-B from the seeded generator into the folder named after it",
         [](L& c, const std::string& v) { return c.mode = L::Mode::GenerateLevels, c.levels = v, !v.empty(); }},
        {"--window", "WxH", "window size in pixels (default 540x960)",
         [](L& c, const std::string& v) {
             // Splits at the first x: "540x960" gives 540 and 960, while "1x2x3" fails because
             // "2x3" is no number.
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
             // Parsed into a local first, so `c.frames` changes only when the number is accepted.
             return positive(v, n) && (c.frames = n, true);
         }},
        {"--data-dir", "DIR", "where progress is kept",
         [](L& c, const std::string& v) { return c.dataDir = v, !v.empty(); }},
        {"--seed", "S", "random seed (default 1)", [](L& c, const std::string& v) { return number(v, c.seed); }},
        {"--sensitivity", "F", "drag sensitivity factor (default 1)",
         [](L& c, const std::string& v) {
             // stof throws when there is no number or it is out of range. `used` catches trailing
             // text such as "1.5x", and the range test also turns away NaN and infinity.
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
        {"--runs", "N", "headless: how many times to play them",
         [](L& c, const std::string& v) { return positive(v, c.runs); }},
        {"--fresh", nullptr, "headless: start from a fresh store",
         [](L& c, const std::string&) { return c.fresh = true, true; }},
        {"--replay", "FILE", "play a recorded level run again and check it (--headless: without a window)",
         [](L& c, const std::string& v) { return c.replay = v, !v.empty(); }},
        {"--help", nullptr, "this text", [](L& c, const std::string&) { return c.mode = L::Mode::Help, true; }},
    };
    return table;
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    error.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // This short form has no table entry and would fail the "--" test below. It is not added
        // to `given`, and the arguments after it are still checked.
        if (a == "-h") {
            c.mode = Mode::Help;
            continue;
        }
        if (a.rfind("--", 0) != 0) {
            // Plain names are accepted only after the option that selects one of these modes, so
            // that option has to come before them.
            if (c.mode == Mode::CheckLevels || c.mode == Mode::GenerateLevels) {
                c.files.push_back(a);
                continue;
            }
            error = "unexpected argument " + a;
            return c;
        }
        const Option* found = nullptr;
        for (const auto& o : options())
            if (a == o.name) found = &o;
        if (!found) {
            error = "unknown option " + a;
            return c;
        }
        std::string value;
        if (found->value) {
            if (i + 1 >= args.size()) {
                error = a + " needs " + found->value;
                return c;
            }
            // Advancing `i` keeps the loop from reading the value as an argument of its own. The
            // value is taken as it stands, even if it begins with "--".
            value = args[++i];
        }
        if (!found->apply(c, value)) {
            error = "bad value for " + a + ": " + value;
            return c;
        }
        // Recorded only after `apply` succeeds; it lets `has` tell "--seed 1" from a seed left at
        // its default.
        c.given.push_back(a);
    }
    return c;
}

// Matches the full spelling, dashes included, as in "--seed".
bool CommandLine::has(const std::string& option) const {
    return std::find(given.begin(), given.end(), option) != given.end();
}

std::string CommandLine::usage() {
    std::string out = "usage: towerrider [options]\n";
    for (const auto& o : options()) {
        std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // Pads the left column to 24 characters: "  --mute" has 8 and gets 16 spaces. A longer
        // entry is never cut, since resize runs only on shorter ones.
        if (left.size() < 24) left.resize(24, ' ');
        out += left + " " + o.help + "\n";
    }
    out += "Without a display (no $DISPLAY or $WAYLAND_DISPLAY) the game runs headless.\n";
    return out;
}

}  // namespace app
