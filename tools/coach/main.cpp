#include "accessibility.h"
#include "coach_options.h"
#include "coach_window.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>

int main(int argc, char* argv[])
{
    brammelot::coach::Options options;
    if (const auto done = brammelot::coach::readOptions(std::vector<std::string>(argv + 1, argv + argc), options,
                                                        stdout, stderr))
        return *done;
    // The command line is read above; none of it reaches Qt's own options.
    // The platform still comes from the environment.
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("Brammelot Coach"));
    QApplication::setOrganizationName(QStringLiteral("Brammelot"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/brammelot/icon.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral(BRAMMELOT_COACH_APP_ID));
    // The field is the game's grid, read as the game's is.
    brammelot::installAccessibility();

    QSettings settings;
    brammelot::coach::CoachWindow window(settings);
    window.show();
    if (options.file)
        window.openFile(QString::fromStdString(*options.file));
    return QApplication::exec();
}
