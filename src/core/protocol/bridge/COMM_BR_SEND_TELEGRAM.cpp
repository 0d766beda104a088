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

std::string COMM_BR_SEND_TELEGRAM::jsonTextSentBy(std::int64_t senderId) const {
    // Every item command goes this way: written in place instead of copying the telegrams into
    // a document only to dump it.
    std::string text;
    text.reserve(64 + 64 * packets.size());
    text.append(R"({"r":)").append(std::to_string(r));
    text.append(R"(,"tick":)").append(std::to_string(tick));
    text.append(R"(,"packets":[)");
    for (std::size_t i = 0; i < packets.size(); ++i) {
        if (i > 0) text.push_back(',');
        text.append(packets[i].dump());
    }
    text.append(R"(],"user":)").append(std::to_string(senderId)).push_back('}');
    return text;
}

} // namespace halvoro
