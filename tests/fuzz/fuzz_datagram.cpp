// Feeds arbitrary datagrams through everything a received datagram meets: the whole receive path
// of the client's UDP listener with a signed-in account (every item kind) whose main board holds
// real keys, down to the message router's handlers and the item updates; and, below it, the
// legacy/packet classification, the packet header and its opening, the frame's type and text, and
// the JSON readers of a reply. Byte 0 picks how the rest arrives:
//   0: as a datagram from the main board's address     1: from an address no board has
//   2: sealed under the main board's session key, as the board would (bytes 1-2 its type)
//   3: as a legacy frame under the key of a board without keys, from that board's address
// Also checks that any body sealed into a packet opens unchanged.

#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/LocalUDP.h"
#include "core/model/board/KnxDevice.h"
#include "core/protocol/bridge/ScenePage.h"
#include "core/protocol/wire/Cipher.h"
#include "core/protocol/wire/DatagramForm.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"
#include "testkit/ItemWorld.h"
#include "testkit/TransportFixtures.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

using namespace halvoro;

namespace {

// Test keys of a made-up board; nothing real is protected by them.
const QByteArray kCommonKey = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
const QByteArray kSessionKey = QByteArray::fromHex("f0e0d0c0b0a090807060504030201000");
const std::string kBoardKeyText = "0123456789abcdef";

struct Record {
    static std::shared_ptr<Record> fromJson(const Json& json) {
        json::requiredInteger(json, "id");
        return std::make_shared<Record>();
    }
};

std::optional<QByteArray> frameOf(const QByteArray& datagram) {
    if (classifyDatagram(datagram) == DatagramForm::LegacyFrame) return datagram;
    const auto header = NewEncryptionHeader::parse(datagram);
    if (!header) std::abort(); // an encrypted packet always has a header
    return NewEncryptionPacket::open(
        datagram, NewEncryptionPacket::decryptionKey(*header, kCommonKey, kSessionKey));
}

void readReplies(const QByteArray& frame) {
    for (const std::string& key : {std::string(), kBoardKeyText}) {
        const Json json = parseJsonOrDiscarded(LegacyFrame::messageParser(frame, key));
        if (json.is_discarded()) continue;
        try {
            ScenePage<Record>::fromJson(json);
        } catch (const json::JsonReadError&) {
        }
        try {
            KnxDevice::fromJson(json);
        } catch (const json::JsonReadError&) {
        }
    }
}

void checkSealedBodyOpensUnchanged(const QByteArray& body) {
    const auto header = NewEncryptionHeader::build({.group = 2, .command = 1, .counter = 1});
    const auto opened = NewEncryptionPacket::open(
        NewEncryptionPacket::seal(header, kSessionKey, body), kSessionKey);
    if (!opened || opened->mid(3) != body) std::abort();
}

// The signed-in client: its main board 100 at 10.0.0.5 holds a session; board 101, without keys,
// sits at 10.0.0.6. Made once; the boards' link state is put back before every input.
struct Client {
    static constexpr std::int64_t kCommon = 0xC0FFEE;
    static constexpr std::int64_t kSession = 42;

    test::ItemWorld world;
    LocalUDP& udp = *world.app.app.communicationManager().localUDP();

    KnxDevice& main() { return world.mainBoard(); }
    KnxDevice& keyless() { return world.otherBoard(); }
    BoardSession& session(const KnxDevice& board) {
        return world.app.app.boardSessions().of(board);
    }

    void reset() {
        for (KnxDevice* board : {&main(), &keyless()}) {
            BoardSession& link = session(*board);
            PacketKeys& keys = link.packetKeys();
            keys.commonKeyCounters.reset();
            keys.sessionKeyCounters.reset();
            keys.sessionCounter = 0;
            link.setLocalUp(false);
            link.setBrokerUp(false);
        }
        test::establishSession(session(main()), kCommon, kSession);
        session(main()).setBoardAddress(QHostAddress(QStringLiteral("10.0.0.5")));
        session(keyless()).setBoardAddress(QHostAddress(QStringLiteral("10.0.0.6")));
    }
};

Client* client = nullptr;

void receiveAsTheApplicationDoes(const QByteArray& input) {
    if (input.isEmpty()) return;
    client->reset();
    const QByteArray rest = input.mid(1);
    switch (std::uint8_t(input[0]) % 4) {
    case 0:
        return client->udp.handleDatagram(rest, client->session(client->main()).address());
    case 1:
        return client->udp.handleDatagram(rest, QHostAddress(QStringLiteral("10.0.0.99")));
    case 2: {
        if (rest.size() < 2) return;
        const CommandTypeBytes type{std::uint8_t(rest[0]), std::uint8_t(rest[1])};
        const NewEncryptionHeader header =
            NewEncryptionHeader::build({.group = type.group,
                                        .command = type.command,
                                        .transmitterId = 100,
                                        .receiverId = test::kClientId,
                                        .sessionId = Client::kSession,
                                        .counter = 1});
        const BoardSession& board = client->session(client->main());
        return client->udp.handleDatagram(
            NewEncryptionPacket::seal(header, board.keys().sessionKey, rest.mid(2)),
            board.address());
    }
    default: {
        if (rest.size() < 2) return;
        const CommandTypeBytes type{std::uint8_t(rest[0]), std::uint8_t(rest[1])};
        const Cipher cipher(client->keyless().generateEncryptionKey(test::kKeySuffix));
        return client->udp.handleDatagram(
            LegacyFrame::legacyFrame(true, type, cipher.encrypt(rest.mid(2))),
            client->session(client->keyless()).address());
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication qtApp(*argc, *argv);
    AppLogger::setLevel(AppLogger::Level::Fatal);
    // The board without keys needs a key text the legacy cipher can use.
    client = new Client();
    client->keyless().pk = "fedcba9876543210";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray datagram(reinterpret_cast<const char*>(data), qsizetype(size));
    checkSealedBodyOpensUnchanged(datagram);
    receiveAsTheApplicationDoes(datagram);
    const std::optional<QByteArray> frame = frameOf(datagram);
    if (!frame) return 0;
    const ReceivedCommand command = LegacyFrame::commandParser(*frame);
    if (!command.readableType()) return 0;
    readReplies(*frame);
    return 0;
}
