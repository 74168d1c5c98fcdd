#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <variant>
#include <vector>

#include "engine/Log.h"
#include "engine/PrefStore.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("tr-store-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

}  // namespace

TEST(PrefStore, KeysAreExactAndReadsPassTheirDefaults) {
    Log log;
    PrefStore store(log);
    EXPECT_EQ(store.getInt("current_level"), 0);
    EXPECT_EQ(store.getInt("LEVEL - ", 2), 2);
    EXPECT_EQ(store.getString("UnloackedCharacters"), "");
    store.setInt("CubeLock3", 1);
    EXPECT_EQ(store.getInt("cubeLock3"), 0);
    EXPECT_FALSE(store.has("cubeLock3"));
    store.setString("UnloackedCharacters", "+0+1");
    EXPECT_EQ(store.getString("UnloackedCharacters"), "+0+1");
    EXPECT_EQ(store.getInt("UnloackedCharacters", 5), 5);  // a string key read as an integer gives the default
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    store.setInt("Totalscore", -2147483647 - 1);
    EXPECT_EQ(store.getInt("Totalscore"), -2147483647 - 1);
}

TEST(PrefStore, ValuesSurviveARestartAndWritesAreNotRepeatedWhenUnchanged) {
    // Declared before the stores, so the folder is removed only after they have been destroyed.
    TempDir dir;
    Log log;
    {
        PrefStore store(log);
        store.open(dir.path / "progress.json");
        store.setInt("current_level", 4);
        store.setString("UnloackedCharacters", "+0+1+2");
        EXPECT_TRUE(store.dirty());
        EXPECT_TRUE(store.flush());
        // Setting the value already held leaves the store unchanged, so there is nothing new to
        // write.
        store.setInt("current_level", 4);
        EXPECT_FALSE(store.dirty());
    }
    PrefStore again(log);
    again.open(dir.path / "progress.json");
    EXPECT_EQ(again.getInt("current_level"), 4);
    EXPECT_EQ(again.getString("UnloackedCharacters"), "+0+1+2");
}

TEST(PrefStore, ACorruptFileIsKeptAsideWithOneClearLine) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before open() reads it.
    std::ofstream(dir.path / "progress.json") << "{\"format\": \"towerrider-store\", \"ints\": {\"current_le";
    Log log;
    log.capture();
    log.setEcho(Log::Level::Off);
    PrefStore store(log);
    store.open(dir.path / "progress.json");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("unreadable"), std::string::npos);
    EXPECT_EQ(store.getInt("current_level"), 0);
    bool keptAside = false;
    for (auto& e : fs::directory_iterator(dir.path))
        keptAside |= e.path().filename().string().rfind("progress.json.corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

// Room made ahead for new keys changes nothing of what the store holds or writes: the same
// changes give the same values and the same file text, with or without it (and in a copy).
TEST(PrefStore, RoomMadeAheadForNewKeysLeavesTheStoreAsWithout) {
    struct Change {
        std::string key;
        std::variant<std::int32_t, std::string> value;
    };
    const std::vector<Change> changes{
        {"best.coins.12", 140},
        {"best.step.12", 5},
        {"best.coins.12", 150},                                      // a key already there
        {"UnloackedCharacters", std::string("+0+1+2+3+4+5+6+7+8")},  // a text longer than a short string
        {"a key of more than thirty-two characters, still a key", 7},
        {"Currentscore", 3},
        {"Totalscore", -12},
    };
    Log log;
    PrefStore plain(log), ahead(log);
    ahead.setInt("current_level", 4);
    plain.setInt("current_level", 4);
    ahead.reserveKeys(4);
    ahead.reserveKeys(2);  // already room for two
    EXPECT_EQ(ahead.size(), 1u);
    EXPECT_FALSE(ahead.has("best.coins.12"));
    PrefStore copy = ahead;
    for (PrefStore* store : {&plain, &ahead, &copy})
        for (const auto& c : changes) {
            if (const auto* i = std::get_if<std::int32_t>(&c.value))
                store->setInt(c.key, *i);
            else
                store->setString(c.key, std::get<std::string>(c.value));
        }
    EXPECT_EQ(ahead.values(), plain.values());
    EXPECT_EQ(copy.values(), plain.values());
    EXPECT_EQ(PrefStore::serialize(ahead.values()), PrefStore::serialize(plain.values()));
    EXPECT_EQ(ahead.getInt("best.coins.12"), 150);
    EXPECT_EQ(ahead.getString("UnloackedCharacters"), "+0+1+2+3+4+5+6+7+8");
    EXPECT_TRUE(ahead.dirty());
}
