#pragma once

#include "core/model/scenario/program/SmartScenarioCondition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro {

// A key of an IR or RF remote is pressed within reach of one of the building's universal
// remotes. Code 8. Offered as a trigger only; a file may hold it among the conditions all the same.
class RemoteCondition final : public SmartScenarioCondition {
public:
    RemoteCondition() : SmartScenarioCondition(8) {}
    // Reads "remoteId", a required integer, and "data", a required list of integers (empty
    // included); "type" is the factory's. Throws json::JsonReadError.
    static std::unique_ptr<RemoteCondition> fromJson(const Json& json);

    // Carried through as read: nothing here sets it.
    std::int64_t remoteId = 0;
    // The key's raw code as a universal remote captured it; empty before one is captured.
    std::vector<std::int64_t> data;

    void writeMembers(JsonWriter& out) const override;
    // "remote key pressed", wherever it stands: it names neither the remote nor the key.
    std::string generateString(bool trigger, const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "UniversalRemote"; }
};

} // namespace halvoro
