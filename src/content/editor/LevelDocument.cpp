#include "content/editor/LevelDocument.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "content/levels/LevelCheck.h"
#include "content/levels/LevelWriter.h"
#include "engine/SafeFile.h"

namespace content {

namespace {

// Where a row's copies end, for picking it anywhere along its length.
float rowEnd(const LevelObject& o) { return o.at + static_cast<float>(o.count - 1) * o.spacing; }

// The line of `text` that holds object `index`, in the writer's form: one line per object
// after the line that opens the list.
int objectLine(const std::string& text, std::size_t index) {
    const std::size_t open = text.find("\n  \"objects\": [");
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(open) + 1, '\n')) + 2 +
           static_cast<int>(index);
}

}  // namespace

Level LevelDocument::blank() {
    Level level;
    level.title = "My level";
    level.color = "red";
    level.track = {{TrackPiece::Kind::Straight, 126}};
    auto add = [&level](ObjectKind kind, float at) {
        LevelObject o = LevelObject::withDefaults(kind);
        o.at = at;
        level.objects.push_back(o);
        return &level.objects.back();
    };
    add(ObjectKind::Marker, 2)->tag = "stright";
    LevelObject* cubes = add(ObjectKind::Cube, 12);
    cubes->color = "red", cubes->count = 3, cubes->spacing = 3;
    add(ObjectKind::Ladder, 106);
    add(ObjectKind::Finish, 121.5f);
    add(ObjectKind::Ending, 106);
    return level;
}

LevelDocument LevelDocument::open(const std::filesystem::path& file) {
    LevelDocument doc;
    doc.file_ = file;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        doc.level_ = blank();
        return doc;
    }
    LevelLoad load = LevelLoader::loadFile(file, LevelLoader::Rows::AsWritten);
    if (load.ok()) {
        doc.level_ = std::move(*load.level);
        return doc;
    }
    doc.openErrors_ = load.errors;
    doc.level_ = load.partial ? std::move(*load.partial) : blank();
    std::string error;
    if (!eng::SafeFile::read(file, LevelLoader::kMaxFileBytes, "level", doc.brokenText_, error))
        doc.brokenText_.clear();
    return doc;
}

float LevelDocument::snapAt(float at) { return std::max(0.0f, std::round(at / kAtStep) * kAtStep); }

float LevelDocument::snapLane(float lane) {
    const float snapped = std::round(lane / kLaneStep) * kLaneStep;
    return snapped == 0 ? 0 : snapped;  // never a "-0"
}

void LevelDocument::select(std::size_t index, bool add) {
    if (!add) selection_.clear();
    auto at = std::lower_bound(selection_.begin(), selection_.end(), index);
    if (at != selection_.end() && *at == index) {
        if (add) selection_.erase(at);  // a second pick with add takes it out again
    } else {
        selection_.insert(at, index);
    }
}

void LevelDocument::selectAll() {
    selection_.resize(level_.objects.size());
    for (std::size_t i = 0; i < selection_.size(); ++i) selection_[i] = i;
}

std::optional<std::size_t> LevelDocument::objectAt(float at, float lane, float reach) const {
    std::optional<std::size_t> best;
    float bestDistance = reach;
    for (std::size_t i = 0; i < level_.objects.size(); ++i) {
        const LevelObject& o = level_.objects[i];
        const float along = at < o.at ? o.at - at : std::max(0.0f, at - rowEnd(o));
        const float distance = std::hypot(along, lane - o.lane);
        if (distance <= bestDistance) best = i, bestDistance = distance;
    }
    return best;
}

void LevelDocument::edit() {
    if (!grouping_ || !grouped_) undo_.push_back({level_, selection_});
    grouped_ = grouping_;
    redo_.clear();
    dirty_ = true;
    openErrors_.clear();
}

std::size_t LevelDocument::place(LevelObject object) {
    edit();
    object.at = snapAt(object.at);
    object.lane = snapLane(object.lane);
    level_.objects.push_back(std::move(object));
    selection_ = {level_.objects.size() - 1};
    return selection_[0];
}

void LevelDocument::moveSelection(float byAt, float byLane) {
    if (selection_.empty()) return;
    edit();
    for (std::size_t i : selection_) {
        LevelObject& o = level_.objects[i];
        o.at = snapAt(o.at + byAt);
        o.lane = snapLane(o.lane + byLane);
        if (o.kind == ObjectKind::Out || o.kind == ObjectKind::BigCb) o.targetAt = snapAt(o.targetAt + byAt);
    }
}

void LevelDocument::copySelection(float byAt) {
    if (selection_.empty()) return;
    edit();
    std::vector<std::size_t> copies;
    for (std::size_t i : selection_) {
        LevelObject copy = level_.objects[i];
        copy.at = snapAt(copy.at + byAt);
        level_.objects.push_back(copy);
        copies.push_back(level_.objects.size() - 1);
    }
    selection_ = std::move(copies);
}

void LevelDocument::deleteSelection() {
    if (selection_.empty()) return;
    edit();
    // From the back, so that the indices still to go stay where they are.
    for (auto i = selection_.rbegin(); i != selection_.rend(); ++i)
        level_.objects.erase(level_.objects.begin() + static_cast<long>(*i));
    selection_.clear();
}

void LevelDocument::change(std::size_t index, const LevelObject& object) {
    edit();
    level_.objects[index] = object;
    level_.objects[index].at = snapAt(object.at);
    level_.objects[index].lane = snapLane(object.lane);
}

void LevelDocument::changeLevel(const Level& settings) {
    edit();
    std::vector<LevelObject> objects = std::move(level_.objects);
    level_ = settings;
    level_.objects = std::move(objects);
}

void LevelDocument::step(std::vector<State>& from, std::vector<State>& to) {
    if (from.empty()) return;
    to.push_back({std::move(level_), std::move(selection_)});
    level_ = std::move(from.back().level);
    selection_ = std::move(from.back().selection);
    from.pop_back();
    dirty_ = true;
}

void LevelDocument::undo() { step(undo_, redo_); }

void LevelDocument::redo() { step(redo_, undo_); }

std::string LevelDocument::text() const { return LevelWriter::text(level_); }

std::vector<LevelDocument::Problem> LevelDocument::problems() const {
    const std::string name = file_.empty() ? "level.json" : file_.string();
    std::vector<Problem> out;
    if (!openErrors_.empty()) {
        // The lines are those of the file as it was: its objects are not where ours are.
        for (const auto& e : openErrors_) out.push_back({std::nullopt, e});
        return out;
    }
    const std::string written = text();
    LevelLoad load = LevelLoader::parse(written, name);
    const std::vector<LevelError> errors = load.ok() ? LevelCheck::check(*load.level) : load.errors;
    const int first = objectLine(written, 0);
    for (const auto& e : errors) {
        Problem p{std::nullopt, e};
        const int index = e.line - first;
        if (index >= 0 && static_cast<std::size_t>(index) < level_.objects.size())
            p.object = static_cast<std::size_t>(index);
        out.push_back(p);
    }
    return out;
}

bool LevelDocument::save(std::string& error) { return saveAs(file_, error); }

bool LevelDocument::saveAs(const std::filesystem::path& file, std::string& error) {
    // A player's first level makes the levels folder.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!brokenText_.empty() && file == file_) {
        // The file that did not load is replaced by what the editor made of it: its own text
        // stays beside it, so that nothing the editor could not read is lost.
        if (!eng::SafeFile::write(file.string() + ".broken", brokenText_, error)) return false;
        brokenText_.clear();
    }
    if (!LevelWriter::save(level_, file, error)) return false;
    file_ = file;
    dirty_ = false;
    return true;
}

}  // namespace content
