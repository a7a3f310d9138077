// What each accessible object of the Windows window shares, written once: COM's reference count
// and interface query, no type information, and Windows' standard object for its window, which
// answers every call that the object does not answer itself.
#pragma once

#include <oleacc.h>
#include <windows.h>
#include <wrl/client.h>

// An IAccessible of the client area of one window (Microsoft Active Accessibility, which UI
// Automation also reads through its MSAA bridge). By default every call is answered as the
// standard object of that client area answers it, so the object sits in the tree as every
// control does; an object overrides what it knows better.
//
// It is reference counted as COM objects are: made with `new`, it holds the one reference of
// its maker, who hands it on to a ComPtr with Attach. A screen reader may hold it after the
// window has gone: disconnect() is called then, and from there on every call fails with
// CO_E_OBJNOTCONNECTED.
//
// COM interfaces have no virtual destructor: an object is deleted by its own Release, never
// through an interface pointer, so the warning about that does not apply here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class AccessibleObject : public IAccessible {
public:
    AccessibleObject(const AccessibleObject&) = delete;
    AccessibleObject& operator=(const AccessibleObject&) = delete;

    void disconnect() { m_standard.Reset(); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: no type information; screen readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;

    // IAccessible, as the standard object answers.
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
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

protected:
    // The object of `window`'s client area.
    explicit AccessibleObject(HWND window);
    // Deleted by its own Release only.
    virtual ~AccessibleObject() = default;

    // False once disconnected, and when Windows could not make its standard object.
    bool connected() const { return static_cast<bool>(m_standard); }
    // The standard object of the window's client area; only while connected().
    IAccessible& standard() const { return *m_standard.Get(); }

    // `text` as a BSTR the caller frees.
    static HRESULT answer(const wchar_t* text, BSTR* out);
    static void setChild(VARIANT* out, long child);

private:
    LONG m_references = 1;
    Microsoft::WRL::ComPtr<IAccessible> m_standard;
};
#pragma GCC diagnostic pop
