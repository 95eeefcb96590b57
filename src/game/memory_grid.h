/*
 * Holds in plain memory what the game reads and writes through its control interfaces: a grid of
 * texts and a single caption. A grid can be copied and compared, so a caller can keep a copy and
 * see later whether anything changed.
 */
#pragma once

#include "text_grid.h"

#include <string>
#include <vector>

namespace brammelot {

// A grid of texts held in memory: what the companions and the tests play on.
class MemoryGrid final : public TextGrid {
public:
    MemoryGrid(int cols, int rows);

    [[nodiscard]] int colCount() const { return cols_; }
    [[nodiscard]] int rowCount() const { return rows_; }

    [[nodiscard]] std::string cell(int col, int row) const override;
    void setCell(int col, int row, const std::string& text) override;

    bool operator==(const MemoryGrid& other) const
    {
        // Sizes count too, so an empty 2 by 3 grid differs from an empty 3 by 2 one.
        return cols_ == other.cols_ && rows_ == other.rows_ && cells_ == other.cells_;
    }

private:
    [[nodiscard]] std::size_t index(int col, int row) const;

    int cols_;
    int rows_;
    // Row by row, cols_ * rows_ long; new cells are empty.
    std::vector<std::string> cells_;
};

class MemoryCaption final : public Caption {
public:
    explicit MemoryCaption(std::string text = {}) : text_(std::move(text)) {}

    [[nodiscard]] std::string caption() const override { return text_; }
    void setCaption(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

} // namespace brammelot
