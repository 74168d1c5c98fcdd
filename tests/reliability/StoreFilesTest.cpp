// Bad store files: each gives one clear error line and a running store with the backup's values
// or the defaults, never a crash or a hang. Unreadable files are kept aside for a person.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>

#include "TempDir.h"
#include "engine/Log.h"
#include "engine/PrefStore.h"

namespace {

using reliability::readAll;
using reliability::TempDir;
using reliability::writeAll;
namespace fs = std::filesystem;

// The text fits the store's own format because the store's serializer writes it. Only the total
// varies; the string stays "+0+1", which the table test looks for after a restore.
std::string store(std::int32_t total) {
    return eng::PrefStore::serialize({{"Totalscore", total}, {"UnloackedCharacters", std::string("+0+1")}});
}
// The argument is pasted in unescaped, right after "ints":{ and before }}. A case can therefore
// close the object itself and open another: the unclosed megabyte string ends "ints", starts
// "strings" and leaves its quote open, so the final }} becomes part of the text.
std::string withInts(const std::string& ints) {
    return R"({"format":"towerrider-store","version":1,"ints":{)" + ints + "}}";
}

enum class Setup { Text, Huge, Missing, Folder, Pipe, Link };

struct BadFile {
    const char* name;
    Setup setup;
    std::string text;         // the store file (Setup::Text)
    std::string bak;          // the backup; empty for none
    std::string error;        // part of the one error line; empty for no error
    // The number also tells which source won: 0 for the defaults, 777 for the backup, 1234 for the
    // store file itself.
    std::int32_t totalscore;  // what the running store then holds
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFile. A failing case is then reported by its name instead of a dump of its bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

std::vector<BadFile> badFiles() {
    const std::string good = store(1234), bak = store(777);
    return {
        {"Empty", Setup::Text, "", "", "(file is empty)", 0},
        {"Truncated", Setup::Text, good.substr(0, good.size() / 2), "", "parse error at line", 0},
        {"CutAfterOneByte", Setup::Text, "{", "", "parse error at line 1, column 2", 0},
        {"Garbage", Setup::Text,
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\xff\xfe",
                     12),
         "", "parse error", 0},
        {"InvalidUtf8", Setup::Text, withInts(R"("a":1},"strings":{"b":"\xc3\x28")"), "", "parse error", 0},
        {"JsonButNotAStore", Setup::Text, R"([1,2,3])", "", "(not a store file)", 0},
        {"FormatNotAString", Setup::Text, R"({"format":5,"version":1})", "", "(not a store file)", 0},
        {"FormatOfAnotherFile", Setup::Text, R"({"format":"other","version":1})", "", "(not a store file)", 0},
        {"VersionMissing", Setup::Text, R"({"format":"towerrider-store"})", "", "(not a store file)", 0},
        {"VersionFromTheFuture", Setup::Text, R"({"format":"towerrider-store","version":2})", "",
         "(unknown store version 2)", 0},
        {"VersionNegative", Setup::Text, R"({"format":"towerrider-store","version":-1})", "",
         "(unknown store version -1)", 0},
        {"IntsNotAnObject", Setup::Text, R"({"format":"towerrider-store","version":1,"ints":[1]})", "",
         R"(("ints" is not an object))", 0},
        {"IntIsAString", Setup::Text, withInts(R"("Totalscore":"1234")"), "",
         R"((value of "Totalscore" is not an integer))", 0},
        {"IntIsAFraction", Setup::Text, withInts(R"("Totalscore":12.5)"), "", "is not an integer", 0},
        {"IntIsNull", Setup::Text, withInts(R"("Totalscore":null)"), "", "is not an integer", 0},
        {"StringIsANumber", Setup::Text,
         R"({"format":"towerrider-store","version":1,"strings":{"UnloackedCharacters":5}})", "",
         R"((value of "UnloackedCharacters" is not a string))", 0},
        {"KeyBothIntAndString", Setup::Text,
         R"({"format":"towerrider-store","version":1,"ints":{"k":1},"strings":{"k":"x"}})", "",
         R"(("k" is both an integer and a string))", 0},
        {"IntOver32Bits", Setup::Text, withInts(R"("Totalscore":2147483648)"), "", "does not fit 32 bits", 0},
        {"IntUnder32Bits", Setup::Text, withInts(R"("Totalscore":-2147483649)"), "", "does not fit 32 bits", 0},
        // 2^64 - 1 used to be read back as -1.
        {"IntNearTwoTo64", Setup::Text, withInts(R"("Totalscore":18446744073709551615)"), "", "does not fit 32 bits",
         0},
        {"IntHugeExponent", Setup::Text, withInts(R"("Totalscore":1e400)"), "", "(number overflow parsing '1e400')", 0},
        // The reader quotes what it read: the line stays short all the same.
        {"IntThousandDigits", Setup::Text, withInts("\"Totalscore\":" + std::string(1000, '9')), "",
         "number overflow parsing '999", 0},
        {"StringOfAMegabyteUnclosed", Setup::Text,
         withInts("\"Totalscore\":1},\"strings\":{\"a\":\"" + std::string(1 << 20, 'x')), "", "parse error at line 1",
         0},
        {"DeeplyNested", Setup::Text, std::string(100000, '[') + std::string(100000, ']'), "", "(not a store file)", 0},
        {"DeeplyNestedUnclosed", Setup::Text, std::string(200000, '{'), "", "parse error", 0},
        {"HugeFile", Setup::Huge, "", "", "far over any store", 0},
        {"AFolderInItsPlace", Setup::Folder, "", "", "(not a regular file)", 0},
        {"APipeInItsPlace", Setup::Pipe, "", "", "(not a regular file)", 0},
        // Planted to make the game read and write another file: the link is moved aside.
        {"ALinkInItsPlace", Setup::Link, "", "", "(a link, not the file itself)", 0},
        {"BadFileGoodBackup", Setup::Text, "garbage", bak, "and restored the previous save", 777},
        {"TruncatedFileGoodBackup", Setup::Text, good.substr(0, 40), bak, "and restored the previous save", 777},
        {"MissingFileGoodBackup", Setup::Missing, "", bak, "is missing; restored the previous save", 777},
        {"BadFileBadBackup", Setup::Text, "garbage", "{\"format\":", "its backup is unreadable too", 0},
        {"GoodFileBadBackup", Setup::Text, good, "garbage", "", 1234},
        {"MissingFileBadBackup", Setup::Missing, "", "[]", "is missing; its backup is unreadable too", 0},
    };
}

// Adds nothing but the parameter type. The table's cases run in the suite "Table/StoreFiles", so
// the plain tests named StoreFiles further down do not share a suite with this fixture.
class StoreFiles : public testing::TestWithParam<BadFile> {};

TEST_P(StoreFiles, OneLineAndARunningStore) {
    const BadFile& c = GetParam();
    TempDir dir;
    const fs::path file = dir / "progress.json";
    switch (c.setup) {
        case Setup::Text: writeAll(file, c.text); break;
        case Setup::Huge:  // made here, not kept in the table for the whole run
            writeAll(file, std::string(eng::PrefStore::maxFileSize + 1, ' '));
            break;
        case Setup::Missing: break;
        case Setup::Folder: fs::create_directory(file); break;
        case Setup::Pipe: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
        case Setup::Link:
            writeAll(dir / "elsewhere", store(555));
            fs::create_symlink(dir / "elsewhere", file);
            break;
    }
    if (!c.bak.empty()) writeAll(dir / "progress.json.bak", c.bak);

    eng::Log log;
    log.capture();
    log.setEcho(eng::Log::Level::Off);
    eng::PrefStore prefs(log);
    prefs.open(file);

    if (c.error.empty()) {
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    } else {
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find(c.error), std::string::npos) << log.errors()[0];
        EXPECT_EQ(log.errors()[0].find('\n'), std::string::npos) << "one line";
        EXPECT_LT(log.errors()[0].size(), 600u) << "a short line";
    }
    EXPECT_EQ(prefs.getInt("Totalscore"), c.totalscore);

    // The bad file is kept aside as it was.
    if (c.setup == Setup::Text && !c.error.empty() && c.bak != c.text) {
        int kept = 0;
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("progress.json.corrupt-", 0) == 0 && readAll(e.path()) == c.text)
                ++kept;
        EXPECT_EQ(kept, 1);
    }

    // The store goes on working, and what it saves now is read back cleanly.
    prefs.setInt("Totalscore", 99);
    EXPECT_TRUE(prefs.flush());
    eng::Log again;
    again.capture();
    eng::PrefStore reopened(again);
    reopened.open(file);
    EXPECT_TRUE(again.lines().empty()) << again.lines().front().text;
    EXPECT_EQ(reopened.getInt("Totalscore"), 99);
    if (c.totalscore == 777) {
        EXPECT_EQ(reopened.getString("UnloackedCharacters"), "+0+1");
    }
    if (c.setup == Setup::Link) {
        EXPECT_EQ(readAll(dir / "elsewhere"), store(555)) << "the file it pointed at is left alone";
    }
}

// The name becomes the end of the test's name, as in
// Table/StoreFiles.OneLineAndARunningStore/Empty. GoogleTest accepts only unique names made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, StoreFiles, testing::ValuesIn(badFiles()),
                         [](const testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

TEST(StoreFiles, TheErrorLineNamesTheFileTheFaultAndWhereItWasKept) {
    TempDir dir;
    writeAll(dir / "progress.json", "");
    eng::Log log;
    log.capture();
    eng::PrefStore prefs(log);
    prefs.open(dir / "progress.json");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::Log::Level::Error);
    // The whole line has to match, so extra words fail as well. Only the digits after "corrupt-"
    // are left open, because they differ from run to run.
    const std::regex line(
        "progress store " + (dir / "progress.json").string() +
        R"( is unreadable \(file is empty\); kept it as progress\.json\.corrupt-[0-9]+ and started from defaults)");
    EXPECT_TRUE(std::regex_match(log.lines()[0].text, line)) << log.lines()[0].text;
}

// Each round has a new store, so the second can learn of the first kept file only from the folder.
// If it reused the name, the set would hold just "second".
TEST(StoreFiles, TwoBadFilesInOneSecondAreBothKept) {
    TempDir dir;
    for (const char* text : {"first", "second"}) {
        writeAll(dir / "progress.json", text);
        eng::Log log;
        eng::PrefStore prefs(log);
        prefs.open(dir / "progress.json");
    }
    std::set<std::string> kept;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) kept.insert(readAll(e.path()));
    EXPECT_EQ(kept, (std::set<std::string>{"first", "second"}));
}

TEST(StoreFiles, KeysAndTextsWithOddCharactersComeBackAsWritten) {
    // The key with a zero byte needs its length, 3 + 1 + 6 = 10, or it would end at "nul". The two
    // CubeLock3 keys differ only in case and must stay separate.
    const std::vector<std::string> keys = {"",
                                           "a\"b\\c",
                                           "line\nbreak\ttab",
                                           "\xc3\xa9t\xc3\xa9 \xe2\x98\x83",
                                           std::string("nul\0inside", 10),
                                           "CubeLock3",
                                           "cubeLock3",
                                           "{\"}"};
    TempDir dir;
    {
        eng::Log log;
        eng::PrefStore prefs(log);
        prefs.open(dir / "progress.json");
        std::int32_t n = 1;
        for (const auto& k : keys) {
            prefs.setInt(k, n++);
            // The suffix is needed because a key that is both an integer and a string makes the
            // file unreadable. The key doubles as the value, so the odd characters are tried in
            // both places.
            prefs.setString(k + "/text", k);
        }
        prefs.setInt("min", std::numeric_limits<std::int32_t>::min());
        prefs.setInt("max", std::numeric_limits<std::int32_t>::max());
        // Large, yet it has to stay under maxFileSize or the reopening below would refuse the
        // file.
        prefs.setString("big", std::string(4'000'000, 'x'));
        ASSERT_TRUE(prefs.flush());
    }
    eng::Log log;
    log.capture();
    eng::PrefStore prefs(log);
    prefs.open(dir / "progress.json");
    EXPECT_TRUE(log.lines().empty());
    std::int32_t n = 1;
    for (const auto& k : keys) {
        EXPECT_EQ(prefs.getInt(k), n++) << k;
        EXPECT_EQ(prefs.getString(k + "/text"), k);
    }
    EXPECT_EQ(prefs.getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs.getInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(prefs.getString("big").size(), 4'000'000u);
}

TEST(StoreFiles, TextThatIsNotUtf8IsSavedRatherThanLosingTheWholeSave) {
    TempDir dir;
    eng::Log log;
    log.capture();
    eng::PrefStore prefs(log);
    prefs.open(dir / "progress.json");
    prefs.setInt("Totalscore", 5);
    // The byte 0xff never occurs in valid UTF-8. It is saved as the replacement character U+FFFD,
    // so the three bytes set here come back as five.
    prefs.setString("name", "ok\xff");
    ASSERT_TRUE(prefs.flush());
    eng::PrefStore reopened(log);
    reopened.open(dir / "progress.json");
    // Both stores write to this log, so neither the save nor the reopening may say anything about
    // the replaced byte.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(reopened.getInt("Totalscore"), 5);
    EXPECT_EQ(reopened.getString("name"), "ok\xef\xbf\xbd");
}

}  // namespace
