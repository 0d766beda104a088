/*
 * Turns a received packet into a legacy frame plus the board that sent it. The header names the
 * transmitter, which leads to the board and its stored keys. A plain packet is only reframed and
 * marked unauthenticated, while an encrypted one must pass the checks on session, key and counter
 * and then open. Only after that are the board's keys, counters and session history changed, and a
 * login reply goes on to set up the session key. A packet that fails any step gives no result.
 */
#include "core/link/NewEncryptionPacketHandler.h"

#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/CommonSessionHistory.h"
#include "core/link/LinkContext.h"
#include "core/link/NewEncryptionSendBuilder.h"
#include "core/link/PacketLogContext.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/session/Auth.h"
#include "core/protocol/wire/GcmKeyring.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionKeys.h"
#include "core/protocol/wire/NewEncryptionMethods.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"

namespace halvoro {
namespace {

constexpr qsizetype kKeySize = NewEncryptionMethods::kKeySize;

// Adds the board's fields to `context`, in place: every packet builds a context, few log it.
PacketLogContext& withBoard(PacketLogContext& context, const KnxDevice& board) {
    return context.add("deviceId", board.id).add("deviceUid", board.uid);
}

} // namespace

NewEncryptionPacketHandler::NewEncryptionPacketHandler(const LinkContext& link)
    : link_(link), sender_(link), dropLog_(link.clock) {}

// A lookup that throws ends like an unknown board, so the caller has one null case to handle.
std::shared_ptr<KnxDevice>
NewEncryptionPacketHandler::deviceById(std::int64_t transmitterId) const {
    try {
        return link_.auth.findDeviceById(transmitterId);
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("board lookup by id failed: %1").arg(error.what()));
    }
    return nullptr;
}

// Derives the key from the label setting, the board's id, the session id in the header and the
// board's static key. A failure gives an empty array, which the caller's size check turns away.
QByteArray NewEncryptionPacketHandler::commonKeyFromHeader(const NewEncryptionHeader& header,
                                                           const KnxDevice& board) const {
    try {
        return NewEncryptionKeys::makeCommonKey(
            link_.settings.infoLabel, std::to_string(board.id),
            NewEncryptionMethods::uint32To4BytesLe(header.sessionId),
            NewEncryptionKeys::staticKeyFromDevice(
                board.generateEncryptionKey(link_.settings.boardKeySuffix)));
    } catch (const std::exception&) {
        return {};
    }
}

std::optional<DecryptedPacket>
NewEncryptionPacketHandler::parseAndDecrypt(const QByteArray& packet) {
    const auto header = NewEncryptionHeader::parse(packet);
    if (!header) return std::nullopt;
    const std::int64_t myId = sender_.myId();
    PacketLogContext context(*header);
    context.add("myId", myId).add("packetLength", std::int64_t(packet.size()));
    context.log(AppLogger::Level::Trace, "packet received");
    // The client hears its own commands on a board's topic, so its own id as transmitter ends the
    // work before any board lookup.
    if (header->transmitterId == myId) {
        context.log(AppLogger::Level::Trace, "own packet ignored");
        return std::nullopt;
    }

    const std::shared_ptr<KnxDevice> board = deviceById(header->transmitterId);
    if (!header->encrypted()) {
        if (!board) {
            context.log(AppLogger::Level::Debug, "plain packet ignored, device not found");
            return std::nullopt;
        }
        withBoard(context, *board)
            .log(AppLogger::Level::Debug, "plain new-encryption packet received");
        // The packet header is replaced by a legacy one carrying the same group and command, so
        // later code reads one form of frame.
        return DecryptedPacket{LegacyFrame::legacyFrame(false, {header->group, header->command},
                                                        packet.mid(NewEncryptionHeader::kSize)),
                               board, false, false};
    }
    if (!board) {
        context.log(AppLogger::Level::Debug, "encrypted packet ignored, device not found");
        return std::nullopt;
    }
    withBoard(context, *board);
    BoardSession& session = link_.sessions.of(*board);
    PacketKeys& keys = session.packetKeys();

    // A header naming another common session brings its key; it is installed only once the
    // packet has verified under it.
    const bool newCommonSession =
        header->usesCommonSession() && keys.commonSessionId != std::optional(header->sessionId);
    CommonSessionHistory& history = link_.commonSessions;
    // Turned away before any key is derived; otherwise a late packet of an old session would be
    // taken as the announcement of a new one.
    if (newCommonSession && history.replaced(board->id, header->sessionId)) {
        dropLog_.dropped(board->id, "packet of a replaced common session");
        return std::nullopt;
    }
    QByteArray commonKey = keys.commonKey;
    if (newCommonSession) {
        commonKey = commonKeyFromHeader(*header, *board);
        if (commonKey.size() < kKeySize) {
            context.log(AppLogger::Level::Error, "common key derivation failed");
            return std::nullopt;
        }
    }
    // A login reply is read under the common key even when its header does not name the common
    // session, since it may be what brings the session key.
    const bool underCommonKey = header->usesCommonSession() || header->isLogin();
    const QByteArray& key = underCommonKey ? commonKey : keys.sessionKey;
    if (key.size() < kKeySize) {
        context.log(AppLogger::Level::Debug, "encrypted packet ignored, missing decrypt key");
        return std::nullopt;
    }
    // A common key just announced starts a new count.
    const ReceivedCounters announced;
    const ReceivedCounters& counters = !underCommonKey    ? keys.sessionKeyCounters
                                       : newCommonSession ? announced
                                                          : keys.commonKeyCounters;
    // Only a check at this point: the counter is recorded further down, once the packet has
    // opened, so a packet that does not open cannot use up a number.
    if (!counters.fresh(header->counter)) {
        dropLog_.dropped(board->id, "replayed or late packet");
        return std::nullopt;
    }
    std::optional<QByteArray> frame;
    // A throw and an empty result count alike as a packet that did not open, and the board's keys
    // are still untouched then.
    try {
        frame = NewEncryptionPacket::openBody(packet, *header, link_.packetCiphers.cipherFor(key));
    } catch (const std::exception&) {
    }
    if (!frame) {
        context.log(AppLogger::Level::Debug, "packet decrypt failed");
        return std::nullopt;
    }

    bool commonSessionChanged = false;
    if (newCommonSession) {
        // The board's session before this one: of this run, else the last heard in an earlier
        // run. It goes on record as replaced.
        const std::optional<std::int64_t> last =
            keys.commonSessionId ? keys.commonSessionId : history.newest(board->id);
        // With session 7 known and 9 in the header, the change is reported and 7 goes on record
        // before 9. With no earlier session known, nothing counts as changed.
        commonSessionChanged = last && *last != header->sessionId;
        if (last) history.announced(board->id, *last);
        history.announced(board->id, header->sessionId);
        // Needs a session from this run: after a restart the change is still reported, but no new
        // login is asked for here. A login reply is exempt because it sets up the session itself.
        if (keys.commonSessionId && !header->isLogin()) {
            context.log(AppLogger::Level::Info, "common session changed, login required");
            session.requireNewLogin();
        }
        keys.setCommonSession(header->sessionId, commonKey);
        context.log(AppLogger::Level::Debug, "common key updated");
    }
    (underCommonKey ? keys.commonKeyCounters : keys.sessionKeyCounters).accept(header->counter);
    // The opened frame still carries its 3 header bytes; the login reply is what follows, so a
    // frame of 40 bytes holds 37 of reply text.
    const qsizetype payloadLength = frame->size() - LegacyFrame::kHeaderSize;
    if (header->isLogin())
        updateSessionFromLoginResponse(frame->last(payloadLength), keys, context);

    if (AppLogger::enabled(AppLogger::Level::Trace))
        context.add("payloadLength", std::int64_t(payloadLength))
            .log(AppLogger::Level::Trace, "packet decrypted");
    // A login reply that could not be used is logged by the session update, and its frame is still
    // returned as authenticated.
    return DecryptedPacket{std::move(*frame), board, true, commonSessionChanged};
}

} // namespace halvoro
