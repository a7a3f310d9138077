// One picture cell of the board: shows a tile picture unscaled, or nothing, and reports clicks.
#pragma once

#include <QPixmap>
#include <QWidget>

// A cell has no border and no background of its own: where it shows no picture, the board
// panel behind it shows through. A click anywhere on it is reported, picture or not.
// A double-click on a cell is one click: its second press, which Qt delivers as a double-click
// event, reports nothing. Two quick clicks on different cells are two clicks, also when Qt
// delivers the second one as a double-click to the other cell.
class PictureCell final : public QWidget {
    Q_OBJECT

public:
    PictureCell(int index, QWidget* parent);

    int index() const { return m_index; }
    // Shows `picture` at the cell's top-left corner; a null pixmap shows nothing.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_index;
    QPixmap m_picture;
    bool m_pressed = false;
};
