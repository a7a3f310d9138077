// One picture cell of the board.
#include "picturecell.h"

#include "accessiblenames.h"
#include "focusring.h"

#include <optional>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A cell as a screen reader sees it: a button, with the name and description the cell carries,
// that its press action clicks. Its focus is the cell's own widget focus.
class AccessibleCell final : public QAccessibleWidget {
public:
    explicit AccessibleCell(PictureCell* cell) : QAccessibleWidget(cell, QAccessible::Button) {}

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

PictureCell::PictureCell(int index, QWidget* parent) : QWidget(parent), m_index(index)
{
    // Before the first interface of a cell is asked for; installing it again changes nothing.
    QAccessible::installFactory(&accessibleCell);
    setObjectName(QStringLiteral("Image1_%1").arg(index));
    setAccessibleName(QString::fromStdString(accessible::cellName(0)));
    setAccessibleDescription(QString::fromStdString(accessible::cellPlace(index)));
}

void PictureCell::setPicture(const QPixmap& picture, int tile)
{
    // Every drawing sets all sixteen cells; only a cell whose picture changed is repainted and
    // given its new name, which is then announced.
    if (picture.cacheKey() == m_picture.cacheKey()) {
        return;
    }
    m_picture = picture;
    update();
    setAccessibleName(QString::fromStdString(accessible::cellName(tile)));
}

void PictureCell::setFocusShown(bool shown)
{
    if (shown != m_focusShown) {
        m_focusShown = shown;
        update();
    }
}

void PictureCell::press()
{
    emit clicked();
}

void PictureCell::paintEvent(QPaintEvent* /*event*/)
{
    if (m_picture.isNull() && !m_focusShown) {
        return;
    }
    QPainter painter(this);
    if (!m_picture.isNull()) {
        painter.drawPixmap(0, 0, m_picture);
    }
    if (m_focusShown) {
        const design::Rect cell = design::cellRect(m_index);
        const design::Rect ring = design::focusRingRect(m_index);
        const QRect outer(ring.left - cell.left, ring.top - cell.top, ring.width, ring.height);
        fillFrame(painter, outer, design::kFocusOuterWidth, toQColor(design::kFocusOuter));
        const int inset = design::kFocusOuterWidth;
        fillFrame(painter, outer.adjusted(inset, inset, -inset, -inset), design::kFocusInnerWidth,
                  toQColor(design::kFocusInner));
    }
}

QPoint PictureCell::inPanel(const QMouseEvent& event) const
{
    return mapToParent(event.position().toPoint()) - parentWidget()->contentsRect().topLeft();
}

// Only the left button plays; the others are taken and do nothing.
void PictureCell::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) {
        emit pressed(inPanel(*event));
    }
}

void PictureCell::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) {
        emit doublePressed(inPanel(*event));
    }
}

void PictureCell::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) {
        emit released(inPanel(*event));
    }
}

// The board's keys, pressed alone (the keypad's Enter too); every other key goes on to the
// window, so that the menus' keys keep working.
void PictureCell::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers held = event->modifiers();
    const std::optional<BoardInput::Key> key = boardKey(event->key());
    if (!key || !BoardInput::takesKeyWith(
                    {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier),
                     held.testFlag(Qt::AltModifier), held.testFlag(Qt::MetaModifier)})) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    emit keyPressed(*key, event->isAutoRepeat());
}

// The focus itself changes nothing drawn: Form1 decides where the ring is, so the cell is not
// repainted here, as a widget would be.
void PictureCell::focusInEvent(QFocusEvent* event)
{
    emit focusEntered(event->reason());
}

void PictureCell::focusOutEvent(QFocusEvent* /*event*/)
{
    emit focusLeft();
}

// While the ring is hidden, Tab (or Shift+Tab) first shows it where the board's focus is; once
// it shows, Tab goes on to the window's next stop, the count.
bool PictureCell::focusNextPrevChild(bool next)
{
    if (!m_focusShown) {
        emit tabbedInPlace();
        return true;
    }
    const bool found = QWidget::focusNextPrevChild(next);
    if (hasFocus()) {
        emit tabbedInPlace();
    }
    return found;
}
