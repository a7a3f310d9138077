// What the program makes sure of about its own process.
#include "process.h"

#include "commandline.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <QString>
#include <QtGlobal>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

void keepStandardStreamsOpen()
{
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
            // open() takes the lowest free descriptor, which is this one: the lower ones are
            // open already.
            const int opened = open("/dev/null", O_RDWR);
            if (opened >= 0 && opened != stream) {
                close(opened);
            }
        }
    }
}

void keepFromStartingASessionBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') {
        return;
    }
    // Where the address is not set, D-Bus looks for the bus of the user's session in the
    // runtime folder first, and starts one only where none is there.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat found {};
    if (runtime != nullptr && *runtime != '\0' &&
        stat((std::string(runtime) + "/bus").c_str(), &found) == 0 && S_ISSOCK(found.st_mode)) {
        return;
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

namespace {

void writeAsOurOwn(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const std::string message = qFormatLogMessage(type, context, text).toStdString();
    std::string lines;
    std::string_view rest = message;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // Qt sets the paragraphs of its longer messages apart with empty lines.
        if (!line.empty()) {
            lines += ownMessage(printable(line)) + "\n";
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    std::fputs(lines.c_str(), stderr);
    std::fflush(stderr);
    if (type == QtFatalMsg) {
        // Qt would abort once this returns: the start, or whatever failed, ends as every other
        // failure of the program does.
        std::fflush(stdout);
        std::_Exit(1);
    }
}

} // namespace

void writeQtMessagesAsTheProgramsOwn()
{
    qInstallMessageHandler(writeAsOurOwn);
}

void endProcess(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
