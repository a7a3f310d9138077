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

std::string cellNameAt(std::string_view name, int index)
{
    return std::string(name) + ", " + cellPlace(index);
}

std::string slideSaid(int tile, std::string_view count)
{
    return cellName(tile) + " moved. " + std::string(kCountName) + " " + std::string(count);
}

std::string newGameSaid(std::string_view count)
{
    return "New game. " + std::string(kCountName) + " " + std::string(count);
}

} // namespace accessible
