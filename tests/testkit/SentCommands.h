#pragma once

#include "core/model/board/CommandRouter.h"
#include "core/protocol/Command.h"
#include "core/support/JsonCodec.h"

#include <optional>
#include <string>
#include <vector>

namespace halvoro::test {

// Stands in for the board link as the application's router and keeps every command it was
// asked to send, with its board and forced link.
class SentCommands : public CommandRouter {
public:
    struct Sent {
        CommandTypes type;
        Json json;
        KnxDevice* device;
        std::optional<ConnectionMode> forcedTo;
    };

    void send(const Command& command, KnxDevice* device,
              std::optional<ConnectionMode> forcedTo) override {
        all.push_back({command.commandType(), command.toJson(), device, forcedTo});
    }

    std::vector<Sent> of(CommandTypes type) const {
        std::vector<Sent> matching;
        for (const Sent& sent : all)
            if (sent.type == type) matching.push_back(sent);
        return matching;
    }
    std::size_t count(CommandTypes type) const { return of(type).size(); }
    // The packets of the telegram commands sent, in order.
    std::vector<Json> packets() const {
        std::vector<Json> out;
        for (const Sent& entry : all)
            for (const Json& packet : entry.json.value("packets", Json::array()))
                out.push_back(packet);
        return out;
    }
    void clear() { all.clear(); }
    // The bodies of `type` sent since the last call, then everything sent forgotten.
    std::vector<Json> takeBodies(CommandTypes type) {
        std::vector<Json> bodies;
        for (const Sent& sent : of(type))
            bodies.push_back(sent.json);
        clear();
        return bodies;
    }
    // The one packet sent since the last call, as text in the sender's key order, then
    // forgotten; empty when not exactly one was sent.
    std::string takeOnlyPacketText() {
        const auto sent = packets();
        clear();
        return sent.size() == 1 ? sent[0].dump() : std::string();
    }

    std::vector<Sent> all;
};

} // namespace halvoro::test
