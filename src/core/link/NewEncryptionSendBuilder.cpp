/*
 * Both public builders only choose the body, the two type bytes and the log texts; seal() does the
 * rest for a command and a raw body alike. It picks a key and a session id from the board's
 * PacketKeys, takes a counter, builds the header and encrypts the body under it. The keys and the
 * counter live in the board's session, so each build can change state that later packets to that
 * board depend on.
 */
#include "core/link/NewEncryptionSendBuilder.h"

#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/LinkContext.h"
#include "core/link/PacketLogContext.h"
#include "core/link/UserKeyCounters.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/session/Auth.h"
#include "core/protocol/Command.h"
#include "core/protocol/wire/GcmKeyring.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionKeys.h"
#include "core/protocol/wire/NewEncryptionMethods.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"
#include "core/support/JsonCodec.h"

namespace halvoro {

std::optional<QByteArray> NewEncryptionSendBuilder::build(const Command& command,
                                                          KnxDevice& board) const {
    // A named local, because seal() receives only a view of the text: the string has to stay alive
    // until that call returns.
    const std::string body = command.jsonTextSentBy(myId());
    return seal(board, commandTypeBytes(command.commandType()), QByteArrayView(body),
                {"encrypted packet skipped, missing key", "encrypted packet built",
                 "encrypt packet failed"});
}

std::optional<QByteArray> NewEncryptionSendBuilder::buildRaw(KnxDevice& board, std::uint8_t group,
                                                             std::uint8_t command,
                                                             const QByteArray& body) const {
    return seal(board, {group, command}, body,
                {"encrypted raw packet skipped, missing key", "encrypted raw packet built",
                 "encrypt raw packet failed"});
}

QByteArray NewEncryptionSendBuilder::generateUserKey(const KnxDevice& board) const {
    try {
        // The board's id goes in as decimal text and the client's id as bytes, so the key differs
        // per pair of client and board. A failing derivation is caught and gives an empty key,
        // which the size check in seal() turns into no packet.
        return NewEncryptionKeys::makeCommonKey(
            link_.settings.infoLabel, std::to_string(board.id),
            NewEncryptionMethods::uint32To4BytesLe(myId()),
            NewEncryptionKeys::staticKeyFromDevice(
                board.generateEncryptionKey(link_.settings.boardKeySuffix)));
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("user key derivation failed: %1").arg(error.what()));
        return {};
    }
}

std::int64_t NewEncryptionSendBuilder::myId() const {
    return link_.auth.deviceUserId();
}

std::optional<QByteArray> NewEncryptionSendBuilder::seal(KnxDevice& board, CommandTypeBytes type,
                                                         QByteArrayView body,
                                                         const LogTexts& texts) const {
    // Recognised by the type bytes, not by the caller, so a login passed to buildRaw() is treated
    // like one from build().
    const bool isLogin =
        commandTypeFromIds(type.group, type.command) == CommandTypes::COMM_SYS_LOGIN;
    BoardSession& session = link_.sessions.of(board);
    PacketKeys& keys = session.packetKeys();
    // The login's session id is preferred, then the board's common session id, and 0 stands in
    // when the board has neither.
    std::int64_t sessionId = keys.sessionId.value_or(keys.commonSessionId.value_or(0));
    QByteArray key = !keys.sessionKey.isEmpty()  ? keys.sessionKey
                     : !keys.commonKey.isEmpty() ? keys.commonKey
                                                 : QByteArray();
    // Besides logins, this covers a board with neither a session nor a common key: its packets go
    // under the user key too, but keep the session id chosen above. A stored key that is too short
    // is not replaced here; the size check below refuses it.
    const bool underUserKey = isLogin || key.isEmpty();
    if (underUserKey) key = generateUserKey(board);
    if (isLogin) sessionId = myId();

    // The user key is the same in every run: its counters come from the user-key counters, which
    // never repeat one. Every other packet spends the board's counter, and one at the top of its
    // 32 bits starts a new login rather than wrap to a nonce already used.
    std::optional<std::int64_t> counter;
    if (underUserKey) {
        counter = link_.userKeyCounters.next(board.id, myId());
    } else if (keys.sessionCounter < NewEncryptionHeader::kLastCounter) {
        // Incremented before use: from 0 the first packet carries 1, and from kLastCounter - 1 it
        // still gets kLastCounter, after which the branch below is taken. The new value is stored
        // before anything can fail, so no later packet can take it again.
        counter = ++keys.sessionCounter;
    } else {
        AppLogger::i(
            QStringLiteral("board %1: packet counter exhausted, a new login is due").arg(board.id));
        session.requireNewLogin();
    }
    // Reached without a counter when the board's own is exhausted; nothing may be sealed then,
    // since any value left would repeat one.
    if (!counter) return std::nullopt;

    const NewEncryptionHeader header = NewEncryptionHeader::build({.group = type.group,
                                                                   .command = type.command,
                                                                   .transmitterId = myId(),
                                                                   .receiverId = board.id,
                                                                   .sessionId = sessionId,
                                                                   .counter = *counter,
                                                                   .encrypted = true});
    PacketLogContext context;
    context.add("group", std::int64_t(type.group))
        .add("command", std::int64_t(type.command))
        .add("deviceId", board.id)
        .add("transmitterId", header.transmitterId)
        .add("sessionId", sessionId)
        .add("counter", *counter);
    // Catches an empty user key as well as a stored key that is too short. It comes after the
    // counter was taken, so the skipped value stays spent.
    if (key.size() < NewEncryptionMethods::kKeySize) {
        context.add("login", isLogin).log(AppLogger::Level::Debug, texts.skipped);
        return std::nullopt;
    }
    try {
        QByteArray packet =
            NewEncryptionPacket::seal(header, link_.packetCiphers.cipherFor(key), body);
        context.add("useCommonKey", false).log(AppLogger::Level::Trace, texts.built);
        return packet;
    } catch (const std::exception& error) {
        // A failed seal does not give its counter back. If counter 7 of a board fails here, the
        // next packet under that key carries 8.
        context.add("error", std::string(error.what())).log(AppLogger::Level::Error, texts.failed);
        return std::nullopt;
    }
}

} // namespace halvoro
