#include "result_folder_fixture.h"

#include "memory_game.h"

#include <set>
#include <ostream>
#include <string>

#include <sys/stat.h>

namespace brammelot::testing {
namespace {

// A new file holds exactly the bytes, and nothing else is left in the folder.
TEST_F(ResultFileTest, WritesNewFileWithExactBytes)
{
    writeResultFile(path("bm0.txt"), kTenUnplayedLines);

    EXPECT_EQ(entries(), std::set<std::string>{"bm0.txt"});
    EXPECT_EQ(bytes(path("bm0.txt")), kTenUnplayedLines);
}

// A new file gets the permissions any new file gets, not a temporary file's.
TEST_F(ResultFileTest, NewFileFollowsTheUmask)
{
    const mode_t old = ::umask(022);
    writeResultFile(path("bm0.txt"), kTenUnplayedLines);
    ::umask(old);

    struct stat st {};
    ASSERT_EQ(::stat(path("bm0.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777u, 0644u);
}

struct ReplaceCase {
    const char* name;
    std::string earlier;
    friend void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }
};

class ResultFileReplaceTest : public ResultFileTest,
                              public ::testing::WithParamInterface<ReplaceCase> {};

// An existing file is replaced, never appended to, whatever it held before.
TEST_P(ResultFileReplaceTest, HoldsOnlyTheNewBytes)
{
    put(path("bm0.txt"), GetParam().earlier);

    writeResultFile(path("bm0.txt"), kTenUnplayedLines);

    EXPECT_EQ(entries(), std::set<std::string>{"bm0.txt"});
    EXPECT_EQ(bytes(path("bm0.txt")), kTenUnplayedLines);
}

INSTANTIATE_TEST_SUITE_P(Earlier, ResultFileReplaceTest,
    ::testing::Values(
        ReplaceCase{"longer", std::string(500, 'x')},
        ReplaceCase{"shorter", "D3 A3 7 \r\n"},
        ReplaceCase{"same", kTenUnplayedLines},
        ReplaceCase{"empty", ""}),
    CaseName{});

// Two moves from the start: D3 over C3 and B3 to A3 (7 points), then E6 over
// E5 to E2 to E1 (11 points); saved twice, there is one bm18.txt of 60 bytes.
TEST_F(ResultFileTest, SavesWorkedExampleUnderItsScore)
{
    MemoryGame b;
    ASSERT_TRUE(b.play({4, 3}, {1, 3}));
    ASSERT_TRUE(b.play({5, 6}, {5, 1}));
    ASSERT_EQ(b.score(), "18");

    std::string want = "D3 A3 7 \r\nE6 E1 11\r\n";
    for (int k = 3; k <= 10; ++k)
        want += "   \r\n";

    for (int save = 1; save <= 2; ++save) {
        const std::string name = saveMoveLog(b.log, folder_.string() + "/", b.score());
        EXPECT_EQ(name, path("bm18.txt"));
        EXPECT_EQ(entries(), std::set<std::string>{"bm18.txt"}) << "save " << save;
        EXPECT_EQ(bytes(name), want) << "save " << save;
    }
}

// An empty save path resolves against the current folder.
TEST_F(ResultFileTest, EmptySavePathWritesIntoCurrentFolder)
{
    MemoryGame b;
    EXPECT_EQ(saveMoveLog(b.log, "", b.score()), "bm0.txt");
    EXPECT_EQ(bytes(path("bm0.txt")), kTenUnplayedLines);
}

// A save path without a trailing separator runs into the file name.
TEST_F(ResultFileTest, SavePathWithoutSeparatorRunsIntoName)
{
    MemoryGame b;
    EXPECT_EQ(saveMoveLog(b.log, folder_.string() + "/games", "0"), path("gamesbm0.txt"));
    EXPECT_EQ(entries(), std::set<std::string>{"gamesbm0.txt"});
}

// UTF-8 folder names reach the file system byte for byte.
TEST_F(ResultFileTest, NonAsciiSavePathArrivesIntact)
{
    const std::string folder = "sp\xc3\xa9ler \xe7\xbb\x93\xe6\x9e\x9c";
    fs::create_directory(path(folder));

    saveMoveLog(MemoryGrid(kLogCols, kLogRows), folder + "/", "0");

    EXPECT_EQ(entries(), std::set<std::string>{folder});
    EXPECT_EQ(entriesOf(path(folder)), std::set<std::string>{"bm0.txt"});
}

// A typed "\" separates folders here, while the name keeps it as built.
TEST_F(ResultFileTest, BackslashSeparatesFolders)
{
    if (fs::path::preferred_separator != '/')
        GTEST_SKIP() << "the name goes to the system unchanged";
    fs::create_directories(path("brammelot/results"));

    const std::string name = saveMoveLog(MemoryGrid(kLogCols, kLogRows), "brammelot\\results\\", "0");

    EXPECT_EQ(name, "brammelot\\results\\bm0.txt");
    EXPECT_EQ(entries(), std::set<std::string>{"brammelot"});
    EXPECT_EQ(bytes(path("brammelot/results/bm0.txt")), kTenUnplayedLines);
}

struct CannotCreateCase {
    const char* name;
    std::string savePath;        // relative to the test's folder
    std::set<std::string> setUp; // "name/" makes a folder, "name" a file
    friend void PrintTo(const CannotCreateCase& c, std::ostream* os) { *os << c.name; }
};

class ResultFileCannotCreateTest : public ResultFileTest,
                                   public ::testing::WithParamInterface<CannotCreateCase> {};

// These fail for root too. The message quotes the name as built, and the
// folder is left exactly as it was: no file, no folder created.
TEST_P(ResultFileCannotCreateTest, ReportsNameAndCreatesNothing)
{
    for (const std::string& entry : GetParam().setUp) {
        if (entry.back() == '/')
            fs::create_directory(path(entry));
        else
            put(path(entry), "earlier");
    }
    const std::set<std::string> before = entries();
    const std::string name = GetParam().savePath + "bm0.txt";

    try {
        saveMoveLog(MemoryGrid(kLogCols, kLogRows), GetParam().savePath, "0");
        FAIL() << "saved into " << name;
    } catch (const ResultFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + name);
    }

    EXPECT_EQ(entries(), before);
    for (const std::string& entry : GetParam().setUp) {
        if (entry.back() != '/') {
            EXPECT_EQ(bytes(path(entry)), "earlier");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, ResultFileCannotCreateTest,
    ::testing::Values(
        CannotCreateCase{"DefaultPathOnThisMachine", "c:\\windows\\desktop\\brammelot\\results\\", {}},
        CannotCreateCase{"MissingFolder", "missing/", {}},
        CannotCreateCase{"MissingFolderBelowExisting", "results/missing/", {"results/"}},
        CannotCreateCase{"FolderIsAFile", "results/", {"results"}},
        CannotCreateCase{"NameIsAFolder", "", {"bm0.txt/"}}),
    CaseName{});

} // namespace
} // namespace brammelot::testing
