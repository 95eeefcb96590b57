#include "review_text.h"

#include "figures.h"
#include "names.h"

#include <QObject>
#include <QStringList>

namespace brammelot::coach {

using solve::GameReview;
using solve::Range;
using solve::ReviewedMove;

QString jumpLabel(const BoardJump& jump)
{
    return QString::fromStdString(analysis::jumpName(jump));
}

QString lineText(const std::vector<BoardJump>& jumps)
{
    QStringList parts;
    for (const BoardJump& jump : jumps)
        parts << QStringLiteral("%1 %2").arg(jumpLabel(jump)).arg(jump.points);
    return parts.join(QStringLiteral(", "));
}

QString rangeText(const Range& range)
{
    return QString::fromStdString(analysis::rangeText(range));
}

QString percentText(int score, const Range& best)
{
    return QString::fromStdString(analysis::shareText(score, best));
}

QString summaryText(const GameReview& review, bool known, const QString& state)
{
    QStringList lines;
    lines << QObject::tr("score: %1").arg(review.score);
    if (known) {
        lines << QObject::tr("best game: %1").arg(coach::rangeText(review.optimum));
        lines << QObject::tr("share of the best game: %1").arg(percentText(review.score, review.optimum));
        lines << QObject::tr("lost: %1").arg(coach::rangeText(review.lost()));
        lines << QObject::tr("moves that lost points: %1").arg(coach::rangeText(review.movesThatLost()));
        if (!review.finished)
            lines << QObject::tr("best way to finish: %1 (%2 more points)")
                         .arg(lineText(review.finish.jumps), coach::rangeText(review.finishBest));
    }
    lines << QObject::tr("review: %1").arg(review.proven() && known ? QObject::tr("proven") : state);
    return lines.join(QLatin1Char('\n'));
}

} // namespace brammelot::coach
