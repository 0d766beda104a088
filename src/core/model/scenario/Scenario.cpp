#include "core/model/scenario/Scenario.h"

#include "core/model/scenario/ScenarioMusic.h"
#include "core/support/JsonRead.h"

namespace halvoro {

namespace {

std::vector<std::int64_t> readIds(const Json& json, std::string_view key) {
    std::vector<std::int64_t> ids;
    if (const Json* list = json::optionalList(json, key))
        for (const Json& id : *list) {
            if (!id.is_number_integer()) json::wrongType(key, "a list of integers");
            ids.push_back(id.get<std::int64_t>());
        }
    return ids;
}

// Packets are objects; a null entry stays null.
std::vector<Json> readPackets(const Json& json) {
    std::vector<Json> packets;
    if (const Json* list = json::optionalList(json, "packets"))
        for (const Json& packet : *list) {
            if (!packet.is_null() && !packet.is_object())
                json::wrongType("packets", "a list of objects");
            packets.push_back(packet);
        }
    return packets;
}

} // namespace

Scenario::Scenario(Language language)
    : name(language == Language::Persian ? "سناریو جدید" : "New Scenario") {}
Scenario::~Scenario() = default;

std::shared_ptr<Scenario> Scenario::fromJson(const Json& json) {
    if (!json.is_object()) throw json::JsonReadError("a scene is not an object");
    auto scene = std::make_shared<Scenario>();
    scene->id = json::text(json, "id");
    scene->name = json::text(json, "name");
    scene->title = json::text(json, "title");
    scene->size = json::integer(json, "size");
    scene->index = json::integer(json, "index");
    scene->hasMusic = readIds(json, "hasMusic");
    scene->packets = readPackets(json);
    scene->music = json::records<ScenarioMusic>(json, "music", &ScenarioMusic::fromJson);
    return scene;
}

Json Scenario::toJson() const {
    Json out{{"id", id},       {"name", name},         {"title", title},          {"size", size},
             {"index", index}, {"hasMusic", hasMusic}, {"packets", Json(packets)}};
    out["music"] =
        json::writeRecords(music, [this](const ScenarioMusic& entry) { return entry.toJson(id); });
    return out;
}

Json Scenario::toDbJson() const {
    return Json{{"id", id}, {"name", name}, {"title", title}};
}

std::string Scenario::createNewUniqueID(const QDateTime& now) {
    const QTime time = now.time();
    const int seconds = time.hour() * 3600 + time.minute() * 60 + time.second();
    return std::to_string(now.date().dayOfWeek()) + std::to_string(seconds);
}

} // namespace halvoro
