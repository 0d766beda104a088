#pragma once

#include "core/model/scenario/program/JsonSerializationInterface.h"
#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

class AppLocalizations;
class Building;
class JsonWriter;
class KSTimeCondition;

// A trigger ("If") or condition of a program: one of the kinds of ConditionKindList.h, told by
// its "type" code. A record holds no language: its sentence is made in the one the caller shows.
class SmartScenarioCondition : public JsonSerializationInterface {
public:
    ~SmartScenarioCondition() override;

    // The condition factory: the first kind of the table that lists the map's "type" reads the
    // map, keeps its "type" and, as a state kind, its "ksTime" (absent or null: 0). A map of no
    // listed code, or without "type", is a new time condition, and nothing else of it is read.
    // Throws json::JsonReadError when the kind's reader fails, or "type" or "ksTime" of a
    // listed kind is not an integer.
    static std::unique_ptr<SmartScenarioCondition> fromJson(const Json& json);

    // The condition code; tells apart the codes one kind answers to (1 and 2, 3 and 4, 10 and 11).
    std::int64_t type = 0;

    // The kind's keys with "type", as members of the object `out` has open, in the file's order;
    // never "ksTime", which the program writes on triggers only.
    virtual void writeMembers(JsonWriter& out) const = 0;
    void write(JsonWriter& out) const;
    Json toJson() const override;
    // One line: an event when the record stands among the triggers (`trigger`), a state among
    // the conditions. The items, keys and remotes it names are found in `building`.
    virtual std::string generateString(bool trigger, const Building& building,
                                       const AppLocalizations& texts) const = 0;
    // The name of its picture among the application's images (`ImagesList`).
    virtual std::string_view getIcon() const = 0;

    // The not-changed-within time of a state kind; null for the other kinds.
    KSTimeCondition* ksTimeState();
    const KSTimeCondition* ksTimeState() const;

protected:
    explicit SmartScenarioCondition(std::int64_t code) : type(code) {}
    // Only as a whole kind, never sliced to its base.
    SmartScenarioCondition(const SmartScenarioCondition&) = default;
    SmartScenarioCondition& operator=(const SmartScenarioCondition&) = default;
};

} // namespace halvoro
