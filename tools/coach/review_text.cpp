#include "review_text.h"

#include <QObject>
#include <QStringList>

namespace brammelot::coach {

QString summaryText(const analysis::ReviewView& view, const QString& state)
{
    QStringList lines;
    for (const analysis::SummaryItem& item : view.summary) {
        lines << QStringLiteral("%1: %2").arg(QString::fromUtf8(item.label.data(), static_cast<qsizetype>(item.label.size())),
                                              QString::fromStdString(item.text));
    }
    lines << QObject::tr("review: %1").arg(view.proven ? QObject::tr("proven") : state);
    return lines.join(QLatin1Char('\n'));
}

} // namespace brammelot::coach
