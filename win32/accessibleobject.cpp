// What each accessible object of the Windows window shares.
#include "accessibleobject.h"

#include "readerlibraries.h"

AccessibleObject::AccessibleObject(HWND window)
{
    // Attach takes over the returned reference without adding one. A null result leaves m_standard
    // empty, so connected() is false from the start and the forwarding calls below answer
    // CO_E_OBJNOTCONNECTED.
    m_standard.Attach(readerlibraries::standardObject(window));
}

HRESULT AccessibleObject::answer(const wchar_t* text, BSTR* out)
{
    *out = readerlibraries::string(text);
    // A null string is taken as a failed allocation, so S_OK comes only with a string to free.
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

void AccessibleObject::setChild(VARIANT* out, long child)
{
    // Emptied first, since a COM out parameter arrives with no defined value.
    readerlibraries::empty(out);
    out->vt = VT_I4;
    out->lVal = child;
}

HRESULT AccessibleObject::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    // IAccessible derives from IDispatch, and that from IUnknown, so one pointer serves all three
    // and IUnknown gives the same address each time, as COM's identity rule asks.
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) ||
        riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        // The pointer handed out is a reference of its own, which its receiver must Release.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// Interlocked, so that counts from several threads are not lost. The count starts at 1, so the
// maker's own pointer needs no AddRef.
ULONG AccessibleObject::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

ULONG AccessibleObject::Release()
{
    // The decision rests on the value this decrement returned. Reading m_references again could
    // see another thread's change or freed memory, which is also why the return below uses the
    // copy.
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count)
{
    *count = 0;
    // Zero is a valid answer, and it agrees with GetTypeInfo's refusal.
    return S_OK;
}

HRESULT AccessibleObject::GetTypeInfo(UINT /*index*/, LCID /*locale*/, ITypeInfo** info)
{
    *info = nullptr;
    return E_NOTIMPL;
}

HRESULT AccessibleObject::GetIDsOfNames(REFIID /*riid*/, LPOLESTR* /*names*/, UINT /*count*/,
                                        LCID /*locale*/, DISPID* /*ids*/)
{
    // Invoke refuses too, so late-bound calls by name do not work; a client must call
    // IAccessible's methods directly.
    return E_NOTIMPL;
}

HRESULT AccessibleObject::Invoke(DISPID /*id*/, REFIID /*riid*/, LCID /*locale*/, WORD /*flags*/,
                                 DISPPARAMS* /*parameters*/, VARIANT* /*result*/,
                                 EXCEPINFO* /*exception*/, UINT* /*argumentError*/)
{
    return E_NOTIMPL;
}

HRESULT AccessibleObject::get_accParent(IDispatch** parent)
{
    // The calls below follow this pattern: connected() comes first because standard() dereferences
    // m_standard, which is null after disconnect(). Arguments and result code then pass through
    // unchanged.
    return connected() ? standard().get_accParent(parent) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::get_accChildCount(long* count)
{
    // AnnouncementAccessible overrides this with 0, to have no children.
    return connected() ? standard().get_accChildCount(count) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::get_accChild(VARIANT child, IDispatch** object)
{
    return connected() ? standard().get_accChild(child, object) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::get_accName(VARIANT child, BSTR* name)
{
    return connected() ? standard().get_accName(child, name) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::get_accValue(VARIANT child, BSTR* value)
{
    return connected() ? standard().get_accValue(child, value) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::get_accDescription(VARIANT child, BSTR* description)
{
    return connected() ? standard().get_accDescription(child, description) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::get_accRole(VARIANT child, VARIANT* role)
{
    return connected() ? standard().get_accRole(child, role) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::get_accState(VARIANT child, VARIANT* state)
{
    return connected() ? standard().get_accState(child, state) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::get_accHelp(VARIANT child, BSTR* help)
{
    return connected() ? standard().get_accHelp(child, help) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT child, long* topic)
{
    return connected() ? standard().get_accHelpTopic(file, child, topic) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return connected() ? standard().get_accKeyboardShortcut(child, shortcut) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::get_accFocus(VARIANT* focused)
{
    // Windows tracks the keyboard focus by window, so an object that draws parts of its own must
    // override this to name the focused part.
    return connected() ? standard().get_accFocus(focused) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::get_accSelection(VARIANT* selected)
{
    return connected() ? standard().get_accSelection(selected) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return connected() ? standard().get_accDefaultAction(child, action) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::accSelect(long flags, VARIANT child)
{
    return connected() ? standard().accSelect(flags, child) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::accLocation(long* left, long* top, long* width, long* height,
                                      VARIANT child)
{
    return connected() ? standard().accLocation(left, top, width, height, child)
                       : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    return connected() ? standard().accNavigate(direction, start, end) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::accHitTest(long x, long y, VARIANT* child)
{
    // The point is in screen coordinates, as is the rectangle from accLocation.
    return connected() ? standard().accHitTest(x, y, child) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::accDoDefaultAction(VARIANT child)
{
    return connected() ? standard().accDoDefaultAction(child) : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::put_accName(VARIANT /*child*/, BSTR /*name*/)
{
    // Refused whether connected or not, as the standard object is not asked: a client cannot
    // rename the object.
    return E_NOTIMPL;
}

HRESULT AccessibleObject::put_accValue(VARIANT /*child*/, BSTR /*value*/)
{
    return E_NOTIMPL;
}
