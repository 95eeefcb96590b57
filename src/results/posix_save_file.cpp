#include "posix_save_file.h"

#include <cerrno>
#include <climits>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brammelot {
namespace {

// The file a chain of links ends at, even when that file does not exist yet;
// the name itself when the chain is too long.
std::string linkTarget(const std::string& name)
{
    std::string current = name;
    for (int depth = 0; depth < 128; ++depth) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), target, sizeof target);
        if (length < 0 || static_cast<std::size_t>(length) == sizeof target)
            return current; // not a link, or one too long to follow
        const std::string_view link(target, static_cast<std::size_t>(length));
        const auto slash = current.rfind('/');
        current = link.front() == '/' || slash == std::string::npos ? std::string(link)
                                                                     : current.substr(0, slash + 1) + std::string(link);
    }
    return name;
}

// A new file beside `name`, readable by nobody else until its mode is set.
std::pair<int, std::string> createTemporary(const std::string& name, mode_t mode)
{
    std::random_device seed;
    std::mt19937 random(seed());
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temporary = name + ".";
        for (int i = 0; i < 6; ++i)
            temporary += kLetters[random() % (sizeof kLetters - 1)];
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return {fd, temporary};
        if (errno != EEXIST)
            break;
    }
    return {-1, {}};
}

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

ByteSave writeFileByBytes(const std::string& fileName, std::string_view text)
{
    struct stat existing {};
    const bool exists = ::stat(fileName.c_str(), &existing) == 0;
    if (exists && (S_ISDIR(existing.st_mode) || ::access(fileName.c_str(), W_OK) != 0))
        return ByteSave::CannotCreate;

    const std::string finalName = linkTarget(fileName);
    // Until an earlier file's mode is copied, nobody else may read the new one.
    const auto [fd, temporary] = createTemporary(finalName, exists ? 0600 : 0666);
    if (fd < 0)
        return ByteSave::CannotCreate;
    // A file that cannot keep the earlier one's mode is not put in its place.
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return ByteSave::CannotCreate;
    }

    const bool written = writeAll(fd, text);
    // Bytes the disk may still lose do not replace an earlier file.
    const bool synced = written && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed || ::rename(temporary.c_str(), finalName.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return ByteSave::WriteFailed;
    }
    return ByteSave::Saved;
}

} // namespace brammelot
