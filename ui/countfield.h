// The move count's field on Qt: a read-only line edit drawn as the design's disabled field, in
// the count's face, which draws a new count cheaply where its face allows.
#pragma once

#include "layout.h"

#include <array>
#include <map>
#include <QFocusEvent>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QRawFont>
#include <utility>
#include <vector>

class QStyleOptionFrame;

// The count field's face for `face` (the design's, or its condensed cut at a smaller size), in
// the first of the design's families that the desktop has.
QFont countFont(const design::CountFace& face = {});
// The width in which a line edit shows its text without scrolling it.
int lineEditTextWidth(const QLineEdit& edit);
// The width a line edit needs to show `digits` digits in `font` without scrolling.
int lineEditWidthForDigits(const QLineEdit& edit, const QFont& font, qsizetype digits);

// The count field: read-only, so that a screen reader reads it and Tab reaches it, but drawn as
// the disabled field of the design (setCountColour gives it the disabled colours). Tab would
// select all of a line edit's text as it comes in; the count shows no selection.
//
// Every slide gives it a new count, and a line edit lays its text out twice for that: when the
// text is set and again when it is drawn, to measure its height. The digits of most faces have
// fixed advances and no kerning between them, so once a face is known to be one of those, the
// field draws a count from the digits' glyphs at their advances, which is what the line edit
// would draw, glyph for glyph and pixel for pixel; it leaves every other case to the line edit.
// On the window's surface it draws no glyph at all once each digit's ink at its place is known
// (Kept): a slide's count is copied there whole, put together from what Qt drew before.
class CountField final : public QLineEdit {
public:
    explicit CountField(QWidget* parent) : QLineEdit(parent) { followStyle(); }

    // Draws with the desktop's style, whose face of the field it keeps (FaceKeepingStyle). Called
    // again when the desktop's style changes, which a widget with a style of its own does not
    // follow by itself.
    void followStyle();
    // A new count to show (and to read to a screen reader).
    void showCount(const QString& count);

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QFocusEvent unselected(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&unselected);
    }
    void paintEvent(QPaintEvent* event) override;

private:
    // The digits' glyphs in one face, and whether a count drawn from them is exactly the line
    // edit's drawing of it.
    struct Digits {
        QFont font;
        int dpi = 0;
        bool exact = false;
        QRawFont raw;
        std::array<quint32, 10> glyph{};
        std::array<qreal, 10> advance{};
        qreal baseline = 0;
        int ascent = 0;
        int pixelSize = 0;
    };
    // The digits of the field's face; their check is made once for each face.
    const Digits& digits();
    bool drawDigits(const QRegion& region);

    // The count drawn on the window's surface, put together from what Qt drew there: the field's
    // face, and the ink of each digit at each place it was drawn at (the pixels its drawing
    // changed, each as it was left). A new count mostly differs from the last in a digit or two at
    // the same places, so a slide draws no glyph: it copies the face, sets the ink of its digits
    // and copies that to the surface, the pixels Qt would have drawn there.
    struct Kept {
        // What all of it is drawn with: the face, the surface's pixels, the line edit's clip of
        // its text, the digits' baseline, their colour, and their glyphs.
        struct Key {
            qint64 face = 0;
            QImage::Format format = QImage::Format_Invalid;
            QRect clip;
            qreal baseline = 0;
            QRgb pen = 0;
            int digits = 0;

            bool operator==(const Key&) const = default;
        };
        Key key;
        // Digits' ink is still learnt (not once two digits' ink boxes met).
        bool learning = true;
        QImage face;
        // The box of the pixels one digit's drawing changed, and every pixel in it as that
        // drawing left it (the face's own where the digit changed nothing).
        struct Ink {
            QRect box;
            std::vector<quint32> pixels;
        };
        // By digit and the place it is drawn at.
        std::map<std::pair<int, qreal>, Ink> inks;
        QImage drawn;
    };
    Kept* kept(QPainter& painter, const QStyleOptionFrame& panel, const QRect& clip, qreal baseline,
               QRgb pen);
    static bool putTogether(Kept& kept, const QString& count, QPointF origin,
                            const QList<QPointF>& positions);
    static void learn(Kept& kept, int digit, qreal x, const QImage& before, const QImage& after,
                      QRect& inked);

    // The style of the field's own that keeps its face (followStyle()), none where the desktop's
    // style is used as it is.
    QStyle* m_keeping = nullptr;
    Digits m_digits;
    // Made afresh for each new face of the digits.
    int m_digitsMade = 0;
    Kept m_kept;
    // The field has shown a second count: a window that is only opened need not know its digits.
    bool m_counting = false;
    // Where the line edit itself last drew a count: the line its text was in and the width it
    // took. The line edit keeps its own scroll from its drawing, for the caret it reports to an
    // input method; a count drawn here is one that leaves that scroll as it was.
    QRect m_lineDrawn;
    int m_widthDrawn = -1;
};
