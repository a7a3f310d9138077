// Counts the paints of chosen widgets and the repaints of their window, through an event filter.
#pragma once

#include <algorithm>
#include <cstddef>
#include <QEvent>
#include <QWidget>
#include <utility>
#include <vector>

// Watches `window` and each of `widgets`. A repaint of the window is one flush of its backing
// store, seen as an update request; a paint of a widget is one paint event.
class PaintCounter final : public QObject {
public:
    PaintCounter(QWidget& window, std::vector<QWidget*> widgets)
        : m_window(window), m_widgets(std::move(widgets)), m_paints(m_widgets.size(), 0)
    {
        m_window.installEventFilter(this);
        for (QWidget* widget : m_widgets) {
            widget->installEventFilter(this);
        }
    }

    // Paint events of each widget since the last reset, in the order they were given.
    const std::vector<int>& paints() const { return m_paints; }
    // The most paint events any one widget had since the last reset.
    int mostPaints() const
    {
        return m_paints.empty() ? 0 : *std::max_element(m_paints.begin(), m_paints.end());
    }
    int windowRepaints() const { return m_windowRepaints; }

    void reset()
    {
        std::fill(m_paints.begin(), m_paints.end(), 0);
        m_windowRepaints = 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest && watched == &m_window) {
            ++m_windowRepaints;
        }
        if (event->type() == QEvent::Paint) {
            const auto found = std::find(m_widgets.begin(), m_widgets.end(), watched);
            if (found != m_widgets.end()) {
                ++m_paints[static_cast<std::size_t>(found - m_widgets.begin())];
            }
        }
        return false;
    }

private:
    QWidget& m_window;
    std::vector<QWidget*> m_widgets;
    std::vector<int> m_paints;
    int m_windowRepaints = 0;
};
