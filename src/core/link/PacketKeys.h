#pragma once

#include "core/model/board/ReceivedCounters.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace halvoro {

// A board's encrypted-packet session: the common key its common session stands for, the session
// key of the client's last login, the send counter under the session key, and the counters of
// what the board sent under each key, against replay. A key is usable when it holds at least 16
// bytes. Only the packet layer (NewEncryptionPacketHandler, NewEncryptionSendBuilder) changes it.
struct PacketKeys {
    std::optional<std::int64_t> commonSessionId;
    QByteArray commonKey;
    std::optional<std::int64_t> sessionId;
    QByteArray sessionInfo;
    QByteArray sessionKey;
    std::int64_t sessionCounter = 0;
    // The board's common session changed: its next ping asks for a new login.
    bool loginRequired = false;
    ReceivedCounters commonKeyCounters;
    ReceivedCounters sessionKeyCounters;

    // The board speaks the encrypted packet once it holds a common or a session key.
    bool usable() const { return commonKey.size() >= 16 || sessionKey.size() >= 16; }
    // The session key and everything counted under it go; the common key stays.
    void endSession();
    // `commonSessionId` becomes the board's common session with `key`, counted afresh.
    void setCommonSession(std::int64_t commonSessionId, const QByteArray& key);
};

} // namespace halvoro
