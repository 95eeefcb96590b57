#include "accessibility.h"
#include "coach_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QSettings>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brammelot Coach"));
    QApplication::setOrganizationName(QStringLiteral("Brammelot"));
    QApplication::setApplicationVersion(QStringLiteral(BRAMMELOT_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/brammelot/icon.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral(BRAMMELOT_APP_ID ".Coach"));
    // The field is the game's grid, read as the game's is.
    brammelot::installAccessibility();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Shows a saved Brammelot game move by move: where it lost points, the better move there, "
        "and the best line from any of its positions."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("a result file the game saved"),
                                 QStringLiteral("[FILE]"));
    parser.process(application);

    QSettings settings;
    brammelot::coach::CoachWindow window(settings);
    window.show();
    if (const QStringList files = parser.positionalArguments(); !files.isEmpty())
        window.openFile(files.front());
    return QApplication::exec();
}
