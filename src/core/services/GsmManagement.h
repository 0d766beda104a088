#pragma once

#include "core/protocol/CommandTypesFwd.h"
#include "core/services/ReplyNotifier.h"
#include "core/support/Json.h"

namespace halvoro {

class Auth;
class BoardMessageRouter;
class COMM_SYS_GET_GSM_INFO;
class KnxDevice;

// The GSM module's replies of a building's main board.
class GsmManagement final : public ReplyNotifier {
    Q_OBJECT
public:
    // Hears the main boards' replies through `messages`; believes them of `auth`'s boards only.
    GsmManagement(BoardMessageRouter& messages, const Auth& auth);

    // Only for a board of the signed-in user (by uid): the module's information goes to the
    // screen that shows it. The USSD replies change nothing here. A reply that does not read is
    // logged and dropped.
    void handleCommand(KnxDevice& board, CommandTypes type, const Json& reply);

Q_SIGNALS:
    // For the screen that shows the module while it is open: signal, registration, SIM state,
    // operator and broker state.
    void gsmInfo(const COMM_SYS_GET_GSM_INFO& info);

private:
    const Auth& auth_;
};

} // namespace halvoro
