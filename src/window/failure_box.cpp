#include "failure_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace brammelot {

void showFailure(QWidget* parent, std::string_view message)
{
    QMessageBox box(parent);
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setIcon(QMessageBox::Critical);
    // A file name is not markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(failureText(message)));
    box.setStandardButtons(QMessageBox::Ok);
    QPointer<QWidget> wasActive = QApplication::activeWindow();
    box.exec();
    // Not every platform hands the activation back when a modal box closes.
    if (wasActive)
        wasActive->activateWindow();
}

} // namespace brammelot
