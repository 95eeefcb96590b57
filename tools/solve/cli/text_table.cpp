/*
 * Fits a table to a width by measuring each column at three stages of narrowing, then trying
 * layouts from the roomiest down. If none fits, columns are dropped in the caller's order and the
 * stages start again from the top. Only when the layout is settled are titles and cells broken
 * into lines and set side by side. Widths count characters on the screen, not bytes, so a dash
 * does not push later columns out of line.
 */
#include "text_table.h"

#include "text_wrap.h"

#include <algorithm>
#include <numeric>

namespace brammelot::solve {
namespace {

constexpr std::size_t kGap = 2;

std::size_t widest(const std::vector<std::string>& texts)
{
    std::size_t most = 0;
    for (const std::string& text : texts)
        most = std::max(most, shownWidth(text));
    return most;
}

// How narrow a column can be at each step of fitting it.
struct ColumnWidths {
    std::size_t whole = 0;        // title and cells each on one line
    std::size_t titleWrapped = 0; // the title's words on lines of their own
    std::size_t narrowest = 0;    // a wrapping column's cells too
};

// The three widths never grow from one stage to the next. A title "best before" over cells of at
// most 5 characters gives 11 whole and 6 with the title wrapped; a column that does not wrap stays
// at 6 for the last stage. Every row needs a cell at `c`, even if the column is dropped later.
ColumnWidths measure(const TextColumn& column, const std::vector<std::vector<std::string>>& rows, std::size_t c)
{
    std::size_t cells = 0;
    std::size_t words = 0;
    for (const auto& row : rows) {
        cells = std::max(cells, shownWidth(row[c]));
        words = std::max(words, widest(wordsOf(row[c])));
    }
    const std::size_t titleWord = widest(wordsOf(column.title));
    ColumnWidths widths;
    widths.whole = std::max(shownWidth(column.title), cells);
    widths.titleWrapped = std::max(titleWord, cells);
    widths.narrowest = column.wraps ? std::max(titleWord, words) : widths.titleWrapped;
    return widths;
}

struct Layout {
    std::vector<std::size_t> shown;
    std::vector<std::size_t> widths; // of each column shown
    bool titlesWrapped = false;
};

std::size_t total(const std::vector<std::size_t>& widths)
{
    // Gaps stand only between columns: widths 5, 6 and 4 take 15 + 2 * 2 = 19. At least one column
    // is required.
    return std::accumulate(widths.begin(), widths.end(), std::size_t{0}) + kGap * (widths.size() - 1);
}

// The widest layout of the columns `shown` that fits, the narrowest if none does.
Layout layoutOf(const std::vector<std::size_t>& shown, const std::vector<ColumnWidths>& measures, std::size_t width,
                bool& fits)
{
    Layout layout{shown, {}, false};
    // Each call replaces the widths with those of one stage, so the layout keeps the last stage
    // tried, whether it fits or not.
    const auto each = [&](std::size_t ColumnWidths::*step) {
        layout.widths.clear();
        for (const std::size_t c : shown)
            layout.widths.push_back(measures[c].*step);
        return total(layout.widths) <= width;
    };
    fits = true;
    if (each(&ColumnWidths::whole))
        return layout;
    layout.titlesWrapped = true;
    if (each(&ColumnWidths::titleWrapped))
        return layout;
    fits = each(&ColumnWidths::narrowest);
    // What room is left goes to the wrapping columns, up to their cells' whole width.
    std::size_t room = fits ? width - total(layout.widths) : 0;
    // Room is handed out from left to right. With 6 to spare, a column at 9 whose cells need 20
    // grows to 15 and leaves nothing for the next. Columns that do not wrap are already at their
    // limit and gain 0.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::size_t more = std::min(room, measures[shown[i]].titleWrapped - layout.widths[i]);
        layout.widths[i] += more;
        room -= more;
    }
    return layout;
}

std::string padded(const std::string& text, std::size_t width, analysis::Align align)
{
    // The inner min keeps the unsigned subtraction from going below zero when a text is wider than
    // its column; it then gets no padding and runs over.
    const std::string room(width - std::min(width, shownWidth(text)), ' ');
    return align == analysis::Align::Right ? room + text : text + room;
}

// Cells side by side, each already in its lines, the shorter ones blank below.
std::vector<std::string> sideBySide(const std::vector<std::vector<std::string>>& cells, const Layout& layout,
                                    const std::vector<TextColumn>& columns)
{
    std::size_t height = 0;
    for (const auto& lines : cells)
        height = std::max(height, lines.size());
    std::vector<std::string> lines;
    for (std::size_t l = 0; l < height; ++l) {
        std::string line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const std::string& text = l < cells[i].size() ? cells[i][l] : std::string();
            line += (i ? std::string(kGap, ' ') : "") + padded(text, layout.widths[i], columns[layout.shown[i]].align);
        }
        // Trailing blanks go. In a line of blanks only, npos + 1 is 0, so the whole line is
        // emptied.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TextTable fitTable(const std::vector<TextColumn>& columns, const std::vector<std::vector<std::string>>& rows,
                   std::size_t width, const std::vector<std::size_t>& dropOrder)
{
    std::vector<ColumnWidths> measures;
    for (std::size_t c = 0; c < columns.size(); ++c)
        measures.push_back(measure(columns[c], rows, c));
    std::vector<std::size_t> shown(columns.size());
    std::iota(shown.begin(), shown.end(), std::size_t{0});
    bool fits = false;
    Layout layout = layoutOf(shown, measures, width, fits);
    for (const std::size_t dropped : dropOrder) {
        if (fits)
            break;
        // Removes the column by its number, not its place in `shown`, so the drop order stays
        // valid after earlier drops.
        std::erase(shown, dropped);
        layout = layoutOf(shown, measures, width, fits);
    }

    TextTable table{layout.shown, {}, {}};
    std::vector<std::vector<std::string>> titles;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::string& title = columns[shown[i]].title;
        titles.push_back(layout.titlesWrapped ? wrapPieces(wordsOf(title), layout.widths[i])
                                              : std::vector<std::string>{title});
    }
    table.header = sideBySide(titles, layout, columns);
    for (const auto& row : rows) {
        std::vector<std::vector<std::string>> cells;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const std::size_t c = shown[i];
            // A cell that fits is kept as it is, inner spaces included; only a wider one is split
            // into words.
            const bool wraps = columns[c].wraps && shownWidth(row[c]) > layout.widths[i];
            cells.push_back(wraps ? wrapPieces(wordsOf(row[c]), layout.widths[i]) : std::vector<std::string>{row[c]});
        }
        table.rows.push_back(sideBySide(cells, layout, columns));
    }
    return table;
}

} // namespace brammelot::solve
