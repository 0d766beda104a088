#pragma once

#include "core/protocol/Command.h"

#include <string_view>

namespace halvoro {

// Switches a smart scene on or off: always to the opposite of its current state.
class COMM_BR_CHANGE_SMART_SCENE_STATE : public Command {
public:
    // `sceneId` is the smart scene's id text (0 is sent when it is not a number);
    // `currentlyActive` its state now.
    COMM_BR_CHANGE_SMART_SCENE_STATE(std::string_view sceneId, bool currentlyActive);

    CommandTypes commandType() const override {
        return CommandTypes::COMM_BR_CHANGE_SMART_SCENE_STATE;
    }
    Json toJson() const override;

    std::int64_t id = 0;
    // 1 to enable, 0 to disable.
    std::int64_t active = 0;
};

} // namespace halvoro
