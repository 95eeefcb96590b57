#pragma once

#include <QStringList>

class QSettings;

namespace brammelot::coach {

// The files opened last, newest first, and the folder of the newest, kept in
// the settings from one run to the next.
class RecentFiles {
public:
    static constexpr int kKept = 8;

    // `settings` must outlive this.
    explicit RecentFiles(QSettings& settings) : settings_(settings) {}

    [[nodiscard]] QStringList files() const;
    [[nodiscard]] QString folder() const;
    // Puts `path` first, by its absolute name, once.
    void remember(const QString& path);

private:
    QSettings& settings_;
};

} // namespace brammelot::coach
