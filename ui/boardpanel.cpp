// The board panel on Qt.
#include "boardpanel.h"

#include "picturecell.h"

#include <QPainter>
#include <QPaintEvent>

BoardPanel::BoardPanel(QWidget* parent) : QFrame(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardPanel::paintEvent(QPaintEvent* event)
{
    const QRegion& region = event->region();
    const QRect bounds = region.boundingRect();
    QPainter painter(this);
    const QRect cells = m_cells.front()->geometry().united(m_cells.back()->geometry());
    if (!cells.contains(bounds)) {
        // The window's face shows around the cells and under the frame, as it would behind a
        // panel that did not paint it.
        painter.setBrushOrigin(-mapTo(window(), QPoint(0, 0)));
        const QBrush face = window()->palette().brush(QPalette::Window);
        for (const QRect& part : region - cells) {
            painter.fillRect(part, face);
        }
        painter.setBrushOrigin(0, 0);
        drawFrame(&painter);
    }
    const bool oneRect = region.rectCount() == 1;
    for (const PictureCell* cell : m_cells) {
        const QRect& place = cell->geometry();
        if (!bounds.intersects(place) || (!oneRect && !region.intersects(place))) {
            continue;
        }
        painter.translate(place.topLeft());
        cell->paintLook(painter);
        painter.translate(-place.topLeft());
    }
}
