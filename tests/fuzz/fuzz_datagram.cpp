// Feeds arbitrary datagrams through everything a received datagram meets before dispatch: the
// legacy/packet classification, the packet header and its opening, the frame's type and text, and
// the JSON readers of a reply. Also checks that any body sealed into a packet opens unchanged.

#include "core/model/board/KnxDevice.h"
#include "core/protocol/bridge/ScenePage.h"
#include "core/protocol/wire/DatagramForm.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

#include <cstdint>
#include <cstdlib>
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    AppLogger::setLevel(AppLogger::Level::Fatal);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray datagram(reinterpret_cast<const char*>(data), qsizetype(size));
    checkSealedBodyOpensUnchanged(datagram);
    const std::optional<QByteArray> frame = frameOf(datagram);
    if (!frame) return 0;
    const ReceivedCommand command = LegacyFrame::commandParser(*frame);
    if (!command.readableType()) return 0;
    readReplies(*frame);
    return 0;
}
