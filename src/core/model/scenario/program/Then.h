#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

class AppLocalizations;
class Building;
class JsonWriter;

// An action of a program: one of the kinds of ActionKindList.h, told by its "type" code, run
// after its delay. A record holds no language: its sentence is made in the one the caller shows.
class Then {
public:
    virtual ~Then();

    // The action factory: the kind of the table whose code is the map's "type" reads the map; a
    // map of another "type" is read as the table's fallback kind, a scene action keeping that
    // code, which fails without "type". Throws json::JsonReadError when the reader fails.
    static std::unique_ptr<Then> fromJson(const Json& json);

    // Milliseconds to wait before the action runs.
    std::int64_t delay = 0;
    // The action code.
    std::int64_t type = 0;

    // The kind's keys with "type" and "delay", as members of the object `out` has open, in the
    // file's order; `scenId` is the id of the program written.
    virtual void writeMembers(JsonWriter& out, std::string_view scenId) const = 0;
    void write(JsonWriter& out, std::string_view scenId) const;
    Json toJson(std::string_view scenId) const;
    // One line telling what is done; the items, scenes and remotes it names are found in
    // `building`.
    virtual std::string generateString(const Building& building,
                                       const AppLocalizations& texts) const = 0;
    // The name of its picture among the application's images (`ImagesList`).
    virtual std::string_view getIcon() const = 0;
    // Whether a virtual-SIM notice may quote this action: a message about messages is not.
    virtual bool quotedInNotices() const { return true; }

    // "" without a delay; otherwise "After", a blank, the delay spelled out and a blank, which
    // the program shows before the action's own line.
    std::string generateDelayString(const AppLocalizations& texts) const;

protected:
    explicit Then(std::int64_t code) : type(code) {}
    // Only as a whole kind, never sliced to its base.
    Then(const Then&) = default;
    Then& operator=(const Then&) = default;
};

} // namespace halvoro
