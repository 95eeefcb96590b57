#pragma once

#include "review_view.h"

#include <QTableWidget>

namespace brammelot::coach {

// A row a move, a column each of the analysis' columns: what was played, the
// best before it, the points it lost and a better move; a move proven to
// lose points stands out, the more the more it lost.
class ReviewTable : public QTableWidget {
    Q_OBJECT

public:
    explicit ReviewTable(QWidget* parent = nullptr);

    // Shows a view of the review, changing only the cells that differ from
    // the view shown before, so the selection and the reader's place stay.
    void showReview(const analysis::ReviewView& view);
    // Shows only the moves proven to lose points.
    void setMistakesOnly(bool only);
    [[nodiscard]] bool mistakesOnly() const { return mistakesOnly_; }
    // A row's shade by the points its move is proven to have lost.
    [[nodiscard]] static int provenLoss(const analysis::ReviewRow& row);
    [[nodiscard]] static QColor lostShade(int points);

private:
    void showRow(int row);
    void showCell(int row, int col);

    analysis::ReviewView shown_;
    bool mistakesOnly_ = false;
};

} // namespace brammelot::coach
