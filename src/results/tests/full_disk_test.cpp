#include "result_folder_fixture.h"

#include <cerrno>
#include <csignal>
#include <ostream>
#include <set>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brammelot::testing {
namespace {

// Lets the kernel refuse to write past a few bytes of any file, as a full
// disk would, without touching a real device. The limit holds for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limitBytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // Past the limit the kernel also sends SIGXFSZ, which would end the test.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = limitBytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    [[nodiscard]] bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
    bool ok_ = false;
};

struct FullDiskCase {
    const char* name;
    bool earlierFile;
    std::string folder; // below the test's own, "" for that one
    friend void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }
};

class ResultFileFullDiskTest : public ResultFileTest,
                               public ::testing::WithParamInterface<FullDiskCase> {};

// A write that stops part way reports "Stream write error", leaves no partial
// file behind and keeps an earlier file of the same name as it was.
TEST_P(ResultFileFullDiskTest, LeavesNothingPartialAndKeepsEarlierFile)
{
    const SaveThatFails save(folder_ / GetParam().folder, GetParam().earlierFile);
    const std::string& name = save.name;

    try {
        const FileSizeLimit limit(20);
        ASSERT_TRUE(limit.ok());
        writeResultFile(name, kTenUnplayedLines);
        FAIL() << "wrote past the limit";
    } catch (const ResultFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Stream write error");
    }

    save.expectFolderAsItWas();
}

INSTANTIATE_TEST_SUITE_P(Failures, ResultFileFullDiskTest,
    ::testing::Values(FullDiskCase{"NoEarlierFile", false, ""}, FullDiskCase{"EarlierFile", true, ""},
                      FullDiskCase{"NotUtf8FolderNoEarlierFile", false, "r\xe9sultats"},
                      FullDiskCase{"NotUtf8FolderEarlierFile", true, "r\xe9sultats"}),
    CaseName{});

// What the child saving onto a full file system found, as its exit code.
enum FullFileSystemOutcome : int {
    kAsExpected = 0,
    kCannotMount = 2,
    kCannotFill = 3,
    kSaved = 4,
    kWrongMessage = 5,
    kLeftSomething = 6,
    kEarlierChanged = 7,
};

// Fills every byte of the file system so that the next write fails with "no space".
bool fill(const std::string& file)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

// Runs in a child with a mount namespace of its own, so the tiny file system
// it mounts over the test's folder goes away with it.
FullFileSystemOutcome saveOntoFullFileSystem(const fs::path& folder, const std::string& earlier)
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") != 0)
        return kCannotMount;
    const std::string name = (folder / "bm0.txt").string();
    put(name, earlier);
    if (!fill((folder / "filler").string()))
        return kCannotFill;

    try {
        writeResultFile(name, kTenUnplayedLines);
        return kSaved;
    } catch (const ResultFileError& e) {
        if (std::string(e.what()) != "Stream write error")
            return kWrongMessage;
    }
    if (entriesOf(folder) != std::set<std::string>{"bm0.txt", "filler"})
        return kLeftSomething;
    return bytes(name) == earlier ? kAsExpected : kEarlierChanged;
}

// The same on a real full file system, where one can be mounted (root with
// the right to make a mount namespace); everywhere else the limit above holds.
TEST_F(ResultFileTest, FullFileSystemLeavesNothingPartialAndKeepsEarlierFile)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(saveOntoFullFileSystem(folder_, "D3 A3 7 \r\n"));

    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kCannotMount)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), kAsExpected)
        << "2 cannot mount, 3 cannot fill, 4 saved, 5 wrong message, 6 left something, 7 earlier changed";
}

} // namespace
} // namespace brammelot::testing
