/*
 * Runs a real Mosquitto broker and talks to it with MQTT probes over TLS, to prove that both test
 * tools can be relied on by other tests. Each test starts its own broker, builds probe options
 * from its host, port and CA file, and then connects. The broker has to be started before the
 * options are built, since they copy its address at that moment. Failures are checked by their
 * error text as well, so that a refusal for the wrong reason does not pass.
 */
#include "testkit/MosquittoBroker.h"
#include "testkit/MqttProbe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace halvoro::test;

namespace {

// The CA file is a separate argument so that a test can hand the probe one that did not sign the
// broker's certificate.
MqttProbe::Options trusting(const MosquittoBroker& broker, const QString& caFile,
                            std::optional<MqttCredentials> credentials = std::nullopt,
                            const QString& clientId = {}) {
    return {broker.host(), broker.port(), caFile, std::move(credentials), clientId};
}

MqttProbe::Options probeOf(const MosquittoBroker& broker, const QString& clientId = {}) {
    return trusting(broker, broker.caFile(), std::nullopt, clientId);
}

// Converted to std::string so that a failed comparison prints readable text.
std::vector<std::string> texts(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& text : list)
        out.push_back(text.toStdString());
    return out;
}

// The probe hears its own message through "#", so it must subscribe before it publishes. Pass a
// connected probe that has received nothing yet: an earlier message would satisfy the wait and be
// the one compared. A failed ASSERT leaves this helper only, and the calling test goes on.
void expectRoundTrip(MqttProbe& probe) {
    ASSERT_TRUE(probe.subscribe({QStringLiteral("#")})) << probe.error().toStdString();
    ASSERT_TRUE(probe.publish(QStringLiteral("round/trip"), "ping", 1))
        << probe.error().toStdString();
    ASSERT_TRUE(probe.waitFor(1));
    EXPECT_EQ(probe.messages().front().payload, "ping");
}

} // namespace

TEST(MosquittoBroker, ProbesRoundTripOverTlsAndTheLogNamesEachSubscription) {
    MosquittoBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    // Ids and filters with spaces: the log separates its fields with spaces too.
    MqttProbe listener(probeOf(broker, QStringLiteral("listener 1")));
    MqttProbe publisher(probeOf(broker));
    ASSERT_TRUE(listener.connect()) << listener.error().toStdString();
    ASSERT_TRUE(publisher.connect()) << publisher.error().toStdString();
    ASSERT_TRUE(listener.subscribe({QStringLiteral("#")}, 1));
    // Subscribed after the listener, and the expected order of the broker's whole list below
    // depends on that.
    ASSERT_TRUE(publisher.subscribe({QStringLiteral("server/user/7"), QStringLiteral("a b/+")}));

    // The length is given because the payload begins with a zero byte, at which a plain C string
    // would end. The zero, the 0x01, " state " and the 0xff make 10 bytes.
    const QByteArray payload("\x00\x01 state \xff", 10);
    ASSERT_TRUE(publisher.publish(QStringLiteral("server/user/7"), payload, 1))
        << publisher.error().toStdString();

    const MqttProbe::Message expected{QStringLiteral("server/user/7"), payload, 1, false};
    ASSERT_TRUE(listener.waitFor(1));
    EXPECT_EQ(listener.messages(), std::vector{expected});
    // Granted QoS 0: delivered at most that.
    ASSERT_TRUE(publisher.waitFor(1));
    // Delivery uses the lower of the published and the granted QoS: sent at 1 and granted 0, it
    // arrives at 0, while the listener, granted 1, gets it at 1.
    const MqttProbe::Message downgraded{expected.topic, expected.payload, 0, false};
    EXPECT_EQ(publisher.messages(), std::vector{downgraded});

    using Topics = std::vector<std::string>;
    EXPECT_EQ(texts(broker.subscriptions()), (Topics{"#", "server/user/7", "a b/+"}));
    EXPECT_EQ(texts(broker.subscriptionsOf(QStringLiteral("listener 1"))), Topics{"#"});
    // The publisher was given no id of its own, so the test asks the probe for the one it used.
    EXPECT_EQ(texts(broker.subscriptionsOf(publisher.clientId())),
              (Topics{"server/user/7", "a b/+"}));
}

TEST(MosquittoBroker, ProbeTrustingAnotherCaRefusesTheBroker) {
    MosquittoBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();

    MqttProbe probe(trusting(broker, broker.unrelatedCaFile()));

    EXPECT_FALSE(probe.connect());
    // The text shows that the TLS check refused the broker; a broker that was merely unreachable
    // would also make connect fail.
    EXPECT_TRUE(probe.error().contains(QStringLiteral("certificate verify failed")))
        << probe.error().toStdString();
}

TEST(MosquittoBroker, WithCredentialsAcceptsOnlyTheRightPassword) {
    // The space in the password is deliberate test data: the wrong password below is the part
    // before it, so a password cut at the space would be noticed.
    const MqttCredentials account{QStringLiteral("panel"), QStringLiteral("s3cret pass")};
    MosquittoBroker broker({account});
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();

    struct Case {
        const char* name;
        std::optional<MqttCredentials> credentials;
        bool accepted;
    };
    const Case cases[] = {
        {"right password", account, true},
        {"wrong password", MqttCredentials{account.username, QStringLiteral("s3cret")}, false},
        {"other user", MqttCredentials{QStringLiteral("guest"), account.password}, false},
        {"no credentials", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MqttProbe probe(trusting(broker, broker.caFile(), c.credentials));
        EXPECT_EQ(probe.connect(), c.accepted) << probe.error().toStdString();
        if (!c.accepted) {
            // Tells a refused login from a failed connection or certificate, which would also
            // leave the probe unconnected.
            EXPECT_TRUE(probe.error().contains(QStringLiteral("not authorised")))
                << probe.error().toStdString();
        }
    }
}

TEST(MosquittoBroker, ComesBackOnTheSamePortAfterStop) {
    MosquittoBroker broker;
    ASSERT_TRUE(broker.start()) << broker.error().toStdString();
    // Kept from the first run, to compare with the port after the restart.
    const quint16 port = broker.port();
    MqttProbe before(probeOf(broker));
    ASSERT_TRUE(before.connect()) << before.error().toStdString();
    expectRoundTrip(before);

    broker.stop();
    MqttProbe whileStopped(probeOf(broker));
    // Shows that stop really ends the service; otherwise the round trip after the restart could be
    // served by the first run.
    EXPECT_FALSE(whileStopped.connect());

    ASSERT_TRUE(broker.restart()) << broker.error().toStdString();
    EXPECT_EQ(broker.port(), port);
    // A new probe has no earlier messages, so the round trip counts only what the restarted broker
    // delivers.
    MqttProbe after(probeOf(broker));
    ASSERT_TRUE(after.connect()) << after.error().toStdString();
    expectRoundTrip(after);
}
