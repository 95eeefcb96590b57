/*
 * Answers screen readers and other IAccessible clients for one window and its simple child
 * elements, which have numbers rather than objects of their own. A typical call checks its out
 * pointer, clears the result, checks window_ and passes the child through childOf before it asks a
 * getter for the content; text and number keep this order for the string and the integer
 * properties. A null window_ makes the calls that need the window return RPC_E_DISCONNECTED, as
 * clients may still hold references then.
 */
#include "accessible.h"

// IAccessible's id by __uuidof: mingw's oleacc import library hands
// IID_IAccessible over as a function of the DLL, not as its bytes.
namespace brammelot::win32 {
namespace {

// Also used by number for roles and states, so any value below 0, not just a child number, comes
// out as VT_EMPTY.
void setChild(VARIANT* out, long child)
{
    VariantInit(out);
    if (child < 0)
        return; // VT_EMPTY: none
    out->vt = VT_I4;
    out->lVal = child;
}

} // namespace

LRESULT Accessible::answer(WPARAM wParam)
{
    // wParam must be the one of the WM_GETOBJECT message being answered, as LresultFromObject
    // packs the object for that client.
    return LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(this));
}

HRESULT Accessible::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // The three ids share one pointer, as COM needs the same IUnknown pointer on every query to
    // tell whether two references mean one object.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG Accessible::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG Accessible::Release()
{
    // The count is kept in a local because no member may be read after delete this.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

// Screen readers use IAccessible's own methods; there is no type library.
HRESULT Accessible::GetTypeInfoCount(UINT* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT Accessible::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT Accessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT Accessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// Valid numbers run from 0, CHILDID_SELF for the window itself, to childCount() inclusive: with 3
// children, 3 passes and 4 gives -1. A VARIANT of another type than VT_I4 gives -1 too, which the
// callers turn into E_INVALIDARG.
long Accessible::childOf(const VARIANT& child) const
{
    if (child.vt != VT_I4 || child.lVal < 0 || child.lVal > childCount())
        return -1;
    return child.lVal;
}

HRESULT Accessible::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_POINTER;
    *parent = nullptr;
    if (window_ == nullptr)
        return RPC_E_DISCONNECTED;
    // The parent asked for is the system's OBJID_WINDOW object of this same window, not an object
    // of the window above it.
    return AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
}

HRESULT Accessible::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_POINTER;
    if (window_ == nullptr)
        return RPC_E_DISCONNECTED;
    *count = childCount();
    return S_OK;
}

HRESULT Accessible::get_accChild(VARIANT child, IDispatch** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (window_ == nullptr)
        return RPC_E_DISCONNECTED;
    if (childOf(child) < 0)
        return E_INVALIDARG;
    // The cells are simple elements, answered through this object.
    return S_FALSE;
}

// `get` picks the string, so name, description and default action share the same checks. An empty
// string becomes S_FALSE with a null BSTR; otherwise the caller owns the BSTR and frees it.
HRESULT Accessible::text(const VARIANT& child, BSTR* out, std::wstring (Accessible::*get)(long) const)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    if (window_ == nullptr)
        return RPC_E_DISCONNECTED;
    const long c = childOf(child);
    if (c < 0)
        return E_INVALIDARG;
    const std::wstring value = (this->*get)(c);
    if (value.empty())
        return S_FALSE;
    *out = SysAllocStringLen(value.data(), static_cast<UINT>(value.size()));
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT Accessible::get_accName(VARIANT child, BSTR* name)
{
    return text(child, name, &Accessible::name);
}

HRESULT Accessible::get_accValue(VARIANT /*child*/, BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    // The child is not checked, so even a number out of range gets S_FALSE, meaning no value.
    return window_ == nullptr ? RPC_E_DISCONNECTED : S_FALSE;
}

HRESULT Accessible::get_accDescription(VARIANT child, BSTR* description)
{
    return text(child, description, &Accessible::description);
}

HRESULT Accessible::get_accRole(VARIANT child, VARIANT* out)
{
    return number(child, out, &Accessible::role);
}

HRESULT Accessible::get_accState(VARIANT child, VARIANT* out)
{
    return number(child, out, &Accessible::shownState);
}

HRESULT Accessible::number(const VARIANT& child, VARIANT* out, long (Accessible::*get)(long) const)
{
    if (out == nullptr)
        return E_POINTER;
    VariantInit(out);
    if (window_ == nullptr)
        return RPC_E_DISCONNECTED;
    const long c = childOf(child);
    if (c < 0)
        return E_INVALIDARG;
    setChild(out, (this->*get)(c));
    return S_OK;
}

long Accessible::shownState(long child) const
{
    // IsWindowVisible is also false when a parent window is hidden, so the flag is worked out at
    // each call.
    const long st = state(child);
    return IsWindowVisible(window_) ? st : st | STATE_SYSTEM_INVISIBLE;
}

HRESULT Accessible::get_accHelp(VARIANT /*child*/, BSTR* help)
{
    if (help == nullptr)
        return E_POINTER;
    *help = nullptr;
    return S_FALSE;
}

HRESULT Accessible::get_accHelpTopic(BSTR* file, VARIANT /*child*/, long* topic)
{
    if (file != nullptr)
        *file = nullptr;
    if (topic != nullptr)
        *topic = 0;
    return S_FALSE;
}

HRESULT Accessible::get_accKeyboardShortcut(VARIANT /*child*/, BSTR* shortcut)
{
    if (shortcut == nullptr)
        return E_POINTER;
    *shortcut = nullptr;
    return S_FALSE;
}

long Accessible::focused() const
{
    // GetFocus knows just the windows of the calling thread's queue, so this has to run on the
    // window's own thread.
    return GetFocus() == window_ ? CHILDID_SELF : -1;
}

HRESULT Accessible::get_accFocus(VARIANT* child)
{
    if (child == nullptr)
        return E_POINTER;
    VariantInit(child);
    if (window_ == nullptr)
        return RPC_E_DISCONNECTED;
    const long c = focused();
    setChild(child, c);
    return c < 0 ? S_FALSE : S_OK;
}

HRESULT Accessible::get_accSelection(VARIANT* children)
{
    if (children == nullptr)
        return E_POINTER;
    VariantInit(children);
    if (window_ == nullptr)
        return RPC_E_DISCONNECTED;
    const long c = selected();
    setChild(children, c);
    return c < 0 ? S_FALSE : S_OK;
}

HRESULT Accessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return text(child, action, &Accessible::defaultAction);
}

HRESULT Accessible::accSelect(long /*flags*/, VARIANT /*child*/)
{
    return window_ == nullptr ? RPC_E_DISCONNECTED : DISP_E_MEMBERNOTFOUND;
}

RECT Accessible::location(long /*child*/) const
{
    // The child is ignored, so the answer is the whole window in screen coordinates; a failed call
    // leaves an empty rectangle.
    RECT r{};
    GetWindowRect(window_, &r);
    return r;
}

HRESULT Accessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_POINTER;
    if (window_ == nullptr)
        return RPC_E_DISCONNECTED;
    const long c = childOf(child);
    if (c < 0)
        return E_INVALIDARG;
    // Right and bottom lie just outside the rectangle, so left 100 and right 340 make a width of
    // 240.
    const RECT r = location(c);
    *left = r.left;
    *top = r.top;
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    return S_OK;
}

HRESULT Accessible::accNavigate(long /*direction*/, VARIANT /*start*/, VARIANT* end)
{
    if (end == nullptr)
        return E_POINTER;
    VariantInit(end);
    return window_ == nullptr ? RPC_E_DISCONNECTED : S_FALSE;
}

HRESULT Accessible::accHitTest(long left, long top, VARIANT* child)
{
    if (child == nullptr)
        return E_POINTER;
    VariantInit(child);
    if (window_ == nullptr)
        return RPC_E_DISCONNECTED;
    RECT r{};
    GetWindowRect(window_, &r);
    const POINT p{left, top};
    if (!PtInRect(&r, p))
        return S_FALSE;
    // childAt gets the point in screen coordinates; a negative answer from it gives VT_EMPTY with
    // S_OK, unlike a point outside the window, which gives S_FALSE.
    setChild(child, childAt(p));
    return S_OK;
}

HRESULT Accessible::accDoDefaultAction(VARIANT child)
{
    if (window_ == nullptr)
        return RPC_E_DISCONNECTED;
    const long c = childOf(child);
    if (c < 0)
        return E_INVALIDARG;
    return doDefaultAction(c) ? S_OK : DISP_E_MEMBERNOTFOUND;
}

HRESULT Accessible::put_accName(VARIANT /*child*/, BSTR /*name*/)
{
    return E_NOTIMPL;
}

HRESULT Accessible::put_accValue(VARIANT /*child*/, BSTR /*value*/)
{
    return E_NOTIMPL;
}

} // namespace brammelot::win32
