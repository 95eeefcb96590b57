#include "result_file.h"

#include "wide_text.h"

#include <random>
#include <string>

#include <windows.h>

namespace brammelot {
namespace {

// Names come as UTF-8 and reach the system as wide texts, so a save path
// outside the ANSI code page still names its folder.
using win32::wide;

// A result file is text in the system's ANSI code page.
std::string ansi(std::string_view utf8)
{
    const std::wstring text = wide(utf8);
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    std::string bytes(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
    return bytes;
}

// An earlier file of the name is one this program may write and that no other
// program has open, as creating it for reading and writing, shared with none,
// would need.
bool mayReplace(const std::wstring& name, bool& exists)
{
    const DWORD attributes = GetFileAttributesW(name.c_str());
    exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (!exists)
        return true;
    if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
        return false;
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

// A new file beside `name`, open to no other program.
HANDLE createTemporary(const std::wstring& name, std::wstring& temporary)
{
    std::random_device seed;
    std::mt19937 random(seed());
    constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = name + L".";
        for (int i = 0; i < 6; ++i)
            temporary += kLetters[random() % (std::size(kLetters) - 1)];
        HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

} // namespace

void writeResultFile(const std::string& fileName, std::string_view text)
{
    const std::wstring name = wide(fileName);
    bool exists = false;
    std::wstring temporary;
    HANDLE file = mayReplace(name, exists) ? createTemporary(name, temporary) : INVALID_HANDLE_VALUE;
    if (file == INVALID_HANDLE_VALUE)
        throw ResultFileError(std::string(kCannotCreateFile) + fileName);

    const std::string bytes = ansi(text);
    DWORD written = 0;
    bool done = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0
             && written == bytes.size();
    // Bytes the disk may still lose do not replace an earlier file.
    done = done && FlushFileBuffers(file) != 0;
    done = CloseHandle(file) != 0 && done;
    if (done) {
        // ReplaceFileW keeps the earlier file's attributes and security.
        done = exists ? ReplaceFileW(name.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                     nullptr, nullptr) != 0
                      : MoveFileExW(temporary.c_str(), name.c_str(),
                                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }
    if (!done) {
        DeleteFileW(temporary.c_str());
        throw ResultFileError(std::string(kStreamWriteError));
    }
}

} // namespace brammelot
