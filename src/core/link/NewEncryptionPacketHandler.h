#pragma once

#include "core/link/DropLog.h"
#include "core/link/NewEncryptionSendBuilder.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <optional>

namespace halvoro {

class KnxDevice;
class PacketLogContext;
struct PacketKeys;
struct LinkContext;
struct NewEncryptionHeader;

// A received encrypted-format packet, handed on as a frame in the legacy layout.
struct DecryptedPacket {
    // [0, group, command] followed by the plaintext body.
    QByteArray frame;
    // The board that sent it; never null.
    std::shared_ptr<KnxDevice> board;
    // The body was encrypted and its tag verified under the board's key. A plain packet (the
    // encrypted flag clear) is not: anyone can forge it.
    bool authenticated = false;
    // It verified under another common session than the one the board last announced. That may
    // be the board starting a new session, or a packet of an older one it never was seen to
    // replace, captured and sent again from anywhere: it says nothing of where the board is.
    bool commonSessionChanged = false;
};

// Attributes received packets to the signed-in user's boards and keeps each board's packet
// session current: it installs a common key the board announces, notices when the board's
// common session changes, and sets up the session key from the board's login reply. All of it
// is synchronous, so the frame is handed on only after the board's keys are in their new state.
// No state of its own: the keys live in the board's session.
class NewEncryptionPacketHandler {
public:
    explicit NewEncryptionPacketHandler(const LinkContext& link);

    // The frame and its board, or none: too short, the client's own packet, an unknown sender,
    // no usable key, a common session the board has replaced (in this run or an earlier one), a
    // counter already seen under the key (a replay, or too late), or a body that does not
    // verify. A packet that does not verify changes nothing, so a forged header cannot replace a
    // board's common key or end its session.
    std::optional<DecryptedPacket> parseAndDecrypt(const QByteArray& packet);

    // The first of the signed-in user's boards with this id; null when none or nobody is signed
    // in.
    std::shared_ptr<KnxDevice> deviceById(std::int64_t transmitterId) const;

private:
    // The common key that the board's common session `header.sessionId` stands for; empty when
    // it cannot be derived.
    QByteArray commonKeyFromHeader(const NewEncryptionHeader& header, const KnxDevice& board) const;
    // Applies a verified login reply to the board's keys: counter, session id, session info
    // and session key. Failures are logged; what was stored before the failing step stays.
    static void updateSessionFromLoginResponse(const QByteArray& plaintext, PacketKeys& keys,
                                               PacketLogContext context);

    const LinkContext& link_;
    // Knows the client's own id, to ignore its own packets.
    NewEncryptionSendBuilder sender_;
    DropLog dropLog_;
};

} // namespace halvoro
