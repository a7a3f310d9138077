// What a screen reader says of a picture cell.
#include "celltexts.h"

std::string cellName(int tile)
{
    return tile == 0 ? std::string("Blank") : std::to_string(tile);
}

std::string cellPlace(int index)
{
    return "row " + std::to_string(index / 4 + 1) + ", column " + std::to_string(index % 4 + 1);
}
