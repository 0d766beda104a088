/*
 * Runs MqttClient against a real Mosquitto broker over TLS, with MqttProbe as a second client that
 * publishes to it and sees what it sends. The client works on the test's event loop, which
 * waitUntil turns, and signal spies record what it reports. The tests cover a round trip, an
 * answer sent from a message handler, a refused certificate, a broker that goes away and comes
 * back, and logins.
 */
#include "core/support/MqttClient.h"
#include "testkit/EventLoopWait.h"
#include "testkit/MosquittoBroker.h"
#include "testkit/MqttProbe.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

using namespace halvoro;

namespace {

// The trust store is a parameter so that a test can pass one that does not cover the broker. The
// client id is fixed because the tests look up the client's subscriptions in the broker by it.
MqttClient::Settings settingsFor(const test::MosquittoBroker& broker, const QString& trustStore) {
    MqttClient::Settings settings;
    settings.host = broker.host();
    settings.port = broker.port();
    settings.trustStore = trustStore;
    settings.clientId = QStringLiteral("client-under-test");
    settings.willTopic = "willtopic";
    settings.willMessage = "My Will message";
    return settings;
}

test::MqttProbe probeOf(const test::MosquittoBroker& broker) {
    return test::MqttProbe({.host = broker.host(),
                            .port = broker.port(),
                            .caFile = broker.caFile(),
                            .credentials = {},
                            .clientId = {}});
}

class MqttClientTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without a
    // broker.
    void SetUp() override { ASSERT_TRUE(broker.start()) << broker.error().toStdString(); }

    test::MosquittoBroker broker;
};

TEST_F(MqttClientTest, ConnectsOverTlsSubscribesAndPublishes) {
    MqttClient client(settingsFor(broker, broker.caFile()));
    // The spies are made before connectToBroker(), as they record only what is emitted while they
    // exist.
    QSignalSpy connected(&client, &MqttClient::connected);
    QSignalSpy received(&client, &MqttClient::messageReceived);
    client.connectToBroker();
    ASSERT_TRUE(test::waitUntil([&] { return connected.count() == 1; }));
    ASSERT_TRUE(client.subscribe("HV-MAIN-1/Users/7", 0));
    // A message published before the broker has the subscription would not reach the client, so
    // the test waits for the broker's side and not just for subscribe() to return.
    ASSERT_TRUE(test::waitUntil(
        [&] { return broker.subscriptionsOf("client-under-test").contains("HV-MAIN-1/Users/7"); }));

    test::MqttProbe probe = probeOf(broker);
    ASSERT_TRUE(probe.connect()) << probe.error().toStdString();
    // The probe hears its own message to the client as well, so the check further down searches
    // for topic and payload instead of counting.
    ASSERT_TRUE(probe.subscribe({"#"}));
    // The length 9 carries the payload past its leading zero byte.
    ASSERT_TRUE(probe.publish("HV-MAIN-1/Users/7", QByteArray("\x00\x01\x02 reply", 9)));
    ASSERT_TRUE(test::waitUntil([&] { return received.count() == 1; }));
    EXPECT_EQ(received[0][0].toByteArray(), "HV-MAIN-1/Users/7");
    EXPECT_EQ(received[0][1].toByteArray(), QByteArray("\x00\x01\x02 reply", 9));

    const QByteArray binary("\x10\x00\xff\x7f", 4);
    ASSERT_TRUE(client.publish("HV-MAIN-1/Building", binary, 0));
    ASSERT_TRUE(probe.waitFor([&](const auto& messages) {
        return std::any_of(messages.begin(), messages.end(), [&](const auto& message) {
            return message.topic == "HV-MAIN-1/Building" && message.payload == binary;
        });
    }));
    client.disconnectFromBroker();
    // The state must change within the call: no turn of the loop lies between.
    EXPECT_EQ(client.state(), MqttClient::State::Disconnected);
    EXPECT_FALSE(client.publish("HV-MAIN-1/Building", binary, 0)) << "not connected";
}

TEST_F(MqttClientTest, AnAnswerPublishedWhileHandlingAMessageLeavesBeforeTheLoopTurnsAgain) {
    MqttClient client(settingsFor(broker, broker.caFile()));
    QSignalSpy connected(&client, &MqttClient::connected);
    client.connectToBroker();
    ASSERT_TRUE(test::waitUntil([&] { return connected.count() == 1; }));
    ASSERT_TRUE(client.subscribe("HV-MAIN-1/Building", 0));
    ASSERT_TRUE(test::waitUntil([&] {
        return broker.subscriptionsOf("client-under-test").contains("HV-MAIN-1/Building");
    }));
    bool answered = false;
    QObject::connect(&client, &MqttClient::messageReceived,
                     [&] { answered = client.publish("HV-MAIN-1/Users/7", "answer", 0); });

    test::MqttProbe probe = probeOf(broker);
    ASSERT_TRUE(probe.connect()) << probe.error().toStdString();
    // Only the topic of the answer, so the question does not come back to the probe and the one
    // message it receives is the answer.
    ASSERT_TRUE(probe.subscribe({"HV-MAIN-1/Users/7"}));
    ASSERT_TRUE(probe.send("HV-MAIN-1/Building", "question"));
    ASSERT_TRUE(test::waitUntil([&] { return answered; }));
    // The event loop stands still from here: the answer reaches the broker only if it left
    // while the question was handled.
    const QDeadlineTimer deadline(test::hangDeadlineMs());
    // A plain spin, because waitUntil would turn the loop and give a late answer the chance to
    // leave.
    while (probe.received() == 0 && !deadline.hasExpired())
        std::this_thread::yield();
    EXPECT_EQ(probe.received(), 1u);
}

TEST_F(MqttClientTest, ABrokerOutsideTheTrustStoreIsReportedOnceAndNotRetried) {
    // The CA file given here did not sign the broker's certificate, so the TLS handshake fails.
    MqttClient client(settingsFor(broker, broker.unrelatedCaFile()));
    QSignalSpy failed(&client, &MqttClient::connectionFailed);
    QSignalSpy connected(&client, &MqttClient::connected);
    client.connectToBroker();
    ASSERT_TRUE(test::waitUntil([&] { return failed.count() == 1; }));
    // OpenSSL's own words when the library logged them, else the library's TLS failure.
    const QString reason = failed[0][0].toString();
    EXPECT_TRUE(reason.contains(QStringLiteral("certificate"), Qt::CaseInsensitive) ||
                reason.contains(QStringLiteral("TLS")))
        << reason.toStdString();
    // Nothing is left to try again: no attempt runs and none waits to start.
    EXPECT_EQ(client.state(), MqttClient::State::Disconnected);
    EXPECT_FALSE(client.reconnectPending()) << "no retry storm";
    EXPECT_EQ(connected.count(), 0);
}

TEST_F(MqttClientTest, ReconnectsAndSubscribesAgainAfterTheBrokerCameBack) {
    MqttClient client(settingsFor(broker, broker.caFile()));
    QSignalSpy connected(&client, &MqttClient::connected);
    QSignalSpy disconnected(&client, &MqttClient::disconnected);
    QSignalSpy received(&client, &MqttClient::messageReceived);
    client.connectToBroker();
    ASSERT_TRUE(test::waitUntil([&] { return connected.count() == 1; }));
    // The only subscribe() call of the test: the subscription found after the restart was
    // therefore made by the client itself.
    ASSERT_TRUE(client.subscribe("server/user/1", 0));

    broker.stop();
    ASSERT_TRUE(test::waitUntil([&] { return disconnected.count() == 1; }));
    // The client keeps its settings, so it can connect again only if the broker returns at the
    // same host and port.
    ASSERT_TRUE(broker.restart()) << broker.error().toStdString();
    ASSERT_TRUE(test::waitUntil([&] { return connected.count() == 2; }));
    // The log of the killed broker may have lost its last lines: only what came after counts.
    ASSERT_TRUE(test::waitUntil([&] {
        return broker.subscriptionsOf("client-under-test").contains("server/user/1");
    })) << broker.log().toStdString();

    test::MqttProbe probe = probeOf(broker);
    ASSERT_TRUE(probe.connect()) << probe.error().toStdString();
    ASSERT_TRUE(probe.publish("server/user/1", "after the restart"));
    ASSERT_TRUE(test::waitUntil([&] { return received.count() == 1; }));
    EXPECT_EQ(received[0][1].toByteArray(), "after the restart");
}

TEST(MqttClientCredentials, WrongPasswordIsRefusedAndReported) {
    // The broker wants a login here, so the test makes its own in place of the fixture's. An empty
    // username is refused just as a wrong password is.
    test::MosquittoBroker broker({.credentials = test::MqttCredentials{"halvoro", "right"}});
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    const struct {
        QString username;
        QString password;
        bool accepted;
    } cases[] = {{"halvoro", "right", true}, {"halvoro", "wrong", false}, {"", "right", false}};
    for (const auto& c : cases) {
        MqttClient::Settings settings = settingsFor(broker, broker.caFile());
        settings.username = c.username;
        settings.password = c.password;
        MqttClient client(settings);
        QSignalSpy connected(&client, &MqttClient::connected);
        QSignalSpy failed(&client, &MqttClient::connectionFailed);
        client.connectToBroker();
        // Waits for whichever signal comes first, so a wrong outcome fails in the check below and
        // not by running into the timeout.
        ASSERT_TRUE(test::waitUntil([&] { return connected.count() + failed.count() == 1; }))
            << c.username.toStdString() << "/" << c.password.toStdString();
        EXPECT_EQ(connected.count() == 1, c.accepted)
            << c.username.toStdString() << "/" << c.password.toStdString();
    }
}

} // namespace
