// Form1 in the browser: the page is the toolkit under the window's mid-end.
#pragma once

#include "midend.h"
#include "toolkit.h"

class RandomSource;

// Each toolkit call is one call of the page (page.js), which makes the controls, measures their
// texts and draws; the mid-end decides every place, text and look. The page is laid out in its
// own CSS pixels and scales itself, so the mid-end lays it out at the design's dpi.
//
// One Form1 exists while the page runs; its menus are built by the page from the shared tree.
class Form1 final : public midend::Toolkit {
public:
    explicit Form1(RandomSource& random);

    midend::MidEnd& midEnd() { return m_midEnd; }

private:
    design::Size labelSize(std::string_view text) override;
    int wrappedHeight(std::string_view text, int width) override;
    int countRoom() override;
    int countWidth(const design::CountFace& face, std::string_view count) override;
    midend::CountColours countColours() override;

    void setClientSize(design::Size size) override;
    void place(midend::Control control, const design::Rect& rect) override;
    void placeStatus(const design::Rect& rect, bool wraps) override;
    void setText(midend::Control control, std::string_view text) override;
    void setCountFace(const design::CountFace& face) override;
    void setCountColour(contrast::Colour digits) override;

    void drawCell(int index, const midend::CellLook& look) override;
    void nameCell(int index, std::string_view name) override;
    void focusCell(int index, bool boardHasFocus) override;

    void setCaption(std::string_view caption) override;
    void setMenuChecked(MenuItem item, bool checked) override;
    bool showMessage(std::string_view title, std::string_view text) override;
    void announce(std::string_view text) override;
    void close() override;

    midend::MidEnd m_midEnd;
};
