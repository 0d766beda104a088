#pragma once

#include "core/support/Json.h"
#include "core/support/JsonValue.h"

#include <cstdint>
#include <map>

namespace halvoro {

class Clock;

// Stores the latest firmware replies per board for the firmware screens. A reply is kept as the
// board sent it, download address included: that address is data for the screens; this client
// never fetches or runs anything from it.
class FirmwareUpdateManagement {
public:
    // Stamps each reply with its arrival time on `clock`.
    explicit FirmwareUpdateManagement(const Clock& clock) : clock_(clock) {}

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
    void keep(Records& records, std::int64_t boardId, const Json& reply);

    const Clock& clock_;
    Records localUpdatePings_;
    Records localUpdateAcks_;
    Records checkFirmwareReplies_;
};

} // namespace halvoro
