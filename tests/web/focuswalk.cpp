// Prints the one walk of the keyboard focus (tests/support/focuswalk.h) as JSON, for the page's
// keyboard test to play with each engine's real events: a list of steps, each
// {"act": "click", "cell": 0, "focus": 0, "ring": false}.
#include "focuswalk.h"

#include <cstdio>

int main()
{
    std::printf("[");
    const char* between = "";
    for (const focuswalk::Step& step : focuswalk::kSteps) {
        std::printf("%s\n{\"act\": \"%s\", \"cell\": %d, \"focus\": %d, \"ring\": %s}", between,
                    focuswalk::nameOf(step.act), step.cell, step.focus,
                    step.ring ? "true" : "false");
        between = ",";
    }
    std::printf("\n]\n");
    return 0;
}
