// One picture cell of the board.
#include "picturecell.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// The cell whose click came last, until the next press. Qt turns the second press of a quick
// pair into a double-click event for whichever cell is under the pointer, so this is what tells
// the second half of a double-click on one cell from a click on its neighbour.
QPointer<const PictureCell> lastClicked;

} // namespace

PictureCell::PictureCell(int index, QWidget* parent) : QWidget(parent), m_index(index)
{
    setObjectName(QStringLiteral("Image1_%1").arg(index));
}

void PictureCell::setPicture(const QPixmap& picture)
{
    // Every drawing sets all sixteen cells; only a cell whose picture changed is repainted.
    if (picture.cacheKey() == m_picture.cacheKey()) {
        return;
    }
    m_picture = picture;
    update();
}

void PictureCell::paintEvent(QPaintEvent* /*event*/)
{
    if (!m_picture.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_picture);
    }
}

// A click is a press and a release of the left button on the same cell.
void PictureCell::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    lastClicked = nullptr;
    event->accept();
}

// The second press of a double-click on the cell that took the first click makes no click of its
// own, as on the desktop the game comes from; on any other cell it is an ordinary press.
void PictureCell::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (lastClicked == this && event->button() == Qt::LeftButton) {
        m_pressed = false;
        lastClicked = nullptr;
        event->accept();
        return;
    }
    mousePressEvent(event);
}

void PictureCell::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click) {
        lastClicked = this;
        emit clicked(m_index);
    }
}
