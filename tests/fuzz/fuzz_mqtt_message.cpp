// Feeds arbitrary broker messages (topic and payload) through everything a received MQTT
// message meets: item sharing, a touch panel's token and sync topics, staff notifications,
// server pushes and board frames, down to the message router's handlers and the items of a
// signed-in account (every item kind) whose main board holds a session. Byte 0 picks the topic;
// the rest is the payload:
//   0: the main board's own "/Users/<id>" topic     1: the user's server topic
//   2: the building's server topic                   3: "notifications"
//   4: an item-sharing topic                          5: the touch panel's token topic
//   6: sealed under the main board's session key, on its topic (bytes 1-2 its type)
//   7: the topic is the payload up to its first line feed

#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/MQTTServer.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/session/Auth.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/support/AppLogger.h"
#include "testkit/ItemWorld.h"
#include "testkit/TransportFixtures.h"

#include <QCoreApplication>

#include <cstdint>

using namespace halvoro;

namespace {

// The signed-in client and its broker transport, made once; the boards' link state is put back
// before every input. The application's own transport: its services hear what it hears.
struct Client {
    static constexpr std::int64_t kCommon = 0xC0FFEE;
    static constexpr std::int64_t kSession = 42;

    test::ItemWorld world;
    MQTTServer& mqtt = *world.app.app.communicationManager().mqttServer();
    MqttConnection connection{MqttBrokerEntry{}, QString()};

    KnxDevice& main() { return world.mainBoard(); }
    BoardSession& session() { return world.app.app.boardSessions().of(main()); }

    void reset() {
        BoardSession& link = session();
        PacketKeys& keys = link.packetKeys();
        keys.commonKeyCounters.reset();
        keys.sessionKeyCounters.reset();
        keys.sessionCounter = 0;
        link.setLocalUp(false);
        link.setBrokerUp(false);
        test::establishSession(link, kCommon, kSession);
    }
};

Client* client = nullptr;

QByteArray sealedForTheMainBoard(const QByteArray& rest) {
    if (rest.size() < 2) return {};
    const NewEncryptionHeader header = NewEncryptionHeader::build({.group = std::uint8_t(rest[0]),
                                                                   .command = std::uint8_t(rest[1]),
                                                                   .transmitterId = 100,
                                                                   .receiverId = test::kClientId,
                                                                   .sessionId = Client::kSession,
                                                                   .counter = 1});
    return NewEncryptionPacket::seal(header, client->session().keys().sessionKey, rest.mid(2));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication qtApp(*argc, *argv);
    AppLogger::setLevel(AppLogger::Level::Fatal);
    client = new Client();
    client->world.app.auth().touchPanelMode = true;
    client->world.app.auth().registration.uid = "TP-1";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    client->reset();
    QByteArray payload(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const std::string ownTopic =
        client->main().uid + "/Users/" + std::to_string(client->world.app.auth().deviceUserId());
    std::string topic;
    switch (data[0] % 8) {
    case 0:
        topic = ownTopic;
        break;
    case 1:
        topic = "server/user/1";
        break;
    case 2:
        topic = "server/building/10";
        break;
    case 3:
        topic = "notifications";
        break;
    case 4:
        topic = "ShareItem/1234";
        break;
    case 5:
        topic = "TP-1/TouchPanel";
        break;
    case 6:
        topic = ownTopic;
        payload = sealedForTheMainBoard(payload);
        break;
    default: {
        const qsizetype end = payload.indexOf('\n');
        if (end < 0) return 0;
        topic = payload.first(end).toStdString();
        payload = payload.sliced(end + 1);
        break;
    }
    }
    client->mqtt.handleMessages(topic, payload, client->connection);
    return 0;
}
