#pragma once

#include "core/link/CommunicationManager.h"
#include "core/protocol/Command.h"
#include "core/support/JsonCodec.h"

#include <optional>
#include <vector>

namespace halvoro::test {

// Stands in for the application's router for its lifetime and keeps every command it was asked
// to send, with its board and forced link.
class SentCommands : public CommunicationManager {
public:
    struct Sent {
        CommandTypes type;
        Json json;
        KnxDevice* device;
        std::optional<ConnectionMode> forcedTo;
    };

    SentCommands() : previous_(communicationManager()) { setCommunicationManager(this); }
    ~SentCommands() override { setCommunicationManager(previous_); }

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
    void clear() { all.clear(); }

    std::vector<Sent> all;

private:
    CommunicationManager* previous_;
};

} // namespace halvoro::test
