#pragma once

#include "core/model/scenario/program/Then.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace halvoro {

class SmartScenario;

// A notice that the program has run, sent to chosen building users through the board's virtual
// SIM card (no GSM module of the building). Code 10.
class ThenVirtualSim final : public Then {
public:
    ThenVirtualSim() : Then(10) {}
    // Reads "userIds" (a list of integers; absent or null: the older "userId", one recipient when
    // above 0), "message", "selectedConditionIds", "selectedThenIds", "sendFullStatus",
    // "notifyProgramExecution" and "delay" (absent or null: empty, 0 or false), and "type", a
    // required integer. Throws json::JsonReadError.
    static std::unique_ptr<ThenVirtualSim> fromJson(const Json& json);

    // The recipients' user ids, in the order they were chosen.
    std::vector<std::int64_t> userIds;
    // The notice, as composeMessage last made it.
    std::string message;
    // The program's triggers and conditions the notice quotes, by their place among its triggers
    // followed by its conditions, from 0; its actions, by their place in its list. Kept as they
    // were chosen, even when the program's lists change later.
    std::vector<std::int64_t> selectedConditionIds;
    std::vector<std::int64_t> selectedThenIds;
    // Kept as read; no editor changes them.
    bool sendFullStatus = false;
    bool notifyProgramExecution = false;

    // Whether a notice may quote `action`: the SMS and virtual-SIM actions are not quoted.
    static bool quotable(const Then& action);
    // Makes `message`: the product's name, that `program` has run, and a block each for the
    // chosen triggers, conditions and actions, in the program's order, each entry in its
    // sentence in `texts`' language. A place past the program's lists, or of an action not
    // quotable, adds nothing.
    void composeMessage(const SmartScenario& program, const Building& building,
                        const AppLocalizations& texts);

    void writeMembers(JsonWriter& out, std::string_view scenId) const override;
    // In Persian whatever the language: the message and the recipients that are still the
    // building's, or that a notice is sent when there is no message.
    std::string generateString(const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "SimCardCloud"; }
    bool quotedInNotices() const override { return false; }
};

} // namespace halvoro
