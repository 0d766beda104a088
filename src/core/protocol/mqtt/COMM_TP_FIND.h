#pragma once

#include "core/protocol/Command.h"

#include <optional>
#include <string>

namespace halvoro {

// The liveness message between a wall touch panel and its master, both ways. Sent in clear, and
// without the base keys: {"uid"} and then each optional field that is set.
class COMM_TP_FIND : public Command {
public:
    explicit COMM_TP_FIND(std::string panelUid) : uid(std::move(panelUid)) {}

    CommandTypes commandType() const override { return CommandTypes::COMM_TP_FIND; }
    bool encrypted() const override { return false; }
    Json toJson() const override;

    std::string uid;
    std::optional<bool> fromTP;
    std::optional<bool> fromMaster;
    std::optional<bool> forceUpdate;
    std::optional<std::int64_t> version;
    std::optional<std::int64_t> port;
};

} // namespace halvoro
