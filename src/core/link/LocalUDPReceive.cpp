// The receiving half of LocalUDP: classification, attribution and dispatch by message type.
#include "core/link/LinkContext.h"
#include "core/link/LocalUDP.h"
#include "core/link/ReceivedMessageHandlers.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/session/Auth.h"
#include "core/protocol/wire/DatagramForm.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"
#include "core/support/JsonCodec.h"

#include <QNetworkDatagram>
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
    bool ok = false;
    const quint32 ipv4 = address.toIPv4Address(&ok);
    return ok ? QHostAddress(ipv4) : address;
}

void dropped(const char* why, CommandTypes type) {
    AppLogger::d(QStringLiteral("datagram dropped (%1): %2")
                     .arg(QLatin1String(commandTypeName(type)), QLatin1String(why)));
}

} // namespace

void LocalUDP::readPending() {
    while (socket_ && socket_->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket_->receiveDatagram();
        if (!datagram.isValid()) return;
        handleDatagram(datagram.data(), plainIpv4(datagram.senderAddress()));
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
            // Anyone on the LAN can forge a plain packet: a board that holds keys moves only
            // with packets that verified.
            if (packet->authenticated || !packet->board->speaksEncryptedPacket())
                packet->board->ip = sender;
            dispatch(packet->frame, packet->board, origin);
            return;
        }
        dispatch(datagram, boardAt(sender), origin);
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("datagram from %1 dropped: %2")
                         .arg(sender.toString(), QString::fromUtf8(error.what())));
    }
}

std::shared_ptr<KnxDevice> LocalUDP::boardAt(const QHostAddress& sender) const {
    const std::shared_ptr<User>& user = link_.auth.user;
    if (!user) {
        AppLogger::d(QStringLiteral("device lookup by address failed: nobody is signed in"));
        return nullptr;
    }
    for (const auto& board : user->devices())
        if (board && !board->ip.isNull() && board->ip.isEqual(sender)) return board;
    return nullptr;
}

void LocalUDP::searchBoards(const QByteArray& frame, const BoardMatch& matches,
                            const BoardAction& act) {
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
        const Json& json = plain ? *plain : deciphered;
        if (!matches(json, *board)) continue;
        matched = true;
        if (believes(*board, MessageOrigin())) act(*board, json);
    }
    if (!matched) dropped("no board matches", LegacyFrame::commandParser(frame).commandType());
}

bool LocalUDP::believes(const KnxDevice& board, const MessageOrigin& origin) {
    if (origin.authenticated || !board.speaksEncryptedPacket()) return true;
    dropLog_.dropped(board.id, "unauthenticated message of a board with keys");
    return false;
}

void LocalUDP::dispatch(const QByteArray& frame, const std::shared_ptr<KnxDevice>& board,
                        const MessageOrigin& origin) {
    const ReceivedCommand command = LegacyFrame::commandParser(frame);
    const CommandTypes type = command.commandType();
    // Discovery stays plain, whoever sends it; none of it changes a board.
    switch (type) {
    case CommandTypes::COMM_SYS_GET_INFO:
        return handlers_.handleGetInfo(readPlain(frame));
    case CommandTypes::COMM_SEARCH_BOARD:
        return handlers_.handleSearchBoard(readPlain(frame));
    case CommandTypes::COMM_TP_REGISTER:
        return handlers_.handleTouchPanelRegistration(readPlain(frame), origin.sender);
    case CommandTypes::COMM_TP_FIND:
        return handlers_.handleTouchPanelFind(readPlain(frame), origin.sender);
    case CommandTypes::COMM_FTP_CANCEL:
        return;
    default:
        break;
    }
    // Everything else speaks for a board: one that holds keys only in a packet that verified.
    if (board && !believes(*board, origin)) return;
    switch (type) {
    case CommandTypes::COMM_SYS_LOGIN:
    case CommandTypes::COMM_SYS_EXTEND_CONNECTION:
    case CommandTypes::COMM_SYS_PING:
    case CommandTypes::COMM_DEVICE_LOCAL_UPDATE_PING:
        return dispatchSession(command, board, origin);
    case CommandTypes::COMM_SYS_RECONNECT:
        if (!board) return dropped("unknown sender", type);
        return handlers_.handleReconnect(*board, origin);
    case CommandTypes::COMM_FTP_START:
        if (!board) return dropped("unknown sender", type);
        return ftp_.startFtp(LegacyFrame::messageParser(frame, keyOf(*board)), *board);
    case CommandTypes::COMM_FTP_FILE_DATA:
        if (!board) return dropped("unknown sender", type);
        return ftp_.readFtpData(frame, *board);
    case CommandTypes::COMM_DEVICE_LOCAL_UPDATE:
    case CommandTypes::COMM_DEVICE_LOCAL_UPDATE_RESULT:
        return dispatchFirmware(frame, board, &ReceivedMessageHandlers::notifyLocalUpdateAck);
    case CommandTypes::COMM_DEVICE_CHECK_FIRMWARE:
        return dispatchFirmware(frame, board,
                                &ReceivedMessageHandlers::notifyCheckFirmwareResponse);
    default:
        if (!board) return dropped("unknown sender", type);
        return handlers_.handleBoardReply(*board, command,
                                          LegacyFrame::messageParser(frame, keyOf(*board)), origin);
    }
}

void LocalUDP::dispatchSession(const ReceivedCommand& command,
                               const std::shared_ptr<KnxDevice>& board,
                               const MessageOrigin& origin) {
    const BoardAction act = [&](KnxDevice& target, const Json& json) {
        if (command.commandType() == CommandTypes::COMM_DEVICE_LOCAL_UPDATE_PING)
            handlers_.notifyLocalUpdatePing(target.id, json);
        handlers_.handleSession(target, command, json, origin);
    };
    if (board)
        act(*board, readPlain(command.bytes()));
    else
        searchBoards(command.bytes(), boardIdMatches, act);
}

void LocalUDP::dispatchFirmware(const QByteArray& frame, const std::shared_ptr<KnxDevice>& board,
                                void (ReceivedMessageHandlers::*notify)(std::int64_t,
                                                                        const Json&)) {
    if (board) return (handlers_.*notify)(board->id, readJson(frame, keyOf(*board)));
    searchBoards(frame, boardIdOrUidMatches, [&](KnxDevice& target, const Json& json) {
        (handlers_.*notify)(target.id, json);
    });
}

} // namespace halvoro
