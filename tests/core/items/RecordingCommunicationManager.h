#pragma once

#include "core/link/CommunicationManager.h"
#include "core/protocol/Command.h"
#include "core/support/JsonCodec.h"

#include <vector>

namespace halvoro::test {

// Stands in for the application's router for its lifetime and keeps what it was asked to send.
class RecordingCommunicationManager : public CommunicationManager {
public:
    struct Sent {
        Json json;
        KnxDevice* device;
    };

    RecordingCommunicationManager() : previous_(communicationManager()) {
        setCommunicationManager(this);
    }
    ~RecordingCommunicationManager() override { setCommunicationManager(previous_); }
    RecordingCommunicationManager(const RecordingCommunicationManager&) = delete;
    RecordingCommunicationManager& operator=(const RecordingCommunicationManager&) = delete;

    void send(const Command& command, KnxDevice* device, std::optional<ConnectionMode>) override {
        sent.push_back({command.toJson(), device});
    }

    // The packets of the telegram commands sent, in order.
    std::vector<Json> packets() const {
        std::vector<Json> all;
        for (const Sent& entry : sent)
            for (const Json& packet : entry.json.value("packets", Json::array()))
                all.push_back(packet);
        return all;
    }

    std::vector<Sent> sent;

private:
    CommunicationManager* previous_;
};

} // namespace halvoro::test
