/*
 * Reads a modem report into its fields and writes them back under the same keys. The object is
 * constructed from the base keys first; any missing field then throws, so a caller gets a complete
 * report or none.
 */
#include "core/protocol/system/COMM_SYS_GET_GSM_INFO.h"

#include "core/protocol/ReplyKeys.h"
#include "core/support/JsonRead.h"

namespace halvoro {

COMM_SYS_GET_GSM_INFO COMM_SYS_GET_GSM_INFO::fromJson(const Json& json) {
    const ReplyKeys keys = ReplyKeys::read(json);
    COMM_SYS_GET_GSM_INFO info(keys.r, keys.tick);
    info.signal = json::requiredInteger(json, "signal");
    info.isOk = json::requiredBoolean(json, "isOk");
    info.registered = json::requiredBoolean(json, "registered");
    info.mqtt = json::requiredBoolean(json, "mqtt");
    // `operator` is a reserved word in C++, so the field's name differs from its key; toJson has
    // to map it back.
    info.operatorName = json::requiredText(json, "operator");
    info.simState = json::requiredInteger(json, "simState");
    return info;
}

Json COMM_SYS_GET_GSM_INFO::toJson() const {
    Json json{{"signal", signal},         {"isOk", isOk},
              {"registered", registered}, {"mqtt", mqtt},
              {"operator", operatorName}, {"simState", simState}};
    return appendBaseKeys(json);
}

} // namespace halvoro
