// The system calls that a save checks, made to fail on demand: this
// program's own fsync and fchmod stand in for the C library's, which they call
// while nothing is set to fail.
#include "posix_save_file.h"
#include "result_folder_fixture.h"

#include <cerrno>
#include <ostream>
#include <set>
#include <string>

#include <dlfcn.h>
#include <sys/stat.h>

namespace {

const char* failing = nullptr; // the name of the call that fails, or none

template <typename Call>
Call real(const char* name)
{
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    if (failing != nullptr && std::string(failing) == "fsync") {
        errno = EIO;
        return -1;
    }
    static const auto call = real<int (*)(int)>("fsync");
    return call(fd);
}

extern "C" int fchmod(int fd, mode_t mode)
{
    if (failing != nullptr && std::string(failing) == "fchmod") {
        errno = EPERM;
        return -1;
    }
    static const auto call = real<int (*)(int, mode_t)>("fchmod");
    return call(fd, mode);
}

namespace brammelot {

void PrintTo(ByteSave save, std::ostream* os)
{
    constexpr const char* kNames[] = {"Saved", "CannotCreate", "WriteFailed"};
    *os << kNames[static_cast<int>(save)];
}

namespace testing {
namespace {

struct FailingCallCase {
    const char* name;
    const char* call;
    bool earlierFile;
    ByteSave expected;
    friend void PrintTo(const FailingCallCase& c, std::ostream* os) { *os << c.name; }
};

// No stand-in is left failing after a test, whatever it ended in.
class StandInTest : public ResultFileTest {
protected:
    void TearDown() override
    {
        failing = nullptr;
        ResultFileTest::TearDown();
    }
};

class FailingCallTest : public StandInTest, public ::testing::WithParamInterface<FailingCallCase> {};

// A save whose file cannot keep the earlier file's mode, or whose bytes are not
// known to be on the disk, fails, leaves no file of its own and keeps an
// earlier file as it was.
TEST_P(FailingCallTest, FailsAndLeavesTheFolderAsItWas)
{
    const std::string name = path("bm0.txt");
    const std::string earlier = "D3 A3 7 \r\n";
    if (GetParam().earlierFile) {
        put(name, earlier);
        ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
    }
    const std::set<std::string> before = entries();

    failing = GetParam().call;
    EXPECT_EQ(writeFileByBytes(name, kTenUnplayedLines), GetParam().expected);
    failing = nullptr;

    EXPECT_EQ(entries(), before);
    if (GetParam().earlierFile) {
        EXPECT_EQ(bytes(name), earlier);
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, FailingCallTest,
    ::testing::Values(FailingCallCase{"FsyncNoEarlierFile", "fsync", false, ByteSave::WriteFailed},
                      FailingCallCase{"FsyncEarlierFile", "fsync", true, ByteSave::WriteFailed},
                      FailingCallCase{"FchmodEarlierFile", "fchmod", true, ByteSave::CannotCreate}),
    CaseName{});

struct FailedFlushCase {
    const char* name;
    std::string folder; // below the test's own, "" for that one
    bool earlierFile;
    friend void PrintTo(const FailedFlushCase& c, std::ostream* os) { *os << c.name; }
};

class FailedFlushTest : public StandInTest, public ::testing::WithParamInterface<FailedFlushCase> {};

// One rule for both roads of a save (QSaveFile for a UTF-8 folder, the bytes
// for another): bytes not known to be on the disk fail the save with the
// write-error message, and the folder stays as it was.
TEST_P(FailedFlushTest, FailsTheSaveAndKeepsTheFolder)
{
    const SaveThatFails save(folder_ / GetParam().folder, GetParam().earlierFile);
    const std::string& name = save.name;

    failing = "fsync";
    try {
        writeResultFile(name, kTenUnplayedLines);
        ADD_FAILURE() << "saved with a failed flush";
    } catch (const ResultFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Stream write error");
    }
    failing = nullptr;

    save.expectFolderAsItWas();
}

INSTANTIATE_TEST_SUITE_P(Saves, FailedFlushTest,
    ::testing::Values(FailedFlushCase{"Utf8FolderNoEarlierFile", "", false},
                      FailedFlushCase{"Utf8FolderEarlierFile", "", true},
                      FailedFlushCase{"NotUtf8FolderEarlierFile", "r\xe9sultats", true}),
    CaseName{});

// With nothing failing, the stand-ins do what the library does: the file is
// saved with the earlier file's mode.
TEST_F(ResultFileTest, StandInsPassThrough)
{
    const std::string name = path("bm0.txt");
    put(name, "old");
    ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
    EXPECT_EQ(writeFileByBytes(name, kTenUnplayedLines), ByteSave::Saved);
    EXPECT_EQ(bytes(name), kTenUnplayedLines);
    struct stat saved {};
    ASSERT_EQ(::stat(name.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, 0640U);
    EXPECT_EQ(entries(), std::set<std::string>{"bm0.txt"});
}

} // namespace
} // namespace testing
} // namespace brammelot
