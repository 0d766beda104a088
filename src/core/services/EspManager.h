#pragma once

#include "core/support/Json.h"

#include <functional>

namespace halvoro {

class COMM_SYS_WIFI_INFO;
class KnxDevice;
class ReceivedCommand;

// The board's Wi-Fi replies, handed to the screen that asked for them.
class EspManager {
public:
    // Filled by the building settings' Wi-Fi tab and the device Wi-Fi dialog while open: the
    // board's connection and scanned networks (a long list comes in several replies).
    std::function<void(const COMM_SYS_WIFI_INFO& info, KnxDevice& board)> onWifiInfo;
    // Filled by the manual connection dialog: the board joined the network.
    std::function<void()> onWifiConnected;

    // Information goes to `onWifiInfo`; a successful connect ("r" 0) to `onWifiConnected`; after
    // a disconnect or a password change the board is asked for its information again. A reply
    // that does not read is logged and dropped.
    void handleCommand(KnxDevice& board, const ReceivedCommand& command, const Json& reply);

private:
    void handleGetInfoCommand(KnxDevice& board, const Json& reply);
};

} // namespace halvoro
