#include "review_text.h"

#include <QObject>
#include <QStringList>

namespace brammelot::coach {

namespace {

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A figure as it is said: a range's dash is read as "to", an open one as not yet known.
QString figureSpeech(const std::string& cell)
{
    if (cell == analysis::kOpen)
        return QObject::tr("not known yet");
    return QString::fromStdString(cell).replace(QChar(0x2013), QObject::tr(" to "));
}

} // namespace

QString summaryText(const analysis::ReviewView& view, const QString& state)
{
    QStringList lines;
    for (const analysis::SummaryItem& item : view.summary)
        lines << QStringLiteral("%1: %2").arg(fromView(item.label), QString::fromStdString(item.text));
    lines << QObject::tr("review: %1").arg(view.proven ? QObject::tr("proven") : state);
    return lines.join(QLatin1Char('\n'));
}

QString cellSpeech(std::size_t column, const std::string& cell)
{
    switch (column) {
    case analysis::kMoveColumn: {
        // The mark before a move that lost points is said by its lost cell.
        const std::string number = cell.starts_with(analysis::kLostMark) ? cell.substr(analysis::kLostMark.size()) : cell;
        return QObject::tr("move %1").arg(QString::fromStdString(number));
    }
    case analysis::kPlayedColumn: return QString::fromStdString(cell);
    case analysis::kPointsColumn: return cell == "1" ? QObject::tr("1 point") : QObject::tr("%1 points").arg(QString::fromStdString(cell));
    case analysis::kBestBeforeColumn: return QObject::tr("best before %1").arg(figureSpeech(cell));
    case analysis::kLostColumn: return QObject::tr("lost %1").arg(figureSpeech(cell));
    case analysis::kBetterColumn: {
        if (cell.empty())
            return QObject::tr("no better move");
        if (cell == analysis::kOpen)
            return QObject::tr("better move not known yet");
        // "C8-G4 for 14 points", as the table shows it.
        return QObject::tr("better %1").arg(QString::fromStdString(cell));
    }
    default: return QString::fromStdString(cell);
    }
}

} // namespace brammelot::coach
