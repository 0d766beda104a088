#pragma once

#include "core/support/Json.h"
#include "core/support/JsonValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace halvoro {

// An automation program that the main board keeps and runs. Its triggers, conditions, actions
// and repeat rule are kept as the objects read, in the program file's form.
class SmartScenario {
public:
    SmartScenario();
    ~SmartScenario();
    SmartScenario(const SmartScenario&) = delete;
    SmartScenario& operator=(const SmartScenario&) = delete;

    // Reads an entry of the board's program list, "active" included. Throws
    // json::JsonReadError for a value of the wrong type.
    static std::shared_ptr<SmartScenario> fromJson(const Json& json);
    // Updates this program key by key; "active" only with `readActive`. Lists and "repeat"
    // that are absent keep their values. Throws json::JsonReadError, leaving the keys read
    // before the failing one applied.
    SmartScenario& fillFromJson(const Json& json, bool readActive);
    // The program file; "active" is never written.
    Json toJson() const;

    // The repeat rule of a new program.
    static Json defaultRepeat();

    // The file name on the main board; "" until the first save.
    std::string id;
    std::string name;
    std::int64_t index = 0;
    // 0 inactive, 1 ready, 2 just run, 3 not today.
    std::int64_t active = 1;
    std::int64_t delay = 0;
    // Each an object.
    std::vector<Json> triggers;
    std::vector<Json> conditions;
    std::vector<Json> thenList;
    // An object.
    JsonValue repeat;
    // The lists were read from JSON that held at least one of them.
    bool loaded = false;
};

} // namespace halvoro
