#include "core/model/scenario/ScenarioMusic.h"

#include "core/support/JsonRead.h"

namespace halvoro {

Json ScenarioMusic::defaultVolume() {
    return Json{{"input", 0},         {"master", 31},       {"bass", 8},
                {"treble", 8},        {"ch1", 100},         {"ch2", 100},
                {"ch3", 100},         {"ch4", 100},         {"ch1Enabled", true},
                {"ch2Enabled", true}, {"ch3Enabled", true}, {"ch4Enabled", true}};
}

std::unique_ptr<ScenarioMusic> ScenarioMusic::fromJson(const Json& json) {
    if (!json.is_object()) throw json::JsonReadError("a music entry is not an object");
    auto music = std::make_unique<ScenarioMusic>();
    music->id = json::integer(json, "id");
    json::text(json, "scenId"); // read and dropped: the holder's id is written instead
    music->playState = json::requiredInteger(json, "playState");
    const Json* volume = json::find(json, "volume");
    if (volume && !volume->is_null() && !volume->is_object())
        json::wrongType("volume", "an object");
    music->volume = volume && !volume->is_null() ? *volume : defaultVolume();
    music->dir = json::requiredText(json, "dir");
    music->playMode = json::requiredInteger(json, "playMode");
    music->shuffle = json::requiredInteger(json, "shuffle");
    music->port = json::requiredInteger(json, "port");
    const Json* lists = json::optionalList(json, "onlineMusics");
    if (!lists) json::wrongType("onlineMusics", "a list");
    for (const Json& list : *lists)
        music->onlineMusics.push_back(ScenarioOnlineMusic::fromJson(list));
    return music;
}

Json ScenarioMusic::toJson(const std::string& scenId) const {
    Json lists = Json::array();
    for (const ScenarioOnlineMusic& list : onlineMusics)
        lists.push_back(list.toJson());
    return Json{{"id", id},
                {"scenId", scenId},
                {"playState", playState},
                {"volume", volume.orNull()},
                {"dir", dir},
                {"playMode", playMode},
                {"shuffle", shuffle},
                {"port", port},
                {"onlineMusics", std::move(lists)}};
}

} // namespace halvoro
