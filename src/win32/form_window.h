#pragma once

#include "caption_control.h"
#include "form_handlers.h"
#include "grid_control.h"

#include <memory>
#include <optional>
#include <vector>

#include <windows.h>

namespace brammelot::win32 {

// The main window: the twelve controls of the design and the four handlers
// that carry the game, wired through FormHandlers as the other front ends
// are. Only the Win32 plumbing is here.
class TForm1 {
public:
    // Creates the window and every control, then runs FormCreate; the window
    // is not shown yet.
    explicit TForm1(HINSTANCE instance);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    [[nodiscard]] HWND hwnd() const { return hwnd_; }
    // What the message loop does with a message before it is dispatched: the
    // focus moves as in a dialog, and Enter presses the button with the focus.
    bool preTranslate(MSG& message);

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    HFONT font(const std::optional<design::Font>& design);

    void FormCreate();
    bool StringGrid1SelectCell(GridCell cell);
    void Button1Click();
    void Button2Click();
    // Runs a handler; a failure ends it, cancels a drag and is shown in the
    // failure box, and the program goes on. Answers whether it ran to its end.
    template <class Handler>
    bool deliverGuarded(Handler&& handler);
    void updateNames();

    HWND hwnd_ = nullptr;
    std::vector<HFONT> fonts_;
    std::unique_ptr<CaptionControl> Label1, Label2, Label3, Label4, Label5, Label6;
    std::unique_ptr<GridControl> StringGrid1, StringGrid2;
    HWND Button1 = nullptr;
    HWND Button2 = nullptr;
    HWND Memo1 = nullptr;
    HWND Edit1 = nullptr;
    std::optional<FormHandlers> handlers_;
    // The control that had the focus when the window was last deactivated.
    HWND lastFocus_ = nullptr;
};

} // namespace brammelot::win32
