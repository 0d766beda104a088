#pragma once

#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApi.h"
#include "testkit/SourceTree.h"
#include "testkit/TestApp.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace halvoro::test {

// The demo account's fixture as `adjust` changed it, written in `dir`: its path.
inline QString demoAccountsWith(const QTemporaryDir& dir,
                                const std::function<void(Json&)>& adjust) {
    QFile source(sourceRoot() + QStringLiteral("/tools/demo/fixtures/demo-account.json"));
    source.open(QIODevice::ReadOnly);
    Json fixture = parseJsonOrDiscarded(source.readAll().toStdString());
    adjust(fixture);
    const QString path = dir.filePath(QStringLiteral("accounts.json"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(QByteArray::fromStdString(fixture.dump()));
    return path;
}

// A test application whose server requests reach `api` over HTTPS, trusting its CA, with the
// store's key in `keyFolder` (empty: the application's own).
inline TestApp::Options againstFakeApi(const FakeApi& api, const QString& keyFolder = {}) {
    TestApp::Options options;
    options.installKeyFolder = keyFolder;
    const QString address = QStringLiteral("https://localhost:%1").arg(api.port());
    options.settings.apiServer = address;
    options.settings.crmServer = address;
    options.settings.mtlsApiServer =
        QStringLiteral("https://localhost:%1").arg(api.mutualTlsPort());
    options.settings.apiCaFile = api.caFile();
    options.realServer = true;
    return options;
}

// Signs `mobile` in through `api` as a user does: asks for a code, then gives the code the API
// sent. False when the sign-in failed, or either step hung.
inline bool signInThroughFakeApi(TestApp& app, FakeApi& api, const std::string& mobile) {
    bool sent = false;
    app.app.authFlows().checkPhone(mobile, [&](const auto& reply) { sent = bool(reply); });
    if (!waitUntil([&] { return sent; })) return false;
    std::optional<bool> signedIn;
    app.app.authFlows().login(
        api.lastCode(QString::fromStdString(mobile)).toStdString(), "",
        [&](AuthFlows::SignIn outcome) { signedIn = outcome == AuthFlows::SignIn::signedIn; });
    return waitUntil([&] { return signedIn.has_value(); }) && *signedIn;
}

} // namespace halvoro::test
