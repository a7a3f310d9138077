// The board panel on Qt: the sunken frame around the sixteen picture cells, which paints what
// the cells show.
#pragma once

#include <array>
#include <QFrame>

class PictureCell;

// The cells are widgets of their own, for the mouse, the keys, the focus and a screen reader, but
// the panel paints them: a cell whose look changed has its place in the panel repainted, so the
// cells a click changed (the two of a slide, the ring's when it moves) are painted in one painting
// of the panel, where each cell painting itself would start a painting of its own. The panel
// paints all of itself (its frame, the window's face around the cells, the cells), so that
// nothing behind it is painted with it; a painting of cells alone leaves the frame as it was.
class BoardPanel final : public QFrame {
public:
    explicit BoardPanel(QWidget* parent);

    // The cells it paints, its children.
    void setCells(const std::array<PictureCell*, 16>& cells) { m_cells = cells; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<PictureCell*, 16> m_cells{};
};
