/*
 * Presents the main window to assistive technology with a child list built afresh from the object
 * tree on each query. The index, count and lookup methods all go through children(), so their
 * numbering agrees as long as no control is shown or hidden between calls.
 */
#include "form_accessible.h"

#include "game_status.h"

#include <QWidget>

namespace brammelot {

FormAccessible::FormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

QObjectList FormAccessible::children() const
{
    QObjectList shown;
    GameStatus* status = nullptr;
    for (QObject* child : widget()->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // A dialog parented to the form is a window of its own and is passed over. isHidden,
        // unlike !isVisible, stays false for controls whose form is not shown yet.
        if (control != nullptr && !control->isWindow() && !control->isHidden())
            shown.append(control);
        else if (auto* s = qobject_cast<GameStatus*>(child))
            status = s;
    }
    // Last, where a screen reader looks for a window's status first.
    if (status != nullptr)
        shown.append(status);
    return shown;
}

QAccessibleInterface* FormAccessible::child(int index) const
{
    const QObjectList shown = children();
    if (index < 0 || index >= shown.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(shown.at(index));
}

int FormAccessible::childCount() const
{
    return static_cast<int>(children().size());
}

int FormAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr || child->object() == nullptr)
        return -1;
    // indexOf gives -1 for an object that is not listed, such as a hidden control.
    return static_cast<int>(children().indexOf(child->object()));
}

} // namespace brammelot
