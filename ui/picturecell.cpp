// One picture cell of the board.
#include "picturecell.h"

#include "accessiblenames.h"
#include "focusring.h"
#include "midend.h"
#include "tilepictures.h"

#include <optional>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A cell as a screen reader sees it: a button, with the name and description the cell carries,
// that its press action clicks. Its focus is the cell's own widget focus.
class AccessibleCell final : public QAccessibleWidget {
public:
    explicit AccessibleCell(PictureCell* cell) : QAccessibleWidget(cell, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            return static_cast<const PictureCell*>(widget())->name();
        }
        return QAccessibleWidget::text(kind);
    }
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction()) {
            static_cast<PictureCell*>(widget())->press();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }
};

QAccessibleInterface* accessibleCell(const QString& className, QObject* object)
{
    if (className == QLatin1String("PictureCell")) {
        return new AccessibleCell(static_cast<PictureCell*>(object));
    }
    return nullptr;
}

std::optional<BoardInput::Key> boardKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return BoardInput::Key::Left;
    case Qt::Key_Right:
        return BoardInput::Key::Right;
    case Qt::Key_Up:
        return BoardInput::Key::Up;
    case Qt::Key_Down:
        return BoardInput::Key::Down;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return BoardInput::Key::Activate;
    default:
        return std::nullopt;
    }
}

BoardInput::FocusCause focusCause(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        return BoardInput::FocusCause::Keyboard;
    case Qt::MouseFocusReason:
        return BoardInput::FocusCause::Pointer;
    case Qt::MenuBarFocusReason:
        return BoardInput::FocusCause::Menus;
    default:
        return BoardInput::FocusCause::Activation;
    }
}

// Fills a frame `width` pixels wide just inside `outer`.
void fillFrame(QPainter& painter, const QRect& outer, int width, const QColor& colour)
{
    painter.fillRect(outer.left(), outer.top(), outer.width(), width, colour);
    painter.fillRect(outer.left(), outer.bottom() - width + 1, outer.width(), width, colour);
    painter.fillRect(outer.left(), outer.top(), width, outer.height(), colour);
    painter.fillRect(outer.right() - width + 1, outer.top(), width, outer.height(), colour);
}

QColor toQColor(contrast::Colour colour)
{
    return {colour.red, colour.green, colour.blue};
}

} // namespace

PictureCell::PictureCell(int index, midend::MidEnd& midEnd, QWidget* parent)
    : QWidget(parent), m_index(index), m_midEnd(&midEnd)
{
    // Before the first interface of a cell is asked for; installing it again changes nothing.
    QAccessible::installFactory(&accessibleCell);
    setObjectName(QStringLiteral("Image1_%1").arg(index));
    setAccessibleDescription(QString::fromStdString(accessible::cellPlace(index)));
    // The board panel paints the cell (BoardPanel), in one painting with the other cells that
    // changed: the cell is repainted as the panel's part, and paints nothing itself.
    setUpdatesEnabled(false);
    // A screen reader's press waits for its call to return, as Qt's own buttons' presses do.
    connect(
        this, &PictureCell::pressedByReader, this,
        [this] {
            if (m_midEnd != nullptr) {
                m_midEnd->click(m_index);
            }
        },
        Qt::QueuedConnection);
}

void PictureCell::draw(const midend::CellLook& look)
{
    m_picture = look.tile != 0 ? tilePicture(look.tile) : QPixmap();
    m_focusShown = look.ring;
    parentWidget()->update(geometry());
}

void PictureCell::tellName()
{
    if (m_name != m_nameTold) {
        m_nameTold = m_name;
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void PictureCell::press()
{
    emit pressedByReader();
}

// Paints what the cell shows, its top-left corner at the painter's origin, within the cell.
void PictureCell::paintLook(QPainter& painter) const
{
    const QRect cell = rect();
    const QSizeF pictureSize = m_picture.deviceIndependentSize();
    const bool fits = pictureSize.width() <= width() && pictureSize.height() <= height();
    if (!fits) {
        painter.save();
        painter.setClipRect(cell, Qt::IntersectClip);
    }
    if (m_picture.isNull() || m_picture.hasAlphaChannel() || pictureSize != QSizeF(size())) {
        painter.fillRect(cell, palette().brush(QPalette::Window));
    }
    if (!m_picture.isNull()) {
        painter.drawPixmap(0, 0, m_picture);
    }
    if (m_focusShown) {
        const design::Rect place = design::cellRect(m_index);
        const design::Rect ring = design::focusRingRect(m_index);
        const QRect outer(ring.left - place.left, ring.top - place.top, ring.width, ring.height);
        fillFrame(painter, outer, design::kFocusOuterWidth, toQColor(design::kFocusOuter));
        const int inset = design::kFocusOuterWidth;
        fillFrame(painter, outer.adjusted(inset, inset, -inset, -inset), design::kFocusInnerWidth,
                  toQColor(design::kFocusInner));
    }
    if (!fits) {
        painter.restore();
    }
}

design::Point PictureCell::inPanel(const QMouseEvent& event) const
{
    const QPoint at =
        mapToParent(event.position().toPoint()) - parentWidget()->contentsRect().topLeft();
    return {at.x(), at.y()};
}

// Only the left button plays; the others are taken and do nothing. Qt gives a cell the focus
// before its press arrives: the board hears of the focus after the press, which has made the
// pressed cell the focused one.
void PictureCell::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (m_midEnd == nullptr) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_midEnd->press(inPanel(*event));
    }
    if (m_focusForPress) {
        m_focusForPress = false;
        m_midEnd->focusIn(BoardInput::FocusCause::Pointer);
    }
}

void PictureCell::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (m_midEnd != nullptr && event->button() == Qt::LeftButton) {
        m_midEnd->doublePress(inPanel(*event));
    }
}

void PictureCell::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (m_midEnd != nullptr && event->button() == Qt::LeftButton) {
        m_midEnd->release(inPanel(*event));
    }
}

// The board's keys (the keypad's Enter too); every other key, and the board's keys held with a
// modifier, go on to the window, so that the menus' keys keep working.
void PictureCell::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers held = event->modifiers();
    const std::optional<BoardInput::Key> key = boardKey(event->key());
    if (!key || m_midEnd == nullptr ||
        !m_midEnd->key(*key,
                       {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier),
                        held.testFlag(Qt::AltModifier), held.testFlag(Qt::MetaModifier)},
                       event->isAutoRepeat())) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// The focus itself changes nothing drawn: the mid-end decides where the ring is, so the cell is
// not repainted here, as a widget would be. The focus going from cell to cell is no focus of the
// board coming or going.
void PictureCell::focusInEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::MouseFocusReason) {
        m_focusForPress = true;
        return;
    }
    if (m_midEnd != nullptr) {
        m_midEnd->focusIn(focusCause(event->reason()));
    }
}

// Qt names the widget that takes the focus before the one that loses it hears of it.
void PictureCell::focusOutEvent(QFocusEvent* /*event*/)
{
    m_focusForPress = false;
    const QWidget* now = QApplication::focusWidget();
    if (m_midEnd == nullptr || (qobject_cast<const PictureCell*>(now) != nullptr &&
                                now->parentWidget() == parentWidget())) {
        return;
    }
    m_midEnd->focusOut();
}

// While the ring is hidden, Tab (or Shift+Tab) first shows it where the board's focus is; once
// it shows, Tab goes on to the window's next stop, the count.
bool PictureCell::focusNextPrevChild(bool next)
{
    if (!m_focusShown) {
        if (m_midEnd != nullptr) {
            m_midEnd->tabbedInPlace();
        }
        return true;
    }
    const bool found = QWidget::focusNextPrevChild(next);
    if (hasFocus() && m_midEnd != nullptr) {
        m_midEnd->tabbedInPlace();
    }
    return found;
}
