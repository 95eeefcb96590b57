#pragma once

#include "accessibility.h"
#include "tform1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPoint>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace brammelot::testing {

// The real window, shown and active, with every selection that reaches
// StringGrid1SelectCell recorded on its way there.
struct Form {
    // As the program's entry does, before the window exists.
    bool accessible = (installAccessibility(), true);
    TForm1 form;
    std::vector<QPoint> selections;
    std::vector<QPoint> currentAtSelection; // the grid's current cell while the handler ran

    Form()
    {
        QApplication::setApplicationName(QStringLiteral("Brammelot"));
        auto handler = form.StringGrid1->OnSelectCell;
        form.StringGrid1->OnSelectCell = [this, handler](QObject* sender, const std::int32_t& col,
                                                         const std::int32_t& row, bool& canSelect) {
            selections.emplace_back(col, row);
            currentAtSelection.push_back(current());
            handler(sender, col, row, canSelect);
        };
        form.show();
        QApplication::setActiveWindow(&form);
        if (!QTest::qWaitForWindowActive(&form))
            qFatal("the window did not become active");
    }

    [[nodiscard]] QPoint centre(int col, int row) const { return form.StringGrid1->cellRect(col, row).center(); }
    void click(int col, int row) { QTest::mouseClick(form.StringGrid1, Qt::LeftButton, {}, centre(col, row)); }
    // A square by name: "E7" is (5, 7).
    void click(const char* name) { click(name[0] - 'A' + 1, name[1] - '0'); }
    [[nodiscard]] QPoint current() const { return {form.StringGrid1->col(), form.StringGrid1->row()}; }
};

// What a failure box showed before the test pressed its OK button.
struct SeenBox {
    bool shown = false;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Runs `action`; a modal message box that opens meanwhile is read and closed with OK.
inline SeenBox closeFailureBox(const std::function<void()>& action)
{
    SeenBox seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || seen.shown)
            return;
        seen = {true, box->windowTitle(), box->icon(), box->text(), box->standardButtons()};
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok != nullptr)
            ok->click();
        else
            box->reject();
    });
    poll.start();
    action();
    return seen;
}

} // namespace brammelot::testing
