#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

namespace brammelot {

// What the window tells assistive technology beyond its controls: a status
// line (the score and the picked stone) that a screen reader reads on request,
// and a short announcement of each thing the game does, spoken as it happens.
// Nothing of it is drawn.
class GameStatus : public QObject {
    Q_OBJECT

public:
    explicit GameStatus(QWidget* window);

    [[nodiscard]] QString status() const { return status_; }
    [[nodiscard]] QString announcement() const { return announcement_; }
    [[nodiscard]] QWidget* window() const { return window_; }
    // The widgets whose texts the status line repeats; it stands where they do.
    void setShownBy(const QList<QWidget*>& widgets);
    [[nodiscard]] QRect area() const;

    void setStatus(const QString& status);
    // Told after the event that caused it is handled, so that a screen reader
    // says it after the current square.
    void announce(const QString& text);

private:
    QPointer<QWidget> window_;
    QList<QPointer<QWidget>> shownBy_;
    QString status_;
    QString announcement_;
};

} // namespace brammelot
