#include "tform1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The application title: the taskbar entry and every failure box's caption.
    // Not the display name, which Qt would append to the window's title.
    QApplication::setApplicationName(QStringLiteral("Brammelot"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/brammelot/icon.png")));

    TForm1 form;
    Form1 = &form;
    form.show();
    QApplication::exec();
    Form1 = nullptr;
    return 0;
}
