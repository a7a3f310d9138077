// How the window's design makes room for larger fonts and longer counts.
#include "layout.h"

#include "game.h"

#include <algorithm>

namespace design {

Layout layoutFor(int label3Height, int statusHeight)
{
    // "Moves:" stands at the top; the field starts where it ends, or at the design's place.
    const int text1Top = std::max(kText1.top, kLabel3At.y + label3Height);
    const int down = text1Top - kText1.top;
    // The status line's top is level with the field's; the board starts where the taller of the
    // status strip and the design's band beside the field ends.
    const int band = std::max(kPicture1.top - kText1.top, statusHeight);
    const int boardTop = text1Top + band;
    const int grow = boardTop - kPicture1.top;

    Layout layout{};
    layout.client = {kClientSize.width, kClientSize.height + grow};
    layout.label3At = kLabel3At;
    layout.text1 = {kText1.left, text1Top, kText1.width, kText1.height};
    layout.label1At = {kLabel1At.x, kLabel1At.y + down};
    layout.statusStrip = {kStatusStrip.left, kStatusStrip.top + down, kStatusStrip.width, band};
    layout.picture1 = {kPicture1.left, boardTop, kPicture1.width, kPicture1.height};
    return layout;
}

CountFace countFace(int available, const std::function<int(const CountFace& face)>& widthAt)
{
    CountFace face;
    if (widthAt(face) <= available) {
        return face;
    }
    face.condensed = true;
    constexpr double kStep = 0.5;
    while (face.points > kStep && widthAt(face) > available) {
        face.points -= kStep;
    }
    return face;
}

StatusPlace placeStatusLine(std::string_view text, Point at, const Rect& strip,
                            const StatusMeasure& measure)
{
    const Size oneLine = measure.oneLine(text);
    const bool wraps = !statusLineFitsOneLine(at, strip, oneLine.width);
    const int wrapped = wraps ? measure.wrappedHeight(text, strip.width) : 0;
    return {statusLineRect(at, strip, oneLine, wrapped), wraps, wraps ? wrapped : oneLine.height};
}

int statusHeight(Point at, const Rect& strip, const StatusMeasure& measure)
{
    int most = 0;
    for (const std::string_view text : {kGoodJob, kTryAnother}) {
        most = std::max(most, placeStatusLine(text, at, strip, measure).neededHeight);
    }
    return most;
}

bool CountFit::mustChoose(std::size_t digits) const
{
    return m_digits != digits;
}

bool CountFit::choose(std::size_t digits, int available,
                      const std::function<int(const CountFace& face)>& widthAt)
{
    const CountFace face = countFace(available, widthAt);
    const bool changed = !m_digits || face != m_face;
    m_face = face;
    m_digits = digits;
    return changed;
}

void CountFit::reset()
{
    m_digits.reset();
}

} // namespace design
