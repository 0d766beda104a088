#pragma once

#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

namespace halvoro::test {

// The demo launcher (tools/demo) in a process of the test, its output read line by line. It is
// killed, with everything it started, when this object or the test process ends.
class DemoLauncher {
public:
    explicit DemoLauncher(
        const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~DemoLauncher();
    DemoLauncher(const DemoLauncher&) = delete;
    DemoLauncher& operator=(const DemoLauncher&) = delete;

    // Every wait ends as soon as what it waits for comes, or the launcher ends; it gives up only
    // where a hang would (testkit/EventLoopWait.h's hangDeadlineMs()).

    // The first line matching `pattern`, waited for.
    QRegularExpressionMatch waitForLine(const QRegularExpression& pattern);
    // Waits for the launcher to end and gives its exit code (-1: it did not end).
    int waitForEnd();
    // Its settings path, once it is ready; empty when it never was.
    QString waitUntilReady();
    // The demo account's mobile number and code, as it prints them.
    std::pair<QString, QString> waitForSignIn();
    // An application as the launcher would start it: the settings file it wrote, its servers
    // and boards for real, its store's key in `folder`.
    static TestApp::Options appOptions(const QString& settingsPath, const StoreTestFolder& folder);

    // What the demo keeps between runs, unless the arguments name another `--home`.
    QTemporaryDir home;
    QProcess process;
    QByteArray pending;
    QStringList lines;
};

} // namespace halvoro::test
