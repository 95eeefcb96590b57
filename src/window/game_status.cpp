/*
 * Keeps the texts that assistive technology reads and raises the Qt accessibility events that tell
 * of their changes. Texts are stored even while accessibility is inactive, so a later query finds
 * the current ones; only the events are skipped.
 */
#include "game_status.h"

#include "game_status_accessible.h"

#include <QAccessible>

namespace brammelot {

GameStatus::GameStatus(QWidget* window) : QObject(window), window_(window)
{
    setObjectName(QStringLiteral("GameStatus"));
}

void GameStatus::setShownBy(const QList<QWidget*>& widgets)
{
    shownBy_.clear();
    for (QWidget* w : widgets)
        shownBy_.append(w);
}

QRect GameStatus::area() const
{
    // Starts empty and grows to the bounding rectangle in screen coordinates: 20x10 widgets at
    // (10,10) and (50,10) give (10,10) 60x10. Destroyed widgets are skipped.
    QRect area;
    for (const QPointer<QWidget>& w : shownBy_) {
        if (w)
            area |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
    return area;
}

void GameStatus::setStatus(const QString& status)
{
    if (status == status_)
        return;
    status_ = status;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void GameStatus::announce(const QString& text)
{
    announcement_ = text;
    if (!QAccessible::isActive())
        return;
    // Passing this as context drops the queued call if the object is destroyed first. If "A" and
    // then "B" are announced within one event, the first call finds "B" stored and stays silent.
    QMetaObject::invokeMethod(
        this,
        [this, text] {
            // A later announcement has taken this one's place.
            if (text != announcement_)
                return;
            // The new name first, for those who keep names as told.
            for (const QAccessible::Event type : {QAccessible::NameChanged, QAccessible::ObjectShow}) {
                QAccessibleEvent event(this, type);
                event.setChild(StatusAccessible::kAnnouncementChild);
                QAccessible::updateAccessibility(&event);
            }
        },
        Qt::QueuedConnection);
}

} // namespace brammelot
