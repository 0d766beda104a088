/*
 * Keeps an automation program as raw JSON objects and checks only the outer shape: the program and
 * its repeat rule must be objects, and the lists must hold objects. fromJson makes a program with
 * the default repeat rule and hands it to fillFromJson, which also updates an existing one. toJson
 * writes the stored objects back, so keys inside them that this code does not know survive a round
 * trip.
 */
#include "core/model/scenario/SmartScenario.h"

#include "core/support/JsonRead.h"

namespace halvoro {

namespace {

// The list under `key` when present; every element must be an object.
bool readObjects(const Json& json, std::string_view key, std::vector<Json>& into) {
    const Json* list = json::optionalList(json, key);
    if (!list) return false;
    std::vector<Json> objects;
    objects.reserve(list->size());
    for (const Json& element : *list) {
        if (!element.is_object()) json::wrongType(key, "a list of objects");
        objects.push_back(element);
    }
    // Reached only after every element passed, so a bad element leaves the caller's list as it
    // was.
    into = std::move(objects);
    return true;
}

} // namespace

SmartScenario::SmartScenario() : repeat(defaultRepeat()) {}
SmartScenario::~SmartScenario() = default;

Json SmartScenario::defaultRepeat() {
    return Json{{"mode", 0},     {"repeatType", 0}, {"everySomeDays", 1},
                {"timeout", 0},  {"days", 0},       {"dateList", Json::array()},
                {"from", 0},     {"to", 0},         {"interval", 0},
                {"startTime", 0}};
}

std::shared_ptr<SmartScenario> SmartScenario::fromJson(const Json& json) {
    auto program = std::make_shared<SmartScenario>();
    program->fillFromJson(json, true);
    return program;
}

SmartScenario& SmartScenario::fillFromJson(const Json& json, bool readActive) {
    if (!json.is_object()) throw json::JsonReadError("a program is not an object");
    id = json::text(json, "id");
    name = json::text(json, "name");
    index = json::integer(json, "index");
    if (readActive && json::find(json, "active")) active = json::integer(json, "active");
    delay = json::integer(json, "delay");
    // An explicit null counts as absent here, so the current rule stays.
    if (const Json* rule = json::find(json, "repeat"); rule && !rule->is_null()) {
        if (!rule->is_object()) json::wrongType("repeat", "an object");
        repeat = *rule;
    }
    // An empty list also counts as read: it clears the old entries and sets `loaded`, which
    // nothing here resets.
    if (readObjects(json, "triggers", triggers)) loaded = true;
    if (readObjects(json, "conditions", conditions)) loaded = true;
    if (readObjects(json, "thenList", thenList)) loaded = true;
    return *this;
}

Json SmartScenario::toJson() const {
    return Json{{"id", id},
                {"name", name},
                {"index", index},
                {"delay", delay},
                {"triggers", Json(triggers)},
                {"conditions", Json(conditions)},
                {"thenList", Json(thenList)},
                {"repeat", repeat.orNull()}};
}

} // namespace halvoro
