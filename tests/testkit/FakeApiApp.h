#pragma once

#include "testkit/FakeApi.h"
#include "testkit/TestApp.h"

namespace halvoro::test {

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

} // namespace halvoro::test
