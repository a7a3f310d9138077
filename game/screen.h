// What the rules need of the window: the board's picture cells, the status line and the count.
#pragma once

#include <string_view>

// The window implements this; tests fake it with a recorder. Every call is made on the one
// event thread, from inside the handler that changed the game.
class Screen {
public:
    virtual ~Screen() = default;

    // Show tile picture `tile` (1 to 15) in picture cell `index` (0 to 15).
    virtual void setCellPicture(int index, int tile) = 0;
    // Show no picture in picture cell `index` (0 to 15): the board panel shows through.
    virtual void clearCellPicture(int index) = 0;
    // The status line ("Good Job!" or "Try to move another number!").
    virtual void setStatusText(std::string_view text) = 0;
    // The move-count field, the count in plain decimal.
    virtual void setCountText(std::string_view text) = 0;
    // A modal message with a single OK button; returns when the player has closed it.
    virtual void showWinMessage(std::string_view text) = 0;

protected:
    Screen() = default;
    Screen(const Screen&) = default;
    Screen& operator=(const Screen&) = default;
};
