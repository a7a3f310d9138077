// The real program started as a player or a script starts it: its answers to arguments, to a
// missing display, and Qt's environment variables still working.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kProgram = QStringLiteral(PLINKETS_PROGRAM);
const QString kStartProbe = QStringLiteral(PLINKETS_START_PROBE);

const char* const kHelp = "Usage: plinkets [--help | --version]\n"
                          "Plinkets, the fifteen puzzle: slide the numbered tiles into order.\n"
                          "Click a tile next to the blank to slide it; every slide counts one "
                          "move.\n"
                          "\n"
                          "  --help     show this help and exit\n"
                          "  --version  show the version and exit\n";

// What one run of the program showed.
struct Run {
    QByteArray out;
    QByteArray err;
    int status = -1;
};

// Runs the program with no display of any kind named, then with `settings` ("NAME=value", or
// "NAME" alone to leave it unset). A run that does not end by itself has a window open: it is
// killed and the test fails.
Run runProgram(const QStringList& arguments, const QStringList& settings = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                             "XDG_SESSION_TYPE", "LD_PRELOAD"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const QString& setting : settings) {
        const qsizetype equals = setting.indexOf(u'=');
        if (equals < 0) {
            environment.remove(setting);
        } else {
            environment.insert(setting.left(equals), setting.mid(equals + 1));
        }
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(kProgram, arguments);
    Run run;
    if (!process.waitForStarted() || !process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void answersItsArgumentsWithoutAWindow_data();
    void answersItsArgumentsWithoutAWindow();
    void saysWhichDisplayItCannotOpen_data();
    void saysWhichDisplayItCannotOpen();
    void takesQtsPlatformFromTheEnvironment();
};

// With no display to be had, a run that started Qt would end with the no-display line and
// status 1; the exact answer and status show that these runs never got that far.
void StartupTest::answersItsArgumentsWithoutAWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("status");

    const QByteArray none;
    const auto refused = [](const char* argument) {
        return QByteArray("plinkets: unknown argument '") + argument + "' (try --help)\n";
    };
    QTest::newRow("--help") << QStringList{"--help"} << QByteArray(kHelp) << none << 0;
    QTest::newRow("--version") << QStringList{"--version"} << QByteArray("plinkets 1.0.13\n")
                               << none << 0;
    QTest::newRow("the first of the two decides")
        << QStringList{"--version", "--help"} << QByteArray("plinkets 1.0.13\n") << none << 0;
    QTest::newRow("Qt's caption option")
        << QStringList{"-qwindowtitle", "Hello"} << none << refused("-qwindowtitle") << 2;
    QTest::newRow("Qt's mirroring option")
        << QStringList{"-reverse"} << none << refused("-reverse") << 2;
    QTest::newRow("Qt's platform option")
        << QStringList{"-platform", "offscreen"} << none << refused("-platform") << 2;
    QTest::newRow("an extra after --help")
        << QStringList{"--help", "extra"} << none << refused("extra") << 2;
    QTest::newRow("an empty argument") << QStringList{""} << none << refused("") << 2;
    QTest::newRow("a newline stays one line")
        << QStringList{"a\nb"} << none << refused("a\\x0Ab") << 2;
}

void StartupTest::answersItsArgumentsWithoutAWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, status);
    const Run run = runProgram(arguments);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    QCOMPARE(run.status, status);
}

void StartupTest::saysWhichDisplayItCannotOpen_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QByteArray>("err");

    // Nothing listens on these: X11 display 4093 and a Wayland socket of a made-up name.
    QTest::newRow("none named") << QStringList{}
                                << QByteArray(
                                       "plinkets: cannot open a display: DISPLAY is not set\n");
    QTest::newRow("X11 display missing")
        << QStringList{"DISPLAY=:4093"} << QByteArray("plinkets: cannot open display ':4093'\n");
    QTest::newRow("X11 asked for, none named")
        << QStringList{"QT_QPA_PLATFORM=xcb"}
        << QByteArray("plinkets: cannot open a display: DISPLAY is not set\n");
    QTest::newRow("Wayland asked for, compositor missing")
        << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=plinkets-nowhere"}
        << QByteArray("plinkets: cannot open display 'plinkets-nowhere'\n");
    QTest::newRow("Wayland session, both missing")
        << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=plinkets-nowhere",
                       "DISPLAY=:4093"}
        << QByteArray("plinkets: cannot open display ':4093'\n");
}

void StartupTest::saysWhichDisplayItCannotOpen()
{
    QFETCH(QStringList, settings);
    QFETCH(QByteArray, err);
    // A runtime folder of its own, so that no compositor of the machine answers.
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QVERIFY(QFile::setPermissions(runtime.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    settings.prepend(QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path());
    const Run run = runProgram({}, settings);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.status, 1);
}

// QT_QPA_PLATFORM still chooses Qt's platform: on the offscreen one the window comes up, and
// the start probe preloaded into the program reports it and ends the run.
void StartupTest::takesQtsPlatformFromTheEnvironment()
{
    const Run run =
        runProgram({}, {"QT_QPA_PLATFORM=offscreen", QStringLiteral("LD_PRELOAD=") + kStartProbe});
    QVERIFY2(run.out.startsWith("window: Plinkets v.1.0.13\n"), run.out.constData());
    QCOMPARE(run.status, 0);
}

QTEST_GUILESS_MAIN(StartupTest)
#include "startup_tests.moc"
