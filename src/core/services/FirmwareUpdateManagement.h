#pragma once

#include "core/support/Json.h"
#include "core/support/JsonValue.h"

#include <QObject>

#include <cstdint>
#include <map>

namespace halvoro {

class BoardLinkKeeper;
class BoardMessage;
class BoardMessageRouter;
class Clock;

// Stores the latest firmware replies per board for the firmware screens. A reply is kept as the
// board sent it, download address included: that address is data for the screens; this client
// never fetches or runs anything from it.
class FirmwareUpdateManagement final : public QObject {
    Q_OBJECT
public:
    // Hears the firmware replies through `messages` and the boards' update pings through
    // `boardLink`; stamps each reply with its arrival time on `clock`. All outlive it.
    FirmwareUpdateManagement(const Clock& clock, BoardMessageRouter& messages,
                             BoardLinkKeeper& boardLink);

    // One kept reply and its local arrival time (milliseconds since the epoch).
    struct Record {
        JsonValue reply;
        std::int64_t receivedAtMs = 0;
    };
    using Records = std::map<std::int64_t, Record>;

    // Each keeps a copy of `reply` under `boardId`, replacing the previous one of its kind.
    void notifyLocalUpdatePing(std::int64_t boardId, const Json& reply);
    void notifyLocalUpdateAck(std::int64_t boardId, const Json& reply);
    void notifyCheckFirmwareResponse(std::int64_t boardId, const Json& reply);

    const Records& localUpdatePings() const { return localUpdatePings_; }
    const Records& localUpdateAcks() const { return localUpdateAcks_; }
    const Records& checkFirmwareReplies() const { return checkFirmwareReplies_; }

private:
    void keepOf(Records& records, const BoardMessage& message);
    void keep(Records& records, std::int64_t boardId, const Json& reply);

    const Clock& clock_;
    Records localUpdatePings_;
    Records localUpdateAcks_;
    Records checkFirmwareReplies_;
};

} // namespace halvoro
