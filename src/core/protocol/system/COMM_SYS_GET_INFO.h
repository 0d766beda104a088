#pragma once

#include "core/protocol/system/COM_SYS.h"

#include <string>

namespace halvoro {

// A board's identity report. Only received.
class COMM_SYS_GET_INFO : public COM_SYS {
public:
    using COM_SYS::COM_SYS;

    // Every field's key is required with its kind ("r" and "tick" are optional); throws
    // json::JsonReadError otherwise.
    static COMM_SYS_GET_INFO fromJson(const Json& json);

    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_GET_INFO; }
    Json toJson() const override;

    std::string hv;
    std::int64_t sv = 0;
    std::string name;
    std::string ip;
    std::int64_t version = 0;
    std::int64_t dv = 0;
    std::int64_t uv = 0;
    std::string uid;
    std::int64_t id = 0;
    std::string boardId;
    std::int64_t com = 0;
};

} // namespace halvoro
