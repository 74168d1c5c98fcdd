#include "app/replay/Replay.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/FloatText.h"
#include "engine/SafeFile.h"

namespace app {

namespace {

using json = nlohmann::json;

// The frame's commands, a line each before the frame's run.
constexpr std::pair<eng::Input::Action, const char*> kActionWords[] = {
    {eng::Input::Action::Back, "back"}, {eng::Input::Action::Confirm, "confirm"},
    {eng::Input::Action::Up, "up"},     {eng::Input::Action::Down, "down"},
    {eng::Input::Action::Left, "left"}, {eng::Input::Action::Right, "right"},
    {eng::Input::Action::Next, "next"}, {eng::Input::Action::Previous, "previous"},
};

std::optional<eng::Input::Action> actionOf(std::string_view word) {
    for (const auto& [action, w] : kActionWords)
        if (word == w) return action;
    return std::nullopt;
}

// Shortest text that reads back as the same number.
template <class T>
std::string number(T v) {
    return eng::FloatText::shortest(v);
}

std::string asJson(std::string_view s) { return json(std::string(s)).dump(); }

// One line split into its first word and the rest.
struct Line {
    std::string_view word, rest;
};

Line split(std::string_view line) {
    auto space = line.find(' ');
    if (space == std::string_view::npos) return {line, {}};
    return {line.substr(0, space), line.substr(space + 1)};
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        auto space = s.find(' ');
        out.push_back(s.substr(0, space));
        if (space == std::string_view::npos) break;
        s.remove_prefix(space + 1);
    }
    return out;
}

template <class T>
std::optional<T> read(std::string_view s, int base = 10) {
    T v{};
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = eng::FloatText::read(s, v);
    else
        r = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<std::uint64_t> readHex(std::string_view s) {
    if (s.substr(0, 2) != "0x" || s.size() < 3 || s.size() > 18) return std::nullopt;
    return read<std::uint64_t>(s.substr(2), 16);
}

std::optional<std::string> readQuoted(std::string_view s) {
    json v = json::parse(s, nullptr, false);
    if (v.is_discarded() || !v.is_string()) return std::nullopt;
    return v.get<std::string>();
}

// The reader: one line at a time, with the line number for messages.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        auto nl = text_.find('\n', pos_);
        if (nl == std::string_view::npos) {
            // A last line without its newline is a cut-off write.
            cut_ = true;
            line = text_.substr(pos_);
            pos_ = text_.size();
        } else {
            line = text_.substr(pos_, nl - pos_);
            pos_ = nl + 1;
        }
        ++number_;
        return true;
    }
    int number() const { return number_; }
    bool cut() const { return cut_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
    bool cut_ = false;
};

bool fail(std::string& error, const Reader& r, const std::string& what) {
    error = "line " + std::to_string(r.number()) + ": " + what;
    return false;
}

// Reads "word a b c" with exactly `count` numbers after the word.
template <class T>
bool numbers(std::string_view rest, std::size_t count, std::vector<T>& out) {
    auto w = words(rest);
    if (w.size() != count) return false;
    out.clear();
    for (auto s : w) {
        auto v = read<T>(s);
        if (!v) return false;
        out.push_back(*v);
    }
    return true;
}

bool flag(std::string_view s, bool& out) {
    if (s != "0" && s != "1") return false;
    out = s == "1";
    return true;
}

// One header line's value into `r`; false when it is not a good one.
bool headerValue(std::string_view word, std::string_view rest, Replay& r, std::size_t& storeEntries) {
    std::vector<float> f;
    const std::vector<std::string_view> w = words(rest);
    bool ok = true;
    if (word == "level") {
        auto v = read<int>(rest);
        ok = v && *v >= 1 && *v <= 9999;
        if (ok) r.level = *v;
    } else if (word == "level-file") {
        auto v = read<std::uint64_t>(rest, 16);
        ok = v && rest.size() == 16;
        if (ok) r.levelFile = *v;
    } else if (word == "random") {
        auto s = w.size() == 2 ? readHex(w[0]) : std::nullopt;
        auto i = w.size() == 2 ? readHex(w[1]) : std::nullopt;
        ok = s && i;
        if (ok) r.random = {*s, *i};
    } else if (word == "frame-time") {
        auto v = read<float>(rest);
        ok = v && *v > 0 && *v <= 1;
        if (ok) r.frameTime = *v;
    } else if (word == "clock") {
        auto t = w.size() == 2 ? read<double>(w[0]) : std::nullopt;
        auto n = w.size() == 2 ? read<std::uint64_t>(w[1]) : std::nullopt;
        ok = t && n && *t >= 0;
        if (ok) r.startTime = *t, r.startFrame = *n;
    } else if (word == "screen") {
        ok = numbers(rest, 2, f) && f[0] >= 1 && f[1] >= 1 && f[0] <= 16384 && f[1] <= 16384;
        if (ok) r.screen = {f[0], f[1]};
    } else if (word == "sensitivity") {
        auto v = read<float>(rest);
        ok = v.has_value();
        if (ok) r.sensitivity = *v;
    } else if (word == "pointer") {
        ok = w.size() == 4 && numbers(rest.substr(0, rest.find(' ', rest.find(' ') + 1)), 2, f) && flag(w[2], r.held) &&
             flag(w[3], r.captured);
        if (ok) r.pointer = {f[0], f[1]};
    } else if (word == "store") {
        auto v = read<std::size_t>(rest);
        ok = v && *v <= Replay::kMaxStoreEntries;
        if (ok) storeEntries = *v;
    }
    return ok;
}

}  // namespace

std::string Replay::hex(std::uint64_t value) {
    char buf[17];
    for (int i = 15; i >= 0; --i, value >>= 4) buf[i] = "0123456789abcdef"[value & 15];
    buf[16] = 0;
    return buf;
}

std::string Replay::text() const {
    std::string out;
    auto line = [&out](const std::string& s) { out += s + "\n"; };
    line("towerrider-replay " + std::to_string(version));
    line("level " + std::to_string(level));
    line("level-file " + hex(levelFile));
    line("random 0x" + hex(random.state) + " 0x" + hex(random.inc));
    line("frame-time " + number(frameTime));
    line("clock " + number(startTime) + " " + std::to_string(startFrame));
    line("screen " + number(screen.x) + " " + number(screen.y));
    line("sensitivity " + number(sensitivity));
    line("pointer " + number(pointer.x) + " " + number(pointer.y) + (held ? " 1" : " 0") + (captured ? " 1" : " 0"));
    line("store " + std::to_string(store.size()));
    for (const auto& [key, value] : store) {
        json entry = json::array({key});
        if (const auto* i = std::get_if<std::int32_t>(&value))
            entry.push_back(*i);
        else
            entry.push_back(std::get<std::string>(value));
        line("entry " + entry.dump());
    }
    line("frames " + std::to_string(frames.size()));
    float dt = frameTime, steer = sensitivity;
    for (std::size_t i = 0; i < frames.size();) {
        const Frame& f = frames[i];
        const eng::Input::Feed& in = f.input;
        if (f.dt != dt) line("dt " + number(dt = f.dt));
        if (f.sensitivity != steer) line("sensitivity " + number(steer = f.sensitivity));
        for (const auto& [action, word] : kActionWords)
            if (in.actions & static_cast<unsigned>(action)) line(word);
        if (in.focusLost) line("focus-lost");
        // Frames after this one with the same pointer and nothing pressed join its run.
        std::size_t n = 1;
        if (in.actions == 0 && !in.focusLost)
            while (i + n < frames.size() && frames[i + n] == f) ++n;
        line("run " + std::to_string(n) + " " + number(in.pointer.x) + " " + number(in.pointer.y) +
             (in.held ? " 1" : " 0"));
        i += n;
    }
    for (const auto& r : report) line("report " + asJson(r));
    line("end");
    return out;
}

bool Replay::parse(std::string_view text, Replay& out, std::string& error) {
    Replay r;
    Reader in(text);
    std::string_view line;
    if (!in.next(line) || split(line).word != "towerrider-replay") {
        error = "not a replay file (it does not start with \"towerrider-replay\")";
        return false;
    }
    auto version = read<int>(split(line).rest);
    if (!version) return fail(error, in, "the format version is not a number");
    if (*version != kVersion) {
        error = "replay format version " + std::to_string(*version) + " is not supported (this game reads version " +
                std::to_string(kVersion) + ")";
        // The first format kept button clicks of their own; this one has only the pointer.
        if (*version == 1) error += "; it was recorded by an older game, record it again";
        return false;
    }
    // The header, in its fixed order.
    const char* const header[] = {"level",  "level-file",  "random",  "frame-time", "clock",
                                  "screen", "sensitivity", "pointer", "store"};
    std::size_t storeEntries = 0;
    for (const char* want : header) {
        if (!in.next(line)) {
            error = "the replay is truncated: it ends before its \"" + std::string(want) + "\" line";
            return false;
        }
        auto [word, rest] = split(line);
        if (word != want)
            return fail(error, in, "expected \"" + std::string(want) + "\", found \"" + std::string(word) + "\"");
        if (!headerValue(word, rest, r, storeEntries)) return fail(error, in, "bad \"" + std::string(want) + "\" line");
    }
    for (std::size_t i = 0; i < storeEntries; ++i) {
        if (!in.next(line)) {
            error = "the replay is truncated: it ends in its store entries";
            return false;
        }
        auto [word, rest] = split(line);
        json e = word == "entry" ? json::parse(rest, nullptr, false) : json();
        if (!e.is_array() || e.size() != 2 || !e[0].is_string() ||
            !(e[1].is_string() || (e[1].is_number_integer() && e[1] >= INT32_MIN && e[1] <= INT32_MAX)))
            return fail(error, in, "bad store entry");
        if (e[1].is_string())
            r.store[e[0].get<std::string>()] = e[1].get<std::string>();
        else
            r.store[e[0].get<std::string>()] = e[1].get<std::int32_t>();
    }
    if (!in.next(line)) {
        error = "the replay is truncated: it ends before its frames";
        return false;
    }
    if (split(line).word != "frames") return fail(error, in, "expected \"frames\"");
    auto count = read<std::uint64_t>(split(line).rest);
    if (!count || *count > kMaxFrames) return fail(error, in, "bad frame count");
    float dt = r.frameTime, steer = r.sensitivity;
    eng::Input::Feed pending;  // what the next run's first frame has pressed
    bool ended = false;
    while (in.next(line)) {
        auto [word, rest] = split(line);
        if (word == "end" && rest.empty() && !in.cut()) {
            ended = true;
            break;
        }
        if (in.cut()) break;  // a cut-off last line is not read
        if (word == "dt") {
            auto v = read<float>(rest);
            if (!v || *v <= 0 || *v > 1) return fail(error, in, "bad frame time");
            dt = *v;
        } else if (word == "sensitivity") {
            auto v = read<float>(rest);
            if (!v) return fail(error, in, "bad sensitivity");
            steer = *v;
        } else if (auto a = actionOf(word); a && rest.empty()) {
            pending.actions |= static_cast<unsigned>(*a);
        } else if (word == "focus-lost" && rest.empty()) {
            pending.focusLost = true;
        } else if (word == "run") {
            auto w = words(rest);
            auto n = w.size() == 4 ? read<std::uint64_t>(w[0]) : std::nullopt;
            auto x = w.size() == 4 ? read<float>(w[1]) : std::nullopt;
            auto y = w.size() == 4 ? read<float>(w[2]) : std::nullopt;
            bool held = false;
            if (!n || *n == 0 || !x || !y || !flag(w[3], held)) return fail(error, in, "bad run of frames");
            if (r.frames.size() + *n > *count)
                return fail(error, in, "more frames than the " + std::to_string(*count) + " announced");
            Frame f{dt, {{*x, *y}, held, 0, false}, steer};
            r.frames.insert(r.frames.end(), *n, f);
            Frame& first = r.frames[r.frames.size() - *n];
            first.input.actions = pending.actions;
            first.input.focusLost = pending.focusLost;
            pending = {};
        } else if (word == "report") {
            auto said = readQuoted(rest);
            if (!said) return fail(error, in, "bad report line");
            r.report.push_back(*said);
        } else {
            return fail(error, in, "unknown record \"" + std::string(word.substr(0, 40)) + "\"");
        }
    }
    if (!ended || r.frames.size() != *count) {
        error = "the replay is truncated: it ends after " + std::to_string(r.frames.size()) + " of " +
                std::to_string(*count) + " frames" + (ended ? "" : " without its end line");
        return false;
    }
    out = std::move(r);
    return true;
}

bool Replay::load(const std::filesystem::path& file, Replay& out, std::string& error) {
    std::string text;
    if (!eng::SafeFile::read(file, kMaxFileSize, "replay", text, error) || !parse(text, out, error)) {
        error = "replay " + file.string() + " rejected: " + error;
        return false;
    }
    return true;
}

bool Replay::save(const std::filesystem::path& file, std::string& error) const {
    // Nothing is written that the reader would refuse.
    if (frames.size() > kMaxFrames) {
        error = "the run is " + std::to_string(frames.size()) + " frames long, over the " + std::to_string(kMaxFrames) +
                " a replay may hold";
        return false;
    }
    const std::string out = text();
    if (out.size() > kMaxFileSize) {
        error = "it would be " + std::to_string(out.size()) + " bytes, over the " + std::to_string(kMaxFileSize) +
                " a replay may hold";
        return false;
    }
    return eng::SafeFile::write(file, out, error);
}

}  // namespace app
