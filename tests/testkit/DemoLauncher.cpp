/*
 * Runs the demo program as a child process and turns its standard output into a growing list of
 * lines. The waits run the event loop, which lets the output handler append lines, and then search
 * that list from its start. A line printed before the wait began is therefore still found, and the
 * waits can be made in any order.
 */
#include "testkit/DemoLauncher.h"

#include "testkit/BuildPaths.h"
#include "testkit/EventLoopWait.h"

#include <csignal>
#include <sys/prctl.h>

namespace halvoro::test {

DemoLauncher::DemoLauncher(const QStringList& arguments, const QProcessEnvironment& environment) {
    process.setProgram(demoProgram());
    process.setProcessEnvironment(environment);
    // A home of this launcher's own unless the test names one: tests run side by side.
    QStringList withHome = arguments;
    if (!arguments.contains(QStringLiteral("--home")))
        withHome = QStringList{QStringLiteral("--home"), home.path()} + arguments;
    process.setArguments(withHome);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child before the program is loaded, and the setting outlives that load.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process, [this] {
        pending += process.readAllStandardOutput();
        // A read may end in the middle of a line: "ab\ncd" appends "ab" and leaves "cd" in pending
        // until its newline comes.
        for (qsizetype end = 0; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1))
            lines.append(QString::fromUtf8(pending.left(end)));
    });
    process.start();
}

DemoLauncher::~DemoLauncher() {
    process.kill();
    process.waitForFinished();
}

QRegularExpressionMatch DemoLauncher::waitForLine(const QRegularExpression& pattern) {
    QRegularExpressionMatch found;
    waitUntil([&] {
        for (const QString& line : lines)
            if ((found = pattern.match(line)).hasMatch()) return true;
        // The lines are searched first, so a match counts even after the process has ended. With
        // no match, `found` holds a failed match and hasMatch() is false.
        return process.state() == QProcess::NotRunning;
    });
    return found;
}

int DemoLauncher::waitForEnd() {
    waitUntil([&] { return process.state() == QProcess::NotRunning; });
    return process.state() == QProcess::NotRunning ? process.exitCode() : -1;
}

QString DemoLauncher::waitUntilReady() {
    const auto ready =
        waitForLine(QRegularExpression(QStringLiteral("^demo ready: settings (.+)$")));
    return ready.hasMatch() ? ready.captured(1) : QString();
}

std::pair<QString, QString> DemoLauncher::waitForSignIn() {
    const auto signIn = waitForLine(
        QRegularExpression(QStringLiteral("^demo sign-in: mobile (\\d+), code (\\d+)$")));
    if (!signIn.hasMatch()) return {};
    return {signIn.captured(1), signIn.captured(2)};
}

TestApp::Options DemoLauncher::appOptions(const QString& settingsPath,
                                          const StoreTestFolder& folder) {
    TestApp::Options options;
    options.settings = AppSettings::load(settingsPath);
    options.realServer = true;
    options.sendForReal = true;
    options.installKeyFolder = folder.keyFolder();
    return options;
}

} // namespace halvoro::test
