#pragma once

#include "core/protocol/BaseKeysCommand.h"
#include "core/protocol/bridge/ScenePage.h"

namespace halvoro {

class Scenario;

// Asks the main board for its scene list; it answers page by page (ScenePage).
class COMM_BR_GET_SCENE : public BaseKeysCommand {
public:
    using BaseKeysCommand::BaseKeysCommand;
    using Page = ScenePage<Scenario>;
    // One page of the board's answer. Throws json::JsonReadError for a page that cannot be read.
    static Page fromJson(const Json& json);
    CommandTypes commandType() const override { return CommandTypes::COMM_BR_GET_SCENES; }
};

} // namespace halvoro
