#pragma once

#include "core/protocol/system/COM_SYS.h"

#include <string>

namespace halvoro {

// The state of a board's GSM modem. Only received.
class COMM_SYS_GET_GSM_INFO : public COM_SYS {
public:
    using COM_SYS::COM_SYS;

    // Every field's key is required with its kind ("r" -1 and "tick" 0 when absent); throws
    // json::JsonReadError otherwise.
    static COMM_SYS_GET_GSM_INFO fromJson(const Json& json);

    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_GET_GSM_INFO; }
    Json toJson() const override;

    std::int64_t signal = 0;
    bool isOk = false;
    bool registered = false;
    bool mqtt = false;
    // "operator" on the wire.
    std::string operatorName;
    std::int64_t simState = 0;
};

} // namespace halvoro
