// Form1 in the browser: each toolkit call of the mid-end is one call of the page.
#include "form1.h"

#include "accessiblenames.h"
#include "bridge.h"
#include "design.h"
#include "focusring.h"
#include "menus.h"

#include <cstdint>
#include <emscripten/em_js.h>
#include <emscripten/em_macros.h>
#include <span>
#include <string>

// The page's side, in page.js: each call below is one call of `Module.page`. Texts go as a
// pointer and a length into the module's memory.

EM_JS(void, page_createControls,
      (const char* countFaces, int countFacesLength, int countPoints, int countBold,
       int frameWidth),
      {
          Module.page.createControls(UTF8ToString(countFaces, countFacesLength).split('\n'),
                                     countPoints, !!countBold, frameWidth);
      });
// The constructor sends indexes 0 to 15, counted row by row. The rectangle goes once, while the
// window is built; no other call here moves a cell.
EM_JS(void, page_addCell, (int index, int left, int top, int width, int height),
      { Module.page.addCell(index, left, top, width, height); });
// `parent` is the item number of the menu above, or -1 for a menu of the bar itself. Flags cross
// as 0 or 1, and `!!` turns them into JavaScript booleans.
EM_JS(void, page_addMenu,
      (int parent, int item, const char* name, int nameLength, const char* caption,
       int captionLength, int isMenu, int checkable, int checked),
      {
          Module.page.addMenu(parent, item, UTF8ToString(name, nameLength),
                              UTF8ToString(caption, captionLength), !!isMenu, !!checkable,
                              !!checked);
      });
// The ring, as midend/focusring.h has it: its inset from the cell's edge, the widths of its
// outer and inner lines and their colours as 0xRRGGBB.
EM_JS(void, page_setFocusRing,
      (int inset, int outerWidth, int innerWidth, int outerColour, int innerColour),
      { Module.page.setFocusRing(inset, outerWidth, innerWidth, outerColour, innerColour); });

// UTF8ToString reads at most `length` bytes, so a string_view needs no terminator. The result
// comes back as an int and loses any fraction: 41.7 arrives as 41, so rounding up has to happen in
// the page.
EM_JS(int, page_labelWidth, (const char* text, int length),
      { return Module.page.labelWidth(UTF8ToString(text, length)); });
EM_JS(int, page_labelHeight, (const char* text, int length),
      { return Module.page.labelHeight(UTF8ToString(text, length)); });
EM_JS(int, page_wrappedHeight, (const char* text, int length, int width),
      { return Module.page.wrappedHeight(UTF8ToString(text, length), width); });
EM_JS(int, page_countRoom, (), { return Module.page.countRoom(); });
EM_JS(int, page_countWidth, (int face, double points, const char* count, int length),
      { return Module.page.countWidth(face, points, UTF8ToString(count, length)); });
// `which` is a CountColour code; the colour comes back packed in one int as 0xRRGGBB, which
// colour() below takes apart.
EM_JS(int, page_countColour, (int which), { return Module.page.countColour(which); });

EM_JS(void, page_setClientSize, (int width, int height),
      { Module.page.setClientSize(width, height); });
EM_JS(void, page_place, (int control, int left, int top, int width, int height),
      { Module.page.place(control, left, top, width, height); });
EM_JS(void, page_placeStatus, (int left, int top, int width, int height, int wraps),
      { Module.page.placeStatus(left, top, width, height, !!wraps); });
EM_JS(void, page_setText, (int control, const char* text, int length),
      { Module.page.setText(control, UTF8ToString(text, length)); });
EM_JS(void, page_setCountFace, (int face, double points),
      { Module.page.setCountFace(face, points); });
EM_JS(void, page_setCountColour, (int rgb), { Module.page.setCountColour(rgb); });

EM_JS(void, page_drawCell, (int index, int tile, int ring),
      { Module.page.drawCell(index, tile, !!ring); });
EM_JS(void, page_nameCell, (int index, const char* name, int length),
      { Module.page.nameCell(index, UTF8ToString(name, length)); });
EM_JS(void, page_focusCell, (int index, int boardHasFocus),
      { Module.page.focusCell(index, !!boardHasFocus); });

EM_JS(void, page_setCaption, (const char* text, int length),
      { Module.page.setCaption(UTF8ToString(text, length)); });
EM_JS(void, page_setMenuChecked, (int item, int checked),
      { Module.page.setMenuChecked(item, !!checked); });
EM_JS(void, page_showMessage,
      (const char* title, int titleLength, const char* text, int textLength), {
          Module.page.showMessage(UTF8ToString(title, titleLength), UTF8ToString(text, textLength));
      });
EM_JS(void, page_announce, (const char* text, int length),
      { Module.page.announce(UTF8ToString(text, length)); });
EM_JS(void, page_close, (), { Module.page.close(); });

namespace {

// Counts UTF-8 bytes, not characters, because UTF8ToString takes its limit in bytes: "é" counts 2.
int length(std::string_view text)
{
    return static_cast<int>(text.size());
}

// Packs as 0xRRGGBB: red 0x12, green 0x34 and blue 0x56 give 0x123456. A channel above 255 would
// run into its neighbour.
int rgb(contrast::Colour colour)
{
    return (colour.red << 16) | (colour.green << 8) | colour.blue;
}

contrast::Colour colour(int rgb)
{
    const auto channel = [rgb](int shift) {
        // The shift is unsigned and the mask keeps eight bits, so whatever stands above bit 23 is
        // dropped: 0xFF123456 still gives 0x12, 0x34 and 0x56.
        return static_cast<std::uint8_t>((static_cast<unsigned>(rgb) >> shift) & 0xFFU);
    };
    return {channel(16), channel(8), channel(0)};
}

// Only the cut is coded; the size travels beside it as `points`, so callers pass both.
int faceCode(const design::CountFace& face)
{
    return face.condensed ? bridge::kCondensedFace : bridge::kDesignFace;
}

// The menu bar from the shared tree, each item under its menu; the page shows the access keys.
void addMenus(int parent, std::span<const MenuNode> items)
{
    for (const MenuNode& node : items) {
        // A menu is sent before its items, so its number has reached the page by the time a child
        // names it as parent. Two menus sharing a number would leave their items' parent unclear.
        page_addMenu(parent, static_cast<int>(node.item), node.name.data(), length(node.name),
                     node.caption.data(), length(node.caption), node.items.empty() ? 0 : 1,
                     node.checkable ? 1 : 0, node.checkedAtStart ? 1 : 0);
        // An entry without items passes an empty span, which ends the recursion.
        addMenus(static_cast<int>(node.item), node.items);
    }
}

} // namespace

// The controls are made bare, in the count's faces (the design's, then its fall-backs) and the
// design's frame; the mid-end gives them their texts and places when it starts.
Form1::Form1(RandomSource& random) : m_midEnd(*this, random)
{
    // One string carries the whole list of faces, joined by line feeds. page_createControls splits
    // it at them again, so no face name may contain one.
    std::string faces(design::kCountFontFamily);
    for (const std::string_view fallback : design::kCountFontFallbacks) {
        faces.append("\n").append(fallback);
    }
    // m_midEnd is already built with this object as its toolkit, but the controls are asked for
    // only here, so the mid-end's constructor must not count on them.
    page_createControls(faces.data(), length(faces), design::kCountFontPoints,
                        design::kCountFontBold ? 1 : 0, design::kFrameWidth);
    // Sixteen cells, four to a row. The mid-end gives their rectangles here before start() has
    // run, so cellRect must be able to answer by then.
    for (int index = 0; index < 16; ++index) {
        const design::Rect cell = m_midEnd.cellRect(index);
        page_addCell(index, cell.left, cell.top, cell.width, cell.height);
    }
    page_setFocusRing(design::kFocusInset, design::kFocusOuterWidth, design::kFocusInnerWidth,
                      rgb(design::kFocusOuter), rgb(design::kFocusInner));
    addMenus(-1, menus::kMenuBar);
}

design::Size Form1::labelSize(std::string_view text)
{
    // Width first, then height, both with no limit on the width; wrappedHeight is the call for a
    // text that must fit one.
    return {page_labelWidth(text.data(), length(text)),
            page_labelHeight(text.data(), length(text))};
}

int Form1::wrappedHeight(std::string_view text, int width)
{
    return page_wrappedHeight(text.data(), length(text), width);
}

int Form1::countRoom()
{
    return page_countRoom();
}

int Form1::countWidth(const design::CountFace& face, std::string_view count)
{
    return page_countWidth(faceCode(face), face.points, count.data(), length(count));
}

midend::CountColours Form1::countColours()
{
    const auto read = [](bridge::CountColour which) {
        return colour(page_countColour(bridge::code(which)));
    };
    // The fields are filled by position, and all three have the same type, so a changed order here
    // or in CountColours would swap colours without a compile error.
    return {read(bridge::CountColour::DisabledText), read(bridge::CountColour::EnabledText),
            read(bridge::CountColour::Background)};
}

void Form1::setClientSize(design::Size size)
{
    page_setClientSize(size.width, size.height);
}

void Form1::place(midend::Control control, const design::Rect& rect)
{
    page_place(bridge::code(control), rect.left, rect.top, rect.width, rect.height);
}

// The status text has a call of its own instead of a control code, as it also carries the wrap
// flag.
void Form1::placeStatus(const design::Rect& rect, bool wraps)
{
    page_placeStatus(rect.left, rect.top, rect.width, rect.height, wraps ? 1 : 0);
}

void Form1::setText(midend::Control control, std::string_view text)
{
    page_setText(bridge::code(control), text.data(), length(text));
}

void Form1::setCountFace(const design::CountFace& face)
{
    page_setCountFace(faceCode(face), face.points);
}

void Form1::setCountColour(contrast::Colour digits)
{
    page_setCountColour(rgb(digits));
}

void Form1::drawCell(int index, const midend::CellLook& look)
{
    page_drawCell(index, look.tile, look.ring ? 1 : 0);
}

// The page's cell is read by its name alone, with its place after the number.
void Form1::nameCell(int index, std::string_view name)
{
    // The joined text must live until the page call returns. That is long enough, as UTF8ToString
    // makes the page's copy during the call.
    const std::string named = accessible::cellNameAt(name, index);
    page_nameCell(index, named.data(), length(named));
}

void Form1::focusCell(int index, bool boardHasFocus)
{
    page_focusCell(index, boardHasFocus ? 1 : 0);
}

void Form1::setCaption(std::string_view caption)
{
    page_setCaption(caption.data(), length(caption));
}

// The number is the one addMenus sent for this entry, and the one plinkets_choose takes back.
void Form1::setMenuChecked(MenuItem item, bool checked)
{
    page_setMenuChecked(static_cast<int>(item), checked ? 1 : 0);
}

// The page's box stays open as this returns; the page calls plinkets_message_closed once the
// player has closed it.
bool Form1::showMessage(std::string_view title, std::string_view text)
{
    // Both texts are copied during the call, so the caller may drop them while the box is still
    // open.
    page_showMessage(title.data(), length(title), text.data(), length(text));
    return false;
}

void Form1::announce(std::string_view text)
{
    page_announce(text.data(), length(text));
}

// Only the page is told. This object is a static in main.cpp's window() and outlives the call, so
// an event that arrives later still finds its mid-end.
void Form1::close()
{
    page_close();
}
