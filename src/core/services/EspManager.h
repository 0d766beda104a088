#pragma once

#include "core/protocol/CommandTypesFwd.h"
#include "core/services/ReplyNotifier.h"
#include "core/support/Json.h"

namespace halvoro {

class BoardMessageRouter;
class COMM_SYS_WIFI_INFO;
class CommandRouter;
class KnxDevice;

// The board's Wi-Fi replies, handed to the screen that asked for them.
class EspManager final : public ReplyNotifier {
    Q_OBJECT
public:
    // Hears the replies through `messages`; asks a board again through `router`.
    EspManager(BoardMessageRouter& messages, CommandRouter& router);

    // Information goes to `wifiInfo`; a successful connect ("r" 0) to `wifiConnected`; after a
    // disconnect or a password change the board is asked for its information again. A reply
    // that does not read is logged and dropped.
    void handleCommand(KnxDevice& board, CommandTypes type, const Json& reply);

Q_SIGNALS:
    // For the building settings' Wi-Fi tab and the device Wi-Fi dialog while open: the board's
    // connection and scanned networks (a long list comes in several replies).
    void wifiInfo(const COMM_SYS_WIFI_INFO& info, KnxDevice& board);
    // For the manual connection dialog: the board joined the network.
    void wifiConnected();

private:
    CommandRouter& router_;
};

} // namespace halvoro
