// The board panel as Windows' screen readers read it: sixteen push buttons, each named by the tile
// it shows and described by its place, whose default action "Press" clicks the cell.
#pragma once

#include "accessibleobject.h"
#include "boardpanel.h"

#include <oleacc.h>
#include <windows.h>

// The IAccessible of the board panel's client area, which the panel hands out for WM_GETOBJECT
// with OBJID_CLIENT. Its children are simple elements, child ids 1 to 16 for cells 0 to 15. What
// concerns the panel itself (its parent, its own name and place) is answered by the standard
// object that Windows makes for any window, so the panel sits in the tree as every control does.
class BoardPanelAccessible final : public AccessibleObject {
public:
    // `panel` is borrowed until disconnect(); the cells are read from its mid-end.
    explicit BoardPanelAccessible(BoardPanel& panel);

    // IAccessible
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

private:
    ~BoardPanelAccessible() override = default;

    // The cell of a child id, 0 to 15; -1 for the panel itself; -2 for none.
    static int cellOf(const VARIANT& child);
    // The answer to a call about `child`, the same for every property and action of a cell:
    // CO_E_OBJNOTCONNECTED once disconnected; for the panel itself, forPanel's, which asks the
    // standard object; E_INVALIDARG for an id of no cell; else forCell's, given the cell.
    template <typename ForPanel, typename ForCell>
    HRESULT answerFor(const VARIANT& child, ForPanel forPanel, ForCell forCell);

    BoardPanel* m_panel;
};
