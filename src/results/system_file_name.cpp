/*
 * Works on a copy: with '/' as separator "a\b" becomes "a/b", with '\' nothing changes.
 */
#include "system_file_name.h"

#include <algorithm>

namespace brammelot {

std::string systemFileName(std::string_view name, char separator)
{
    std::string systemName(name);
    if (separator != '\\')
        std::replace(systemName.begin(), systemName.end(), '\\', separator);
    return systemName;
}

} // namespace brammelot
