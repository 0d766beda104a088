#pragma once

// The demo account signed in against the local API server over HTTPS, for the building
// settings' requests: each request run to its end and the query the server received.
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApiApp.h"
#include "testkit/SourceTree.h"
#include "testkit/StoreTestFolder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace halvoro::test {

// The demo account's fixture as `adjust` changed it, written into `dir`.
inline QString settingsAccountsFile(const QTemporaryDir& dir,
                                    const std::function<void(Json& fixture)>& adjust) {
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

struct SettingsOverHttps {
    static constexpr std::int64_t kVilla = 10;
    static constexpr const char* kMobile = "09123456789";
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    QTemporaryDir dir;
    FakeApi api;
    StoreTestFolder folder;
    TestApp app{againstFakeApi(api, folder.keyFolder())};

    explicit SettingsOverHttps(const std::function<void(Json& fixture)>& adjust)
        : api({.accountsFile = settingsAccountsFile(dir, adjust),
               .brokerHost = {},
               .brokerPort = 0}) {
        app.app.store().init(folder.storeFolder());
        EXPECT_TRUE(signInThroughFakeApi(app, api, kMobile));
        // The session asks for its support-desk data once signed in; it must not count among the
        // requests a test makes.
        EXPECT_TRUE(waitUntil([this] {
            for (const Json& request : api.requests())
                if (request.value("path", "") == "/api/initData") return true;
            return false;
        }));
        api.clearRequests();
    }
    BuildingSettingsService& service() { return app.app.buildingSettings(); }
    Building& villa() { return *app.app.auth().user->findBuilding(kVilla); }
    BuildingSettingsService::Outcome
    run(const std::function<void(BuildingSettingsService::Done)>& request) {
        std::optional<BuildingSettingsService::Outcome> outcome;
        request([&outcome](BuildingSettingsService::Outcome ended) { outcome = ended; });
        waitUntil([&] { return outcome.has_value(); });
        return outcome.value_or(BuildingSettingsService::Outcome::noAnswer);
    }
    // The query of the last request to `path`, as its pairs in order.
    Pairs lastQuery(const std::string& path) {
        Pairs pairs;
        for (const Json& request : api.requests()) {
            if (request.value("path", "") != path) continue;
            pairs.clear();
            for (const auto& [name, value] : request["query"].items())
                pairs.emplace_back(name, value.get<std::string>());
        }
        return pairs;
    }
};

} // namespace halvoro::test
