#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"

#include "core/support/JsonCodec.h"
#include "core/support/JsonTextWriter.h"

namespace halvoro {

COMM_BR_SEND_TELEGRAM::COMM_BR_SEND_TELEGRAM(std::vector<Json> telegrams)
    : packets(std::move(telegrams)) {}

COMM_BR_SEND_TELEGRAM::~COMM_BR_SEND_TELEGRAM() = default;

Json COMM_BR_SEND_TELEGRAM::toJson() const {
    Json middle = Json::object();
    middle["packets"] = packets;
    return baseKeysAround(middle);
}

std::string COMM_BR_SEND_TELEGRAM::jsonTextSentBy(std::int64_t senderId) const {
    // Every item command goes this way: written in place instead of copying the telegrams into
    // a document only to dump it, and each telegram by the writer rather than the library's dump,
    // which sets up an output buffer for every call.
    JsonTextWriter text;
    text.reserve(64 + 64 * packets.size());
    text.beginObject().key("r").value(r).key("tick").value(tick).key("packets").beginArray();
    for (const Json& telegram : packets)
        text.value(telegram);
    text.endArray().key("user").value(senderId).endObject();
    return text.take();
}

} // namespace halvoro
