#include "core/model/remote/ACButton.h"

#include "core/model/remote/RemoteJson.h"

namespace halvoro {

ACButton ACButton::fromJson(const Json& json) {
    ACButton button;
    button.data = remotejson::integerList(json, "data");
    button.id = json::integer(json, "id");
    button.mode = json::integer(json, "mode");
    button.fan = json::integer(json, "fan");
    button.temp = json::integer(json, "temp");
    return button;
}

Json ACButton::toJson() const {
    Json json = Json::object();
    json["data"] = data;
    json["id"] = id;
    json["mode"] = mode;
    json["temp"] = temp;
    json["fan"] = fan;
    return json;
}

} // namespace halvoro
