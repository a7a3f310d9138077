// Prints, for the build, what the page's static files take from the game as NAME=VALUE lines:
// the window's caption at design, which titles the page and names the installed app, and the
// numbers that cross between the module and the page (bridge.h), which the site gets as a
// module of constants, the menu bar's height among them for the style sheet.
#include "bridge.h"
#include "design.h"

#include <cstdio>

int main()
{
    std::printf("CAPTION=%.*s\n", static_cast<int>(design::kCaption.size()),
                design::kCaption.data());
    for (const bridge::Fact& fact : bridge::kFacts) {
        std::printf("%.*s=%d\n", static_cast<int>(fact.name.size()), fact.name.data(), fact.value);
    }
    return 0;
}
