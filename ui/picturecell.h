// One picture cell of the board: shows a tile picture unscaled, or nothing, and reports what
// the mouse and the keys do on it; a screen reader reads it as a button named by what it shows.
#pragma once

#include "boardinput.h"

#include <QPixmap>
#include <QWidget>

// A cell has no border and no background of its own: where it shows no picture, the board
// panel behind it shows through. It decides nothing about clicks: it reports the presses and
// releases of the left button, picture or not, as points of the board panel's inner area, and
// Form1's BoardInput makes clicks of them. A press on a cell keeps the mouse until its release,
// so the release is reported by the cell that was pressed, at the point where it happened.
//
// The keyboard focus of the board is the focus of one cell, the board's focused cell, which
// Form1 keeps where BoardInput says: that cell alone is a Tab stop, and each cell takes the
// focus when it is clicked. The first Tab shows the ring on it; the next goes on to the count.
// The cell with the focus reports the arrows, Space and Enter, and the focus coming and going;
// Form1 tells it when to draw the focus ring.
//
// For a screen reader a cell is a button with a press action, named by what it shows ("7",
// "Blank") and described by its place ("row 2, column 3"); Form1 sets both.
class PictureCell final : public QWidget {
    Q_OBJECT

public:
    // `parent` is the board panel; the cell's place in it is set by Form1.
    PictureCell(int index, QWidget* parent);

    int index() const { return m_index; }
    // Shows `picture` at the cell's top-left corner; a null pixmap shows nothing. `tile` is the
    // tile it shows (0 for the blank), whose name a screen reader reads for it.
    void setPicture(const QPixmap& picture, int tile);
    const QPixmap& picture() const { return m_picture; }
    // Draws the focus ring (design::focusRingRect) over the picture, or stops drawing it.
    void setFocusShown(bool shown);
    bool focusShown() const { return m_focusShown; }
    // The press action of a screen reader: reported as `clicked`.
    void press();

signals:
    // `at` is in the panel's inner area, inside its frame, where design::cellAt finds the cell.
    void pressed(QPoint at);
    // The second press of a quick pair, which Qt delivers as a double-click to whichever cell
    // is under the pointer.
    void doublePressed(QPoint at);
    void released(QPoint at);
    // An arrow, Space or Enter while the cell has the keyboard focus; `repeat` while it is held.
    void keyPressed(BoardInput::Key key, bool repeat);
    // The cell got the keyboard focus for `reason`, or lost it.
    void focusEntered(Qt::FocusReason reason);
    void focusLeft();
    // Tab or Shift+Tab left the focus on this cell: the ring was hidden, or the window has no
    // other stop.
    void tabbedInPlace();
    // A click by the press action. Form1 takes it through the event loop, so that the reader's
    // call has returned before the click (and any win message) happens.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QPoint inPanel(const QMouseEvent& event) const;

    int m_index;
    QPixmap m_picture;
    bool m_focusShown = false;
};
