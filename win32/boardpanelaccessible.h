// The board panel as Windows' screen readers read it (Microsoft Active Accessibility, which UI
// Automation also reads through its MSAA bridge): sixteen push buttons, each named by the tile
// it shows and described by its place, whose default action "Press" clicks the cell.
#pragma once

#include "boardpanel.h"

#include <oleacc.h>
#include <windows.h>
#include <wrl/client.h>

// The IAccessible of the board panel's client area, which the panel hands out for WM_GETOBJECT
// with OBJID_CLIENT. Its children are simple elements, child ids 1 to 16 for cells 0 to 15. What
// concerns the panel itself (its parent, its own name and place) is answered by the standard
// object that Windows makes for any window, so the panel sits in the tree as every control does.
//
// It is reference counted as COM objects are: made with `new`, it holds the one reference of
// its maker, who hands it on to a ComPtr with Attach. A screen reader may hold it after the window
// has gone: disconnect() is called then, and from there on every call fails with
// CO_E_OBJNOTCONNECTED.
//
// COM interfaces have no virtual destructor: an object is deleted by its own Release, never
// through an interface pointer, so the warning about that does not apply here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class BoardPanelAccessible final : public IAccessible {
public:
    // `panel` is borrowed until disconnect(); the cells are read from its mid-end.
    explicit BoardPanelAccessible(BoardPanel& panel);
    BoardPanelAccessible(const BoardPanelAccessible&) = delete;
    BoardPanelAccessible& operator=(const BoardPanelAccessible&) = delete;

    void disconnect();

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

    // IAccessible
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

private:
    ~BoardPanelAccessible() = default;

    // The cell of a child id, 0 to 15; -1 for the panel itself; -2 for none.
    static int cellOf(const VARIANT& child);
    // The answer to a call about `child`, the same for every property and action of a cell:
    // CO_E_OBJNOTCONNECTED once disconnected; for the panel itself, forPanel's, which asks the
    // standard object; E_INVALIDARG for an id of no cell; else forCell's, given the cell.
    template <typename ForPanel, typename ForCell>
    HRESULT answerFor(const VARIANT& child, ForPanel forPanel, ForCell forCell);
    // False once disconnected, and when Windows could not make its standard object.
    bool connected() const { return m_panel != nullptr && m_standard; }

    LONG m_references = 1;
    BoardPanel* m_panel;
    // Windows' own object for the panel's client area, which answers for the panel itself.
    Microsoft::WRL::ComPtr<IAccessible> m_standard;
};
#pragma GCC diagnostic pop
