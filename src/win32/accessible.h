#pragma once

#include <string>

#include <windows.h>
#include <oleacc.h>

namespace brammelot::win32 {

// What a screen reader asks of a control through MSAA, answered by a front end
// class through a few hooks; the COM and VARIANT plumbing is here. Children
// are simple elements (a grid's cells), numbered from 1; 0 is the control.
// COM interfaces have no virtual destructor: objects go through Release().
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class Accessible : public IAccessible {
public:
    explicit Accessible(HWND window) : window_(window) {}
    virtual ~Accessible() = default;
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    // The control's window is gone: every later call fails as a dead object's.
    void disconnect() { window_ = nullptr; }
    // The answer to WM_GETOBJECT for the control's client area.
    LRESULT answer(WPARAM wParam);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

protected:
    [[nodiscard]] HWND window() const { return window_; }

    [[nodiscard]] virtual long childCount() const { return 0; }
    [[nodiscard]] virtual std::wstring name(long child) const = 0;
    [[nodiscard]] virtual std::wstring description(long /*child*/) const { return {}; }
    [[nodiscard]] virtual long role(long child) const = 0;
    [[nodiscard]] virtual long state(long child) const = 0;
    // In screen coordinates.
    [[nodiscard]] virtual RECT location(long child) const;
    // The child at a point of the screen inside the control; 0 for the control.
    [[nodiscard]] virtual long childAt(POINT /*screen*/) const { return CHILDID_SELF; }
    // The child with the keyboard focus, 0 for the control itself, -1 none.
    [[nodiscard]] virtual long focused() const;
    [[nodiscard]] virtual long selected() const { return -1; }
    [[nodiscard]] virtual std::wstring defaultAction(long /*child*/) const { return {}; }
    virtual bool doDefaultAction(long /*child*/) { return false; }

private:
    // The child a VARIANT names, or -1 when it names none of ours.
    [[nodiscard]] long childOf(const VARIANT& child) const;
    HRESULT text(const VARIANT& child, BSTR* out, std::wstring (Accessible::*get)(long) const);
    HRESULT number(const VARIANT& child, VARIANT* out, long (Accessible::*get)(long) const);
    [[nodiscard]] long shownState(long child) const;

    HWND window_;
    LONG references_ = 1;
};
#pragma GCC diagnostic pop

} // namespace brammelot::win32
