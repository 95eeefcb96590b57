#pragma once

#include "result_format.h"
#include "text_grid.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace brammelot {

// A save that could not be done; what() is the message the player sees.
class ResultFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kCannotCreateFile = "Cannot create file ";
inline constexpr std::string_view kStreamWriteError = "Stream write error";

// Creates or replaces the file, all or nothing: the bytes go to a temporary
// file in the same folder, which replaces the named file only once all of
// them are written and flushed. Missing folders are not created.
// Throws ResultFileError with "Cannot create file <name>" or "Stream write error";
// after either, no new file is left and an earlier file of that name is unchanged.
void writeResultFile(const std::string& fileName, std::string_view text);

// What "Save" does: reads the log, writes the file, returns its name.
std::string saveMoveLog(const TextGrid& log, std::string_view savePath, std::string_view score);

} // namespace brammelot
