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
