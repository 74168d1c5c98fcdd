#include "content/levels/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/SafeFile.h"
#include "game/ui/CubeLook.h"

namespace content {

namespace {

// ---------------------------------------------------------------------------------------------
// A JSON tree that remembers the line of every value, read with the library's SAX parser.

struct Node;
struct Member;

struct Node {
    enum class Type { Null, Bool, Integer, Float, String, Array, Object };
    Type type = Type::Null;
    int line = 0;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Node> items;
    std::vector<Member> members;

    const Node* get(std::string_view key) const;
    bool isNumber() const { return type == Type::Integer || type == Type::Float; }
};

struct Member {
    std::string key;
    int line = 0;
    Node value;
};

const Node* Node::get(std::string_view key) const {
    for (const auto& m : members)
        if (m.key == key) return &m.value;
    return nullptr;
}

// Remembers the last character the parser has taken that is not white space: when the parser
// reports a value, that character ends it, so its line is the value's line.
struct Cursor {
    const char* last = nullptr;
};

class TrackingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackingIterator(const char* p, Cursor* cursor) : p_(p), cursor_(cursor) {}
    reference operator*() const {
        char c = *p_;
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') cursor_->last = p_;
        return *p_;
    }
    TrackingIterator& operator++() {
        ++p_;
        return *this;
    }
    TrackingIterator operator++(int) {
        TrackingIterator old = *this;
        ++p_;
        return old;
    }
    bool operator==(const TrackingIterator& o) const { return p_ == o.p_; }

private:
    const char* p_;
    Cursor* cursor_;
};

class Lines {
public:
    explicit Lines(std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') breaks_.push_back(i);
    }
    /// Line (from 1) of the character at `offset`.
    int at(std::size_t offset) const {
        return 1 + static_cast<int>(std::lower_bound(breaks_.begin(), breaks_.end(), offset) - breaks_.begin());
    }

private:
    std::vector<std::size_t> breaks_;
};

// Text from the file, made safe to print: no control bytes, not too long.
std::string shown(std::string_view text, std::size_t limit = 40) {
    std::string out;
    for (char c : text.substr(0, limit)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (text.size() > limit) out += "...";
    return out;
}

// The library's message without its code and position (the line is reported separately).
std::string parserMessage(const std::string& what) {
    std::string m = what;
    if (!m.empty() && m[0] == '[') {
        auto close = m.find("] ");
        if (close != std::string::npos) m = m.substr(close + 2);
    }
    if (m.rfind("parse error", 0) == 0) {
        auto colon = m.find(": ");
        if (colon != std::string::npos) m = m.substr(colon + 2);
    }
    return shown(m, 160);
}

class TreeBuilder {
public:
    using json = nlohmann::json;

    TreeBuilder(const char* begin, const Lines& lines, Cursor& cursor)
        : begin_(begin), lines_(lines), cursor_(cursor) {}

    bool null() { return add(Node{}) != nullptr; }
    bool boolean(bool v) {
        Node n;
        n.type = Node::Type::Bool;
        n.boolean = v;
        return add(std::move(n)) != nullptr;
    }
    bool number_integer(json::number_integer_t v) { return number(Node::Type::Integer, static_cast<double>(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return number(Node::Type::Integer, static_cast<double>(v)); }
    bool number_float(json::number_float_t v, const std::string&) { return number(Node::Type::Float, v); }
    bool string(std::string& v) {
        Node n;
        n.type = Node::Type::String;
        n.text = std::move(v);
        return add(std::move(n)) != nullptr;
    }
    bool binary(json::binary_t&) { return fail(line(), "binary values are not JSON text"); }
    bool start_object(std::size_t) { return open(Node::Type::Object); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Node::Type::Array); }
    bool end_array() { return close(); }
    bool key(std::string& k) {
        Frame& f = stack_.back();
        if (!f.keys.insert(k).second) return fail(line(), "duplicate key '" + shown(k) + "'");
        key_ = std::move(k);
        keyLine_ = line();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        // `position` counts the characters read; the last of them is where the parser stopped.
        std::string m = parserMessage(ex.what());
        if (m.rfind("syntax error", 0) != 0) m = "syntax error: " + m;
        return fail(lines_.at(position > 0 ? position - 1 : 0), m);
    }

    Node root;
    int errorLine = 0;
    std::string error;

private:
    struct Frame {
        Node* node;
        std::set<std::string> keys;
    };

    int line() const { return cursor_.last ? lines_.at(static_cast<std::size_t>(cursor_.last - begin_)) : 1; }
    bool fail(int at, std::string message) {
        if (error.empty()) errorLine = at, error = std::move(message);
        return false;
    }
    bool number(Node::Type type, double v) {
        if (!std::isfinite(v)) return fail(line(), "number out of range");
        Node n;
        n.type = type;
        n.number = v;
        return add(std::move(n)) != nullptr;
    }
    Node* add(Node n) {
        n.line = line();
        if (stack_.empty()) {
            root = std::move(n);
            return &root;
        }
        Node& top = *stack_.back().node;
        if (top.type == Node::Type::Array) {
            top.items.push_back(std::move(n));
            return &top.items.back();
        }
        top.members.push_back({std::move(key_), keyLine_, std::move(n)});
        return &top.members.back().value;
    }
    bool open(Node::Type type) {
        if (static_cast<int>(stack_.size()) >= LevelLoader::kMaxDepth)
            return fail(line(), "nesting deeper than " + std::to_string(LevelLoader::kMaxDepth) + " levels");
        Node n;
        n.type = type;
        // Only the innermost open node grows, so pointers to the open nodes stay valid.
        stack_.push_back({add(std::move(n)), {}});
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    const char* begin_;
    const Lines& lines_;
    Cursor& cursor_;
    std::vector<Frame> stack_;
    std::string key_;
    int keyLine_ = 0;
};

// ---------------------------------------------------------------------------------------------
// From the tree to a level.

struct NumberKey {
    std::string_view name;
    float LevelObject::*field;
    float min, max;
};

struct IntKey {
    std::string_view name;
    int LevelObject::*field;
    int min, max;
};

constexpr NumberKey kNumbers[] = {
    {"lane", &LevelObject::lane, -40, 40},      {"y", &LevelObject::y, 0, 30},
    {"width", &LevelObject::width, 0.2f, 10},   {"length", &LevelObject::length, 0.2f, 100},
    {"height", &LevelObject::height, 0.2f, 30}, {"speed", &LevelObject::speed, -1440, 1440},
    {"size", &LevelObject::size, 0.1f, 20},     {"depth", &LevelObject::depth, 1, 10},
};

constexpr IntKey kInts[] = {
    {"stack", &LevelObject::stack, 1, 10},
    {"steps", &LevelObject::steps, 1, 7},
};

constexpr float kMaxDistance = 2000;

struct KindRule {
    ObjectKind kind;
    std::string_view keys;      // allowed besides "kind" and "at"
    std::string_view required;  // of those, the ones that must be there
};

constexpr KindRule kRules[] = {
    {ObjectKind::Cube, "lane color stack count spacing", "color"},
    {ObjectKind::Wall, "lane width height", "height"},
    {ObjectKind::Water, "lane width length", "length"},
    {ObjectKind::Coin, "lane y follow count spacing", ""},
    {ObjectKind::SpeedPad, "lane", ""},
    {ObjectKind::Magnet, "lane y tag", "tag"},
    {ObjectKind::Out, "lane cube", "cube"},
    {ObjectKind::BigCb, "lane cube", "cube"},
    {ObjectKind::Up, "lane width length height", ""},
    {ObjectKind::Marker, "tag", "tag"},
    {ObjectKind::Rotator, "lane y size speed", ""},
    {ObjectKind::Rotate, "lane y size", ""},
    {ObjectKind::Ring, "lane y size", ""},
    {ObjectKind::Finish, "", ""},
    {ObjectKind::Ladder, "steps depth", ""},
    {ObjectKind::Ending, "", ""},
};

bool listed(std::string_view list, std::string_view word) {
    std::size_t pos = 0;
    while (pos < list.size()) {
        std::size_t end = list.find(' ', pos);
        if (end == std::string_view::npos) end = list.size();
        if (list.substr(pos, end - pos) == word) return true;
        pos = end + 1;
    }
    return false;
}

class LevelReader {
public:
    LevelReader(std::string file, std::vector<LevelError>& errors) : file_(std::move(file)), errors_(errors) {}

    std::optional<Level> read(const Node& root) {
        if (root.type != Node::Type::Object)
            return error(root.line, "a level file holds one JSON object"), std::nullopt;
        Level level;
        level.file = file_;
        level.line = root.line;
        for (const auto& m : root.members)
            if (!listed("title color speed start track objects", m.key))
                error(m.line,
                      "unknown key '" + shown(m.key) + "' (a level has title, color, speed, start, track, objects)");
        if (auto* t = root.get("title")) text(*t, "title", level.title);
        if (auto* c = root.get("color"))
            color(*c, level.color);
        else
            error(root.line, "missing 'color', the tower's colour");
        if (auto* s = root.get("speed")) number(*s, "speed", 1, 50, level.speed);
        if (auto* s = root.get("start")) integer(*s, "start", 1, 10, level.startCubes);
        if (auto* track = root.get("track"))
            readTrack(*track, level);
        else
            error(root.line, "missing 'track'");
        if (auto* objects = root.get("objects"))
            readObjects(*objects, level);
        else
            error(root.line, "missing 'objects'");
        return level;
    }

private:
    void error(int line, std::string message) { errors_.push_back({file_, line, std::move(message)}); }

    bool number(const Node& n, std::string_view name, float min, float max, float& out) {
        if (!n.isNumber()) return error(n.line, "'" + std::string(name) + "' must be a number"), false;
        // Compared as the float it is kept in, so the bounds themselves (0.3 is 0.3f) are allowed.
        const float value = static_cast<float>(n.number);
        if (value < min || value > max)
            return error(n.line, "'" + std::string(name) + "' must be between " + fmt(min) + " and " + fmt(max) +
                                     ", not " + fmt(n.number)),
                   false;
        out = static_cast<float>(n.number);
        return true;
    }
    bool integer(const Node& n, std::string_view name, int min, int max, int& out) {
        if (n.type != Node::Type::Integer && !(n.type == Node::Type::Float && n.number == std::floor(n.number)))
            return error(n.line, "'" + std::string(name) + "' must be a whole number"), false;
        if (n.number < min || n.number > max)
            return error(n.line, "'" + std::string(name) + "' must be between " + std::to_string(min) + " and " +
                                     std::to_string(max) + ", not " + fmt(n.number)),
                   false;
        out = static_cast<int>(n.number);
        return true;
    }
    bool text(const Node& n, std::string_view name, std::string& out) {
        if (n.type != Node::Type::String) return error(n.line, "'" + std::string(name) + "' must be a string"), false;
        if (n.text.size() > 80) return error(n.line, "'" + std::string(name) + "' is longer than 80 characters"), false;
        out = n.text;
        return true;
    }
    void color(const Node& n, std::string& out) {
        std::string name;
        if (!text(n, "color", name)) return;
        if (!game::CubeLook::standardColour(name)) {
            std::string known;
            for (const auto& c : game::CubeLook::colourNames()) known += (known.empty() ? "" : ", ") + c;
            return error(n.line, "unknown colour '" + shown(name) + "' (known: " + known + ")");
        }
        out = name;
    }
    static std::string fmt(double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }

    void readTrack(const Node& track, Level& level) {
        if (track.type != Node::Type::Array) return error(track.line, "'track' must be a list of pieces");
        if (track.items.empty()) return error(track.line, "the track has no pieces");
        if (track.items.size() > LevelLoader::kMaxPieces)
            return error(track.line, "the track has more than " + std::to_string(LevelLoader::kMaxPieces) + " pieces");
        for (const auto& n : track.items) readPiece(n, level);
    }

    void readPiece(const Node& n, Level& level) {
        if (n.type != Node::Type::Object) return error(n.line, "a track piece must be an object");
        const Node* kind = n.get("piece");
        std::string name;
        if (!kind) return error(n.line, "a track piece needs 'piece' (\"straight\" or \"turn\")");
        if (!text(*kind, "piece", name)) return;
        TrackPiece p;
        p.line = n.line;
        if (name == "straight") {
            for (const auto& m : n.members)
                if (m.key != "piece" && m.key != "length")
                    error(m.line, "unknown key '" + shown(m.key) + "' for a straight piece");
            const Node* length = n.get("length");
            if (!length) return error(n.line, "a straight piece needs 'length'");
            if (!number(*length, "length", 1, kMaxDistance, p.length)) return;
        } else if (name == "turn") {
            p.kind = TrackPiece::Kind::Turn;
            for (const auto& m : n.members)
                if (m.key != "piece" && m.key != "turn" && m.key != "area")
                    error(m.line, "unknown key '" + shown(m.key) + "' for a turn piece");
            const Node* turn = n.get("turn");
            std::string turnText;
            if (!turn) return error(n.line, "a turn piece needs 'turn' (\"right\", \"right1\" or \"left\")");
            if (!text(*turn, "turn", turnText)) return;
            auto kindOf = turnFromName(turnText);
            if (!kindOf)
                return error(turn->line,
                             "unknown turn '" + shown(turnText) + "' (known: \"right\", \"right1\", \"left\")");
            p.turn = *kindOf;
            if (const Node* area = n.get("area")) {
                if (area->type != Node::Type::Array || area->items.size() != 2)
                    return error(area->line, "'area' must be [before, after]");
                if (!number(area->items[0], "area", 0, 20, p.areaBefore)) return;
                if (!number(area->items[1], "area", 0, 20, p.areaAfter)) return;
            }
        } else {
            return error(kind->line, "unknown piece '" + shown(name) + "' (known: \"straight\", \"turn\")");
        }
        level.track.push_back(p);
    }

    void readObjects(const Node& objects, Level& level) {
        if (objects.type != Node::Type::Array) return error(objects.line, "'objects' must be a list");
        for (const auto& n : objects.items) {
            if (laidOut_ > LevelLoader::kMaxObjects) {
                return error(n.line, "more than " + std::to_string(LevelLoader::kMaxObjects) + " objects");
            }
            readObject(n, level);
        }
    }

    void readObject(const Node& n, Level& level) {
        if (n.type != Node::Type::Object) return error(n.line, "an object must be a JSON object");
        const Node* kindNode = n.get("kind");
        if (!kindNode) return error(n.line, "an object needs 'kind'");
        std::string kindText;
        if (!text(*kindNode, "kind", kindText)) return;
        auto kind = kindFromName(kindText);
        if (!kind) return error(kindNode->line, "unknown object kind '" + shown(kindText) + "'");
        const KindRule& rule =
            *std::find_if(std::begin(kRules), std::end(kRules), [&](const KindRule& r) { return r.kind == *kind; });
        LevelObject o = LevelObject::withDefaults(*kind);
        o.line = n.line;
        bool ok = true;
        for (const auto& m : n.members) {
            if (m.key == "kind") continue;
            if (m.key != "at" && !listed(rule.keys, m.key)) {
                error(m.line, "unknown key '" + shown(m.key) + "' for " + kindText);
                ok = false;
                continue;
            }
            ok = readKey(m, o) && ok;
        }
        if (!n.get("at")) error(n.line, kindText + " needs 'at', its distance along the track"), ok = false;
        std::size_t pos = 0;
        while (pos < rule.required.size()) {
            std::size_t end = rule.required.find(' ', pos);
            if (end == std::string_view::npos) end = rule.required.size();
            std::string key(rule.required.substr(pos, end - pos));
            if (!n.get(key)) error(n.line, kindText + " needs '" + key + "'"), ok = false;
            pos = end + 1;
        }
        if (!ok) return;
        if (laidOut_ + static_cast<std::size_t>(o.count) > LevelLoader::kMaxObjects + 1)
            return error(n.line, "more than " + std::to_string(LevelLoader::kMaxObjects) + " objects");
        laidOut_ += static_cast<std::size_t>(o.count);
        level.objects.push_back(o);
    }

    bool readKey(const Member& m, LevelObject& o) {
        const Node& v = m.value;
        if (m.key == "at") return number(v, "at", 0, kMaxDistance, o.at);
        if (m.key == "count") return integer(v, "count", 1, 200, o.count);
        if (m.key == "spacing") return number(v, "spacing", 0.3f, 100, o.spacing);
        if (m.key == "follow") {
            if (v.type != Node::Type::Bool) return error(v.line, "'follow' must be true or false"), false;
            o.follow = v.boolean;
            return true;
        }
        if (m.key == "color") {
            std::size_t before = errors_.size();
            color(v, o.color);
            return errors_.size() == before;
        }
        if (m.key == "tag") return tag(v, o);
        if (m.key == "cube") return bigCube(v, o);
        // A wall is a whole number of cubes high.
        if (m.key == "height" && o.kind == ObjectKind::Wall) {
            int h = 0;
            if (!integer(v, "height", 1, 20, h)) return false;
            o.height = static_cast<float>(h);
            return true;
        }
        for (const auto& k : kNumbers)
            if (k.name == m.key) return number(v, k.name, k.min, k.max, o.*k.field);
        for (const auto& k : kInts)
            if (k.name == m.key) return integer(v, k.name, k.min, k.max, o.*k.field);
        return error(m.line, "unknown key '" + shown(m.key) + "'"), false;
    }

    bool tag(const Node& v, LevelObject& o) {
        if (!text(v, "tag", o.tag)) return false;
        bool ok = o.kind == ObjectKind::Magnet ? (o.tag == "Magnet" || o.tag == "mag1" || o.tag == "MagNetFull")
                                               : o.tag == "stright";
        if (!ok) {
            std::string known = o.kind == ObjectKind::Magnet ? "\"Magnet\", \"mag1\", \"MagNetFull\"" : "\"stright\"";
            error(v.line,
                  "unknown " + std::string(kindName(o.kind)) + " tag '" + shown(o.tag) + "' (known: " + known + ")");
        }
        return ok;
    }

    bool bigCube(const Node& v, LevelObject& o) {
        if (v.type != Node::Type::Object) return error(v.line, "'cube' must be an object with at, lane, size"), false;
        bool ok = true;
        for (const auto& m : v.members) {
            if (m.key == "at")
                ok = number(m.value, "at", 0, kMaxDistance, o.targetAt) && ok;
            else if (m.key == "lane")
                ok = number(m.value, "lane", -40, 40, o.targetLane) && ok;
            else if (m.key == "size")
                ok = number(m.value, "size", 0.5f, 10, o.size) && ok;
            else
                error(m.line, "unknown key '" + shown(m.key) + "' for a big cube (at, lane, size)"), ok = false;
        }
        if (!v.get("at")) error(v.line, "the big cube needs 'at'"), ok = false;
        return ok;
    }

    std::string file_;
    std::vector<LevelError>& errors_;
    std::size_t laidOut_ = 0;  // objects once the rows are laid out
};

}  // namespace

namespace {

LevelError tooBig(const std::string& file) {
    return {file, 1,
            "the file is over " + std::to_string(LevelLoader::kMaxFileBytes / 1024) + " KiB; a level is far smaller"};
}

}  // namespace

std::string LevelError::text() const { return file + ":" + std::to_string(line) + ": " + message; }

LevelLoad LevelLoader::loadFile(const std::filesystem::path& path, Rows rows) {
    LevelLoad result;
    std::string file = path.string();
    // Not a plain file (a pipe, a device) is refused without waiting on it; one over the limit
    // is read no further than the limit.
    std::string text, error;
    int osError = 0;
    if (!eng::SafeFile::read(path, kMaxFileBytes, "level", text, error, eng::SafeFile::Links::Follow, &osError)) {
        if (osError == 0 && error.rfind("file is", 0) == 0)
            result.errors.push_back(tooBig(file));
        else
            result.errors.push_back(
                {file, 0, (osError ? "cannot open the file (" : "cannot read the file (") + error + ")"});
        return result;
    }
    return parse(text, file, rows);
}

LevelLoad LevelLoader::parse(std::string_view text, const std::string& file, Rows rows) {
    LevelLoad result;
    if (text.size() > kMaxFileBytes) {
        result.errors.push_back(tooBig(file));
        return result;
    }
    Lines lines(text);
    Cursor cursor;
    TreeBuilder builder(text.data(), lines, cursor);
    bool parsed = nlohmann::json::sax_parse(TrackingIterator(text.data(), &cursor),
                                            TrackingIterator(text.data() + text.size(), &cursor), &builder);
    if (!parsed || !builder.error.empty()) {
        result.errors.push_back({file, builder.errorLine > 0 ? builder.errorLine : 1,
                                 builder.error.empty() ? "syntax error" : builder.error});
        return result;
    }
    LevelReader reader(file, result.errors);
    result.level = reader.read(builder.root);
    if (!result.errors.empty()) {
        if (rows == Rows::AsWritten) result.partial = std::move(result.level);
        result.level.reset();
    } else if (rows == Rows::LaidOut) {
        result.level = result.level->expanded();
    }
    return result;
}

}  // namespace content
