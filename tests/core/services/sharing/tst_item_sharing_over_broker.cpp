// Item sharing through a real broker: offers answer requests on their topics, and the
// application that holds an offer fetches it for another of its buildings, edits it and saves
// it.
#include "core/link/MQTTServer.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Region.h"
#include "core/services/sharing/ItemShareController.h"
#include "core/support/JsonCodec.h"
#include "testkit/BrokerFixtures.h"
#include "testkit/EventLoopWait.h"
#include "testkit/MosquittoBroker.h"
#include "testkit/MqttProbe.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace halvoro;

namespace {

constexpr std::int64_t kSource = 10;
constexpr std::int64_t kReceiving = 20;

std::shared_ptr<const Item> item(std::int64_t id, const std::string& name) {
    return Item::fromJson(
        {{"id", id}, {"building_id", kSource}, {"item_type_id", 1}, {"name", name}});
}

Json answerOf(const std::vector<std::shared_ptr<const Item>>& items) {
    Json answer = Json::array();
    for (const auto& each : items)
        answer.push_back(each->toJson());
    return answer;
}

// One application with its own broker connection; the share messages it hears go to its
// sharing controller as the server's pushes are handed on.
struct ItemSharingDevice {
    ItemSharingDevice(const test::MosquittoBroker& broker, std::int64_t userId)
        : app(optionsFor(broker)), controller(app.app.itemShareController()) {
        app.signInAs(userId);
        test::useLoopbackBroker(app.app.serverSettings(), broker.port());
    }

    static test::TestApp::Options optionsFor(const test::MosquittoBroker& broker) {
        test::TestApp::Options options;
        options.settings.trustStorePath = broker.caFile();
        return options;
    }
    MQTTServer& mqtt() { return *app.app.communicationManager().mqttServer(); }
    bool connect() {
        bool done = false;
        app.app.communicationManager().prepareMqtt([&done] { done = true; });
        return test::waitUntil([&done] { return done; }) &&
               mqtt().connections().front()->isConnected();
    }
    QString clientId() { return mqtt().connections().front()->client()->settings().clientId; }

    test::TestApp app;
    ItemShareController& controller;
};

class SharingOverBroker : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(broker.start()) << broker.error().toStdString(); }

    bool subscribed(ItemSharingDevice& device, const std::string& topic) {
        return test::waitUntil([&] {
            return broker.subscriptionsOf(device.clientId())
                .contains(QString::fromStdString(topic));
        });
    }

    // A client of its own that hears every share topic; null when it could not.
    std::unique_ptr<test::MqttProbe> shareTopicsProbe() {
        auto probe =
            std::make_unique<test::MqttProbe>(test::MqttProbe::Options{.host = broker.host(),
                                                                       .port = broker.port(),
                                                                       .caFile = broker.caFile(),
                                                                       .credentials = {},
                                                                       .clientId = {}});
        if (!probe->connect() || !probe->subscribe({"ShareItem/#"}, 2)) return nullptr;
        return probe;
    }

    test::MosquittoBroker broker;
};

// A new offer of a building replaces its old one, whose topic falls silent; a code nobody
// offers gets no answer.
TEST_F(SharingOverBroker, OnlyTheBuildingsLatestOfferAnswersARequest) {
    ItemSharingDevice offering(broker, 7);
    ASSERT_TRUE(offering.connect());
    const std::vector<std::shared_ptr<const Item>> first = {item(1, "Lamp")};
    const std::vector<std::shared_ptr<const Item>> second = {item(2, "Fan"), item(3, "Door")};
    offering.controller.insertItems({"OLD", kSource, first});
    offering.controller.insertItems({"NEW", kSource, second});
    ASSERT_EQ(offering.controller.offers.size(), 1u);
    EXPECT_EQ(offering.controller.offers.front().code, "NEW");
    // Its unsubscription went before this subscription on the same connection.
    ASSERT_TRUE(subscribed(offering, "ShareItem/NEW"));

    const auto listening = shareTopicsProbe();
    ASSERT_TRUE(listening);
    test::MqttProbe& probe = *listening;
    const QByteArray requested = QByteArray("requested").toBase64();
    for (const char* topic : {"ShareItem/OLD", "ShareItem/NOBODY", "ShareItem/NEW"})
        ASSERT_TRUE(probe.publish(topic, requested, 2));

    const auto answers = [&probe] {
        std::vector<test::MqttProbe::Message> found;
        for (const auto& message : probe.messages())
            if (message.payload != QByteArray("requested").toBase64()) found.push_back(message);
        return found;
    };
    ASSERT_TRUE(probe.waitFor([&](const auto&) { return !answers().empty(); }));
    ASSERT_EQ(answers().size(), 1u) << "the answers come in the order of the requests";
    EXPECT_EQ(answers().front().topic, "ShareItem/NEW");
    EXPECT_EQ(answers().front().qos, 2);
    EXPECT_EQ(parseJson(QByteArray::fromBase64(answers().front().payload).toStdString()),
              answerOf(second));
}

// The wizard in the application that holds the offer, for another of its buildings: it asks
// through the broker, gets the items, names and places them, has the confirmation code sent and
// saves. Another application typing the same code asks nothing.
TEST_F(SharingOverBroker, TheApplicationThatOffersReceivesTheItemsIntoAnotherBuilding) {
    ItemSharingDevice offering(broker, 7);
    ItemSharingDevice elsewhere(broker, 8);
    ASSERT_TRUE(offering.connect());
    ASSERT_TRUE(elsewhere.connect());
    const std::vector<std::shared_ptr<const Item>> items = {item(1, "Lamp"), item(2, "Fan")};
    offering.controller.insertItems({"K42", kSource, items});
    ASSERT_TRUE(subscribed(offering, "ShareItem/K42"));
    const auto listening = shareTopicsProbe();
    ASSERT_TRUE(listening);
    test::MqttProbe& probe = *listening;

    Building home("Home", kReceiving);
    elsewhere.controller.codeController = "K42";
    elsewhere.controller.submit(home);
    // Its messages reach the probe in the order sent: a request would come before this mark.
    elsewhere.mqtt().sendString("ShareItem/mark", "mark");
    ASSERT_TRUE(probe.waitFor([](const auto& heard) {
        return std::any_of(heard.begin(), heard.end(), [](const auto& message) {
            return message.topic == QStringLiteral("ShareItem/mark");
        });
    }));
    EXPECT_EQ(probe.messages().size(), 1u) << "the code is not offered there: nothing asked";

    ItemShareController& wizard = offering.controller;
    wizard.codeController = "K42";
    wizard.submit(home);
    ASSERT_TRUE(test::waitUntil([&] { return wizard.step == AddSharedItemStep::step2; }));
    ASSERT_EQ(wizard.receivedItems->size(), 2u);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(wizard.receivedItems->at(i).item->toJson(), items[i]->toJson());
    EXPECT_EQ(elsewhere.controller.step, AddSharedItemStep::step1);

    Region hall;
    hall.id = 31;
    Region kitchen;
    kitchen.id = 32;
    wizard.editItem(*wizard.receivedItems->at(0).item, "Hall lamp", &hall, true);
    wizard.editItem(*wizard.receivedItems->at(1).item, "Kitchen fan", &kitchen, false);
    wizard.submit(home);
    ASSERT_EQ(offering.app.server.waiting.size(), 1u);
    EXPECT_EQ(offering.app.server.waiting.front().endpoint, Urls::shareItemVerifyCode);
    EXPECT_EQ(offering.app.server.waiting.front().urlParam, "10");
    offering.app.server.reply(QByteArray("sent"));
    ASSERT_EQ(wizard.step, AddSharedItemStep::step3);

    wizard.confirmCodeController = "5150";
    wizard.submit(home);
    ASSERT_EQ(offering.app.server.waiting.size(), 1u);
    const auto& save = offering.app.server.waiting.front();
    EXPECT_EQ(save.endpoint, Urls::shareItemConfirmation);
    EXPECT_EQ(save.urlParam, "10");
    EXPECT_EQ(parseJson(save.body), parseJson(R"({
        "shared_list": [{"name": "Hall lamp", "dest_region_id": "31", "item_id": 1},
                        {"name": "Kitchen fan", "dest_region_id": "32", "item_id": 2}],
        "dest_building_id": 20, "code": "5150"})"));
    offering.app.server.reply(QByteArray(R"({"totalRows": 2})"));
    EXPECT_EQ(wizard.step, AddSharedItemStep::step1);
    EXPECT_TRUE(wizard.receivedItems->empty());
}

} // namespace
