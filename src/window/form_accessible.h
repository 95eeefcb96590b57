#pragma once

#include <QAccessibleWidget>

namespace brammelot {

// The main window as assistive technology sees it: a window whose children are
// the controls it shows, then its status line; a control it keeps hidden, as
// the save's line buffer, is no control of the player's and is left out.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* form);

    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    [[nodiscard]] QObjectList children() const;
};

} // namespace brammelot
