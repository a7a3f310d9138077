// The board panel as Windows' screen readers read it.
#include "boardpanelaccessible.h"

#include "accessiblenames.h"
#include "boardinput.h"
#include "readerlibraries.h"
#include "text.h"

#include <string>

namespace {

// Child ids run from 1 to 16 and cell indices from 0 to 15, since id 0 (CHILDID_SELF) means the
// panel itself. Whatever crosses the interface is therefore shifted by one.
constexpr long kCells = 16;

// No text for a property a cell does not have.
HRESULT answerNone(BSTR* out)
{
    *out = nullptr;
    // S_FALSE with a null string is a success that has nothing to tell, so a reader does not take
    // the missing property for an error.
    return S_FALSE;
}

} // namespace

// The panel is borrowed, not owned. Each method that reads m_panel checks connected() first,
// directly or through answerFor.
BoardPanelAccessible::BoardPanelAccessible(BoardPanel& panel)
    : AccessibleObject(panel.hwnd()), m_panel(&panel)
{
}

// Sorts a child id into three cases: -1 for the panel, 0 to 15 for a cell, -2 for anything else.
// Id 1 gives cell 0, id 16 gives cell 15, and 17 gives -2. Callers must keep -1 and -2 apart, as
// both are negative.
int BoardPanelAccessible::cellOf(const VARIANT& child)
{
    // lVal holds a number only in a VT_I4 variant, so the type is tested before it is read.
    if (child.vt != VT_I4) {
        return -2;
    }
    if (child.lVal == CHILDID_SELF) {
        return -1;
    }
    return child.lVal >= 1 && child.lVal <= kCells ? static_cast<int>(child.lVal) - 1 : -2;
}

// The common path of the properties: forPanel gets the system's standard object for the panel's
// own id, forCell gets a cell index already known to be 0 to 15. Neither runs when the object is
// disconnected or the id is invalid.
template <typename ForPanel, typename ForCell>
HRESULT BoardPanelAccessible::answerFor(const VARIANT& child, ForPanel forPanel, ForCell forCell)
{
    // A reader may hold its reference after the window has gone; the panel disconnects this object
    // at WM_NCDESTROY, and from then on m_panel must not be touched.
    if (!connected()) {
        return CO_E_OBJNOTCONNECTED;
    }
    const int cell = cellOf(child);
    if (cell == -1) {
        return forPanel(standard());
    }
    return cell < 0 ? E_INVALIDARG : forCell(cell);
}

HRESULT BoardPanelAccessible::get_accChildCount(long* count)
{
    if (!connected()) {
        return CO_E_OBJNOTCONNECTED;
    }
    *count = kCells;
    return S_OK;
}

// The cells are simple elements, with no object of their own.
HRESULT BoardPanelAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    *object = nullptr;
    if (!connected()) {
        return CO_E_OBJNOTCONNECTED;
    }
    // S_FALSE tells the reader to go on using this object with the cell's id. The panel's own id
    // is refused here, as it is no child.
    return cellOf(child) >= 0 ? S_FALSE : E_INVALIDARG;
}

HRESULT BoardPanelAccessible::get_accName(VARIANT child, BSTR* name)
{
    return answerFor(
        child, [&](IAccessible& panel) { return panel.get_accName(child, name); },
        [&](int cell) {
            // The name follows the tile now in the cell, so the same id is named differently after
            // a slide; BoardPanel::nameCell raises the event for that.
            return answer(widen(accessible::cellName(m_panel->midEnd().cell(cell).tile)).c_str(),
                          name);
        });
}

HRESULT BoardPanelAccessible::get_accValue(VARIANT child, BSTR* value)
{
    return answerFor(
        child, [&](IAccessible& panel) { return panel.get_accValue(child, value); },
        [&](int /*cell*/) { return answerNone(value); });
}

HRESULT BoardPanelAccessible::get_accDescription(VARIANT child, BSTR* description)
{
    // The place depends on the index alone, so it stays the same while the tiles move.
    return answerFor(
        child, [&](IAccessible& panel) { return panel.get_accDescription(child, description); },
        [&](int cell) { return answer(widen(accessible::cellPlace(cell)).c_str(), description); });
}

HRESULT BoardPanelAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    return answerFor(
        child, [&](IAccessible& panel) { return panel.get_accRole(child, role); },
        [&](int /*cell*/) {
            setChild(role, ROLE_SYSTEM_PUSHBUTTON);
            return S_OK;
        });
}

HRESULT BoardPanelAccessible::get_accState(VARIANT child, VARIANT* state)
{
    return answerFor(
        child, [&](IAccessible& panel) { return panel.get_accState(child, state); },
        [&](int cell) {
            long flags = STATE_SYSTEM_FOCUSABLE;
            // At most one cell matches, and none does when focusedCell() is negative.
            if (m_panel->midEnd().focusedCell() == cell) {
                flags |= STATE_SYSTEM_FOCUSED;
            }
            setChild(state, flags);
            return S_OK;
        });
}

HRESULT BoardPanelAccessible::get_accHelp(VARIANT child, BSTR* help)
{
    return answerFor(
        child, [&](IAccessible& panel) { return panel.get_accHelp(child, help); },
        [&](int /*cell*/) { return answerNone(help); });
}

// An invalid id gets the same answer here as a cell, not E_INVALIDARG.
HRESULT BoardPanelAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic)
{
    if (!connected()) {
        return CO_E_OBJNOTCONNECTED;
    }
    if (cellOf(child) == -1) {
        return standard().get_accHelpTopic(file, child, topic);
    }
    *file = nullptr;
    *topic = 0;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT BoardPanelAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return answerFor(
        child, [&](IAccessible& panel) { return panel.get_accKeyboardShortcut(child, shortcut); },
        [&](int /*cell*/) { return answerNone(shortcut); });
}

// While the board has the keyboard focus, its focused cell has it.
HRESULT BoardPanelAccessible::get_accFocus(VARIANT* focused)
{
    if (!connected()) {
        return CO_E_OBJNOTCONNECTED;
    }
    const int cell = m_panel->midEnd().focusedCell();
    if (cell < 0) {
        readerlibraries::empty(focused);
        return S_FALSE;
    }
    setChild(focused, cell + 1);
    return S_OK;
}

HRESULT BoardPanelAccessible::get_accSelection(VARIANT* selected)
{
    // Emptied before the connection is checked, so the result is set on both paths.
    readerlibraries::empty(selected);
    return connected() ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT BoardPanelAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return answerFor(
        child, [&](IAccessible& panel) { return panel.get_accDefaultAction(child, action); },
        [&](int /*cell*/) { return answer(L"Press", action); });
}

HRESULT BoardPanelAccessible::accSelect(long flags, VARIANT child)
{
    if (!connected()) {
        return CO_E_OBJNOTCONNECTED;
    }
    if (cellOf(child) == -1) {
        return standard().accSelect(flags, child);
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT BoardPanelAccessible::accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child)
{
    return answerFor(
        child,
        [&](IAccessible& panel) { return panel.accLocation(left, top, width, height, child); },
        [&](int cell) {
            RECT place = toRect(m_panel->midEnd().cellRect(cell));
            // The mid-end's rectangle is in client coordinates and readers expect the screen's.
            // The RECT is mapped as two points, its corners, and the size is taken from the mapped
            // result.
            MapWindowPoints(m_panel->hwnd(), nullptr, reinterpret_cast<POINT*>(&place), 2);
            *left = place.left;
            *top = place.top;
            *width = place.right - place.left;
            *height = place.bottom - place.top;
            return S_OK;
        });
}

// Between the cells by the board's rows and columns, and from the panel to its first and last.
HRESULT BoardPanelAccessible::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (!connected()) {
        return CO_E_OBJNOTCONNECTED;
    }
    // Emptied first, so that a move past the board's edge returns S_FALSE with no stale child.
    readerlibraries::empty(end);
    const int cell = cellOf(start);
    if (cell == -2) {
        return E_INVALIDARG;
    }
    if (cell == -1) {
        if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
            setChild(end, direction == NAVDIR_FIRSTCHILD ? 1 : kCells);
            return S_OK;
        }
        return standard().accNavigate(direction, start, end);
    }
    // Holds a cell index, not a child id; negative means there is no cell that way.
    int next = -1;
    switch (direction) {
    case NAVDIR_LEFT:
        next = BoardInput::neighbour(cell, BoardInput::Key::Left);
        break;
    case NAVDIR_RIGHT:
        next = BoardInput::neighbour(cell, BoardInput::Key::Right);
        break;
    case NAVDIR_UP:
        next = BoardInput::neighbour(cell, BoardInput::Key::Up);
        break;
    case NAVDIR_DOWN:
        next = BoardInput::neighbour(cell, BoardInput::Key::Down);
        break;
    case NAVDIR_NEXT:
        next = accessible::nextCell(cell);
        break;
    case NAVDIR_PREVIOUS:
        next = accessible::previousCell(cell);
        break;
    default:
        // Also reached by a request for a cell's first or last child, as cells have none.
        return E_INVALIDARG;
    }
    if (next < 0) {
        return S_FALSE;
    }
    setChild(end, next + 1);
    return S_OK;
}

HRESULT BoardPanelAccessible::accHitTest(long x, long y, VARIANT* child)
{
    if (!connected()) {
        return CO_E_OBJNOTCONNECTED;
    }
    POINT at{x, y};
    // The reader gives a screen point, while cellAt takes a client one. x and y stay unchanged for
    // the standard object below, which answers for points outside the cells.
    ScreenToClient(m_panel->hwnd(), &at);
    if (const int cell = m_panel->midEnd().cellAt({at.x, at.y}); cell >= 0) {
        setChild(child, cell + 1);
        return S_OK;
    }
    return standard().accHitTest(x, y, child);
}

HRESULT BoardPanelAccessible::accDoDefaultAction(VARIANT child)
{
    return answerFor(
        child, [&](IAccessible& panel) { return panel.accDoDefaultAction(child); },
        [&](int cell) {
            // S_OK means only that the click was posted, not that a tile moved: the panel hands it
            // to MidEnd::click when it handles the message.
            m_panel->postClick(cell);
            return S_OK;
        });
}
