/*
 * Reads and writes the two lists of network states through one pair of helpers, so both lists
 * follow the same rule. No list and an empty list stay distinct: none is written as null, and null
 * reads back as none.
 */
#include "core/protocol/system/COMM_SYS_NET_DEVICES.h"

#include "core/protocol/ReplyKeys.h"
#include "core/support/JsonRead.h"

namespace halvoro {
namespace {

std::optional<COMM_SYS_NET_DEVICES::List> readList(const Json& json, std::string_view key) {
    const Json* list = json::find(json, key);
    // Only a present, non-null key reaches json::records, so an empty result there means the board
    // sent an empty list.
    if (!list || list->is_null()) return std::nullopt;
    return json::records<NetDevice>(json, key, [](const Json& element) {
        return std::make_shared<NetDevice>(NetDevice::fromJson(element));
    });
}

Json writeList(const std::optional<COMM_SYS_NET_DEVICES::List>& list) {
    return list ? json::writeRecords(*list, [](const NetDevice& device) { return device.toJson(); })
                : Json();
}

} // namespace

COMM_SYS_NET_DEVICES COMM_SYS_NET_DEVICES::fromJson(const Json& json) {
    // The base keys are read first because the constructor takes them.
    const ReplyKeys keys = ReplyKeys::read(json);
    COMM_SYS_NET_DEVICES reply(keys.r, keys.tick);
    reply.netDevices = readList(json, "netDevices");
    reply.netItems = readList(json, "netItems");
    return reply;
}

Json COMM_SYS_NET_DEVICES::toJson() const {
    Json json{{"netItems", writeList(netItems)}, {"netDevices", writeList(netDevices)}};
    return appendBaseKeys(json);
}

} // namespace halvoro
