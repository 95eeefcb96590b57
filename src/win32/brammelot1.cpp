#include "form_window.h"

#include <objbase.h>
#include <windows.h>

// The game has no command line: whatever it is given is left alone. The
// request to show the window maximised or minimised is honoured.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int show)
{
    // Screen readers reach the window's objects through COM.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        brammelot::win32::TForm1 form(instance);
        ShowWindow(form.hwnd(), show);
        UpdateWindow(form.hwnd());
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (form.preTranslate(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return 0;
}
