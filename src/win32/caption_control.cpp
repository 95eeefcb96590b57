/*
 * Turns a system STATIC window into a label that resizes itself to its text and answers screen
 * readers with strings of its own. The constructor swaps in a window procedure that picks out
 * requests for the accessible object and the window's destruction, and the original procedure
 * still does the drawing. The accessible object is made on the first request and reads its name
 * and description back from the label, until forget() cuts that link.
 */
#include "caption_control.h"

#include "accessible.h"
#include "wide_text.h"

#include <stdexcept>

namespace brammelot::win32 {

// A screen reader may hold a COM reference after the label is gone, so label_ is a plain pointer
// that forget() clears.
class LabelAccessible final : public Accessible {
public:
    explicit LabelAccessible(CaptionControl& label) : Accessible(label.hwnd()), label_(&label) {}
    void forget()
    {
        label_ = nullptr;
        disconnect();
    }

protected:
    std::wstring name(long /*child*/) const override { return wide(label_->accessibleName()); }
    std::wstring description(long /*child*/) const override { return wide(label_->accessibleDescription()); }
    long role(long /*child*/) const override { return ROLE_SYSTEM_STATICTEXT; }
    long state(long /*child*/) const override { return STATE_SYSTEM_READONLY; }
    long focused() const override { return -1; }

private:
    CaptionControl* label_;
};

CaptionControl::CaptionControl(HWND parent, int id, const design::Control& design, HFONT font)
    : font_(font), text_(design.text), description_(design.accessibleDescription)
{
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    // SS_NOPREFIX shows an ampersand in the caption as it is, instead of underlining the next
    // letter.
    hwnd_ = CreateWindowExW(0, L"STATIC", wide(text_).c_str(),
                            WS_CHILD | SS_LEFT | SS_NOPREFIX | (design.visible ? WS_VISIBLE : 0), design.rect.left,
                            design.rect.top, design.rect.width, design.rect.height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (hwnd_ == nullptr)
        throw std::runtime_error("Cannot create the label " + std::string(design.name));
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // Stored before the procedure is swapped in, because procedure() relies on finding the label
    // there from its first message.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    staticProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CaptionControl::procedure)));
    fitText();
}

CaptionControl::~CaptionControl()
{
    // The window itself is left to its parent, which has to destroy it before the label goes:
    // procedure() still reads this object.
    if (accessible_ != nullptr) {
        accessible_->forget();
        accessible_->Release();
    }
}

void CaptionControl::setCaption(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    SetWindowTextW(hwnd_, wide(text_).c_str());
    fitText();
    // With a name of its own set, a new caption does not change what is heard, so nothing is
    // announced.
    if (name_.empty())
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd_, OBJID_CLIENT, CHILDID_SELF);
}

void CaptionControl::setAccessibleName(const std::string& name)
{
    if (name == name_)
        return;
    name_ = name;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd_, OBJID_CLIENT, CHILDID_SELF);
}

void CaptionControl::fitText()
{
    const std::wstring measured = text_.empty() ? std::wstring(L" ") : wide(text_);
    HDC dc = GetDC(hwnd_);
    const HGDIOBJ old = SelectObject(dc, font_);
    SIZE size{};
    GetTextExtentPoint32W(dc, measured.c_str(), static_cast<int>(measured.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    // A glyph that reaches past its advance, as a bold 7 may, is not cut off.
    const LONG width = size.cx + metrics.tmOverhang;
    // SWP_NOMOVE makes the two zeros for the position count for nothing.
    SetWindowPos(hwnd_, nullptr, 0, 0, width, metrics.tmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT CALLBACK CaptionControl::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* label = reinterpret_cast<CaptionControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // OBJID_CLIENT is negative; cutting lParam to 32 bits matches it whether or not the sign was
    // extended to 64.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        if (label->accessible_ == nullptr)
            label->accessible_ = new LabelAccessible(*label);
        return label->accessible_->answer(wParam);
    }
    // The destructor calls forget() once more, which then just clears null pointers again.
    if (message == WM_DESTROY && label->accessible_ != nullptr)
        label->accessible_->forget();
    return CallWindowProcW(label->staticProcedure_, hwnd, message, wParam, lParam);
}

} // namespace brammelot::win32
