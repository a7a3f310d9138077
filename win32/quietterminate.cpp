// What plinkets.exe does when an exception leaves the program: it ends at once.
//
// The standard library's default terminate handler writes the type of the uncaught exception to
// the standard error before it aborts. A window program has no console to show it in, and the
// type's name is demangled for it by the library's demangler, which alone is about a seventh of
// the program. This definition takes that handler's place at link time, so the demangler is not
// linked in; the program aborts as before, without the message nobody could read.
#include <cstdlib>
#include <exception>

// The library names its handler in its own reserved namespace; this replaces that very function.
// NOLINTBEGIN(bugprone-reserved-identifier)
namespace __gnu_cxx {
void __verbose_terminate_handler()
{
    std::abort();
}
} // namespace __gnu_cxx
// NOLINTEND(bugprone-reserved-identifier)
