#pragma once

#include "form_design.h"
#include "text_grid.h"

#include <functional>
#include <string>

#include <windows.h>

namespace brammelot::win32 {

class LabelAccessible;

// A label whose caption the game reads and writes. It takes the size of its
// text in its font, its left and top edges staying put; an empty caption
// keeps one space's room, so the label stays one line high.
class CaptionControl final : public Caption {
public:
    CaptionControl(HWND parent, int id, const design::Control& design, HFONT font);
    ~CaptionControl() override;
    CaptionControl(const CaptionControl&) = delete;
    CaptionControl& operator=(const CaptionControl&) = delete;

    [[nodiscard]] HWND hwnd() const { return hwnd_; }
    [[nodiscard]] std::string caption() const override { return text_; }
    void setCaption(const std::string& text) override;

    // The name assistive technology hears; the caption when none is set.
    [[nodiscard]] std::string accessibleName() const { return name_.empty() ? text_ : name_; }
    void setAccessibleName(const std::string& name);
    [[nodiscard]] std::string_view accessibleDescription() const { return description_; }

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void fitText();

    HWND hwnd_ = nullptr;
    HFONT font_;
    WNDPROC staticProcedure_ = nullptr;
    std::string text_;
    std::string name_;
    std::string_view description_;
    LabelAccessible* accessible_ = nullptr;
};

} // namespace brammelot::win32
