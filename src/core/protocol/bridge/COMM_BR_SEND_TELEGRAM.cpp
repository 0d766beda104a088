#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

COMM_BR_SEND_TELEGRAM::COMM_BR_SEND_TELEGRAM(std::vector<Json> telegrams)
    : packets(std::move(telegrams)) {}

COMM_BR_SEND_TELEGRAM::~COMM_BR_SEND_TELEGRAM() = default;

Json COMM_BR_SEND_TELEGRAM::toJson() const {
    Json middle = Json::object();
    middle["packets"] = packets;
    return baseKeysAround(middle);
}

} // namespace halvoro
