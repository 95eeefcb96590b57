#include "result_folder_fixture.h"

#include "memory_game.h"

#include <ostream>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace brammelot::testing {
namespace {

struct FolderName {
    const char* name;
    std::string bytes;
    friend void PrintTo(const FolderName& c, std::ostream* os) { *os << c.name; }
};

// Saves into a folder named by the parameter, inside the test's own folder.
class FolderNameBytesTest : public ResultFileTest, public ::testing::WithParamInterface<FolderName> {
protected:
    void SetUp() override
    {
        ResultFileTest::SetUp();
        saveFolder_ = folder_ / GetParam().bytes;
        fs::create_directory(saveFolder_);
    }
    [[nodiscard]] std::string inSaveFolder(const std::string& name) const { return (saveFolder_ / name).string(); }

    fs::path saveFolder_;
};

mode_t modeOf(const std::string& file)
{
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st.st_mode & 0777U;
}

// A new file holds the bytes under the name as given, follows the umask, and
// nothing else is left beside it.
TEST_P(FolderNameBytesTest, WritesNewFile)
{
    const mode_t old = ::umask(027);
    const std::string name = saveMoveLog(MemoryGrid(kLogCols, kLogRows), saveFolder_.string() + "/", "0");
    ::umask(old);

    EXPECT_EQ(name, inSaveFolder("bm0.txt"));
    EXPECT_EQ(entriesOf(saveFolder_), std::set<std::string>{"bm0.txt"});
    EXPECT_EQ(bytes(name), kTenUnplayedLines);
    EXPECT_EQ(modeOf(name), 0640U);
}

// An earlier file is replaced whole and keeps its permissions; through a link,
// the file the link names is replaced and the link stays.
TEST_P(FolderNameBytesTest, ReplacesEarlierFileAndFollowsLinks)
{
    put(inSaveFolder("bm0.txt"), std::string(500, 'x'));
    ASSERT_EQ(::chmod(inSaveFolder("bm0.txt").c_str(), 0604), 0);
    ASSERT_EQ(::symlink("bm0.txt", inSaveFolder("bm1.txt").c_str()), 0);

    writeResultFile(inSaveFolder("bm1.txt"), kTenUnplayedLines);

    EXPECT_EQ(entriesOf(saveFolder_), (std::set<std::string>{"bm0.txt", "bm1.txt"}));
    EXPECT_TRUE(fs::is_symlink(inSaveFolder("bm1.txt")));
    EXPECT_EQ(bytes(inSaveFolder("bm0.txt")), kTenUnplayedLines);
    EXPECT_EQ(modeOf(inSaveFolder("bm0.txt")), 0604U);
}

// A missing folder below it, or a folder in the file's place, cannot be saved
// into; the message quotes the name as built and nothing changes.
TEST_P(FolderNameBytesTest, ReportsWhatCannotBeCreated)
{
    fs::create_directory(inSaveFolder("bm0.txt"));
    for (const std::string& savePath : {saveFolder_.string() + "/missing/", saveFolder_.string() + "/"}) {
        try {
            saveMoveLog(MemoryGrid(kLogCols, kLogRows), savePath, "0");
            ADD_FAILURE() << "saved into " << savePath;
        } catch (const ResultFileError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot create file " + savePath + "bm0.txt");
        }
        EXPECT_EQ(entriesOf(saveFolder_), std::set<std::string>{"bm0.txt"});
        EXPECT_TRUE(fs::is_empty(inSaveFolder("bm0.txt")));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, FolderNameBytesTest,
    ::testing::Values(FolderName{"Utf8", "r\xc3\xa9sultats"}, FolderName{"NotUtf8", "r\xe9sultats \xff"}),
    CaseName{});

} // namespace
} // namespace brammelot::testing
