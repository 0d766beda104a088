#include "core/model/remote/ACCode.h"

#include "core/model/remote/RemoteJson.h"

namespace halvoro {

namespace {

std::vector<ACCode::Code> codeList(const Json& json, std::string_view key) {
    std::vector<ACCode::Code> codes;
    const Json* list = remotejson::listOrNone(json, key);
    if (!list) return codes;
    for (const Json& code : *list)
        codes.push_back(remotejson::integers(code, key));
    return codes;
}

} // namespace

ACCode ACCode::fromJson(const Json& json) {
    json::requireObject(json, "code");
    ACCode code;
    code.power = codeList(json, "power");
    code.temp = codeList(json, "temp");
    code.buttons = remotejson::recordList(json, "buttons", &ACButton::fromJson);
    code.mode = json::integer(json, "mode");
    code.fan = json::integer(json, "fan");
    return code;
}

Json ACCode::toJson() const {
    Json buttonList = Json::array();
    for (const ACButton& button : buttons)
        buttonList.push_back(button.toJson());
    Json json = Json::object();
    json["power"] = power;
    json["temp"] = temp;
    json["buttons"] = std::move(buttonList);
    json["mode"] = mode;
    json["fan"] = fan;
    return json;
}

} // namespace halvoro
