// The real program started as a player or a script starts it: its answers to arguments, to a
// missing display, to a platform plugin that cannot load, to a Wayland compositor that closes
// the connection or never answers, to an X server that never answers, to an answer it cannot
// write, to a closed standard error and to a missing session bus; Qt's messages as its own, and
// Qt's environment variables still working.
#include "commandlinetexts.h"
#include "digitglyphs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <poll.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const QString kProgram = QStringLiteral(PLINKETS_PROGRAM);
const QString kStartProbe = QStringLiteral(PLINKETS_START_PROBE);

// What --help prints: its text and a line break.
const QByteArray kHelp =
    QByteArray(kExpectedHelp.data(), static_cast<qsizetype>(kExpectedHelp.size())) + '\n';

// What one run of the program showed.
struct Run {
    QByteArray out;
    QByteArray err;
    int status = -1;
};

// Runs the program with no display of any kind named, then with `settings` ("NAME=value", or
// "NAME" alone to leave it unset). A run that does not end by itself within `deadlineAfter`
// (30 s unless given) has a window open or hangs: it is killed, with status -1, and the test
// fails.
Run runCommand(const QString& command, const QStringList& arguments,
               const QStringList& settings = {},
               std::chrono::milliseconds deadlineAfter = std::chrono::seconds(30))
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
          "LD_PRELOAD", "QT_LOGGING_RULES", "QT_MESSAGE_PATTERN", "QT_DEBUG_PLUGINS",
          "QT_WAYLAND_DISABLE_WINDOWDECORATION", "QT_QPA_PLATFORM_PLUGIN_PATH"}) {
        environment.remove(QString::fromLatin1(name));
    }
    // In the sanitizer build, the leak check at exit would report what Qt's X11 and Wayland
    // platforms and the libraries below them keep until the process ends, and turn the exit
    // status of every run with a real window into 1. The game's own leaks are for the unit tests
    // and the offscreen window tests to find.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (sanitizer.isEmpty() ? QString() : sanitizer + u':') +
                           QStringLiteral("detect_leaks=0"));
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
    process.start(command, arguments);
    Run run;
    if (!process.waitForStarted()) {
        return run;
    }
    const QDeadlineTimer deadline(deadlineAfter);
    bool ended = false;
    while (!deadline.hasExpired()) {
        if (process.waitForFinished(50)) {
            ended = true;
            break;
        }
        run.out += process.readAllStandardOutput();
    }
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    run.out += process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    run.status = ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

Run runProgram(const QStringList& arguments, const QStringList& settings = {},
               std::chrono::milliseconds deadline = std::chrono::seconds(30))
{
    return runCommand(kProgram, arguments, settings, deadline);
}

// Runs `script` in sh with the program as $0: for bytes that are no UTF-8 in its arguments, and
// for redirections.
Run runShell(const QString& script, const QStringList& settings = {},
             std::chrono::milliseconds deadline = std::chrono::seconds(30))
{
    return runCommand(QStringLiteral("sh"), {"-c", script, kProgram}, settings, deadline);
}

// What the start probe prints once the window is up.
QByteArray windowReport(const char* caption, const char* platform)
{
    return QByteArray("window: ") + caption +
           "\ndesktop file: org.plinkets.Plinkets\nicon: set\nplatform: " + platform + "\n";
}

// A runtime folder as a desktop session has one: only its owner may enter it.
std::unique_ptr<QTemporaryDir> runtimeFolder()
{
    auto folder = std::make_unique<QTemporaryDir>();
    if (folder->isValid()) {
        QFile::setPermissions(folder->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return folder;
}

// An X server of the test's own: Xvfb picks a free display and says which on its standard output.
// It never resets: a server that resets when its last client leaves can miss a client that
// connects meanwhile and leave it waiting for ever, and each run here is a last client.
class PrivateXServer {
public:
    PrivateXServer()
    {
        m_server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "640x480x24",
                                                "-nolisten", "tcp", "-noreset"});
        if (m_server.waitForStarted() && m_server.waitForReadyRead(15000)) {
            m_display = QStringLiteral(":") + QString::fromLatin1(m_server.readLine()).trimmed();
        }
    }
    ~PrivateXServer()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", or empty where the server did not start.
    QString display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

// A socket in place of a Wayland compositor or an X server, which accepts every connection and
// then either closes it at once or keeps it open without ever answering.
class FakeServer {
public:
    enum class Manner { Closes, NeverAnswers };

    // `path` is the socket's file, or starts with a NUL byte for a name in the abstract space.
    FakeServer(const QByteArray& path, Manner manner) : m_manner(manner)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path || pipe(m_stop) != 0) {
            return;
        }
        std::copy(path.begin(), path.end(), address.sun_path);
        // An abstract name is as long as it is; a file's name ends at its NUL.
        const auto length =
            static_cast<socklen_t>(path.startsWith('\0') ? offsetof(sockaddr_un, sun_path) +
                                                               static_cast<std::size_t>(path.size())
                                                         : sizeof address);
        m_listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_listening < 0 ||
            bind(m_listening, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
            listen(m_listening, 8) != 0) {
            return;
        }
        m_ready = true;
        m_thread = std::thread([this] { serve(); });
    }
    ~FakeServer()
    {
        if (m_thread.joinable()) {
            const char stop = 0;
            [[maybe_unused]] const ssize_t written = write(m_stop[1], &stop, 1);
            m_thread.join();
        }
        for (const int descriptor : m_kept) {
            close(descriptor);
        }
        for (const int descriptor : {m_listening, m_stop[0], m_stop[1]}) {
            if (descriptor >= 0) {
                close(descriptor);
            }
        }
    }
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    bool ready() const { return m_ready; }
    int accepted() const { return m_accepted; }

private:
    void serve()
    {
        for (;;) {
            pollfd waiting[2] = {{m_listening, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
            if (poll(waiting, 2, -1) < 0 || (waiting[1].revents & POLLIN) != 0) {
                return;
            }
            const int connection = accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) {
                continue;
            }
            ++m_accepted;
            if (m_manner == Manner::Closes) {
                close(connection);
            } else {
                m_kept.push_back(connection);
            }
        }
    }

    Manner m_manner;
    int m_listening = -1;
    int m_stop[2] = {-1, -1};
    bool m_ready = false;
    std::atomic<int> m_accepted = 0;
    std::vector<int> m_kept;
    std::thread m_thread;
};

// A Wayland compositor that closes every connection or never answers, at `name` in `folder`.
std::unique_ptr<FakeServer> fakeCompositor(const QString& folder, const QString& name,
                                           FakeServer::Manner manner)
{
    return std::make_unique<FakeServer>(QDir(folder).filePath(name).toLocal8Bit(), manner);
}

// An X server that accepts connections and never answers, on a free display number, where X
// clients look first: the socket "/tmp/.X11-unix/X<N>" in the abstract space. Null where no
// number was free.
std::unique_ptr<FakeServer> silentXServer(QString& display)
{
    for (int number = 4400 + static_cast<int>(getpid() % 500), tries = 0; tries < 100;
         ++number, ++tries) {
        auto server = std::make_unique<FakeServer>(QByteArray("\0/tmp/.X11-unix/X", 17) +
                                                       QByteArray::number(number),
                                                   FakeServer::Manner::NeverAnswers);
        if (server->ready()) {
            display = u':' + QString::number(number);
            return server;
        }
    }
    return nullptr;
}

// A headless Weston without Xwayland, as a desktop whose compositor draws no title bars and
// which offers no X server.
class HeadlessWeston {
public:
    HeadlessWeston(const QString& folder, const QString& name)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
        for (const char* unset : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"}) {
            environment.remove(QString::fromLatin1(unset));
        }
        m_weston.setProcessEnvironment(environment);
        m_log = QDir(folder).filePath(QStringLiteral("weston.log"));
        m_weston.setStandardOutputFile(m_log);
        m_weston.setStandardErrorFile(m_log);
        m_weston.start(QStringLiteral("weston"),
                       {"--backend=headless-backend.so", "--use-pixman", "--idle-time=0",
                        "--width=480", "--height=400", "--socket=" + name});
        const QString socket = QDir(folder).filePath(name);
        m_ready = m_weston.waitForStarted() &&
                  QTest::qWaitFor([&] { return QFile::exists(socket); }, 15000);
    }
    ~HeadlessWeston()
    {
        m_weston.terminate();
        m_weston.waitForFinished();
    }
    HeadlessWeston(const HeadlessWeston&) = delete;
    HeadlessWeston& operator=(const HeadlessWeston&) = delete;

    bool ready() const { return m_ready; }

    // What Weston has written so far.
    QByteArray log() const
    {
        QFile file(m_log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QProcess m_weston;
    QString m_log;
    bool m_ready = false;
};

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void answersItsArgumentsWithoutAWindow_data();
    void answersItsArgumentsWithoutAWindow();
    void showsBytesFromOutsideEscaped_data();
    void showsBytesFromOutsideEscaped();
    void saysWhenItsAnswerCannotBeWritten_data();
    void saysWhenItsAnswerCannotBeWritten();
    void saysWhichDisplayItCannotOpen_data();
    void saysWhichDisplayItCannotOpen();
    void givesQtsReasonForAPlatformPluginThatCannotLoad();
    void namesTheWaylandPlatformWhereItIsMissing();
    void answersACompositorThatClosesOrNeverAnswers_data();
    void answersACompositorThatClosesOrNeverAnswers();
    void answersASilentXServer_data();
    void answersASilentXServer();
    void showsItsWindowWithStandardStreamsClosed();
    void writesQtsMessagesAsItsOwn_data();
    void writesQtsMessagesAsItsOwn();
    void startsWithoutASessionBusAndLeavesNoneBehind();
    void keepsQtsTitleBarFromReadingAsAnotherVersion_data();
    void keepsQtsTitleBarFromReadingAsAnotherVersion();
    void offersTheX11WindowManagerTheSmallIcon();
    void takesQtsPlatformFromTheEnvironment();
    void cleanupTestCase();
};

namespace {

// The X server of the runs that need a working one, for the whole test.
std::unique_ptr<PrivateXServer> privateX;

} // namespace

void StartupTest::initTestCase()
{
    privateX = std::make_unique<PrivateXServer>();
    QVERIFY2(!privateX->display().isEmpty(), "Xvfb did not start");
}

void StartupTest::cleanupTestCase()
{
    privateX.reset();
}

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
    QTest::newRow("--help") << QStringList{"--help"} << kHelp << none << 0;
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
    QTest::newRow("U+009B, the 8-bit control sequence introducer, in UTF-8")
        << QStringList{QStringLiteral("\u009B2J")} << none << refused("\\xC2\\x9B2J") << 2;
    QTest::newRow("a 100 KB argument")
        << QStringList{QString(qsizetype{100} * 1024, u'a')} << none
        << QByteArray("plinkets: unknown argument '" + QByteArray(64, 'a') +
                      "...' (shortened) (try --help)\n")
        << 2;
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

// Bytes that no UTF-8 text holds reach the program only through a shell.
void StartupTest::showsBytesFromOutsideEscaped_data()
{
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QByteArray>("err");

    const auto refused = [](const char* shown) {
        return QByteArray("plinkets: unknown argument '") + shown + "' (try --help)\n";
    };
    QTest::newRow("a raw 0x9B") << QStringLiteral(R"(\2332J)") << refused(R"(\x9B2J)");
    QTest::newRow("malformed UTF-8")
        << QStringLiteral(R"(\342\202x\377)") << refused(R"(\xE2\x82x\xFF)");
}

void StartupTest::showsBytesFromOutsideEscaped()
{
    QFETCH(QString, bytes);
    QFETCH(QByteArray, err);
    const Run run = runShell(QStringLiteral("exec \"$0\" \"$(printf '%1')\"").arg(bytes));
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.status, 2);
}

void StartupTest::saysWhenItsAnswerCannotBeWritten_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QByteArray>("err");

    const QByteArray full("plinkets: write error: No space left on device\n");
    QTest::newRow("--help") << QStringLiteral("exec \"$0\" --help >/dev/full") << full;
    QTest::newRow("--version") << QStringLiteral("exec \"$0\" --version >/dev/full") << full;
    // Where the refusal cannot be written either, nothing can be said: only the status tells.
    QTest::newRow("a refusal") << QStringLiteral("exec \"$0\" -x 2>/dev/full") << QByteArray();
}

void StartupTest::saysWhenItsAnswerCannotBeWritten()
{
    QFETCH(QString, script);
    QFETCH(QByteArray, err);
    const Run run = runShell(script);
    QCOMPARE(run.err, err);
    QCOMPARE(run.status, 1);
}

void StartupTest::saysWhichDisplayItCannotOpen_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QByteArray>("err");

    // Nothing listens on these: X11 display 4093 and a Wayland socket of a made-up name.
    QTest::newRow("none named") << QStringList{}
                                << QByteArray(
                                       "plinkets: cannot open a display: DISPLAY is not set\n");
    QTest::newRow("DISPLAY empty")
        << QStringList{"DISPLAY="}
        << QByteArray("plinkets: cannot open a display: DISPLAY is empty\n");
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

// With a working X server, one of the libraries of Qt's X11 platform is broken (an empty file
// stands in for it): the display is fine, Qt's own words say which platform could not be loaded
// and which there are, and the loader's which library is broken.
void StartupTest::givesQtsReasonForAPlatformPluginThatCannotLoad()
{
    QTemporaryDir libraries;
    QVERIFY(libraries.isValid());
    QFile broken(libraries.filePath(QStringLiteral("libxcb-icccm.so.4")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.close();
    const QStringList settings{QStringLiteral("DISPLAY=") + privateX->display(),
                               QStringLiteral("LD_PRELOAD=") + kStartProbe};

    // The same display, the library as it is: the window comes up.
    const Run working = runProgram({}, settings);
    QCOMPARE(working.out, windowReport("Plinkets v.1.0.13", "xcb"));
    QCOMPARE(working.status, 0);

    const Run run = runProgram(
        {}, settings + QStringList{QStringLiteral("LD_LIBRARY_PATH=") + libraries.path()});
    QVERIFY2(run.err.startsWith(
                 R"(plinkets: qt.qpa.plugin: Could not load the Qt platform plugin "xcb")"),
             run.err.constData());
    QVERIFY2(run.err.contains("\nplinkets: Qt's platform plugin \"xcb\" cannot be loaded: " +
                              broken.fileName().toLocal8Bit() + ": "),
             run.err.constData());
    QVERIFY2(run.err.contains("\nplinkets: This application failed to start because no Qt platform "
                              "plugin could be initialized."),
             run.err.constData());
    QVERIFY2(run.err.contains("\nplinkets: Available platform plugins are: "), run.err.constData());
    QVERIFY2(!run.err.contains("cannot open"), run.err.constData());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.status, 1);
}

// Where Qt's Wayland platform is not installed (its package is apart), a Wayland desktop
// without an X server cannot be reached: Qt's words name the missing platform, not a display.
// The program runs from a copy beside a qt.conf whose plugin folder holds the X11 platform alone.
void StartupTest::namesTheWaylandPlatformWhereItIsMissing()
{
    QTemporaryDir installed;
    QVERIFY(installed.isValid());
    const QDir folder(installed.path());
    const QString program = folder.filePath(QStringLiteral("plinkets"));
    QVERIFY(QFile::copy(kProgram, program));
    QVERIFY(folder.mkpath(QStringLiteral("plugins/platforms")));
    QVERIFY(QFile::link(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                            QStringLiteral("/platforms/libqxcb.so"),
                        folder.filePath(QStringLiteral("plugins/platforms/libqxcb.so"))));
    QFile conf(folder.filePath(QStringLiteral("qt.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("[Paths]\nPlugins=" + folder.filePath(QStringLiteral("plugins")).toUtf8() + "\n");
    conf.close();
    const std::unique_ptr<QTemporaryDir> runtime = runtimeFolder();
    QVERIFY(runtime->isValid());

    const Run run = runCommand(program, {},
                               {QStringLiteral("XDG_RUNTIME_DIR=") + runtime->path(),
                                QStringLiteral("WAYLAND_DISPLAY=wayland-1")});
    QVERIFY2(run.err.startsWith("plinkets: qt.qpa.plugin: Could not find the Qt platform plugin "
                                "\"wayland\" in \"\"\n"),
             run.err.constData());
    QVERIFY2(run.err.contains("\nplinkets: Available platform plugins are: xcb.\n"),
             run.err.constData());
    QVERIFY2(!run.err.contains("cannot open"), run.err.constData());
    QCOMPARE(run.status, 1);
}

// A socket stands in for the compositor: the start asks it, waits a bounded time, and either
// goes on with X11 or says why it cannot start, there also where Qt would come to it after an
// X display that is not there. Each run is bounded by runCommand's deadline.
void StartupTest::answersACompositorThatClosesOrNeverAnswers_data()
{
    QTest::addColumn<int>("manner");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("status");

    const int never = static_cast<int>(FakeServer::Manner::NeverAnswers);
    const int closes = static_cast<int>(FakeServer::Manner::Closes);
    const QString x11 = QStringLiteral("DISPLAY=") + privateX->display();
    const QByteArray onX11 =
        "; the game opens on the X display '" + privateX->display().toLatin1() + "' instead\n";
    const QByteArray none;
    const QByteArray silent("plinkets: the Wayland compositor 'plinkets-fake' does not answer");
    const QByteArray closed(
        "plinkets: the Wayland compositor 'plinkets-fake' closed the connection");
    const QByteArray window = windowReport("Plinkets v.1.0.13", "xcb");

    QTest::newRow("never answers, X11 named")
        << never << QStringList{x11} << window << silent + onX11 << 0;
    QTest::newRow("never answers, no X11") << never << QStringList{} << none << silent + "\n" << 1;
    QTest::newRow("never answers, Wayland asked for")
        << never << QStringList{x11, "QT_QPA_PLATFORM=wayland"} << none << silent + "\n"
        << 1;
    QTest::newRow("closes, X11 named")
        << closes << QStringList{x11} << window << closed + onX11 << 0;
    QTest::newRow("closes, no X11") << closes << QStringList{} << none << closed + "\n" << 1;
    QTest::newRow("closes, after an X display that is not there")
        << closes << QStringList{"QT_QPA_PLATFORM=xcb;wayland", "DISPLAY=:4093"} << none
        << "plinkets: cannot open display ':4093'\n" + closed + "\n"
        << 1;
    QTest::newRow("never answers, after an X display that is not there")
        << never << QStringList{"QT_QPA_PLATFORM=xcb;wayland", "DISPLAY=:4093"} << none
        << "plinkets: cannot open display ':4093'\n" + silent + "\n"
        << 1;
}

void StartupTest::answersACompositorThatClosesOrNeverAnswers()
{
    QFETCH(int, manner);
    QFETCH(QStringList, settings);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, status);
    const std::unique_ptr<QTemporaryDir> runtime = runtimeFolder();
    QVERIFY(runtime->isValid());
    const std::unique_ptr<FakeServer> compositor = fakeCompositor(
        runtime->path(), QStringLiteral("plinkets-fake"), static_cast<FakeServer::Manner>(manner));
    QVERIFY(compositor->ready());
    settings << QStringLiteral("XDG_RUNTIME_DIR=") + runtime->path()
             << QStringLiteral("WAYLAND_DISPLAY=plinkets-fake")
             << QStringLiteral("LD_PRELOAD=") + kStartProbe;
    const Run run = runProgram({}, settings);
    // Before it finds the connection broken, Qt's Wayland platform may or may not have said what
    // it does about its screens, depending on timing: those notes of its own are left out.
    QByteArray said;
    for (const QByteArray& line : run.err.split('\n')) {
        if (!line.startsWith("plinkets: qt.qpa.wayland: ")) {
            said += line + '\n';
        }
    }
    said.chop(1);
    QCOMPARE(said, err);
    QCOMPARE(run.out, out);
    QCOMPARE(run.status, status);
    QVERIFY(compositor->accepted() > 0);
}

// An X server that accepts the connection and never answers (a socket stands in for it): the
// start waits a bounded time for it, then goes where else it can, saying so once it is there,
// or ends with lines that say why. A run that waits past a few seconds is killed and fails.
void StartupTest::answersASilentXServer_data()
{
    QTest::addColumn<QString>("desktop"); // "", "silent compositor" or "Weston"
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err"); // how it starts; 'X' stands for the silent display
    QTest::addColumn<int>("status");

    const QByteArray none;
    const QByteArray silent("plinkets: the X display 'X' does not answer");
    QTest::newRow("X11 alone") << QString() << QStringList{} << none << silent + "\n" << 1;
    QTest::newRow("X11 asked for, then another platform")
        << QString() << QStringList{"QT_QPA_PLATFORM=xcb;offscreen"}
        << windowReport("Plinkets v.1.0.13", "offscreen")
        << silent + "; the game opens on Qt's platform 'offscreen' instead\n"
        << 0;
    QTest::newRow("a Wayland session without its compositor")
        << QString() << QStringList{"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=plinkets-nowhere"}
        << none << silent + "\n"
        << 1;
    QTest::newRow("a compositor that never answers either")
        << QStringLiteral("silent compositor") << QStringList{} << none
        << "plinkets: the Wayland compositor 'plinkets-desktop' does not answer\n" + silent + "\n"
        << 1;
    QTest::newRow("a compositor that leaves title bars to the program")
        << QStringLiteral("Weston") << QStringList{} << windowReport("Plinkets", "wayland")
        << silent + "; the game opens on the Wayland compositor 'plinkets-desktop' instead\n"
        << 0;
}

void StartupTest::answersASilentXServer()
{
    QFETCH(QString, desktop);
    QFETCH(QStringList, settings);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(int, status);
    QString display;
    const std::unique_ptr<FakeServer> xServer = silentXServer(display);
    QVERIFY2(xServer, "no free X display number for the silent server");
    const std::unique_ptr<QTemporaryDir> runtime = runtimeFolder();
    QVERIFY(runtime->isValid());
    const QString name = QStringLiteral("plinkets-desktop");
    std::unique_ptr<FakeServer> compositor;
    std::unique_ptr<HeadlessWeston> weston;
    if (desktop == QLatin1String("silent compositor")) {
        compositor = fakeCompositor(runtime->path(), name, FakeServer::Manner::NeverAnswers);
        QVERIFY(compositor->ready());
    } else if (desktop == QLatin1String("Weston")) {
        weston = std::make_unique<HeadlessWeston>(runtime->path(), name);
        QVERIFY2(weston->ready(), "Weston did not start");
    }
    if (!desktop.isEmpty()) {
        settings << QStringLiteral("WAYLAND_DISPLAY=") + name;
    }
    settings << QStringLiteral("DISPLAY=") + display
             << QStringLiteral("XDG_RUNTIME_DIR=") + runtime->path()
             << QStringLiteral("LD_PRELOAD=") + kStartProbe;
    const Run run = runProgram({}, settings, std::chrono::seconds(4));
    // Qt's offscreen platform adds a note of its own once the window is up.
    QVERIFY2(run.err.startsWith(QByteArray(err).replace("'X'", "'" + display.toLatin1() + "'")),
             run.err.constData());
    QCOMPARE(run.out, out);
    QCOMPARE(run.status, status);
    QVERIFY(xServer->accepted() > 0);
}

// With standard error closed, the next file or socket opened would take its number, and Qt's
// messages for standard error would go into the X server's connection. The runtime folder is
// unset, so that Qt has such a message to give.
void StartupTest::showsItsWindowWithStandardStreamsClosed()
{
    // The probe is preloaded into the program alone, not into the shell.
    const Run run =
        runShell(QStringLiteral("LD_PRELOAD=\"$PROBE\" exec \"$0\" 2>&-"),
                 {QStringLiteral("DISPLAY=") + privateX->display(),
                  QStringLiteral("PROBE=") + kStartProbe, QStringLiteral("XDG_RUNTIME_DIR")},
                 std::chrono::seconds(10));
    QCOMPARE(run.out, windowReport("Plinkets v.1.0.13", "xcb"));
    QCOMPARE(run.status, 0);
}

// Whatever Qt says goes out as the program's own lines: each under "plinkets: ", control
// characters escaped. A fatal error of Qt after the start (a framebuffer platform without its
// framebuffer: no screen for the window) ends with status 1, not an abort.
void StartupTest::writesQtsMessagesAsItsOwn_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QByteArray>("said");

    QTest::newRow("control characters in a platform's name")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=x\u001B[31mred\u009B")}
        << QByteArray(
               R"(plinkets: qt.qpa.plugin: Could not find the Qt platform plugin "x\x1B[31mred)");
    QTest::newRow("a framebuffer that is not there")
        << QStringList{"QT_QPA_PLATFORM=linuxfb:fb=/plinkets-nowhere"}
        << QByteArray("plinkets: Cannot create window: no screens available\n");
}

void StartupTest::writesQtsMessagesAsItsOwn()
{
    QFETCH(QStringList, settings);
    QFETCH(QByteArray, said);
    const Run run = runProgram({}, settings);
    QVERIFY2(run.err.contains(said), run.err.constData());
    for (const QByteArray& line : run.err.split('\n')) {
        QVERIFY2(line.isEmpty() || line.startsWith("plinkets: "), line.constData());
        // No C0 control or DEL, and no C1 control in UTF-8 (0xC2 0x80 to 0xC2 0x9F).
        const auto control = [](unsigned char code) { return code < 0x20 || code == 0x7F; };
        QVERIFY2(std::none_of(line.begin(), line.end(),
                              [&](char byte) { return control(static_cast<unsigned char>(byte)); }),
                 line.constData());
        for (qsizetype at = line.indexOf('\xC2'); at >= 0; at = line.indexOf('\xC2', at + 1)) {
            QVERIFY2(at + 1 >= line.size() || static_cast<unsigned char>(line[at + 1]) > 0x9F,
                     line.constData());
        }
    }
    QVERIFY2(run.err.endsWith('\n'), run.err.constData());
    QCOMPARE(run.status, 1);
}

// A user without a session bus: D-Bus would start one for the X display (its window stays on
// the server with the daemon), and the start would wait for it. The game's window comes and goes
// and leaves the X server as it found it, without a client. Its own X server, so that no other
// run has started a bus there.
void StartupTest::startsWithoutASessionBusAndLeavesNoneBehind()
{
    const PrivateXServer server;
    QVERIFY2(!server.display().isEmpty(), "Xvfb did not start");
    const std::unique_ptr<QTemporaryDir> runtime = runtimeFolder();
    QVERIFY(runtime->isValid());
    const Run run = runProgram({}, {QStringLiteral("DISPLAY=") + server.display(),
                                    QStringLiteral("XDG_RUNTIME_DIR=") + runtime->path(),
                                    QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                                    QStringLiteral("LD_PRELOAD=") + kStartProbe});
    QCOMPARE(run.out, windowReport("Plinkets v.1.0.13", "xcb"));
    QCOMPARE(run.status, 0);
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {"-display", server.display(), "-root", "-children"});
    QVERIFY(tree.waitForFinished());
    const QByteArray windows = tree.readAllStandardOutput();
    QVERIFY2(windows.contains("\n     0 children."), windows.constData());
}

// On a compositor that draws no title bars and with no X server to go to, Qt draws the title
// bar and would cut the caption to "Plinkets v.1.0": there the title bar carries the name alone.
// Where Qt draws none, or an X server takes the window, the caption is whole.
void StartupTest::keepsQtsTitleBarFromReadingAsAnotherVersion_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QByteArray>("out");

    QTest::newRow("Qt's title bar") << QStringList{} << windowReport("Plinkets", "wayland");
    QTest::newRow("no title bar") << QStringList{"QT_WAYLAND_DISABLE_WINDOWDECORATION=1"}
                                  << windowReport("Plinkets v.1.0.13", "wayland");
    QTest::newRow("an X server named too")
        << QStringList{QStringLiteral("DISPLAY=") + privateX->display()}
        << windowReport("Plinkets v.1.0.13", "xcb");
}

void StartupTest::keepsQtsTitleBarFromReadingAsAnotherVersion()
{
    QFETCH(QStringList, settings);
    QFETCH(QByteArray, out);
    const std::unique_ptr<QTemporaryDir> runtime = runtimeFolder();
    QVERIFY(runtime->isValid());
    const HeadlessWeston weston(runtime->path(), QStringLiteral("plinkets-weston"));
    QVERIFY2(weston.ready(), "Weston did not start");
    settings << QStringLiteral("XDG_RUNTIME_DIR=") + runtime->path()
             << QStringLiteral("WAYLAND_DISPLAY=plinkets-weston")
             << QStringLiteral("LD_PRELOAD=") + kStartProbe;
    // The run ends by itself: the program does not wait for Qt's Wayland teardown, which now and
    // then deadlocks or aborts.
    const Run run = runProgram({}, settings);
    QVERIFY2(run.out == out && run.status == 0,
             qPrintable(QStringLiteral("status %1, out:\n%2\nerr:\n%3\nWeston:\n%4")
                            .arg(run.status)
                            .arg(QString::fromUtf8(run.out), QString::fromUtf8(run.err),
                                 QString::fromUtf8(weston.log()))));
}

// On X11 the window manager takes the window's icons from _NET_WM_ICON and picks the size it
// draws: the window offers each size the program has, the 16 by 16 one being the picture drawn
// for it.
void StartupTest::offersTheX11WindowManagerTheSmallIcon()
{
    const QString display = privateX->display();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    for (const char* name :
         {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "LD_PRELOAD"}) {
        environment.remove(QString::fromLatin1(name));
    }
    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(kProgram);
    QVERIFY(game.waitForStarted());
    const auto x11Tool = [&display](const QString& tool, const QStringList& arguments) {
        QProcess process;
        process.start(tool, QStringList{"-display", display} + arguments);
        process.waitForFinished();
        return process.readAllStandardOutput();
    };
    // The window once it has its icons.
    QByteArray window;
    QByteArray property;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (const QByteArray& line : x11Tool("xwininfo", {"-root", "-tree"}).split('\n')) {
                if (line.contains("\"Plinkets v.1.0.13\"")) {
                    window = line.trimmed().split(' ').value(0);
                }
            }
            property = window.isEmpty() ? QByteArray()
                                        : x11Tool("xprop", {"-id", QString::fromLatin1(window),
                                                            "-notype", "32c", "_NET_WM_ICON"});
            return property.contains(" = ");
        },
        30000);
    game.kill();
    game.waitForFinished();
    QVERIFY2(shown, qPrintable((window.isEmpty() ? QStringLiteral("no window came up: ")
                                                 : QStringLiteral("the window has no icons: ")) +
                               QString::fromUtf8(game.readAllStandardError())));

    // WIDTH, HEIGHT, then WIDTH x HEIGHT pixels as 0xAARRGGBB, for each size.
    QList<QByteArray> numbers = property.mid(property.indexOf('=') + 1).split(',');
    QList<int> sizes;
    QStringList small;
    for (qsizetype at = 0; at + 1 < numbers.size();) {
        const int width = numbers[at].trimmed().toInt();
        const int height = numbers[at + 1].trimmed().toInt();
        QVERIFY2(width > 0 && width == height, property.left(200).constData());
        QVERIFY(at + 2 + qsizetype{width} * height <= numbers.size());
        sizes << width;
        if (width == 16) {
            for (int y = 0; y < 16; ++y) {
                QString row;
                for (int x = 0; x < 16; ++x) {
                    const quint32 argb = numbers[at + 2 + qsizetype{y} * 16 + x].trimmed().toUInt();
                    row += (argb & 0xFFFFFFU) == 0xFFFFFFU ? u'#'
                           : (argb & 0xFFFFFFU) == 0xFFU   ? u'.'
                                                           : u'?';
                }
                small << row;
            }
        }
        at += 2 + qsizetype{width} * height;
    }
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, (QList<int>{16, 24, 32, 48}));
    QStringList expected;
    for (const std::string& row : plinkets::glyphs::iconRows(plinkets::glyphs::icon16Layout,
                                                             plinkets::glyphs::icon16Digits)) {
        expected << QString::fromStdString(row);
    }
    QCOMPARE(small, expected);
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
