#pragma once

#include "app/Application.h"
#include "testkit/FakeApi.h"
#include "testkit/TestApp.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace halvoro::test {

// The devices the local API server signs certificates for: the simulated main board (uid and
// key of SimulatedBoardWorld) and one touch panel.
inline constexpr char kCertBoardUid[] = "HV-MAIN-1";
inline constexpr char kCertBoardPk[] = "0123456789abcdef";
inline constexpr char kPanelUid[] = "TP-7F3A";
inline constexpr char kPanelPk[] = "fedcba9876543210";

// The local API server with an account holding those devices.
class DeviceCertificateApi {
public:
    DeviceCertificateApi();
    FakeApi& api() { return *api_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<FakeApi> api_;
};

// Requests of an application that go to the local API server: settings and network of their
// own, the application's session, store and message line.
struct FakeApiClient {
    FakeApiClient(const FakeApi& api, Application& app);

    AppSettings settings;
    MyHttpOverrides http;
    ApiContext context;
};

// The `openssl` command-line tool's exit code and output (stdout and stderr together).
struct OpensslRun {
    int exitCode = -1;
    QString output;
};
OpensslRun runOpenssl(const QStringList& arguments);

} // namespace halvoro::test
