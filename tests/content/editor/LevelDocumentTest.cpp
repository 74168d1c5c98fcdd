// The level being edited: edits on the grid, undo and redo, errors at their objects, saving
// over a file safely, and a broken file that opens and loses nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include "content/editor/LevelDocument.h"
#include "content/levels/LevelCheck.h"
#include "content/levels/LevelWriter.h"
#include "reliability/TempDir.h"

using namespace content;
using reliability::readAll;
using reliability::writeAll;

namespace {

std::filesystem::path scratch(const std::string& name) {
    auto dir = std::filesystem::path(testing::TempDir()) / ("doc-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

LevelObject wall(float at, int height) {
    LevelObject o = LevelObject::withDefaults(ObjectKind::Wall);
    o.at = at, o.height = static_cast<float>(height);
    return o;
}

}  // namespace

TEST(LevelDocument, ANewFileStartsAsALevelThatKeepsTheRules) {
    LevelDocument doc = LevelDocument::open(scratch("new") / "mine.json");
    EXPECT_FALSE(doc.dirty());
    EXPECT_TRUE(doc.problems().empty()) << doc.problems()[0].error.text();
    EXPECT_TRUE(LevelCheck::check(LevelDocument::blank().expanded()).empty());
}

TEST(LevelDocument, PlacesMovesCopiesAndDeletesOnTheGrid) {
    LevelDocument doc = LevelDocument::open(scratch("edit") / "mine.json");
    const std::size_t first = doc.level().objects.size();
    LevelObject w = wall(40.3f, 2);
    w.lane = 0.712f;
    EXPECT_EQ(doc.place(w), first);
    EXPECT_EQ(doc.level().objects[first].at, 40.5f);  // half units along, twentieths across
    EXPECT_FLOAT_EQ(doc.level().objects[first].lane, 0.7f);
    EXPECT_EQ(doc.selection(), std::vector<std::size_t>{first});

    doc.moveSelection(2.2f, -0.7f);
    EXPECT_EQ(doc.level().objects[first].at, 42.5f);
    EXPECT_EQ(doc.level().objects[first].lane, 0.0f);

    doc.copySelection(10);
    ASSERT_EQ(doc.level().objects.size(), first + 2);
    EXPECT_EQ(doc.level().objects[first + 1].at, 52.5f);
    EXPECT_EQ(doc.level().objects[first + 1].height, 2);
    EXPECT_EQ(doc.selection(), std::vector<std::size_t>{first + 1});

    doc.select(first, true);
    doc.deleteSelection();
    EXPECT_EQ(doc.level().objects.size(), first);
    EXPECT_TRUE(doc.selection().empty());
    EXPECT_TRUE(doc.dirty());
}

TEST(LevelDocument, UndoAndRedoWalkEveryEditWithItsSelection) {
    LevelDocument doc = LevelDocument::open(scratch("undo") / "mine.json");
    const std::string start = doc.text();
    doc.place(wall(40, 2));
    const std::string placed = doc.text();
    doc.moveSelection(5, 0);
    const std::string moved = doc.text();
    doc.deleteSelection();

    doc.undo();
    EXPECT_EQ(doc.text(), moved);
    EXPECT_EQ(doc.selection().size(), 1u);
    doc.undo();
    EXPECT_EQ(doc.text(), placed);
    doc.undo();
    EXPECT_EQ(doc.text(), start);
    EXPECT_FALSE(doc.canUndo());
    doc.redo();
    doc.redo();
    EXPECT_EQ(doc.text(), moved);
    // A new edit after undoing forgets what could have been redone.
    doc.undo();
    doc.copySelection(1);
    EXPECT_FALSE(doc.canRedo());

    // A group of edits (a paste) is one step.
    const std::string beforeGroup = doc.text();
    doc.startGroup();
    doc.place(wall(80, 1));
    doc.place(wall(90, 1));
    doc.moveSelection(1, 0);
    doc.endGroup();
    doc.place(wall(100, 1));
    doc.undo();
    doc.undo();
    EXPECT_EQ(doc.text(), beforeGroup);
}

TEST(LevelDocument, PicksTheObjectNearAPointAlongTheWholeRow) {
    LevelDocument doc = LevelDocument::open(scratch("pick") / "mine.json");
    // The blank level's cube row runs from 12 to 18 in the middle lane.
    auto row = doc.objectAt(16.2f, 0.3f);
    ASSERT_TRUE(row);
    EXPECT_EQ(doc.level().objects[*row].kind, ObjectKind::Cube);
    EXPECT_FALSE(doc.objectAt(40, 0));
    EXPECT_FALSE(doc.objectAt(16, 1.5f));
}

TEST(LevelDocument, NamesTheObjectEachErrorIsAbout) {
    LevelDocument doc = LevelDocument::open(scratch("errors") / "mine.json");
    // A wall of 5 no tower of the blank level can pass, and a pool in the corner-free level
    // that overlaps the finish.
    const std::size_t tooHigh = doc.place(wall(60, 5));
    LevelObject pool = LevelObject::withDefaults(ObjectKind::Water);
    pool.at = 200, pool.length = 3;
    const std::size_t offTrack = doc.place(pool);
    auto problems = doc.problems();
    ASSERT_GE(problems.size(), 2u);
    std::vector<std::size_t> named;
    for (const auto& p : problems) {
        ASSERT_TRUE(p.object) << p.error.text();
        named.push_back(*p.object);
        // The line is the one the saved file will have.
        EXPECT_EQ(p.error.line,
                  LevelLoader::parse(doc.text(), "x", LevelLoader::Rows::AsWritten).level->objects[*p.object].line);
    }
    EXPECT_NE(std::find(named.begin(), named.end(), tooHigh), named.end());
    EXPECT_NE(std::find(named.begin(), named.end(), offTrack), named.end());
}

TEST(LevelDocument, SavesTheWritersFormOverTheOldFileAndKeepsItAsBackup) {
    const auto dir = scratch("save");
    const std::string old = LevelWriter::text(LevelDocument::blank());
    writeAll(dir / "mine.json", old);
    LevelDocument doc = LevelDocument::open(dir / "mine.json");
    EXPECT_EQ(doc.text(), old);  // load, then save, gives the same file
    doc.place(wall(60, 1));
    std::string error;
    ASSERT_TRUE(doc.save(error)) << error;
    EXPECT_FALSE(doc.dirty());
    EXPECT_EQ(readAll(dir / "mine.json"), doc.text());
    EXPECT_EQ(readAll(dir / "mine.json.bak"), old);
    EXPECT_EQ(LevelDocument::open(dir / "mine.json").text(), doc.text());
}

TEST(LevelDocument, ABrokenFileOpensWithItsErrorsAndLosesNothingOnSave) {
    const auto dir = scratch("broken");
    struct Case {
        const char* name;
        std::string text;
        std::size_t objects;  // what could be read of it
    } cases[] = {
        {"syntax", "{\"color\": \"red\", \"track\": [", LevelDocument::blank().objects.size()},
        {"kind",
         "{\"color\": \"red\",\n\"track\": [{\"piece\": \"straight\", \"length\": 126}],\n\"objects\": [\n"
         "{\"kind\": \"wall\", \"at\": 30, \"height\": 2},\n{\"kind\": \"dragon\", \"at\": 40}]}",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / (std::string(c.name) + ".json");
        writeAll(file, c.text);
        LevelDocument doc = LevelDocument::open(file);
        ASSERT_FALSE(doc.problems().empty());
        EXPECT_EQ(doc.problems()[0].error.file, file.string());
        EXPECT_EQ(doc.level().objects.size(), c.objects);
        std::string error;
        ASSERT_TRUE(doc.save(error)) << error;
        EXPECT_EQ(readAll(file.string() + ".broken"), c.text);
        EXPECT_EQ(readAll(file), doc.text());
    }
}
