// Form1 in the browser.
#include "form1.h"

#include "accessiblenames.h"
#include "contrast.h"
#include "design.h"
#include "focusring.h"
#include "game.h"
#include "menus.h"

#include <cstdint>
#include <emscripten/em_js.h>
#include <emscripten/em_macros.h>
#include <span>

// The page's side of the window, in page.js: each call below is one call of `Module.page`.
// Texts go as a pointer and a length into the module's memory.

EM_JS(void, page_createControls,
      (const char* label3, int label3Length, const char* text1, int text1Length, const char* label1,
       int label1Length, const char* countFamily, int countFamilyLength, int countPoints,
       int countBold, int frameWidth),
      {
          Module.page.createControls(
              UTF8ToString(label3, label3Length), UTF8ToString(text1, text1Length),
              UTF8ToString(label1, label1Length), UTF8ToString(countFamily, countFamilyLength),
              countPoints, !!countBold, frameWidth);
      });
EM_JS(void, page_addCell,
      (int index, const char* place, int placeLength, int left, int top, int size),
      { Module.page.addCell(index, UTF8ToString(place, placeLength), left, top, size); });
EM_JS(void, page_addMenu,
      (int parent, int item, const char* name, int nameLength, const char* caption,
       int captionLength, int isMenu, int checkable, int checked),
      {
          Module.page.addMenu(parent, item, UTF8ToString(name, nameLength),
                              UTF8ToString(caption, captionLength), !!isMenu, !!checkable,
                              !!checked);
      });
EM_JS(int, page_labelHeight, (const char* text, int length),
      { return Module.page.labelHeight(UTF8ToString(text, length)); });
EM_JS(int, page_labelWidth, (const char* text, int length),
      { return Module.page.labelWidth(UTF8ToString(text, length)); });
EM_JS(int, page_wrappedHeight, (const char* text, int length, int width),
      { return Module.page.wrappedHeight(UTF8ToString(text, length), width); });
EM_JS(void, page_placeControls,
      (int clientWidth, int clientHeight, int label3Left, int label3Top, int text1Left,
       int text1Top, int text1Width, int text1Height, int picture1Left, int picture1Top,
       int picture1Width, int picture1Height),
      {
          Module.page.placeControls(clientWidth, clientHeight, label3Left, label3Top, text1Left,
                                    text1Top, text1Width, text1Height, picture1Left, picture1Top,
                                    picture1Width, picture1Height);
      });
EM_JS(void, page_placeStatus, (int left, int top, int width, int height, int wraps),
      { Module.page.placeStatus(left, top, width, height, !!wraps); });
EM_JS(void, page_setStatus, (const char* text, int length),
      { Module.page.setStatus(UTF8ToString(text, length)); });
EM_JS(int, page_countAvailable, (), { return Module.page.countAvailable(); });
EM_JS(int, page_countWidth, (int digits, int condensed, double points),
      { return Module.page.countWidth(digits, !!condensed, points); });
// `face` is 0 for the design's face, 1 for its condensed cut, -1 to keep the face shown.
EM_JS(void, page_setCount, (const char* text, int length, int face, double points),
      { Module.page.setCount(UTF8ToString(text, length), face, points); });
EM_JS(int, page_countColour, (int which), { return Module.page.countColour(which); });
EM_JS(void, page_setCountColour, (int rgb), { Module.page.setCountColour(rgb); });
EM_JS(void, page_setCell, (int index, int tile, const char* name, int nameLength),
      { Module.page.setCell(index, tile, UTF8ToString(name, nameLength)); });
EM_JS(void, page_setCaption, (const char* text, int length),
      { Module.page.setCaption(UTF8ToString(text, length)); });
EM_JS(void, page_setMenuChecked, (int item, int checked),
      { Module.page.setMenuChecked(item, !!checked); });
// The focus ring, as midend/focusring.h has it: its inset from the cell's edge, the widths of
// its outer and inner lines and their colours as 0xRRGGBB.
EM_JS(void, page_setFocusRing,
      (int inset, int outerWidth, int innerWidth, int outerColour, int innerColour),
      { Module.page.setFocusRing(inset, outerWidth, innerWidth, outerColour, innerColour); });
EM_JS(void, page_showFocus, (int cell, int shown), { Module.page.showFocus(cell, !!shown); });
EM_JS(void, page_closeWindow, (), { Module.page.closeWindow(); });
// The one call that waits: the module sleeps (asyncify) until the player has closed the box.
EM_ASYNC_JS(void, page_showMessage,
            (const char* title, int titleLength, const char* text, int textLength), {
                await Module.page.showMessage(UTF8ToString(title, titleLength),
                                              UTF8ToString(text, textLength));
            });

namespace {

int length(std::string_view text)
{
    return static_cast<int>(text.size());
}

int rgb(contrast::Colour colour)
{
    return (colour.red << 16) | (colour.green << 8) | colour.blue;
}

// How the page measures a text of the status line, in the labels' font and design pixels.
design::StatusMeasure statusMeasure()
{
    return {[](std::string_view text) {
                return design::Size{page_labelWidth(text.data(), length(text)),
                                    page_labelHeight(text.data(), length(text))};
            },
            [](std::string_view text, int width) {
                return page_wrappedHeight(text.data(), length(text), width);
            }};
}

} // namespace

Form1::Form1(RandomSource& random) : m_handlers(*this, *this, random), m_caption(design::kCaption)
{
    m_status = kGoodJob;
    m_count = design::kText1Caption;
    page_createControls(design::kLabel3Caption.data(), length(design::kLabel3Caption),
                        design::kText1Caption.data(), length(design::kText1Caption),
                        m_status.data(), length(m_status), design::kCountFontFamily.data(),
                        length(design::kCountFontFamily), design::kCountFontPoints,
                        design::kCountFontBold ? 1 : 0, design::kFrameWidth);
    for (int index = 0; index < 16; ++index) {
        const design::Rect cell = design::cellRect(index);
        const std::string place = accessible::cellPlace(index);
        page_addCell(index, place.data(), length(place), cell.left, cell.top, cell.width);
    }
    page_setFocusRing(design::kFocusInset, design::kFocusOuterWidth, design::kFocusInnerWidth,
                      rgb(design::kFocusOuter), rgb(design::kFocusInner));
    createMenus();
    page_setCaption(m_caption.data(), length(m_caption));
    layOut();
    colourCount();
}

// The menu bar from the shared tree, each item under its menu; the page shows the access keys.
void Form1::createMenus()
{
    const auto addItems = [](const auto& self, int parent,
                             std::span<const MenuNode> items) -> void {
        for (const MenuNode& node : items) {
            page_addMenu(parent, static_cast<int>(node.item), node.name.data(), length(node.name),
                         node.caption.data(), length(node.caption), node.items.empty() ? 0 : 1,
                         node.checkable ? 1 : 0, node.checkedAtStart ? 1 : 0);
            self(self, static_cast<int>(node.item), node.items);
        }
    };
    addItems(addItems, -1, menus::kMenuBar);
}

void Form1::start()
{
    m_handlers.Form_Load();
}

void Form1::choose(int item)
{
    m_handlers.choose(static_cast<MenuItem>(item));
}

// The design's places hold at the labels' default size; a larger font moves the rest down
// (design::layoutFor).
void Form1::layOut()
{
    // The x places and the strip's width hold for every font; only the heights are measured.
    m_layout = design::layoutFor(
        page_labelHeight(design::kLabel3Caption.data(), length(design::kLabel3Caption)),
        design::statusHeight(m_layout.label1At, m_layout.statusStrip, statusMeasure()));
    const design::Layout& l = m_layout;
    page_placeControls(l.client.width, l.client.height, l.label3At.x, l.label3At.y, l.text1.left,
                       l.text1.top, l.text1.width, l.text1.height, l.picture1.left, l.picture1.top,
                       l.picture1.width, l.picture1.height);
    placeStatusLine();
    m_countFit.reset();
    fitCount();
}

void Form1::placeStatusLine()
{
    const design::StatusPlace place =
        design::placeStatusLine(m_status, m_layout.label1At, m_layout.statusStrip, statusMeasure());
    page_placeStatus(place.rect.left, place.rect.top, place.rect.width, place.rect.height,
                     place.wraps ? 1 : 0);
}

// Counts that fit keep the design's face; longer ones get the largest condensed face in which
// they fit whole, chosen again only when the count gains or loses a digit (design::CountFit).
void Form1::fitCount()
{
    const std::size_t digits = m_count.size();
    int face = -1;
    if (m_countFit.mustChoose(digits) &&
        m_countFit.choose(digits, page_countAvailable(), [digits](const design::CountFace& tried) {
            return page_countWidth(static_cast<int>(digits), tried.condensed ? 1 : 0, tried.points);
        })) {
        face = m_countFit.face().condensed ? 1 : 0;
    }
    page_setCount(m_count.data(), length(m_count), face, m_countFit.face().points);
}

// The field stays disabled and its digits grey, but a grey that reads on its background.
void Form1::colourCount()
{
    const auto colour = [](int rgb) {
        const auto channel = [rgb](int shift) {
            return static_cast<std::uint8_t>((static_cast<unsigned>(rgb) >> shift) & 0xFFU);
        };
        return contrast::Colour{channel(16), channel(8), channel(0)};
    };
    const contrast::Colour digits = contrast::legibleGrey(
        colour(page_countColour(0)), colour(page_countColour(1)), colour(page_countColour(2)));
    page_setCountColour(rgb(digits));
}

void Form1::press(int x, int y)
{
    m_input.press(design::cellAt(x, y));
    showFocus();
}

void Form1::doublePress(int x, int y)
{
    m_input.doublePress(design::cellAt(x, y));
    showFocus();
}

void Form1::release(int x, int y)
{
    click(m_input.release(design::cellAt(x, y)));
}

void Form1::cancelPress()
{
    m_input.cancel();
}

void Form1::key(int key, bool repeat)
{
    if (key < static_cast<int>(BoardInput::Key::Left) ||
        key > static_cast<int>(BoardInput::Key::Activate)) {
        return;
    }
    const int clicked = m_input.key(static_cast<BoardInput::Key>(key), repeat);
    showFocus();
    click(clicked);
}

void Form1::focusIn(bool byKeyboard)
{
    m_input.focusIn(byKeyboard ? BoardInput::FocusCause::Keyboard
                               : BoardInput::FocusCause::Pointer);
    showFocus();
}

void Form1::focusOut()
{
    m_input.focusOut();
    showFocus();
}

void Form1::click(int cell)
{
    if (cell >= 0) {
        m_handlers.Image1_Click(cell);
    }
}

void Form1::showFocus()
{
    page_showFocus(m_input.focusCell(), m_input.focusShown() ? 1 : 0);
}

void Form1::setCellPicture(int index, int tile)
{
    const std::string name = accessible::cellName(tile);
    page_setCell(index, tile, name.data(), length(name));
}

void Form1::clearCellPicture(int index)
{
    const std::string name = accessible::cellName(0);
    page_setCell(index, 0, name.data(), length(name));
}

void Form1::setStatusText(std::string_view text)
{
    if (text != m_status) {
        m_status = text;
        page_setStatus(m_status.data(), length(m_status));
        placeStatusLine();
    }
}

void Form1::setCountText(std::string_view text)
{
    if (text != m_count) {
        m_count = text;
        fitCount();
    }
}

void Form1::showWinMessage(std::string_view text)
{
    page_showMessage(design::kCaption.data(), length(design::kCaption), text.data(), length(text));
}

void Form1::setCaption(std::string_view caption)
{
    m_caption = caption;
    page_setCaption(m_caption.data(), length(m_caption));
}

void Form1::setMenuChecked(MenuItem item, bool checked)
{
    page_setMenuChecked(static_cast<int>(item), checked ? 1 : 0);
}

void Form1::closeWindow()
{
    page_closeWindow();
}
