/*
 * Prepares what certificate tests need: an API server whose fixture holds one account with a board
 * and one panel, a client bundle that sends an application's requests to that server, and a
 * blocking run of the openssl tool.
 */
#include "testkit/DeviceCertificates.h"

#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"

#include <QFile>
#include <QProcess>

#include <stdexcept>

namespace halvoro::test {

DeviceCertificateApi::DeviceCertificateApi() {
    const Json board = {{"id", 100}, {"uid", kCertBoardUid}, {"pk", kCertBoardPk}};
    const Json fixture = {
        {"accounts",
         {{{"mobile", "09120000009"},
           {"user", {{"id", 9}, {"buildings", {{{"id", 1}, {"devices", {board}}}}}}}}}},
        {"panels", {{{"uid", kPanelUid}, {"pk", kPanelPk}}}}};
    const QString path = dir_.filePath(QStringLiteral("devices.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(fixture.dump().c_str()) < 0)
        throw std::runtime_error("cannot write the devices fixture");
    // Closing flushes the file, so the server process started below reads the whole fixture.
    file.close();
    FakeApi::Options options;
    options.accountsFile = path;
    api_ = std::make_unique<FakeApi>(options);
}

namespace {

AppSettings settingsFor(const FakeApi& api) {
    AppSettings settings = testSettings();
    settings.apiServer = QStringLiteral("https://localhost:%1").arg(api.port());
    settings.apiCaFile = api.caFile();
    return settings;
}

} // namespace

// Members are initialised in declaration order, so `settings` already holds the server's address
// and CA when `http` and `context` receive it.
FakeApiClient::FakeApiClient(const FakeApi& api, Application& app)
    : settings(settingsFor(api)),
      http(settings), context{http, settings, app.auth(), app.store(), app.snackbar()} {}

OpensslRun runOpenssl(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    OpensslRun run;
    // A tool that could not start or ran past the deadline leaves the defaults, exit code -1 and
    // no output.
    if (!process.waitForFinished(hangDeadlineMs())) return run;
    // A crash has no meaningful exit code, so it is reported as -1 too.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}

} // namespace halvoro::test
