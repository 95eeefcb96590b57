#include "form_design.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace design = brammelot::design;

namespace {

// Tab goes through the controls that take the focus in this order, Memo1
// holding a place it never takes, as it is never shown.
TEST(FormDesign, TabOrderRunsFromTheFieldToTheSavePath)
{
    std::vector<std::string> names;
    for (const design::Control* c : design::tabOrder())
        names.emplace_back(c->name);
    EXPECT_EQ(names, (std::vector<std::string>{"StringGrid1", "StringGrid2", "Button1", "Button2", "Memo1", "Edit1"}));
    EXPECT_FALSE(design::control("Memo1").visible);
}

// Every control is inside the window, and each grid's cells with the lines
// between them inside its two-pixel border: nothing is cut off or scrolled.
TEST(FormDesign, EveryControlAndEveryCellFits)
{
    constexpr int kBorder = 2;
    constexpr int kLine = 1;
    for (const design::Control& c : design::kControls) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_GE(c.rect.left, 0);
        EXPECT_GE(c.rect.top, 0);
        EXPECT_LE(c.rect.left + c.rect.width, design::kClientWidth);
        EXPECT_LE(c.rect.top + c.rect.height, design::kClientHeight);
        EXPECT_EQ(c.grid.has_value(), c.kind == design::Kind::StringGrid);
        if (!c.grid)
            continue;
        EXPECT_LE(c.grid->cols * c.grid->colWidth + (c.grid->cols - 1) * kLine, c.rect.width - 2 * kBorder);
        EXPECT_LE(c.grid->rows * c.grid->rowHeight + (c.grid->rows - 1) * kLine, c.rect.height - 2 * kBorder);
    }
}

TEST(FormDesign, ControlsAreFoundByTheirDesignNames)
{
    EXPECT_EQ(design::control("Edit1").text, design::kDefaultSavePath);
    EXPECT_EQ(design::control("StringGrid1").grid->emptyCellName, "leeg");
    EXPECT_THROW(static_cast<void>(design::control("Label7")), std::out_of_range);
}

} // namespace
