// Reads the running game as a Windows screen reader does, through MSAA: from
// the window's accessible object down to its children, and each grid's cells
// from the grid's own object. One line per object, for a test to look for:
//   top <child count> <name of each child reached, separated by "|">
//   grid <window name> <role> "<name>" <child count>
//   cell <window name> <col>,<row> <role> "<name>" <state flags>
//   focus <window name> "<name of the focused cell>"
//   label "<name>"
// With the argument "message", prints the text of the open failure box instead.
// Exit code 1 when the game's window (or the box) is not there.
#include <cstdio>
#include <string>

#include <windows.h>
#include <oleacc.h>

namespace {

std::string narrow(const wchar_t* text)
{
    if (text == nullptr)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

VARIANT child(long id)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

std::string name(IAccessible* object, long id)
{
    BSTR text = nullptr;
    if (object->get_accName(child(id), &text) != S_OK)
        return {};
    std::string named = narrow(text);
    SysFreeString(text);
    return named;
}

long number(IAccessible* object, long id, bool state)
{
    VARIANT v;
    VariantInit(&v);
    const HRESULT result = state ? object->get_accState(child(id), &v) : object->get_accRole(child(id), &v);
    return result == S_OK && v.vt == VT_I4 ? v.lVal : -1;
}

std::string stateFlags(long state)
{
    std::string flags;
    const auto add = [&](long bit, const char* word) {
        if ((state & bit) != 0)
            flags += flags.empty() ? word : std::string(",") + word;
    };
    add(STATE_SYSTEM_SELECTED, "selected");
    add(STATE_SYSTEM_FOCUSED, "focused");
    add(STATE_SYSTEM_SELECTABLE, "selectable");
    add(STATE_SYSTEM_FOCUSABLE, "focusable");
    add(STATE_SYSTEM_READONLY, "readonly");
    return flags.empty() ? "-" : flags;
}

IAccessible* clientOf(HWND window)
{
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

// The window's children as a screen reader walks down to them.
void top(HWND form)
{
    IAccessible* object = clientOf(form);
    if (object == nullptr) {
        std::printf("top none\n");
        return;
    }
    long count = 0;
    object->get_accChildCount(&count);
    std::string names;
    VARIANT children[32];
    LONG got = 0;
    if (count > 0 && AccessibleChildren(object, 0, count < 32 ? count : 32, children, &got) == S_OK) {
        for (LONG i = 0; i < got; ++i) {
            std::string reached = "?";
            if (children[i].vt == VT_DISPATCH && children[i].pdispVal != nullptr) {
                IAccessible* sub = nullptr;
                if (SUCCEEDED(children[i].pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&sub)))) {
                    // A child window's object is its window; its client is below.
                    reached = name(sub, CHILDID_SELF);
                    sub->Release();
                }
            }
            names += (i > 0 ? "|" : "") + reached;
            VariantClear(&children[i]);
        }
    }
    std::printf("top %ld %s\n", count, names.c_str());
    object->Release();
}

void grid(HWND form, const wchar_t* windowName)
{
    HWND window = FindWindowExW(form, nullptr, L"TStringGrid", windowName);
    IAccessible* object = window != nullptr ? clientOf(window) : nullptr;
    const std::string label = narrow(windowName);
    if (object == nullptr) {
        std::printf("grid %s none\n", label.c_str());
        return;
    }
    long count = 0;
    object->get_accChildCount(&count);
    std::printf("grid %s %ld \"%s\" %ld\n", label.c_str(), number(object, CHILDID_SELF, false),
                name(object, CHILDID_SELF).c_str(), count);
    // Cells are numbered row by row from 1; the grid knows its columns.
    const long cols = std::wstring(windowName) == L"StringGrid1" ? 10 : 4;
    for (long id = 1; id <= count; ++id) {
        std::printf("cell %s %ld,%ld %ld \"%s\" %s\n", label.c_str(), (id - 1) % cols, (id - 1) / cols,
                    number(object, id, false), name(object, id).c_str(), stateFlags(number(object, id, true)).c_str());
    }
    VARIANT focus;
    VariantInit(&focus);
    if (object->get_accFocus(&focus) == S_OK && focus.vt == VT_I4)
        std::printf("focus %s \"%s\"\n", label.c_str(), name(object, focus.lVal).c_str());
    else
        std::printf("focus %s none\n", label.c_str());
    object->Release();
}

BOOL CALLBACK eachLabel(HWND window, LPARAM /*unused*/)
{
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    if (std::wstring(className) != L"Static")
        return TRUE;
    if (IAccessible* object = clientOf(window)) {
        std::printf("label \"%s\"\n", name(object, CHILDID_SELF).c_str());
        object->Release();
    }
    return TRUE;
}

} // namespace

// The text of the message box captioned Brammelot, as a screen reader reads it.
int message()
{
    HWND box = FindWindowW(L"#32770", L"Brammelot");
    if (box == nullptr) {
        std::fputs("msaa_probe: no message box captioned Brammelot\n", stderr);
        return 1;
    }
    // The box's text is its static control of id 0xFFFF.
    wchar_t text[1024] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 1024);
    std::printf("%s\n", narrow(text).c_str());
    return 0;
}

int wmain(int argc, wchar_t* argv[])
{
    if (argc == 2 && std::wstring(argv[1]) == L"message")
        return message();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HWND form = FindWindowW(L"TForm1", L"Brammelot");
    if (form == nullptr) {
        std::fputs("msaa_probe: no window titled Brammelot\n", stderr);
        return 1;
    }
    top(form);
    grid(form, L"StringGrid1");
    grid(form, L"StringGrid2");
    EnumChildWindows(form, eachLabel, 0);
    std::fflush(stdout);
    CoUninitialize();
    return 0;
}
