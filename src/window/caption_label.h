#pragma once

#include "text_grid.h"

#include <QLabel>

#include <string>

namespace brammelot {

// A one-line label that takes exactly the size of its text whenever the text
// changes, its left and top edges staying where they are.
class CaptionLabel : public QLabel, public Caption {
    Q_OBJECT

public:
    explicit CaptionLabel(QWidget* parent = nullptr);

    [[nodiscard]] std::string caption() const override;
    void setCaption(const std::string& text) override;

    // Hides QLabel::setText so that the form description's text sizes the label too.
    void setText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void fitText();
};

} // namespace brammelot
