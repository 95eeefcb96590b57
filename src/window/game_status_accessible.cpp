/*
 * Exposes GameStatus as a status bar with a single child, a notification carrying the latest
 * announcement. Neither interface keeps a copy of the texts: they are read from GameStatus at
 * query time, so a text must be stored before its event is raised. The child is made when first
 * asked for and deleted with the status interface.
 */
#include "game_status_accessible.h"

#include "game_status.h"

#include <QWidget>
#include <QWindow>

namespace brammelot {

namespace {

// With no QObject behind it, this interface is found through the id that StatusAccessible
// registers. The QPointer turns null when the GameStatus is destroyed, after which the text and
// rectangle are empty and the window is null.
class AnnouncementAccessible : public QAccessibleInterface {
public:
    explicit AnnouncementAccessible(GameStatus* status) : status_(status) {}

    bool isValid() const override { return status_ != nullptr; }
    // An announcement is no object of its own; the status is.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        // windowHandle itself is null until the widget has a native window.
        return status_ && status_->window() ? status_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(status_); }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && status_ ? status_->announcement() : QString();
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QRect rect() const override { return status_ ? status_->area() : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        st.readOnly = true;
        // There is no widget of its own to ask, so visibility follows the main window's.
        st.invisible = !status_ || !status_->window() || !status_->window()->isVisible();
        return st;
    }

private:
    QPointer<GameStatus> status_;
};

} // namespace

StatusAccessible::StatusAccessible(GameStatus* status) : QAccessibleObject(status) {}

StatusAccessible::~StatusAccessible()
{
    // Zero means the child was never requested. Otherwise Qt's cache holds it, and deleting by id
    // removes both the entry and the interface.
    if (announcement_ != 0)
        QAccessible::deleteAccessibleInterface(announcement_);
}

GameStatus* StatusAccessible::status() const
{
    // The downcast holds because the constructor accepts nothing but a GameStatus.
    return static_cast<GameStatus*>(object());
}

QAccessibleInterface* StatusAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(status()->window());
}

QAccessibleInterface* StatusAccessible::child(int index) const
{
    if (index != kAnnouncementChild)
        return nullptr;
    // Made once and kept, so that the announcement keeps one identity.
    if (announcement_ == 0)
        announcement_ = QAccessible::registerAccessibleInterface(new AnnouncementAccessible(status()));
    return QAccessible::accessibleInterface(announcement_);
}

int StatusAccessible::childCount() const
{
    return 1;
}

int StatusAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Comparing pointers works because child() returns the same registered interface each time;
    // this call creates it if need be.
    return child != nullptr && child == this->child(kAnnouncementChild) ? kAnnouncementChild : -1;
}

QAccessibleInterface* StatusAccessible::childAt(int /*x*/, int /*y*/) const
{
    // No hit test leads to the announcement; it is reached by index.
    return nullptr;
}

QString StatusAccessible::text(QAccessible::Text t) const
{
    // Other kinds of text, such as a description or value, are empty.
    return t == QAccessible::Name ? status()->status() : QString();
}

QRect StatusAccessible::rect() const
{
    return status()->area();
}

QAccessible::Role StatusAccessible::role() const
{
    return QAccessible::StatusBar;
}

QAccessible::State StatusAccessible::state() const
{
    QAccessible::State st;
    st.readOnly = true;
    st.invisible = status()->window() == nullptr || !status()->window()->isVisible();
    return st;
}

} // namespace brammelot
