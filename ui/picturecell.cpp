// One picture cell of the board.
#include "picturecell.h"

#include <QMouseEvent>
#include <QPainter>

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
    event->accept();
}

void PictureCell::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click) {
        emit clicked(m_index);
    }
}
