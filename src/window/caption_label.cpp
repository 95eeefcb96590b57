#include "caption_label.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace brammelot {

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

std::string CaptionLabel::caption() const
{
    return text().toStdString();
}

void CaptionLabel::setCaption(const std::string& text)
{
    setText(QString::fromStdString(text));
}

void CaptionLabel::setText(const QString& text)
{
    QLabel::setText(text);
    fitText();
}

void CaptionLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A new font (a style sheet, a scale change) changes the text's size too.
    if (event->type() == QEvent::FontChange)
        fitText();
}

void CaptionLabel::fitText()
{
    // An empty caption keeps one space's room, so the label stays one line high.
    const QFontMetrics metrics(font());
    const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
    // A glyph that reaches past its advance, as an italic or a bold 7 may, is
    // not cut off.
    const int width = std::max(metrics.horizontalAdvance(measured), metrics.boundingRect(measured).width());
    resize(width, metrics.height());
}

} // namespace brammelot
