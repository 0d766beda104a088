// demo: runs the application against a local demo on loopback (a TLS broker, the API stand-in
// with the demo account, a simulated board per demo board), and stops all of it when the
// application ends or the launcher is stopped.
#include "BuiltPrograms.h"
#include "Demo.h"
#include "StopSignals.h"
#include "core/support/SingleTabGuardImpl.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cstdio>
#include <exception>
#include <optional>

using namespace halvoro;
using namespace halvoro::demo;

namespace {

// Flushes after each line: stdout to a pipe or file is block-buffered, and a reader waiting for
// "demo ready" would otherwise not see it in time.
void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Searches PATH first, then /usr/sbin. The result is empty when neither has the broker, which
// main() reports before it starts anything.
QString mosquittoProgram() {
    const QString found = QStandardPaths::findExecutable(QStringLiteral("mosquitto"));
    // Debian installs the broker where an ordinary user's PATH does not look.
    return found.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("mosquitto"),
                                                            {QStringLiteral("/usr/sbin")})
                           : found;
}

} // namespace

int main(int argc, char** argv) {
    // Before any thread starts, so that no thread takes these signals.
    const sigset_t stopSignals = blockStopSignals();
    QCoreApplication qtApp(argc, argv);
    QCommandLineParser parser;
    const BuiltPrograms built = builtPrograms();
    parser.setApplicationDescription(QStringLiteral(
        "Runs the application against a local demo: a TLS broker, the API stand-in with the "
        "demo account and a simulated board per demo board, all on loopback."));
    parser.addHelpOption();
    const QCommandLineOption noApp("no-app", "Start the demo only, until stopped (Ctrl-C).");
    const QCommandLineOption app("app", "The application.", "FILE", built.app);
    const QCommandLineOption fakeapi("fakeapi", "The API stand-in.", "FILE", built.fakeapi);
    const QCommandLineOption boardsim("boardsim", "The simulated board.", "FILE", built.boardsim);
    const QCommandLineOption mosquitto("mosquitto", "The MQTT broker (default: from PATH).",
                                       "FILE");
    const QCommandLineOption home(
        "home",
        "Where the application's configuration and data, and the sessions given out, are kept "
        "between runs.",
        "DIR",
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            QStringLiteral("/halvoro-demo"));
    const QCommandLineOption microphone(
        "microphone-file",
        "A WAV file (16-bit mono, 16000 Hz) the application hears in place of the microphone.",
        "FILE");
    parser.addOptions({noApp, app, fakeapi, boardsim, mosquitto, home, microphone});
    parser.addPositionalArgument(QStringLiteral("arguments"),
                                 QStringLiteral("Passed to the application."),
                                 QStringLiteral("[-- arguments...]"));
    // Ends the process itself for --help or an unknown option, so the code below sees only a valid
    // command line. Options with a default, such as --app, yield it through value() when not
    // given; --mosquitto has none, hence the isSet() test.
    parser.process(qtApp);

    const DemoTools tools{.fakeapi = parser.value(fakeapi),
                          .boardsim = parser.value(boardsim),
                          .mosquitto = parser.isSet(mosquitto) ? parser.value(mosquitto)
                                                               : mosquittoProgram()};
    if (tools.mosquitto.isEmpty()) {
        say(QStringLiteral("demo: mosquitto not found (scripts/setup installs it)"));
        return 1;
    }
    // A copy of the application that already runs only needs to come to the front: asking it
    // to is all the guard's socket does. Nothing of a second demo starts.
    if (!parser.isSet(noApp)) {
        QLocalSocket running;
        running.connectToServer(SingleTabGuardImpl::defaultName());
        // Waits at most one second (1000 ms). No connection within that time counts as no running
        // application, and the demo goes on. With --no-app the question is not asked, as no
        // application will be started.
        if (running.waitForConnected(1000)) {
            running.disconnectFromServer();
            say(QStringLiteral("demo: the application already runs; its window was brought to "
                               "the front"));
            return 0;
        }
    }
    QFile fixtureFile(QStringLiteral(":/demo/demo-account.json"));
    if (!fixtureFile.open(QIODevice::ReadOnly)) return 1;

    std::optional<int> exitCode;
    // Records the first reason to stop and ignores later ones. If the application ends with code 3
    // and a stop signal follows, finish(3) sets the result and finish(0) changes nothing, so the
    // launcher still returns 3.
    const auto finish = [&](int code) {
        if (exitCode) return;
        exitCode = code;
        QCoreApplication::exit(code);
    };
    try {
        // Declared before the demo and the client, so it outlives both when the block is left, by
        // an exception too. A stop signal that came earlier has stayed pending since
        // blockStopSignals() and is read once the event loop runs.
        StopSignalWatcher stopWatcher(stopSignals);
        QObject::connect(&stopWatcher, &StopSignalWatcher::received, [&](int) { finish(0); });
        Demo demo(tools, fixtureFile.readAll(), parser.value(home), say);
        // Made absolute against the launcher's own working directory, so the path means the same
        // file to a process running in another directory. It is set before demo.start() and before
        // the client gets its environment.
        if (parser.isSet(microphone))
            demo.microphoneFile = QFileInfo(parser.value(microphone)).absoluteFilePath();
        // Connected before start(), so that a failure reported while starting is not lost; it ends
        // the run with code 1.
        QObject::connect(&demo, &Demo::failed, [&](const QString& reason) {
            say(QStringLiteral("demo: %1; stopping").arg(reason));
            finish(1);
        });
        demo.start();
        say(QStringLiteral("demo ready: settings %1").arg(demo.settingsPath()));

        // Made even with --no-app, where it is never started; the shutdown below is then the same
        // for both cases. Being declared after the demo, it is also destroyed before it.
        DemoProcess client(QStringLiteral("the application"), parser.value(app),
                           parser.positionalArguments());
        QObject::connect(&client, &DemoProcess::ended,
                         [&](int code, bool crashed) { finish(crashed ? 1 : code); });
        if (parser.isSet(noApp))
            say(QStringLiteral("demo: running until stopped (Ctrl-C)"));
        else
            client.start(DemoProcess::Output::Forwarded, demo.clientEnvironment());
        // QCoreApplication::exit() has no effect before exec() runs. If finish() was already
        // called during the start, entering the loop now would miss that request and wait on, so
        // the loop is skipped.
        if (!exitCode) qtApp.exec();
        // The application goes before the servers it talks to. Should stopping it report an end,
        // finish() keeps the code already recorded.
        client.stop();
        demo.stop();
    } catch (const std::exception& error) {
        say(QStringLiteral("demo: %1").arg(QString::fromUtf8(error.what())));
        return 1;
    }
    say(QStringLiteral("demo stopped"));
    // Without a recorded code, as when the event loop was left by some other way than finish(),
    // the result is 0.
    return exitCode.value_or(0);
}
