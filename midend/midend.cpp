// The window's behaviour, once for every front end.
#include "midend.h"

#include "accessiblenames.h"
#include "contrast.h"
#include "focusring.h"

#include <cstddef>
#include <utility>

namespace midend {

namespace {

bool isCell(int index)
{
    return index >= 0 && index < 16;
}

} // namespace

MidEnd::MidEnd(Toolkit& toolkit, RandomSource& random)
    : m_toolkit(toolkit), m_handlers(*this, *this, random), m_caption(design::kCaption),
      m_status(kGoodJob), m_count(design::kText1Caption)
{
}

void MidEnd::start(int dpi)
{
    m_toolkit.setCaption(m_caption);
    m_toolkit.setText(Control::Label3, design::kLabel3Caption);
    m_toolkit.setText(Control::Text1, m_count);
    m_toolkit.setText(Control::Label1, m_status);
    layOut(dpi);
    recolour();
    for (int index = 0; index < 16; ++index) {
        showCell(index, true);
        m_toolkit.nameCell(index,
                           accessible::cellName(m_cells.at(static_cast<std::size_t>(index)).tile));
    }
    showBoard();
    m_handlers.Form_Load();
}

// The design's places hold at the default font. A larger font makes the labels taller: the rest
// moves down as far as they need, and nothing sideways (design::layoutFor). Heights are measured
// in the toolkit's pixels and taken back to the design's, rounded up, so that scaling the layout
// again leaves every text its room.
void MidEnd::layOut(int dpi)
{
    m_dpi = dpi > 0 ? dpi : design::kDesignDpi;
    const design::Size label3 = m_toolkit.labelSize(design::kLabel3Caption);
    const int statusHeight =
        design::statusHeight(design::scaled(design::kLabel1At, m_dpi),
                             design::scaled(design::kStatusStrip, m_dpi), statusMeasure());
    m_layout = design::layoutFor(design::unscaled(label3.height, m_dpi),
                                 design::unscaled(statusHeight, m_dpi));

    // "Moves:" sizes itself to its caption at its place.
    const design::Point label3At = design::scaled(m_layout.label3At, m_dpi);
    m_toolkit.place(Control::Label3, {label3At.x, label3At.y, label3.width, label3.height});
    m_toolkit.place(Control::Text1, design::scaled(m_layout.text1, m_dpi));
    m_toolkit.place(Control::Picture1, design::scaled(m_layout.picture1, m_dpi));
    placeStatusLine();
    m_toolkit.setClientSize({design::scaled(m_layout.client.width, m_dpi),
                             design::scaled(m_layout.client.height, m_dpi)});
    m_countFit.reset();
    fitCount();
}

// The count's digits stay grey, as a disabled field's are, but a grey that reads on the field's
// background in whatever colours the desktop gives: the grey nearest the desktop's own on the
// way to its text colour that reads at 4.5 to 1.
void MidEnd::recolour()
{
    const CountColours colours = m_toolkit.countColours();
    m_toolkit.setCountColour(
        contrast::legibleGrey(colours.disabledText, colours.enabledText, colours.background));
}

void MidEnd::redrawBoard()
{
    for (int index = 0; index < 16; ++index) {
        showCell(index, true);
    }
}

void MidEnd::titleBarCutsCaption()
{
    m_nameOnlyInCaption = true;
    m_toolkit.setCaption(design::kCaption);
}

void MidEnd::press(design::Point at)
{
    if (m_holding) {
        return;
    }
    m_input.press(cellAt(at));
    showBoard();
}

void MidEnd::doublePress(design::Point at)
{
    if (m_holding) {
        return;
    }
    m_input.doublePress(cellAt(at));
    showBoard();
}

void MidEnd::release(design::Point at)
{
    if (m_holding) {
        return;
    }
    clickCell(m_input.release(cellAt(at)));
}

void MidEnd::cancelPress()
{
    m_input.cancel();
}

bool MidEnd::key(BoardInput::Key key, BoardInput::Held held, bool repeat)
{
    if (!BoardInput::takesKeyWith(held)) {
        return false;
    }
    if (m_holding) {
        return true;
    }
    const bool edge =
        key != BoardInput::Key::Activate && BoardInput::neighbour(m_input.focusCell(), key) < 0;
    const int clicked = m_input.key(key, repeat);
    showBoard();
    if (edge && !repeat) {
        m_toolkit.announce(accessible::kEdgeSaid);
    }
    clickCell(clicked);
    return true;
}

void MidEnd::tabbedInPlace()
{
    m_input.focusIn(BoardInput::FocusCause::Keyboard);
    showBoard();
}

void MidEnd::focusIn(BoardInput::FocusCause cause)
{
    if (m_input.hasFocus()) {
        return;
    }
    m_input.focusIn(cause);
    showBoard();
}

void MidEnd::focusOut()
{
    if (!m_input.hasFocus()) {
        return;
    }
    m_input.focusOut();
    showBoard();
}

void MidEnd::focusMovedTo(int index)
{
    if (!isCell(index)) {
        return;
    }
    m_input.focusOn(index);
    showBoard();
}

void MidEnd::click(int index)
{
    clickCell(index);
}

bool MidEnd::choose(MenuItem item)
{
    if (m_holding) {
        return false;
    }
    m_happened = {};
    m_happened.count = m_count;
    m_happened.newGame = Form1Handlers::startsNewGame(item);
    const bool command = m_handlers.choose(item);
    sayWhatHappened();
    return command;
}

void MidEnd::messageClosed()
{
    if (!m_holding) {
        return;
    }
    m_holding = false;
    drawHeld();
    sayWhatHappened();
}

const CellLook& MidEnd::cell(int index) const
{
    return m_cells.at(static_cast<std::size_t>(index));
}

int MidEnd::focusedCell() const
{
    return m_input.hasFocus() ? m_input.focusCell() : -1;
}

// The point taken back to the design's pixels, where the shared rule finds the cell; the cells
// are drawn at their scaled places, so it lands in the cell drawn under it.
int MidEnd::cellAt(design::Point at) const
{
    return design::cellAt(design::designPixel(at.x, m_dpi), design::designPixel(at.y, m_dpi));
}

design::Rect MidEnd::cellRect(int index) const
{
    return design::scaled(design::cellRect(index), m_dpi);
}

MidEnd::RingEdges MidEnd::ringEdges(int index) const
{
    const auto inset = [](const design::Rect& rect, int by) {
        return design::Rect{rect.left + by, rect.top + by, rect.width - 2 * by,
                            rect.height - 2 * by};
    };
    const design::Rect outer = design::focusRingRect(index);
    const design::Rect between = inset(outer, design::kFocusOuterWidth);
    const design::Rect hole = inset(between, design::kFocusInnerWidth);
    return {design::scaled(outer, m_dpi), design::scaled(between, m_dpi),
            design::scaled(hole, m_dpi)};
}

void MidEnd::setCellPicture(int index, int tile)
{
    if (!isCell(index)) {
        return;
    }
    CellLook& shown = m_cells.at(static_cast<std::size_t>(index));
    if (shown.tile == tile) {
        return;
    }
    shown.tile = tile;
    if (m_holding) {
        return;
    }
    m_toolkit.drawCell(index, shown);
    m_toolkit.nameCell(index, accessible::cellName(tile));
}

void MidEnd::clearCellPicture(int index)
{
    setCellPicture(index, 0);
}

// A new text is set and placed again: the status line sizes itself to it.
void MidEnd::setStatusText(std::string_view text)
{
    if (text == kTryAnother) {
        m_happened.refused = true;
    }
    if (text == m_status) {
        return;
    }
    m_status = text;
    if (m_holding) {
        return;
    }
    m_toolkit.setText(Control::Label1, m_status);
    placeStatusLine();
}

void MidEnd::setCountText(std::string_view text)
{
    if (text == m_count) {
        return;
    }
    m_count = text;
    if (m_holding) {
        return;
    }
    m_toolkit.setText(Control::Text1, m_count);
    fitCount();
}

// Titled with the program's name, as on every platform.
void MidEnd::showWinMessage(std::string_view text)
{
    m_happened.won = true;
    if (!m_toolkit.showMessage(design::kCaption, text)) {
        // The box is still open: the new game that the click goes on to lay out waits for it.
        m_holding = true;
        m_heldCells = m_cells;
        m_heldStatus = m_status;
        m_heldCount = m_count;
    }
}

std::string MidEnd::caption() const
{
    return m_caption;
}

void MidEnd::setCaption(std::string_view caption)
{
    m_caption = caption;
    m_toolkit.setCaption(m_nameOnlyInCaption ? design::kCaption : std::string_view(m_caption));
}

void MidEnd::setMenuChecked(MenuItem item, bool checked)
{
    m_toolkit.setMenuChecked(item, checked);
}

void MidEnd::closeWindow()
{
    m_toolkit.close();
}

design::StatusMeasure MidEnd::statusMeasure() const
{
    return {
        [this](std::string_view text) { return m_toolkit.labelSize(text); },
        [this](std::string_view text, int width) { return m_toolkit.wrappedHeight(text, width); }};
}

// The status line sizes itself to its text, growing right from its place; a text that would run
// past the board's right edge wraps, centred, in the strip beside the count field instead.
void MidEnd::placeStatusLine()
{
    const design::StatusPlace place =
        design::placeStatusLine(m_status, design::scaled(m_layout.label1At, m_dpi),
                                design::scaled(m_layout.statusStrip, m_dpi), statusMeasure());
    m_toolkit.placeStatus(place.rect, place.wraps);
}

// Counts that fit keep the design's face; longer ones get the largest condensed face in which
// they fit whole, so that the field never scrolls a part of the number out of sight. The face is
// chosen again only when the count gains or loses a digit (design::CountFit).
void MidEnd::fitCount()
{
    if (!m_countFit.mustChoose(m_count.size())) {
        return;
    }
    if (m_countFit.choose(m_count.size(), m_toolkit.countRoom(),
                          [this](const design::CountFace& tried) {
                              return m_toolkit.countWidth(tried, m_count);
                          })) {
        m_toolkit.setCountFace(m_countFit.face());
    }
}

void MidEnd::clickCell(int cell)
{
    if (!isCell(cell) || m_holding) {
        return;
    }
    m_happened = {};
    m_happened.tile = m_cells.at(static_cast<std::size_t>(cell)).tile;
    m_happened.count = m_count;
    m_handlers.Image1_Click(cell);
    if (!m_holding) {
        sayWhatHappened();
    }
}

// Once the result is drawn: a win's new game (after its box, which the reader has read), a
// refusal in the status line's words, a slide by its tile and the new count.
void MidEnd::sayWhatHappened()
{
    const Happened happened = std::exchange(m_happened, {});
    if (happened.won || happened.newGame) {
        m_toolkit.announce(accessible::newGameSaid(m_count));
    } else if (happened.refused) {
        m_toolkit.announce(m_status);
    } else if (m_count != happened.count) {
        m_toolkit.announce(accessible::slideSaid(happened.tile, m_count));
    }
}

void MidEnd::drawHeld()
{
    for (int index = 0; index < 16; ++index) {
        const auto at = static_cast<std::size_t>(index);
        const CellLook& look = m_cells.at(at);
        if (look != m_heldCells.at(at)) {
            m_toolkit.drawCell(index, look);
            if (look.tile != m_heldCells.at(at).tile) {
                m_toolkit.nameCell(index, accessible::cellName(look.tile));
            }
        }
    }
    if (m_status != m_heldStatus) {
        m_toolkit.setText(Control::Label1, m_status);
        placeStatusLine();
    }
    if (m_count != m_heldCount) {
        m_toolkit.setText(Control::Text1, m_count);
        fitCount();
    }
}

void MidEnd::showBoard()
{
    for (int index = 0; index < 16; ++index) {
        showCell(index);
    }
    const int cell = m_input.focusCell();
    const bool hasFocus = m_input.hasFocus();
    if (cell != m_toldFocusCell || hasFocus != m_toldBoardHasFocus) {
        m_toldFocusCell = cell;
        m_toldBoardHasFocus = hasFocus;
        m_toolkit.focusCell(cell, hasFocus);
    }
}

void MidEnd::showCell(int index, bool always)
{
    const auto at = static_cast<std::size_t>(index);
    CellLook& shown = m_cells.at(at);
    const bool ring = m_input.focusShown() && index == m_input.focusCell();
    if (always || shown.ring != ring) {
        shown.ring = ring;
        // Under an open win box the toolkit still shows the finished board.
        CellLook& drawn = m_holding ? m_heldCells.at(at) : shown;
        drawn.ring = ring;
        m_toolkit.drawCell(index, drawn);
    }
}

} // namespace midend
