#pragma once

#include "core/protocol/system/COM_SYS.h"
#include "core/protocol/system/WifiItem.h"

#include <memory>
#include <string>
#include <vector>

namespace halvoro {

// Asks a board for its Wi-Fi connection and scan; the reply (also under the type
// COMM_SYS_WIFI_INFO_RESPONSE) carries them, a long scan list in several replies.
class COMM_SYS_WIFI_INFO : public COM_SYS {
public:
    using COM_SYS::COM_SYS;

    // "mac", "ssid", "pass" (texts), "connected" (boolean) and "list" (a list of networks or
    // null entries) are required; "append" is false and "r" 0 (success) when absent. Throws
    // json::JsonReadError otherwise.
    static COMM_SYS_WIFI_INFO fromJson(const Json& json);

    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_WIFI_INFO; }
    // `append` is not written.
    Json toJson() const override;

    std::string mac;
    bool connected = false;
    std::string ssid;
    // The network's password: never log it.
    std::string pass;
    // The reply's list adds to the one received before.
    bool append = false;
    // A null entry is an absent one.
    std::vector<std::shared_ptr<WifiItem>> list;
};

} // namespace halvoro
