#include "result_file.h"

#include "posix_save_file.h"
#include "system_file_name.h"

#include <QSaveFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace brammelot {

void writeResultFile(const std::string& fileName, std::string_view text)
{
    // QString from UTF-8 reaches Linux as the same UTF-8 bytes and Windows as a
    // wide name, so save paths outside ASCII arrive intact on both.
    const std::string systemName = systemFileName(fileName);
    const QString name = QString::fromStdString(systemName);
#ifdef Q_OS_UNIX
    // A folder name that is not UTF-8 would reach the system with U+FFFD in
    // place of its bytes, naming another folder.
    if (name.toStdString() != systemName) {
        switch (writeFileByBytes(systemName, text)) {
        case ByteSave::Saved:
            return;
        case ByteSave::CannotCreate:
            throw ResultFileError(std::string(kCannotCreateFile) + fileName);
        case ByteSave::WriteFailed:
            throw ResultFileError(std::string(kStreamWriteError));
        }
    }
#endif
    QSaveFile file(name);
    // Unbuffered: a buffered write only fails later, in commit()'s flush, and
    // QSaveFile then renames the cut-off file over the earlier one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw ResultFileError(std::string(kCannotCreateFile) + fileName);

    const auto size = static_cast<qint64>(text.size());
    // Thrown before commit(), the temporary file goes with `file` and the
    // named one stays as it was. commit() syncs too but ignores a failed sync,
    // so it is synced here first: bytes the disk may still lose never replace
    // an earlier file, as in writeFileByBytes.
    if (file.write(text.data(), size) != size)
        throw ResultFileError(std::string(kStreamWriteError));
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0)
        throw ResultFileError(std::string(kStreamWriteError));
#endif
    if (!file.commit())
        throw ResultFileError(std::string(kStreamWriteError));
}

} // namespace brammelot
