#pragma once

#include "core/protocol/system/COM_SYS.h"
#include "core/protocol/system/NetDevice.h"

#include <memory>
#include <optional>
#include <vector>

namespace halvoro {

// Asks a board for the network state of its building's boards and network items; the reply
// carries both lists.
class COMM_SYS_NET_DEVICES : public COM_SYS {
public:
    // A null entry is an absent one.
    using List = std::vector<std::shared_ptr<NetDevice>>;

    using COM_SYS::COM_SYS;

    // "netDevices" and "netItems": absent or null gives none; otherwise a list whose entries are
    // records or null. Throws json::JsonReadError for anything else or a record that does not
    // read.
    static COMM_SYS_NET_DEVICES fromJson(const Json& json);

    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_NET_DEVICES; }
    Json toJson() const override;

    // None in requests; in a reply, none means the board sent no such list.
    std::optional<List> netItems;
    std::optional<List> netDevices;
};

} // namespace halvoro
