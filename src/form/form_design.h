#pragma once

#include <array>
#include <optional>
#include <string_view>

// The game's form as it was designed: the window and its twelve controls, their
// places, fonts, texts and tab order, in pixels at 96 pixels per inch. Every
// front end lays its window out from here, so the numbers exist once.
namespace brammelot::design {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A font by its character height in pixels, as the layout is in pixels.
struct Font {
    std::string_view face;
    int pixelHeight = 0;
    bool bold = false;
    // Set, the font asks for the Western character set rather than the system's.
    bool ansiCharset = false;
};

enum class Kind { Label, StringGrid, Button, Memo, Edit };

struct Grid {
    int cols = 0;
    int rows = 0;
    int colWidth = 0;
    int rowHeight = 0;
    // Set, the current cell keeps the selection colours while the grid has the focus.
    bool drawFocusSelected = false;
    // Set, assistive technology hears each cell as a square by itself, this
    // word standing for an empty one ("B1, leeg").
    std::string_view emptyCellName;
};

struct Control {
    std::string_view name;
    Kind kind = Kind::Label;
    // A label's size is that of its text at design time; it takes the size of
    // whatever text it shows.
    Rect rect;
    std::string_view text;
    // Nothing: the window's font.
    std::optional<Font> font;
    // Nothing: never takes the keyboard focus.
    std::optional<int> tabOrder;
    bool visible = true;
    std::optional<Grid> grid;
    // For assistive technology: the name of a control that shows no text of
    // its own, and a word on what a label is for.
    std::string_view accessibleName;
    std::string_view accessibleDescription;
};

inline constexpr std::string_view kTitle = "Brammelot";
// The window frame's top-left corner on the screen, and the size of its inside.
inline constexpr int kLeft = 203;
inline constexpr int kTop = 128;
inline constexpr int kClientWidth = 454;
inline constexpr int kClientHeight = 355;
inline constexpr Font kWindowFont{"MS Sans Serif", 11, false, false};
inline constexpr std::string_view kDefaultSavePath = "c:\\windows\\desktop\\brammelot\\results\\";

inline constexpr Font kCaptionFont{"Times New Roman", 19, true, true};
inline constexpr Font kSavePathCaptionFont{"Times New Roman", 16, false, true};
inline constexpr Font kFieldFont{"Times New Roman", 16, true, true};

// Every field given, as a designated initializer that skips one is warned of.
[[nodiscard]] constexpr Control label(std::string_view name, Rect rect, std::string_view text, Font font,
                                      std::string_view description)
{
    return Control{name, Kind::Label, rect, text, font, std::nullopt, true, std::nullopt, "", description};
}

[[nodiscard]] constexpr Control focusable(std::string_view name, Kind kind, Rect rect, std::string_view text,
                                          std::optional<Font> font, int tabOrder, std::string_view accessibleName,
                                          std::optional<Grid> grid = std::nullopt, bool visible = true)
{
    return Control{name, kind, rect, text, font, tabOrder, visible, grid, accessibleName, ""};
}

// In the order of creation: the labels, then the controls that take the focus.
inline constexpr std::array<Control, 12> kControls{{
    label("Label1", {24, 296, 33, 22}, "Van", kCaptionFont, "Begin van de zet"),
    label("Label2", {96, 328, 10, 22}, "0", kCaptionFont, "Stand"),
    label("Label3", {24, 328, 62, 22}, "Punten:", kCaptionFont, "Bijschrift van de stand"),
    label("Label4", {72, 288, 5, 22}, "", kCaptionFont, "Gekozen steen"),
    label("Label5", {120, 288, 5, 22}, "", kCaptionFont, "Doel van de zet"),
    label("Label6", {8, 0, 63, 19}, "Save path:", kSavePathCaptionFont, "Save path caption"),
    focusable("StringGrid1", Kind::StringGrid, {8, 24, 263, 265}, "", kFieldFont, 0, "Speelveld",
              Grid{10, 10, 25, 25, true, "leeg"}),
    focusable("StringGrid2", Kind::StringGrid, {288, 24, 153, 257}, "", std::nullopt, 1, "Zetten",
              Grid{4, 11, 36, 22, false, ""}),
    focusable("Button1", Kind::Button, {368, 312, 73, 25}, "Reset", kCaptionFont, 2, "Reset"),
    focusable("Button2", Kind::Button, {296, 312, 65, 25}, "Save", kCaptionFont, 3, "Save"),
    focusable("Memo1", Kind::Memo, {144, 328, 129, 17}, "", std::nullopt, 4, "Result lines", std::nullopt, false),
    focusable("Edit1", Kind::Edit, {72, 0, 201, 21}, kDefaultSavePath, std::nullopt, 5, "Save path"),
}};

// The control of that name; there is one for each name above.
[[nodiscard]] const Control& control(std::string_view name);

// The controls that take the focus, in tab order.
[[nodiscard]] std::array<const Control*, 6> tabOrder();

} // namespace brammelot::design
