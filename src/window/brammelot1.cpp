#include "accessibility.h"
#include "tform1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    // The game has no command line: no argument reaches Qt's own options
    // (-reverse, -title, ...). The platform still comes from the environment.
    int qtArgc = argc > 0 ? 1 : 0;
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication application(qtArgc, qtArgv);
    // The application title: the taskbar entry and every failure box's caption.
    // Not the display name, which Qt would append to the window's title.
    QApplication::setApplicationName(QStringLiteral("Brammelot"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/brammelot/icon.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral(BRAMMELOT_APP_ID));

    brammelot::installAccessibility();
    TForm1 form;
    form.show();
    QApplication::exec();
    return 0;
}
