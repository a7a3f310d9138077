// One picture cell of the board: shows a tile picture unscaled, or nothing, and hands what the
// mouse and the keys do on it to the window's mid-end; a screen reader reads it as a button
// named by what it shows.
#pragma once

#include "toolkit.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

class QPainter;

namespace midend {
class MidEnd;
}

// A cell has no border of its own: where it shows no picture, it shows the board panel's face.
// The panel paints it (BoardPanel). It decides nothing: it hands the presses and releases of the
// left button to the mid-end as points of the board panel's inner area, and the arrows, Space and
// Enter with what was held with them; a key that the mid-end does not take goes on to the window.
// A press on a cell keeps the mouse until its release, so the release is handed on by the cell
// that was pressed, at the point where it happened.
//
// The keyboard focus of the board is the focus of one cell, the board's focused cell, which the
// window keeps where the mid-end says: that cell alone is a Tab stop, and each cell takes the
// focus when it is clicked. The cell reports the board's focus coming from outside the board,
// and going there, with Qt's reason for it.
//
// For a screen reader a cell is a button with a press action, named by what it shows ("7",
// "Blank") and described by its place ("row 2, column 3").
class PictureCell final : public QWidget {
    Q_OBJECT

public:
    // `parent` is the board panel; the cell's place in it is set by Form1. The cell hands its
    // events to `midEnd` until forget().
    PictureCell(int index, midend::MidEnd& midEnd, QWidget* parent);

    int index() const { return m_index; }
    // Shows what `look` says: its tile picture at the cell's top-left corner (nothing for no
    // tile) and the focus ring over it.
    void draw(const midend::CellLook& look);
    const QPixmap& picture() const { return m_picture; }
    // Paints what the cell shows (the board panel paints it), its top-left corner at the
    // painter's origin.
    void paintLook(QPainter& painter) const;
    bool focusShown() const { return m_focusShown; }
    // What a screen reader reads the cell as ("7", "Blank"), which it is told of by tellName().
    void setName(const QString& name) { m_name = name; }
    const QString& name() const { return m_name; }
    void tellName();
    // The press action of a screen reader: the click is taken once the reader's call returned.
    void press();
    // The window is going: nothing the cell reports from now on reaches the mid-end.
    void forget() { m_midEnd = nullptr; }

signals:
    // The press action was taken; the click follows through the event loop.
    void pressedByReader();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    design::Point inPanel(const QMouseEvent& event) const;

    int m_index;
    midend::MidEnd* m_midEnd;
    QPixmap m_picture;
    bool m_focusShown = false;
    QString m_name;
    // The name a screen reader was last told of.
    QString m_nameTold;
    // Qt gave this cell the focus for a press that has not arrived yet.
    bool m_focusForPress = false;
};
