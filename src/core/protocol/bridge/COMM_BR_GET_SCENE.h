#pragma once

#include "core/protocol/BaseKeysCommand.h"
#include "core/protocol/bridge/ScenePage.h"

namespace halvoro {

// Asks the main board for its scene list; it answers page by page (ScenePage).
class COMM_BR_GET_SCENE : public BaseKeysCommand {
public:
    using BaseKeysCommand::BaseKeysCommand;
    // One page of the board's answer, its entries read as `Record`s (the model's `Scenario`).
    // Throws json::JsonReadError for a page that cannot be read.
    template <typename Record> static ScenePage<Record> fromJson(const Json& json) {
        return ScenePage<Record>::fromJson(json);
    }
    CommandTypes commandType() const override { return CommandTypes::COMM_BR_GET_SCENES; }
};

} // namespace halvoro
