// What the Windows window tells a screen reader of each result of the player's action.
#include "announcement.h"

#include "text.h"

#include <oleacc.h>

// The alert's accessible object: its name is the last text told, its role an alert; what
// concerns its window (its parent, its place, its state) is answered by the standard object
// that Windows makes for any window. Reference counted as BoardPanelAccessible is, and
// disconnected when the window goes.
//
// COM interfaces have no virtual destructor: an object is deleted by its own Release, never
// through an interface pointer, so the warning about that does not apply here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class AnnouncementAccessible final : public IAccessible {
public:
    explicit AnnouncementAccessible(const Announcement& announcement)
        : m_announcement(&announcement)
    {
        CreateStdAccessibleObject(announcement.hwnd(), OBJID_CLIENT, __uuidof(IAccessible),
                                  reinterpret_cast<void**>(m_standard.GetAddressOf()));
    }
    AnnouncementAccessible(const AnnouncementAccessible&) = delete;
    AnnouncementAccessible& operator=(const AnnouncementAccessible&) = delete;

    void disconnect()
    {
        m_announcement = nullptr;
        m_standard.Reset();
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) ||
            riid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override
    {
        return static_cast<ULONG>(InterlockedIncrement(&m_references));
    }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch: no type information; screen readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT /*index*/, LCID /*locale*/,
                                          ITypeInfo** info) override
    {
        *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID /*riid*/, LPOLESTR* /*names*/, UINT /*count*/,
                                            LCID /*locale*/, DISPID* /*ids*/) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID /*id*/, REFIID /*riid*/, LCID /*locale*/,
                                     WORD /*flags*/, DISPPARAMS* /*parameters*/,
                                     VARIANT* /*result*/, EXCEPINFO* /*exception*/,
                                     UINT* /*argumentError*/) override
    {
        return E_NOTIMPL;
    }

    // IAccessible: the alert's own name and role; the rest as for its window.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (!connected()) {
            return CO_E_OBJNOTCONNECTED;
        }
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) {
            return E_INVALIDARG;
        }
        *name = SysAllocString(m_announcement->text().c_str());
        return *name != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!connected()) {
            return CO_E_OBJNOTCONNECTED;
        }
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) {
            return E_INVALIDARG;
        }
        VariantInit(role);
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_ALERT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        if (!connected()) {
            return CO_E_OBJNOTCONNECTED;
        }
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        return connected() ? m_standard->get_accParent(parent) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return connected() ? m_standard->get_accChild(child, object) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return connected() ? m_standard->get_accValue(child, value) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return connected() ? m_standard->get_accDescription(child, description)
                           : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return connected() ? m_standard->get_accState(child, state) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return connected() ? m_standard->get_accHelp(child, help) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return connected() ? m_standard->get_accHelpTopic(file, child, topic)
                           : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return connected() ? m_standard->get_accKeyboardShortcut(child, shortcut)
                           : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override
    {
        return connected() ? m_standard->get_accFocus(focused) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override
    {
        return connected() ? m_standard->get_accSelection(selected) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return connected() ? m_standard->get_accDefaultAction(child, action) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return connected() ? m_standard->accSelect(flags, child) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override
    {
        return connected() ? m_standard->accLocation(left, top, width, height, child)
                           : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        return connected() ? m_standard->accNavigate(direction, start, end) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        return connected() ? m_standard->accHitTest(x, y, child) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return connected() ? m_standard->accDoDefaultAction(child) : CO_E_OBJNOTCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT /*child*/, BSTR /*name*/) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT /*child*/, BSTR /*value*/) override
    {
        return E_NOTIMPL;
    }

private:
    ~AnnouncementAccessible() = default;
    bool connected() const { return m_announcement != nullptr && m_standard; }

    LONG m_references = 1;
    const Announcement* m_announcement;
    Microsoft::WRL::ComPtr<IAccessible> m_standard;
};
#pragma GCC diagnostic pop

bool Announcement::registerClass(HINSTANCE instance)
{
    WNDCLASSEXW type{};
    if (GetClassInfoExW(instance, kClassName, &type) != FALSE) {
        return true;
    }
    type.cbSize = sizeof type;
    type.lpfnWndProc = &Announcement::windowProc;
    type.hInstance = instance;
    type.lpszClassName = kClassName;
    return RegisterClassExW(&type) != 0;
}

Announcement::Announcement(HINSTANCE instance, HWND parent, int id)
{
    // Of no size, so it shows nothing and takes no click; visible, so that screen readers take
    // its events.
    CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
    if (m_hwnd != nullptr) {
        m_accessible.Attach(new AnnouncementAccessible(*this));
    }
}

Announcement::~Announcement() = default;

void Announcement::tell(std::string_view text)
{
    if (m_hwnd == nullptr) {
        return;
    }
    m_text = widen(text);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
}

LRESULT CALLBACK Announcement::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<Announcement*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_hwnd = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Announcement*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT Announcement::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETOBJECT:
        if (static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT) && m_accessible) {
            return LresultFromObject(__uuidof(IAccessible), wParam,
                                     static_cast<IAccessible*>(m_accessible.Get()));
        }
        break;
    case WM_NCDESTROY: {
        if (m_accessible) {
            m_accessible->disconnect();
            m_accessible.Reset();
        }
        HWND closed = m_hwnd;
        SetWindowLongPtrW(closed, GWLP_USERDATA, 0);
        m_hwnd = nullptr;
        return DefWindowProcW(closed, message, wParam, lParam);
    }
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}
