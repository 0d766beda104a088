// The receiving half of LocalUDP: classification, attribution, and the hand-over to the message
// router.
#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/LinkContext.h"
#include "core/link/LocalUDP.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/session/Auth.h"
#include "core/protocol/wire/DatagramForm.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"
#include "core/support/JsonCodec.h"

#include <QUdpSocket>

#include <stdexcept>
#include <vector>

namespace halvoro {
namespace {

// The frame's body as a JSON object; throws when it is none.
Json readJson(const QByteArray& frame, std::string_view keyText) {
    Json json = parseJson(LegacyFrame::messageParser(frame, keyText), JsonLimits::boardMessage());
    if (!json.is_object()) throw std::runtime_error("the body is not a JSON object");
    return json;
}

Json readPlain(const QByteArray& frame) {
    return readJson(frame, "");
}

// The text form of a JSON value as boards compare ids: a text as is, anything else as written.
std::string asText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

bool boardIdMatches(const Json& json, const KnxDevice& board) {
    const auto found = json.find("boardId");
    return found != json.end() && found->is_string() && found->get<std::string>() == board.uid;
}

bool boardIdOrUidMatches(const Json& json, const KnxDevice& board) {
    auto found = json.find("boardId");
    if (found == json.end() || found->is_null()) found = json.find("uid");
    return found != json.end() && !found->is_null() && asText(*found) == board.uid;
}

QHostAddress plainIpv4(const QHostAddress& address) {
    if (address.protocol() == QAbstractSocket::IPv4Protocol) return address; // shared, not made
    bool ok = false;
    const quint32 ipv4 = address.toIPv4Address(&ok);
    return ok ? QHostAddress(ipv4) : address;
}

void logDroppedDatagram(const char* why, CommandTypes type) {
    AppLogger::d(QStringLiteral("datagram dropped (%1): %2")
                     .arg(QLatin1String(commandTypeName(type)), QLatin1String(why)));
}

} // namespace

void LocalUDP::readPending() {
    while (socket_ && socket_->hasPendingDatagrams()) {
        const auto datagram = datagramReader_.next(*socket_);
        if (!datagram) return;
        handleDatagram(datagram->bytes, plainIpv4(datagram->sender));
    }
}

void LocalUDP::handleDatagram(const QByteArray& datagram, const QHostAddress& sender) {
    try {
        MessageOrigin origin;
        origin.sender = sender;
        if (classifyDatagram(datagram) == DatagramForm::EncryptedPacket) {
            const auto packet = packetHandler_.parseAndDecrypt(datagram);
            if (!packet) return;
            origin.authenticated = packet->authenticated;
            BoardSession& session = link_.sessions.of(*packet->board);
            // Anyone on the LAN can forge a plain packet: a board that holds keys moves only
            // with packets that verified, and only those confirm where the board is. A packet
            // of a changed common session may be an old one sent again from anywhere: neither
            // it nor what it carries (a login, a ping) moves the board.
            if (packet->commonSessionChanged)
                origin.sender = QHostAddress();
            else if (packet->authenticated)
                session.confirmBoardAddress(sender);
            else if (!session.speaksEncryptedPacket())
                session.setBoardAddress(sender);
            dispatch(packet->frame, packet->board.get(), origin);
            return;
        }
        dispatch(datagram, boardAt(sender), origin);
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("datagram from %1 dropped: %2")
                         .arg(sender.toString(), QString::fromUtf8(error.what())));
    }
}

KnxDevice* LocalUDP::boardAt(const QHostAddress& sender) const {
    const std::shared_ptr<User>& user = link_.auth.user;
    if (!user) {
        AppLogger::d(QStringLiteral("device lookup by address failed: nobody is signed in"));
        return nullptr;
    }
    for (const auto& board : user->devices()) {
        if (!board) continue;
        const QHostAddress& address = link_.sessions.of(*board).address();
        if (!address.isNull() && address.isEqual(sender)) return board.get();
    }
    // A board being set up answers from where it was found.
    for (KnxDevice* board : link_.sessions.outsiders()) {
        const QHostAddress& address = link_.sessions.of(*board).confirmedAddress();
        if (!address.isNull() && address.isEqual(sender)) return board;
    }
    return nullptr;
}

void LocalUDP::searchBoards(const QByteArray& frame, const MessageOrigin& origin,
                            BoardMatch matches) {
    const std::shared_ptr<User>& user = link_.auth.user;
    // A plain frame reads the same under every key: it is read once.
    std::optional<Json> plain;
    if (!LegacyFrame::commandParser(frame).encrypted()) plain = readPlain(frame);
    bool matched = false;
    for (const auto& board : user ? user->devices() : std::vector<std::shared_ptr<KnxDevice>>()) {
        if (!board) continue;
        Json deciphered;
        if (!plain) try {
                deciphered = readJson(frame, keyOf(*board));
            } catch (const std::exception&) {
                continue; // not this board's key
            }
        if (!matches(plain ? *plain : deciphered, *board)) continue;
        matched = true;
        messages_.route(BoardMessage(frame, origin, this, board.get(), keyOf(*board)));
    }
    if (!matched)
        logDroppedDatagram("no board matches", LegacyFrame::commandParser(frame).commandType());
}

void LocalUDP::dispatch(const QByteArray& frame, KnxDevice* board, const MessageOrigin& origin) {
    if (board) {
        // Only an enciphered legacy body is read with the board's key text: a packet's frame is
        // plain, and working the key out for each one would be waste.
        const bool enciphered = LegacyFrame::commandParser(frame).encrypted();
        return messages_.route(
            BoardMessage(frame, origin, this, board, enciphered ? keyOf(*board) : std::string()));
    }
    const CommandTypes type = LegacyFrame::commandParser(frame).commandType();
    switch (messages_.attributionOf(type)) {
    case BoardMessageRouter::Attribution::BySender:
        return messages_.route(BoardMessage(frame, origin, this));
    case BoardMessageRouter::Attribution::ByBoardId:
        return searchBoards(frame, origin, boardIdMatches);
    case BoardMessageRouter::Attribution::ByBoardIdOrUid:
        return searchBoards(frame, origin, boardIdOrUidMatches);
    }
}

} // namespace halvoro
