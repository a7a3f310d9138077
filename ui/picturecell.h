// One picture cell of the board: shows a tile picture unscaled, or nothing, and reports what
// the mouse does on it.
#pragma once

#include <QPixmap>
#include <QWidget>

// A cell has no border and no background of its own: where it shows no picture, the board
// panel behind it shows through. It decides nothing about clicks: it reports the presses and
// releases of the left button, picture or not, as points of the board panel's inner area, and
// Form1's BoardInput makes clicks of them. A press on a cell keeps the mouse until its release,
// so the release is reported by the cell that was pressed, at the point where it happened.
class PictureCell final : public QWidget {
    Q_OBJECT

public:
    // `parent` is the board panel; the cell's place in it is set by Form1.
    PictureCell(int index, QWidget* parent);

    int index() const { return m_index; }
    // Shows `picture` at the cell's top-left corner; a null pixmap shows nothing.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }

signals:
    // `at` is in the panel's inner area, inside its frame, where design::cellAt finds the cell.
    void pressed(QPoint at);
    // The second press of a quick pair, which Qt delivers as a double-click to whichever cell
    // is under the pointer.
    void doublePressed(QPoint at);
    void released(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPoint inPanel(const QMouseEvent& event) const;

    int m_index;
    QPixmap m_picture;
};
