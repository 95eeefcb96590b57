/*
 * Ties a folder on disk to an object's lifetime: the constructor makes it, write() puts files of
 * exact bytes in it, the destructor deletes it.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <stdlib.h>

namespace brammelot::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp overwrites the six X's in this buffer with the name it made, so path_ is set
        // afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "brammelot-check-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~TempFolder()
    {
        // Takes a failed removal quietly, since throwing from a destructor ends the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    std::filesystem::path write(const std::string& name, std::string_view bytes) const
    {
        const auto file = path_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path path_;
};

} // namespace brammelot::testing
