// The tile pictures and the program icon, loaded by id from the pictures carried inside the
// program.
#pragma once

#include <QIcon>
#include <QPixmap>

// Returns the 50 by 50 picture of tile id, which shows the numeral id on the blue field.
// Only ids 1 to 15 have a picture: any other id is a programming error, caught by an assertion
// in debug builds; a release build then returns a null pixmap. Repeated requests for the same id
// are served from QPixmapCache.
QPixmap tilePicture(int id);

// Returns the program's icon, 1, 2, 3 and 4 in white on blue, with an image drawn for each
// size a desktop asks of a window (16, 24, 32 and 48 pixels): the title bar, the task bar and
// the window switcher each get the one of their size, or the next larger.
QIcon programIcon();
