/*
 * Chains row reading, text, naming and writing; a failed write throws, so no name is returned.
 */
#include "result_file.h"

namespace brammelot {

std::string saveMoveLog(const TextGrid& log, std::string_view savePath, std::string_view score)
{
    const std::string text = resultFileText(readMoveRows(log));
    std::string fileName = resultFileName(savePath, score);
    writeResultFile(fileName, text);
    return fileName;
}

} // namespace brammelot
