// The sharing wizard's server requests against the local API server over real TLS.
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/layout/Region.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/sharing/ItemShareController.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApi.h"
#include "testkit/FakeApiApp.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// The same number asks for the login code and later looks that code up in the fake server, so both
// places have to use this constant.
constexpr const char* kItemSharingMobile = "09120000001";

test::TestApp::Options itemSharingAgainstServer(const test::FakeApi& api,
                                                const QString& keyFolder) {
    return test::againstFakeApi(api, keyFolder);
}

// The bodies of the requests the server received on `path`.
std::vector<std::string> bodiesOn(test::FakeApi& api, const std::string& path) {
    // Keeps the order in which the server lists its requests; a request without a path or body
    // counts as having an empty one, so a missing key does not throw.
    std::vector<std::string> bodies;
    for (const Json& request : api.requests())
        if (request.value("path", "") == path) bodies.push_back(request.value("body", ""));
    return bodies;
}

TEST(ItemSharingOverHttps, TheServerConfirmsAndSavesReceivedItemsAndRemovesASharedOne) {
    test::FakeApi api;
    test::StoreTestFolder folder;
    test::TestApp app(itemSharingAgainstServer(api, folder.keyFolder()));
    app.app.store().init(folder.storeFolder());
    AuthFlows& flows = app.app.authFlows();
    bool sent = false;
    // `sent` turns true only for a reply that holds a value, so a failed request shows up as a
    // wait that runs out.
    flows.checkPhone(kItemSharingMobile,
                     [&](std::optional<Json> reply) { sent = reply.has_value(); });
    ASSERT_TRUE(test::waitUntil([&] { return sent; }));
    std::optional<bool> signedIn;
    flows.login(api.lastCode(kItemSharingMobile).toStdString(), "", [&](AuthFlows::SignIn outcome) {
        signedIn = outcome == AuthFlows::SignIn::signedIn;
    });
    ASSERT_TRUE(test::waitUntil([&] { return signedIn.has_value(); }));
    ASSERT_TRUE(*signedIn);
    app.clock.advance(0);
    // The reference points into the signed-in user's data, so it is taken only after the sign-in
    // and the clock step. This building, id 10, receives the items that come from building 20.
    Building& home = *app.auth().user->buildings.front();

    ItemShareController wizard(
        {app.app.server(), app.app.communicationManager(), flows, app.app.snackbar()});
    int closed = 0;
    QObject::connect(&wizard, &ItemShareController::saved, [&closed] { ++closed; });
    wizard.codeText = "K1";
    // The first submit takes the code; the answer is then handed to the wizard directly, on the
    // topic that ends in that code, so no broker takes part.
    wizard.submit(home);
    // Items of the other account's building 20, as its device answers.
    wizard.listenToMqtt("ShareItem/K1", R"([{"id": 2001, "building_id": 20, "name": "Gate"},
                                            {"id": 2002, "building_id": 20, "name": "Porch"}])");
    ASSERT_EQ(wizard.step, AddSharedItemStep::step2);
    wizard.editItem(*wizard.sharedList->front().item, "Gate", home.findRegion(11).get(), true);
    wizard.submit(home);
    // This step changes when the server's answer arrives, so it is waited for, unlike step 2,
    // which the direct call above reaches at once.
    ASSERT_TRUE(test::waitUntil([&] { return wizard.step == AddSharedItemStep::step3; }));
    EXPECT_FALSE(wizard.loading);

    wizard.verifyCodeText = "1234";
    wizard.submit(home);
    ASSERT_TRUE(test::waitUntil([&] { return closed == 1; }));
    EXPECT_EQ(wizard.step, AddSharedItemStep::step1);
    // The address ends in 20, the building the items come from, while the body names 10, the
    // building they go to.
    const auto saved = bodiesOn(api, "/api/building/items/shareItems/shareItemConfirmation/20");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(parseJson(saved.front()).value("dest_building_id", Json()), 10);
    EXPECT_EQ(bodiesOn(api, "/api/building/items/shareItems/shareItemVerifyCode/20").size(), 1u);

    int notified = 0;
    // Connected only now, so notifications from the earlier steps do not count and the wait can
    // look for a count of 1.
    QObject::connect(&wizard, &ChangeNotifier::changed, [&notified] { ++notified; });
    wizard.sendRemoveRequest(2001);
    ASSERT_TRUE(test::waitUntil([&] { return notified == 1; }));
    EXPECT_EQ(bodiesOn(api, "/api/building/items/shareItems/destroy/2001").size(), 1u);
}

} // namespace
