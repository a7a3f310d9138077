// Finds the controls and menu items of the Qt Form1 by the names of the design, for the tests,
// the soak and the benchmarks of the real window.
#pragma once

#include "form1.h"
#include "menus.h"
#include "picturecell.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <vector>

namespace form1 {

// Each lookup names a control that Form1 always has; a missing one is a fault of the window,
// and the null pointer it returns makes the test fail where it is used.
template <typename Control>
Control* find(const Form1& form, const QString& name)
{
    return form.findChild<Control*>(name);
}

inline QLabel* Label3(const Form1& form)
{
    return find<QLabel>(form, QStringLiteral("Label3"));
}
inline QLabel* Label1(const Form1& form)
{
    return find<QLabel>(form, QStringLiteral("Label1"));
}
inline QLineEdit* Text1(const Form1& form)
{
    return find<QLineEdit>(form, QStringLiteral("Text1"));
}
inline QFrame* Picture1(const Form1& form)
{
    return find<QFrame>(form, QStringLiteral("Picture1"));
}
inline PictureCell* Image1(const Form1& form, int index)
{
    return find<PictureCell>(form, QStringLiteral("Image1_%1").arg(index));
}
inline QAction* mnunewgame(const Form1& form)
{
    return find<QAction>(form, QStringLiteral("mnunewgame"));
}
inline QAction* mnuExit(const Form1& form)
{
    return find<QAction>(form, QStringLiteral("mnuExit"));
}
inline QAction* blanks1(const Form1& form)
{
    return find<QAction>(form, QStringLiteral("blanks1"));
}
inline QAction* blanks2(const Form1& form)
{
    return find<QAction>(form, QStringLiteral("blanks2"));
}

// The menu item of a command (mnunewgame, mnuExit, blanks1 or blanks2).
inline QAction* command(const Form1& form, MenuItem item)
{
    switch (item) {
    case MenuItem::mnunewgame:
        return mnunewgame(form);
    case MenuItem::mnuExit:
        return mnuExit(form);
    case MenuItem::blanks1:
        return blanks1(form);
    case MenuItem::blanks2:
        return blanks2(form);
    case MenuItem::mnuGame:
    case MenuItem::mnuoptions:
    case MenuItem::mnublanks:
        break;
    }
    return nullptr;
}

// The sixteen cells in the order of their indexes, then the panel behind them: everything that
// a drawing of the board may paint.
inline std::vector<QWidget*> cellsThenPanel(const Form1& form)
{
    std::vector<QWidget*> board;
    board.reserve(17);
    for (int index = 0; index < 16; ++index) {
        board.push_back(Image1(form, index));
    }
    board.push_back(Picture1(form));
    return board;
}

} // namespace form1
