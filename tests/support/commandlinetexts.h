// The command line's answers as the tests expect them, written out apart from the program's own
// texts, for the shared layer's tests and for the programs' own start-up tests alike.
#pragma once

#include <string_view>

// What --help prints, without its last line break.
inline constexpr std::string_view kExpectedHelp =
    "Usage: plinkets [--help | --version]\n"
    "Plinkets, the fifteen puzzle: slide the numbered tiles into order.\n"
    "Click a tile next to the blank to slide it; every slide counts one move.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit";
