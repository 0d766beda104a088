#pragma once

#include "core/support/Json.h"

#include <functional>

namespace halvoro {

class COMM_SYS_GET_GSM_INFO;
class KnxDevice;
class ReceivedCommand;

// The GSM module's replies of a building's main board.
class GsmManagement {
public:
    // Filled by the screen that shows the module while it is open: signal, registration, SIM
    // state, operator and broker state.
    std::function<void(const COMM_SYS_GET_GSM_INFO& info)> onGsmInfo;

    // Only for a board of the signed-in user (by uid): the module's information goes to
    // `onGsmInfo`. The USSD replies change nothing here. A reply that does not read is logged
    // and dropped.
    void handleCommand(KnxDevice& board, const ReceivedCommand& command, const Json& reply);
};

} // namespace halvoro
