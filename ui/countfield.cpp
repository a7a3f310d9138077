// The move count's field on Qt.
#include "countfield.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <QApplication>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <utility>

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The desktop's style, but for the count field's face (its frame and background, all but the
// digits), which it draws once for each size, state and palette and then copies: every slide
// redraws the field for its new count, and the face is most of that drawing. The copy is made on
// the window's background, as the field is drawn, so it is the same to the pixel.
class FaceKeepingStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_PanelLineEdit || widget == nullptr) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        if (painter->transform().type() > QTransform::TxTranslate) {
            const QWidget* window = widget->window();
            painter->fillRect(option->rect, window->palette().brush(window->backgroundRole()));
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->drawPixmap(option->rect.topLeft(),
                            face(option, widget, painter->device()->devicePixelRatio()));
    }

    // The field's face as the option gives it, drawn on the window's background at the size of
    // the option's rectangle: drawn again only when something it is drawn from has changed (a new
    // face is a new pixmap, with a cache key of its own).
    const QPixmap& face(const QStyleOption* option, const QWidget* widget, qreal ratio) const
    {
        const QWidget* window = widget->window();
        const QBrush background = window->palette().brush(window->backgroundRole());
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        const Face face{option->rect.size(),
                        option->state,
                        option->direction,
                        option->palette.cacheKey(),
                        background.color().rgba(),
                        background.style(),
                        frame != nullptr ? frame->lineWidth : -1,
                        frame != nullptr ? frame->midLineWidth : -1,
                        frame != nullptr ? static_cast<int>(frame->features) : -1,
                        ratio};
        if (!(face == m_face) || m_drawn.isNull()) {
            m_face = face;
            m_drawn = QPixmap((QSizeF(option->rect.size()) * ratio).toSize());
            m_drawn.setDevicePixelRatio(ratio);
            QPainter drawing(&m_drawn);
            drawing.fillRect(QRect(QPoint(0, 0), option->rect.size()), background);
            std::unique_ptr<QStyleOption> at(frame != nullptr ? new QStyleOptionFrame(*frame)
                                                              : new QStyleOption(*option));
            at->rect.moveTopLeft(QPoint(0, 0));
            QProxyStyle::drawPrimitive(PE_PanelLineEdit, at.get(), &drawing, widget);
        }
        return m_drawn;
    }

private:
    struct Face {
        QSize size;
        QStyle::State state;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qint64 palette = 0;
        QRgb background = 0;
        Qt::BrushStyle backgroundStyle = Qt::NoBrush;
        int lineWidth = 0;
        int midLineWidth = 0;
        int features = 0;
        qreal ratio = 0;

        bool operator==(const Face&) const = default;
    };
    mutable Face m_face{};
    mutable QPixmap m_drawn;
};

// Every pair of digits in one line, laid out as a line edit lays out its text.
struct DigitPairs {
    explicit DigitPairs(const QFont& font)
    {
        for (char first = '0'; first <= '9'; ++first) {
            for (char second = '0'; second <= '9'; ++second) {
                text.append(QLatin1Char(first)).append(QLatin1Char(second));
            }
        }
        layout.setText(text);
        layout.setFont(font);
        QTextOption option = layout.textOption();
        option.setTextDirection(Qt::LeftToRight);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        line = layout.createLine();
        layout.endLayout();
        runs = layout.glyphRuns();
    }

    QString text;
    QTextLayout layout;
    QTextLine line;
    QList<QGlyphRun> runs;
};

} // namespace

// The count field's face, or the first of its fall-backs that the desktop has. Qt finds the
// condensed cut of a face by its stretch.
QFont countFont(const design::CountFace& face)
{
    QFont font;
    QStringList families{fromUtf8(design::kCountFontFamily)};
    for (const std::string_view family : design::kCountFontFallbacks) {
        families.append(fromUtf8(family));
    }
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(face.points);
    font.setBold(design::kCountFontBold);
    if (face.condensed) {
        font.setStretch(QFont::Condensed);
    }
    return font;
}

// The width in which a line edit shows its text without scrolling it: inside its frame and its
// text margins, less the two pixels Qt keeps free on either side.
int lineEditTextWidth(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.contentsRect();
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                               .marginsRemoved(edit.textMargins());
    constexpr int kQtMargin = 2;
    return contents.width() - 2 * kQtMargin;
}

// The width a line edit needs to show `digits` digits in `font` without scrolling, each digit
// as wide as the widest: the digits, the cursor and the pixel Qt adds to them. So the face of
// a count depends only on how many digits it has, and does not change from click to click.
int lineEditWidthForDigits(const QLineEdit& edit, const QFont& font, qsizetype digits)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
    }
    const int cursor = edit.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &edit);
    return static_cast<int>(std::ceil(widest * static_cast<qreal>(digits))) + 1 + cursor;
}

// Once the field's face is known to draw digits without shaping them as it does with it, the
// line edit lays each new count out without shaping it too.
void CountField::showCount(const QString& count)
{
    m_counting = m_counting || !text().isEmpty();
    if (m_counting && (font().styleStrategy() & QFont::PreferNoShaping) == 0 && digits().exact) {
        QFont unshaped = font();
        unshaped.setStyleStrategy(
            QFont::StyleStrategy(unshaped.styleStrategy() | QFont::PreferNoShaping));
        setFont(unshaped);
    }
    setText(count);
}

// The digits of the field's face, shaped and unshaped alike: one glyph for each digit, the same
// wherever it stands, each at the sum of the advances before it, and no digit taller than a line.
const CountField::Digits& CountField::digits()
{
    if (m_digits.dpi == logicalDpiY() && m_digits.font == font() &&
        m_digits.font.styleStrategy() == font().styleStrategy()) {
        return m_digits;
    }
    m_digits = Digits{};
    ++m_digitsMade;
    m_digits.font = font();
    m_digits.dpi = logicalDpiY();
    m_digits.pixelSize = fontInfo().pixelSize();
    QFont shaped = font();
    shaped.setStyleStrategy(QFont::StyleStrategy(shaped.styleStrategy() & ~QFont::PreferNoShaping));
    QFont unshaped = font();
    unshaped.setStyleStrategy(
        QFont::StyleStrategy(unshaped.styleStrategy() | QFont::PreferNoShaping));
    const DigitPairs asShaped(shaped);
    const DigitPairs asUnshaped(unshaped);
    const DigitPairs asShown(font());
    const QString& pairs = asShown.text;
    const auto same = [](const QGlyphRun& one, const QGlyphRun& other) {
        return one.glyphIndexes() == other.glyphIndexes() && one.positions() == other.positions();
    };
    if (asShown.runs.size() != 1 || asShaped.runs.size() != 1 || asUnshaped.runs.size() != 1 ||
        !same(asShaped.runs.front(), asUnshaped.runs.front()) ||
        asShaped.line.naturalTextWidth() != asUnshaped.line.naturalTextWidth() ||
        asShown.runs.front().glyphIndexes().size() != pairs.size() ||
        QFontMetrics(font()).boundingRect(pairs).height() > fontMetrics().height()) {
        return m_digits;
    }
    const QTextLine& line = asShown.line;
    const QGlyphRun& run = asShown.runs.front();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    std::array<bool, 10> known{};
    qreal x = 0;
    for (qsizetype at = 0; at < pairs.size(); ++at) {
        const auto digit = static_cast<std::size_t>(pairs.at(at).unicode() - u'0');
        const qreal next =
            at + 1 < pairs.size() ? positions.at(at + 1).x() : line.naturalTextWidth();
        if (positions.at(at).x() != x || positions.at(at).y() != positions.front().y()) {
            return m_digits;
        }
        if (!known.at(digit)) {
            known.at(digit) = true;
            m_digits.glyph.at(digit) = glyphs.at(at);
            m_digits.advance.at(digit) = next - x;
        } else if (m_digits.glyph.at(digit) != glyphs.at(at) ||
                   m_digits.advance.at(digit) != next - x) {
            return m_digits;
        }
        x = next;
    }
    m_digits.raw = run.rawFont();
    m_digits.baseline = positions.front().y();
    m_digits.ascent = qRound(line.ascent());
    m_digits.exact = true;
    return m_digits;
}

// The line edit's own drawing of a text that fits, with no selection, cursor or scrolling: the
// face, then the text in its line, clipped to the contents, placed as the alignment says. Where
// each digit's ink at its place is known (kept()), that drawing is put together from the face and
// the ink and copied to the surface whole.
bool CountField::drawDigits(const QRegion& region)
{
    // Any drawing of the line edit's own may have scrolled it.
    const int widthDrawn = std::exchange(m_widthDrawn, -1);
    const QString count = text();
    if (!m_counting || count.isEmpty() || hasSelectedText() || !isReadOnly() ||
        echoMode() != QLineEdit::Normal || layoutDirection() != Qt::LeftToRight ||
        !inputMask().isEmpty()) {
        return false;
    }
    qreal width = 0;
    for (const QChar character : count) {
        if (character < u'0' || character > u'9') {
            return false;
        }
    }
    const Digits& face = digits();
    if (!face.exact) {
        return false;
    }
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(count.size());
    positions.reserve(count.size());
    for (const QChar character : count) {
        const auto digit = static_cast<std::size_t>(character.unicode() - u'0');
        glyphs.append(face.glyph.at(digit));
        positions.append(QPointF(width, face.baseline));
        width += face.advance.at(digit);
    }

    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    const int height = metrics.height();
    // Qt keeps a margin of one pixel above and below the line, two on either side.
    constexpr int kVerticalMargin = 1;
    constexpr int kHorizontalMargin = 2;
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    int top = 0;
    switch (align & Qt::AlignVertical_Mask) {
    case Qt::AlignBottom:
        top = contents.y() + contents.height() - height - kVerticalMargin;
        break;
    case Qt::AlignTop:
        top = contents.y() + kVerticalMargin;
        break;
    default:
        top = contents.y() + (contents.height() - height + 1) / 2;
        break;
    }
    const QRect line(contents.x() + kHorizontalMargin, top,
                     contents.width() - 2 * kHorizontalMargin, height);
    const int used = qRound(width) + 1;
    if (used > line.width() || line != m_lineDrawn || used != widthDrawn) {
        m_lineDrawn = line;
        m_widthDrawn = used;
        return false;
    }
    m_widthDrawn = used;
    int scroll = 0;
    switch (align & ~(Qt::AlignAbsolute | Qt::AlignVertical_Mask)) {
    case Qt::AlignRight:
        scroll = used - line.width() + 1;
        break;
    case Qt::AlignHCenter:
        scroll = (used - line.width()) / 2;
        break;
    default:
        break;
    }

    const QPointF origin = line.topLeft() - QPoint(scroll, face.ascent - metrics.ascent());
    const QColor pen = palette().text().color();
    QPainter painter(this);
    Kept* kept = this->kept(painter, panel, contents, origin.y() + face.baseline, pen.rgba());
    if (kept != nullptr && putTogether(*kept, count, origin, positions)) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), kept->drawn);
        return true;
    }
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setClipRect(contents);
    painter.setPen(pen);
    QGlyphRun run;
    run.setRawFont(face.raw);
    if (kept == nullptr || !kept->learning || !region.contains(rect())) {
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(origin, run);
        return true;
    }
    // Drawn one digit after the other, as the whole run would be, each digit's ink is learnt
    // from the surface as it is drawn.
    const auto* surface = static_cast<const QImage*>(painter.paintEngine()->paintDevice());
    const QRect onSurface = rect().translated(qRound(painter.deviceTransform().dx()),
                                              qRound(painter.deviceTransform().dy()));
    QImage before = surface->copy(onSurface);
    if (kept->face.isNull()) {
        kept->face = before;
    } else if (before != kept->face) {
        kept->learning = false;
    }
    QRect inked;
    for (qsizetype at = 0; at < count.size(); ++at) {
        run.setGlyphIndexes({glyphs.at(at)});
        run.setPositions({positions.at(at)});
        painter.drawGlyphRun(origin, run);
        if (!kept->learning) {
            continue;
        }
        QImage after = surface->copy(onSurface);
        learn(*kept, static_cast<int>(count.at(at).unicode() - u'0'),
              origin.x() + positions.at(at).x(), before, after, inked);
        before = std::move(after);
    }
    return true;
}

// What the count's drawing is put together from on the surface `painter` draws on, for the face
// and digits of `panel`, `clip`, `baseline` and `pen`; none where it cannot be: a surface that is
// not an image of 32-bit pixels at one pixel to a pixel, a style that is not the field's own, a
// face that lets what is behind it show, or a face so large that Qt draws its digits as outlines,
// all at once, rather than glyph by glyph.
CountField::Kept* CountField::kept(QPainter& painter, const QStyleOptionFrame& panel,
                                   const QRect& clip, qreal baseline, QRgb pen)
{
    QPaintEngine* engine = painter.paintEngine();
    constexpr int kLargestGlyphsDrawn = 64;
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || m_keeping == nullptr ||
        style() != m_keeping || engine->paintDevice()->devType() != QInternal::Image ||
        painter.deviceTransform().type() > QTransform::TxTranslate ||
        m_digits.pixelSize >= kLargestGlyphsDrawn) {
        return nullptr;
    }
    const auto* style = static_cast<const FaceKeepingStyle*>(m_keeping);
    const auto* surface = static_cast<const QImage*>(engine->paintDevice());
    const QPixmap& face = style->face(&panel, this, 1.0);
    if (surface->depth() != 32 || surface->devicePixelRatio() != 1.0 || face.hasAlphaChannel()) {
        return nullptr;
    }
    const Kept::Key key{face.cacheKey(), surface->format(), clip, baseline, pen, m_digitsMade};
    if (!(m_kept.key == key)) {
        m_kept = Kept{};
        m_kept.key = key;
    }
    return &m_kept;
}

// The drawing of `count` from the face and the ink of each digit at its place, if every digit's
// ink at its place is known and the boxes of no two digits' ink meet (where they do, a pixel may
// take the ink of both, one over the other, as Qt draws them).
bool CountField::putTogether(Kept& kept, const QString& count, QPointF origin,
                             const QList<QPointF>& positions)
{
    if (kept.face.isNull()) {
        return false;
    }
    if (kept.drawn.size() != kept.face.size() || kept.drawn.format() != kept.face.format()) {
        kept.drawn = QImage(kept.face.size(), kept.face.format());
    }
    std::copy_n(kept.face.constBits(), kept.face.sizeInBytes(), kept.drawn.bits());
    auto* drawn = reinterpret_cast<quint32*>(kept.drawn.bits());
    const qsizetype width = kept.face.width();
    QRect inked;
    for (qsizetype at = 0; at < count.size(); ++at) {
        const auto found = kept.inks.find(
            {static_cast<int>(count.at(at).unicode() - u'0'), origin.x() + positions.at(at).x()});
        if (found == kept.inks.end()) {
            return false;
        }
        const Kept::Ink& ink = found->second;
        const QRect& box = ink.box;
        if (inked.intersects(box)) {
            return false;
        }
        inked |= box;
        const quint32* pixel = ink.pixels.data();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            std::copy_n(pixel, box.width(), drawn + y * width + box.left());
            pixel += box.width();
        }
    }
    return true;
}

// The ink of `digit` at `x`: the pixels its drawing changed from `before` to `after`, `inked`
// the box of the digits drawn before it. A face whose digits' ink boxes meet is left to Qt to
// draw: the count is put together only from digits that stand apart.
void CountField::learn(Kept& kept, int digit, qreal x, const QImage& before, const QImage& after,
                       QRect& inked)
{
    const std::pair<int, qreal> place{digit, x};
    if (const auto known = kept.inks.find(place); known != kept.inks.end()) {
        kept.learning = kept.learning && !known->second.box.intersects(inked);
        inked |= known->second.box;
        return;
    }
    const auto* face = reinterpret_cast<const quint32*>(kept.face.constBits());
    const auto* was = reinterpret_cast<const quint32*>(before.constBits());
    const qsizetype width = after.width();
    QRect box;
    for (int y = 0; y < after.height(); ++y) {
        const auto* is = reinterpret_cast<const quint32*>(after.constScanLine(y));
        for (int column = 0; column < width; ++column) {
            const qsizetype offset = y * width + column;
            if (is[column] == was[offset]) {
                continue;
            }
            box |= QRect(column, y, 1, 1);
        }
    }
    if (box.intersects(inked)) {
        kept.learning = false;
        return;
    }
    inked |= box;
    Kept::Ink ink{box, {}};
    ink.pixels.reserve(static_cast<std::size_t>(box.width()) *
                       static_cast<std::size_t>(box.height()));
    // In the box, the pixels the digit did not change are the face's (an earlier digit's ink
    // beside it is not this one's).
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const auto* is = reinterpret_cast<const quint32*>(after.constScanLine(y));
        for (int column = box.left(); column <= box.right(); ++column) {
            const qsizetype offset = y * width + column;
            ink.pixels.push_back(is[column] != was[offset] ? is[column] : face[offset]);
        }
    }
    kept.inks.emplace(place, std::move(ink));
}

void CountField::paintEvent(QPaintEvent* event)
{
    if (!drawDigits(event->region())) {
        QLineEdit::paintEvent(event);
    }
}

void CountField::followStyle()
{
    QStyle* desktop = QApplication::style();
    QStyle* own = style() != desktop ? style() : nullptr;
    // A style of the desktop that cannot be made again by its name is used as it is.
    QStyle* base = QStyleFactory::create(desktop->name());
    if (base == nullptr) {
        m_keeping = nullptr;
        setStyle(nullptr);
    } else {
        auto* keeping = new FaceKeepingStyle(base);
        keeping->setParent(this);
        m_keeping = keeping;
        setStyle(keeping);
    }
    // The kept face is drawn on the window's background: nothing behind the field is repainted.
    setAttribute(Qt::WA_OpaquePaintEvent, base != nullptr);
    delete own;
}
