#pragma once

#include "core/model/scenario/program/Repeat.h"
#include "core/support/Json.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro {

class AppLocalizations;
class JsonWriter;
class SmartScenarioCondition;
class Then;

// An automation program ("program" to the user) that the main board keeps in a file and runs:
// triggers ("If"), conditions, actions ("Then") and a repeat rule. It owns its records, which its
// editor changes in place.
class SmartScenario {
public:
    // Where the main board keeps the program files, each named by its program's id.
    static constexpr std::string_view kFolder = "/0:/SmartScenes/";

    SmartScenario();
    ~SmartScenario();
    SmartScenario(const SmartScenario&) = delete;
    SmartScenario& operator=(const SmartScenario&) = delete;

    // Reads an entry of the board's program list, "active" included. Throws
    // json::JsonReadError for a value of the wrong type.
    static std::shared_ptr<SmartScenario> fromJson(const Json& json);
    // Updates this program key by key: "id", "name", "index", "active" (only with `readActive`),
    // "delay", "repeat", "triggers", "conditions", "thenList". A list present (each element an
    // object, read by its kind) replaces the list and marks the program loaded; a list or
    // "repeat" absent keeps its value. Throws json::JsonReadError, leaving the keys read before
    // the failing one applied.
    SmartScenario& fillFromJson(const Json& json, bool readActive);
    // The program file: "id", "name", "index", "delay", "triggers" (with "ksTime" on a state
    // kind), "conditions" (never with "ksTime"), "thenList" (given this id), "repeat"; never
    // "active".
    void write(JsonWriter& out) const;
    Json toJson() const;
    // The file's bytes: the JSON text, compact, in UTF-8.
    QByteArray fileBytes() const;
    // The object a program file holds: the bytes up to its last "}", which must be UTF-8, trimmed
    // of white space; whatever follows (the NUL and backspace bytes a board pads with) is not
    // read. Throws std::exception for bytes without "}", bad UTF-8, text that is no JSON or no
    // object.
    static Json fileObject(const QByteArray& bytes);

    // The state the board reported, described.
    std::string statusString(const AppLocalizations& texts) const;
    // A time condition with a range among the triggers or the conditions, which the periodic
    // in-day mode runs within.
    bool hasRangeTimeCondition() const;

    // A new program's id: the second of `nowMs` since the epoch, in decimal, or when `taken`
    // holds it, the first later second that it does not.
    static std::string createNewUniqueID(std::int64_t nowMs,
                                         const std::function<bool(std::int64_t id)>& taken);

    // The file's name on the main board; "" until the first save.
    std::string id;
    std::string name;
    // Carried from the board's list and the file into the file.
    std::int64_t index = 0;
    // As the board reports it: 0 inactive, 1 ready to run, 2 just run and waiting to run again,
    // 3 not run today by its schedule; any other value reads as inactive.
    std::int64_t active = 1;
    // Carried from the board's list and the file into the file.
    std::int64_t delay = 0;
    // Never null.
    std::vector<std::unique_ptr<SmartScenarioCondition>> triggers;
    std::vector<std::unique_ptr<SmartScenarioCondition>> conditions;
    std::vector<std::unique_ptr<Then>> thenList;
    Repeat repeat;
    // The lists were read from JSON that held at least one of them.
    bool loaded = false;
};

} // namespace halvoro
