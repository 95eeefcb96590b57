#include "form_accessible.h"

#include <QWidget>

namespace brammelot {

namespace {

const QMetaObject* formClass = nullptr;

QAccessibleInterface* makeFormAccessible(const QString& /*className*/, QObject* object)
{
    auto* window = qobject_cast<QWidget*>(object);
    if (window != nullptr && window->metaObject() == formClass)
        return new FormAccessible(window);
    return nullptr;
}

} // namespace

FormAccessible::FormAccessible(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}

void FormAccessible::install(const QMetaObject& windowClass)
{
    formClass = &windowClass;
    static const bool installed = (QAccessible::installFactory(makeFormAccessible), true);
    static_cast<void>(installed);
}

QList<QWidget*> FormAccessible::shownControls() const
{
    QList<QWidget*> controls;
    for (QObject* child : widget()->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control != nullptr && !control->isWindow() && !control->isHidden())
            controls.append(control);
    }
    return controls;
}

QAccessibleInterface* FormAccessible::child(int index) const
{
    const QList<QWidget*> controls = shownControls();
    if (index < 0 || index >= controls.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(controls.at(index));
}

int FormAccessible::childCount() const
{
    return static_cast<int>(shownControls().size());
}

int FormAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr || !child->object() || !child->object()->isWidgetType())
        return -1;
    return static_cast<int>(shownControls().indexOf(static_cast<QWidget*>(child->object())));
}

} // namespace brammelot
