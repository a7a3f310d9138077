// What the program makes sure of about its own process, before Qt starts and after the window
// has gone: standard streams that no connection can take, no wait for a session bus that is not
// there, Qt's messages written as the program's own, and an end that nothing can hold up.
#pragma once

// Reopens any of standard input, output and error that is closed on /dev/null. Called first
// thing: otherwise the first file or socket opened (the X server's connection, say) would take
// that descriptor, and a message meant for standard error would be written into it.
void keepStandardStreamsOpen();

// Where the environment names no session bus and the runtime folder holds none, D-Bus would
// start one for the X display (autolaunch): seconds of waiting, and a daemon that outlives the
// game. There the session bus is turned off (DBUS_SESSION_BUS_ADDRESS=disabled:), so the game
// starts at once; where a session bus is there, it is used as always, the accessibility bus
// found through it included.
void keepFromStartingASessionBus();

// From here on, every message of Qt is written as the program's own: each line under
// "plinkets: ", with its control characters escaped as printable() shows them. A fatal error
// of Qt ends the program with exit status 1 once its message is out, never with an abort.
void writeQtMessagesAsTheProgramsOwn();

// Ends the process with `status` once the event loop has returned and the window is gone: the
// game keeps nothing that needs saving, so the toolkit's teardown is not waited for (Qt's
// Wayland platform can deadlock in it and leave an invisible process for ever). What is
// buffered for standard output and error is written first.
[[noreturn]] void endProcess(int status);
