#pragma once

#include "review.h"

#include <QTableWidget>

namespace brammelot::coach {

// A row a move: what was played, the best before it, the points it lost and
// a better move; a move proven to lose points stands out.
class ReviewTable : public QTableWidget {
    Q_OBJECT

public:
    static const QStringList kColumnTitles;

    explicit ReviewTable(QWidget* parent = nullptr);

    // Refills the rows in place, so the selection and the reader's place stay;
    // until `known`, the figures the review has not given yet read "?".
    void fill(const solve::GameReview& review, bool known);
};

} // namespace brammelot::coach
