// What a screen reader says of a picture cell: its name from what it shows, and its place.
#pragma once

#include <string>

// "7" for tile value 7, "Blank" for 0.
std::string cellName(int tile);
// "row 2, column 3" for the cell with index 6 (rows and columns counted from 1).
std::string cellPlace(int index);
