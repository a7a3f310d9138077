// Prints, for the build, what the page's static files say before the game runs (the window's
// caption at design, which titles the page and names the installed app), as NAME=VALUE lines.
#include "design.h"

#include <cstdio>

int main()
{
    std::printf("CAPTION=%.*s\n", static_cast<int>(design::kCaption.size()),
                design::kCaption.data());
    return 0;
}
