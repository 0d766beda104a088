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
#include "testkit/StoreTestFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace halvoro::test {

struct SettingsOverHttps {
    static constexpr std::int64_t kVilla = 10;
    static constexpr const char* kMobile = "09123456789";
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    QTemporaryDir dir;
    FakeApi api;
    StoreTestFolder folder;
    TestApp app{againstFakeApi(api, folder.keyFolder())};

    explicit SettingsOverHttps(const std::function<void(Json& fixture)>& adjust)
        : api({.accountsFile = demoAccountsWith(dir, adjust), .brokerHost = {}, .brokerPort = 0}) {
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
    Pairs lastQuery(const std::string& path) { return api.lastQuery(path); }
};

} // namespace halvoro::test
