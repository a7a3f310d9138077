// Plinkets starts here: one window, played by mouse, ended by closing it.
#include "clockrandomsource.h"
#include "form1.h"
#include "tilepictures.h"
#include "version.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Plinkets"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version::kFileVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(version::kDesktopId));
    QApplication::setWindowIcon(programIcon());

    ClockRandomSource random;
    Form1 window(random);
    window.show();
    return QApplication::exec();
}
