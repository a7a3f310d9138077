// What the Windows window tells a screen reader of each result of the player's action.
#include "announcement.h"

#include "accessibleobject.h"
#include "text.h"

#include <oleacc.h>

// The alert's accessible object: its name is the last text told, its role an alert, and it has
// no children; what concerns its window (its parent, its place, its state) is answered as for
// any window.
class AnnouncementAccessible final : public AccessibleObject {
public:
    explicit AnnouncementAccessible(const Announcement& announcement)
        : AccessibleObject(announcement.hwnd()), m_announcement(announcement)
    {
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (!connected()) {
            return CO_E_OBJNOTCONNECTED;
        }
        return isSelf(child) ? answer(m_announcement.text().c_str(), name) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!connected()) {
            return CO_E_OBJNOTCONNECTED;
        }
        if (!isSelf(child)) {
            return E_INVALIDARG;
        }
        setChild(role, ROLE_SYSTEM_ALERT);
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

private:
    ~AnnouncementAccessible() override = default;
    static bool isSelf(const VARIANT& child)
    {
        return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
    }

    const Announcement& m_announcement;
};

bool Announcement::registerClass(HINSTANCE instance)
{
    WNDCLASSEXW type{};
    if (GetClassInfoExW(instance, kClassName, &type) != FALSE) {
        return true;
    }
    type.cbSize = sizeof type;
    type.lpfnWndProc = &windowProcOf<Announcement>;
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

LRESULT Announcement::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETOBJECT:
        if (readerlibraries::forClientArea(lParam)) {
            return m_accessible.answer(*this, wParam);
        }
        break;
    case WM_NCDESTROY:
        m_accessible.disconnect();
        break;
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}
