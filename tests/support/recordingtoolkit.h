// A toolkit that remembers what the mid-end asked of it, with measures simple enough to reason
// about: every character of a label 6 pixels wide and 13 high, a count digit 9 pixels wide in
// the design's face (less in smaller ones), all scaled by the dpi it was given.
#pragma once

#include "design.h"
#include "menus.h"
#include "toolkit.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class RecordingToolkit final : public midend::Toolkit {
public:
    // The dpi the measures are made at; the mid-end must be laid out at the same.
    int dpi = design::kDesignDpi;
    // Label texts that measure taller (a larger font of the desktop): height in design pixels.
    int labelHeight = 13;
    int charWidth = 6;
    int digitWidth = 9; // at 12 points, not condensed; condensed digits are two thirds as wide
    int room = 49;      // the count field's width for its digits, design pixels
    midend::CountColours colours{{0xA0, 0xA0, 0xA0}, {0x00, 0x00, 0x00}, {0xF0, 0xF0, 0xF0}};

    // What the window shows.
    std::string caption;
    std::map<midend::Control, std::string> texts;
    std::map<midend::Control, design::Rect> places;
    design::Rect statusPlace{};
    bool statusWraps = false;
    design::Size client{};
    design::CountFace countFace;
    contrast::Colour countColour{};
    std::array<midend::CellLook, 16> cells{};
    std::array<std::string, 16> names{};
    int focused = -1; // the board's focused cell, as last told
    bool boardHasFocus = false;
    std::map<MenuItem, bool> marks;
    bool closed = false;
    std::vector<std::string> messages; // "title|text"
    // Whether showMessage returns with the box still open, as the page's does.
    bool messagesStayOpen = false;
    std::vector<std::string> said; // what a screen reader was told

    // How often each thing was done, for what a click costs.
    std::array<int, 16> cellDraws{};
    int textSets = 0;
    int statusPlacings = 0;
    int countFaceSets = 0;
    int measures = 0;
    // Every call, in order, by its kind: "caption", "text Label1", "place Text1", "draw 5", ...
    std::vector<std::string> calls;

    void clearCounts()
    {
        cellDraws.fill(0);
        textSets = statusPlacings = countFaceSets = measures = 0;
        calls.clear();
    }
    int drawsInAll() const
    {
        int all = 0;
        for (const int draws : cellDraws) {
            all += draws;
        }
        return all;
    }

    static const char* nameOf(midend::Control control)
    {
        switch (control) {
        case midend::Control::Label3:
            return "Label3";
        case midend::Control::Text1:
            return "Text1";
        case midend::Control::Label1:
            return "Label1";
        case midend::Control::Picture1:
            return "Picture1";
        }
        return "?";
    }

    design::Size labelSize(std::string_view text) override
    {
        ++measures;
        return {px(charWidth * static_cast<int>(text.size())), px(labelHeight)};
    }
    // Wraps at spaces, as a label does: as many words on a line as fit in `width`.
    int wrappedHeight(std::string_view text, int width) override
    {
        ++measures;
        int lines = 1;
        int used = 0;
        std::size_t at = 0;
        while (at <= text.size()) {
            const std::size_t end = std::min(text.find(' ', at), text.size());
            const int word = px(charWidth * static_cast<int>(end - at));
            const int space = used == 0 ? 0 : px(charWidth);
            if (used > 0 && used + space + word > width) {
                ++lines;
                used = word;
            } else {
                used += space + word;
            }
            at = end + 1;
        }
        return lines * px(labelHeight);
    }
    int countRoom() override { return px(room); }
    int countWidth(const design::CountFace& face, std::string_view count) override
    {
        ++measures;
        const double perDigit = digitWidth * (face.condensed ? 2.0 / 3.0 : 1.0) * face.points /
                                design::kCountFontPoints;
        return px(static_cast<int>(perDigit * static_cast<double>(count.size()) + 0.999));
    }
    midend::CountColours countColours() override { return colours; }

    void setClientSize(design::Size size) override
    {
        client = size;
        calls.emplace_back("client");
    }
    void place(midend::Control control, const design::Rect& rect) override
    {
        places[control] = rect;
        calls.push_back(std::string("place ") + nameOf(control));
    }
    void placeStatus(const design::Rect& rect, bool wraps) override
    {
        statusPlace = rect;
        statusWraps = wraps;
        ++statusPlacings;
        calls.emplace_back("place Label1");
    }
    void setText(midend::Control control, std::string_view text) override
    {
        texts[control] = text;
        ++textSets;
        calls.push_back(std::string("text ") + nameOf(control));
    }
    void setCountFace(const design::CountFace& face) override
    {
        countFace = face;
        ++countFaceSets;
        calls.emplace_back("face");
    }
    void setCountColour(contrast::Colour digits) override { countColour = digits; }
    void drawCell(int index, const midend::CellLook& look) override
    {
        cells.at(static_cast<std::size_t>(index)) = look;
        ++cellDraws.at(static_cast<std::size_t>(index));
        calls.push_back("draw " + std::to_string(index));
    }
    void nameCell(int index, std::string_view name) override
    {
        names.at(static_cast<std::size_t>(index)) = name;
    }
    void focusCell(int index, bool hasFocus) override
    {
        focused = index;
        boardHasFocus = hasFocus;
        calls.push_back("focus " + std::to_string(index));
    }
    void setCaption(std::string_view text) override
    {
        caption = text;
        calls.emplace_back("caption");
    }
    void setMenuChecked(MenuItem item, bool checked) override { marks[item] = checked; }
    bool showMessage(std::string_view title, std::string_view text) override
    {
        messages.push_back(std::string(title) + "|" + std::string(text));
        calls.emplace_back("message");
        return !messagesStayOpen;
    }
    void announce(std::string_view text) override { said.emplace_back(text); }
    void close() override { closed = true; }

    // The cell whose ring is drawn, or -1.
    int ringCell() const
    {
        for (int index = 0; index < 16; ++index) {
            if (cells.at(static_cast<std::size_t>(index)).ring) {
                return index;
            }
        }
        return -1;
    }

private:
    int px(int designPixels) const { return design::scaled(designPixels, dpi); }
};
