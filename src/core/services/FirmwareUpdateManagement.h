#pragma once

#include "core/support/Json.h"

#include <cstdint>

namespace halvoro {

// Stores the latest firmware replies per board for the firmware screens.
class FirmwareUpdateManagement {
public:
    void notifyLocalUpdatePing(std::int64_t boardId, const Json& reply);
    void notifyLocalUpdateAck(std::int64_t boardId, const Json& reply);
    void notifyCheckFirmwareResponse(std::int64_t boardId, const Json& reply);
};

} // namespace halvoro
