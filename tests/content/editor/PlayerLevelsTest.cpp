// The player's own levels: found in the data folder's levels folder, each with what keeps it
// off the level list, and new ones named so that none is written over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "content/editor/LevelDocument.h"
#include "content/editor/PlayerLevels.h"
#include "content/levels/LevelWriter.h"

using namespace content;

TEST(PlayerLevels, ListsTheFolderByNameWithWhatKeepsEachOffTheList) {
    const auto data = std::filesystem::path(testing::TempDir()) / ("player-levels-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    EXPECT_TRUE(PlayerLevels::list(data).empty());  // no folder yet
    EXPECT_EQ(PlayerLevels::newFile(data), data / "levels" / "level-1.json");

    LevelDocument good = LevelDocument::open(PlayerLevels::newFile(data));
    std::string error;
    ASSERT_TRUE(good.save(error)) << error;  // makes the folder
    EXPECT_EQ(PlayerLevels::newFile(data), data / "levels" / "level-2.json");
    Level tooHigh = LevelDocument::blank();
    tooHigh.title = "";
    LevelObject wall = LevelObject::withDefaults(ObjectKind::Wall);
    wall.at = 60, wall.height = 9;
    tooHigh.objects.push_back(wall);
    ASSERT_TRUE(LevelWriter::save(tooHigh, data / "levels" / "b-wall.json", error)) << error;
    std::ofstream(data / "levels" / "c-broken.json") << "{";
    std::ofstream(data / "levels" / "notes.txt") << "not a level";

    const auto list = PlayerLevels::list(data);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].title, "b-wall");  // no title: the file's name
    EXPECT_FALSE(list[0].publishable());
    EXPECT_EQ(list[0].problems[0].line, 12) << list[0].problems[0].text();  // the wall's line
    EXPECT_EQ(list[1].file.filename(), "c-broken.json");
    EXPECT_FALSE(list[1].publishable());
    EXPECT_EQ(list[2].title, "My level");
    EXPECT_TRUE(list[2].publishable()) << list[2].problems[0].text();
    std::filesystem::remove_all(data);
}
