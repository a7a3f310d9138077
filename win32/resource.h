// The ids of the program's resources, shared by the resource script and the window. The tile
// pictures need no names: tile picture t has the bitmap id t, from 1 to 15.
#pragma once

// The program's icon. Explorer shows the icon group with the lowest id, so it has id 1.
#define PLINKETS_ICON 1
