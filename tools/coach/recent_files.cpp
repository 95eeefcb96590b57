/*
 * Keeps a short list of opened paths and the newest one's folder in the settings, reading them
 * afresh on each call, so no copy here can go stale.
 */
#include "recent_files.h"

#include <QFileInfo>
#include <QSettings>

namespace brammelot::coach {

namespace {

const QString kRecentKey = QStringLiteral("recentFiles");
const QString kFolderKey = QStringLiteral("lastFolder");

} // namespace

QStringList RecentFiles::files() const
{
    return settings_.value(kRecentKey).toStringList();
}

QString RecentFiles::folder() const
{
    return settings_.value(kFolderKey).toString();
}

void RecentFiles::remember(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList kept = files();
    // Removed before being prepended, so reopening a file moves it to the front instead of listing
    // it twice.
    kept.removeAll(absolute);
    kept.prepend(absolute);
    while (kept.size() > kKept)
        kept.removeLast();
    settings_.setValue(kRecentKey, kept);
    settings_.setValue(kFolderKey, QFileInfo(absolute).absolutePath());
}

} // namespace brammelot::coach
