/*
 * Runs the main window: builds it and its controls from the design tables, turns Win32 messages
 * into calls to the game's handlers, and shows a handler's failure in a message box. Construction
 * goes from the window to its controls, then to the handlers that use them, and last to
 * FormCreate. Messages find their form through the window's user data. Clicks and cell selections
 * pass through deliverGuarded, which turns a standard exception into a false answer.
 */
#include "form_window.h"

#include "failure_text.h"
#include "wide_text.h"

#include <exception>
#include <stdexcept>

#include <windowsx.h>

namespace brammelot::win32 {
namespace {

constexpr wchar_t kClassName[] = L"TForm1";
constexpr int kIconId = 1;
// Fixed border: a title bar with the system menu, minimise and maximise.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;

// Control ids follow the design's order of creation.
int idOf(std::string_view name)
{
    // The id is 100 plus the position in the table: the first entry gets 100, the third 102. That
    // keeps clear of the small ids, such as IDOK, that dialog handling uses.
    for (std::size_t i = 0; i < design::kControls.size(); ++i) {
        if (design::kControls[i].name == name)
            return 100 + static_cast<int>(i);
    }
    throw std::out_of_range("no control named " + std::string(name));
}

} // namespace

TForm1::TForm1(HINSTANCE instance)
{
    // Has to come before createControls(), which makes windows of this class.
    GridControl::registerClass(instance);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconId));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);

    // The design gives the client area, so the frame is added around it. A client 400 wide with
    // borders of 3 would become -3 to 403, which is why the size is right minus left, here 406.
    RECT outer{0, 0, design::kClientWidth, design::kClientHeight};
    AdjustWindowRectEx(&outer, kStyle, FALSE, 0);
    // Passing this as the creation parameter lets procedure() attach the form while
    // CreateWindowExW is still running.
    hwnd_ = CreateWindowExW(0, kClassName, wide(design::kTitle).c_str(), kStyle, design::kLeft, design::kTop,
                            outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, this);
    if (hwnd_ == nullptr)
        throw std::runtime_error("Cannot create the window");
    createControls();
    // Dereferences the grids and labels, so createControls() must have filled these pointers
    // first.
    handlers_.emplace(FormControls{.StringGrid1 = *StringGrid1,
                                   .StringGrid2 = *StringGrid2,
                                   .Label1 = *Label1,
                                   .Label2 = *Label2,
                                   .Label3 = *Label3,
                                   .Label4 = *Label4,
                                   .Label5 = *Label5});
    // This lambda and the window's user data both hold the form's address, so the form has to stay
    // where it was built.
    StringGrid1->OnSelectCell = [this](GridCell c) { return StringGrid1SelectCell(c); };
    lastFocus_ = StringGrid1->hwnd();
    // Every control exists with its settings before the game is set up.
    deliverGuarded([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    // When the user closed the window it is destroyed already, but hwnd_ still holds the old
    // handle; IsWindow tells the two cases apart.
    if (hwnd_ != nullptr && IsWindow(hwnd_))
        DestroyWindow(hwnd_);
    StringGrid1.reset();
    StringGrid2.reset();
    for (HFONT f : fonts_)
        DeleteObject(f);
}

HFONT TForm1::font(const std::optional<design::Font>& d)
{
    // A control without a font of its own takes the window's.
    const design::Font f = d.value_or(design::kWindowFont);
    // A negative height asks for the character height in pixels.
    HFONT made = CreateFontW(-f.pixelHeight, 0, 0, 0, f.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             f.ansiCharset ? ANSI_CHARSET : DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, wide(f.face).c_str());
    // Callers borrow the handle. It is deleted in the destructor, after the windows that draw with
    // it are gone.
    fonts_.push_back(made);
    return made;
}

// In the design's order: the labels, then the controls that take the focus,
// whose order of creation is the order Tab takes them in.
void TForm1::createControls()
{
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd_, GWLP_HINSTANCE));
    // For the system's own classes, which have no wrapper object here: the form keeps just their
    // window handles.
    const auto child = [&](const design::Control& c, const wchar_t* className, DWORD style, DWORD exStyle) {
        HWND made = CreateWindowExW(exStyle, className, wide(c.text).c_str(),
                                    WS_CHILD | style | (c.visible ? WS_VISIBLE : 0), c.rect.left, c.rect.top,
                                    c.rect.width, c.rect.height, hwnd_,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(idOf(c.name))), instance, nullptr);
        if (made == nullptr)
            throw std::runtime_error("Cannot create " + std::string(c.name));
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font(c.font)), FALSE);
        return made;
    };
    const auto label = [&](const char* name) {
        const design::Control& c = design::control(name);
        return std::make_unique<CaptionControl>(hwnd_, idOf(c.name), c, font(c.font));
    };
    const auto grid = [&](const char* name) {
        const design::Control& c = design::control(name);
        return std::make_unique<GridControl>(hwnd_, idOf(c.name), c, font(c.font));
    };
    Label1 = label("Label1");
    Label2 = label("Label2");
    Label3 = label("Label3");
    Label4 = label("Label4");
    Label5 = label("Label5");
    Label6 = label("Label6");
    StringGrid1 = grid("StringGrid1");
    StringGrid2 = grid("StringGrid2");
    Button1 = child(design::control("Button1"), L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0);
    Button2 = child(design::control("Button2"), L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0);
    // ES_WANTRETURN makes Enter start a new line in the memo; without it, dialog handling would
    // take the key as a press of the default button.
    Memo1 = child(design::control("Memo1"), L"EDIT", WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN,
                  WS_EX_CLIENTEDGE);
    Edit1 = child(design::control("Edit1"), L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
}

template <class Handler>
bool TForm1::deliverGuarded(Handler&& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& failure) {
        // Ended before the box opens: the box runs a message loop of its own, in which the grid's
        // drag timer would go on selecting cells behind it.
        StringGrid1->cancelDrag();
        StringGrid2->cancelDrag();
        const std::wstring text = wide(failureText(failure.what()));
        // Owned by the window, so that it takes no input while the box is open.
        MessageBoxW(hwnd_, text.c_str(), wide(design::kTitle).c_str(), MB_OK | MB_ICONERROR);
        return false;
    }
}

// The score and the picked stone are named with what they show.
void TForm1::updateNames()
{
    // Called after handlers that may change either text. A name that stayed the same returns early
    // in the setter, so repeated calls announce nothing.
    Label2->setAccessibleName(handlers_->scoreName());
    Label4->setAccessibleName(handlers_->pickedName());
}

void TForm1::FormCreate()
{
    // If this throws, the names are not updated, but the constructor still completes, as it makes
    // the call through deliverGuarded.
    handlers_->FormCreate();
    updateNames();
}

bool TForm1::StringGrid1SelectCell(GridCell cell)
{
    // A failed handler leaves the current square where it was.
    return deliverGuarded([&] {
        // The handler's own answer is dropped: a cell is refused when the handler throws, not by
        // what it returns.
        static_cast<void>(handlers_->StringGrid1SelectCell(cell.col, cell.row));
        updateNames();
    });
}

void TForm1::Button1Click()
{
    deliverGuarded([this] {
        static_cast<void>(handlers_->Button1Click());
        updateNames();
    });
}

void TForm1::Button2Click()
{
    deliverGuarded([this] {
        // The length leaves out the terminator, so one more character is reserved and then trimmed
        // by the count copied. For "a.txt" the buffer is 6 and the path ends up 5 long; an empty
        // field gives an empty path.
        std::wstring path(static_cast<std::size_t>(GetWindowTextLengthW(Edit1)) + 1, L'\0');
        path.resize(static_cast<std::size_t>(GetWindowTextW(Edit1, path.data(), static_cast<int>(path.size()))));
        static_cast<void>(handlers_->Button2Click(utf8(path)));
    });
}

bool TForm1::preTranslate(MSG& message)
{
    // Enter presses the button with the focus, as a click does.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN
        && (message.hwnd == Button1 || message.hwnd == Button2)) {
        // BM_CLICK comes back as WM_COMMAND with BN_CLICKED, the same way a mouse click does.
        // Returning true keeps the loop from handling the key a second time.
        SendMessageW(message.hwnd, BM_CLICK, 0, 0);
        return true;
    }
    // True means the message has been dealt with, dispatching included, so the loop must skip it.
    return IsDialogMessageW(hwnd_, &message) != 0;
}

LRESULT CALLBACK TForm1::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages arrive before CreateWindowExW returns, so hwnd_ is set here for handle() to use.
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // WM_GETMINMAXINFO, for one, can come before WM_NCCREATE, when no form is attached yet.
    if (form == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return form->handle(message, wParam, lParam);
}

LRESULT TForm1::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            const auto from = reinterpret_cast<HWND>(lParam);
            // BN_CLICKED is 0, which is also the high word of a menu command or of the IDOK sent
            // for Enter in a dialog. Those carry no control handle, and the null tests keep them
            // from matching a button that is not created yet.
            if (from == Button1 && Button1 != nullptr)
                Button1Click();
            else if (from == Button2 && Button2 != nullptr)
                Button2Click();
        }
        return 0;
    case WM_ACTIVATE:
        // The focus comes back where it was, at first to the field.
        if (LOWORD(wParam) == WA_INACTIVE) {
            // A focus that is not on a child, or no focus at all, leaves the remembered control as
            // it was.
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(hwnd_, focus))
                lastFocus_ = focus;
        } else if (lastFocus_ != nullptr && IsWindow(lastFocus_)) {
            // Returning 0 afterwards keeps DefWindowProcW from putting the focus on the frame
            // itself.
            SetFocus(lastFocus_);
        }
        return 0;
    case WM_MOUSEWHEEL:
        // The wheel turns the grid with the focus, wherever the pointer is over
        // the window.
        for (GridControl* grid : {StringGrid1.get(), StringGrid2.get()}) {
            // The grids are still null while the controls are being created.
            if (grid != nullptr && grid->turnWheel(GET_WHEEL_DELTA_WPARAM(wParam)))
                return 0;
        }
        return 0;
    case WM_DESTROY:
        // Makes GetMessageW return 0, which ends the message loop.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

} // namespace brammelot::win32
