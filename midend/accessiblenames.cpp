// The names a screen reader reads for the board and the count.
#include "accessiblenames.h"

namespace accessible {

std::string cellName(int tile)
{
    return tile == 0 ? std::string(kBlankName) : std::to_string(tile);
}

std::string cellPlace(int index)
{
    return "row " + std::to_string(index / 4 + 1) + ", column " + std::to_string(index % 4 + 1);
}

} // namespace accessible
