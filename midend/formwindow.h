// What the window's handlers need of the main window beyond the board: its caption, the menus'
// check marks, and closing it.
#pragma once

#include "menus.h"

#include <string>
#include <string_view>

// Each front end's Form1 implements this beside Screen; the tests fake it. Every call is made on
// the one event thread, from inside a handler.
class FormWindow {
public:
    virtual ~FormWindow() = default;

    // The window's caption, as the title bar shows it.
    virtual std::string caption() const = 0;
    virtual void setCaption(std::string_view caption) = 0;
    // Sets or clears the check mark of a checkable menu item (blanks1 or blanks2).
    virtual void setMenuChecked(MenuItem item, bool checked) = 0;
    // Closes the main window; the program ends when it has closed, since no other is open.
    virtual void closeWindow() = 0;

protected:
    FormWindow() = default;
    FormWindow(const FormWindow&) = default;
    FormWindow& operator=(const FormWindow&) = default;
};
