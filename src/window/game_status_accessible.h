#pragma once

#include <QAccessibleObject>

namespace brammelot {

class GameStatus;

// The status line as assistive technology sees it: a status bar named by the
// status, the last announcement its one child, a notification. A screen
// reader speaks a notification that shows itself wherever the focus is.
class StatusAccessible : public QAccessibleObject {
public:
    static constexpr int kAnnouncementChild = 0;

    explicit StatusAccessible(GameStatus* status);
    ~StatusAccessible() override;
    StatusAccessible(const StatusAccessible&) = delete;
    StatusAccessible& operator=(const StatusAccessible&) = delete;

    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    [[nodiscard]] GameStatus* status() const;

    mutable QAccessible::Id announcement_ = 0;
};

} // namespace brammelot
