#pragma once

#include "core/model/scenario/program/Then.h"

#include <cstdint>
#include <memory>
#include <string>

namespace halvoro {

// A GSM module of the building phones a building user or a number, and may play a recording of a
// voice recorder during the call. Code 5. The board places the call.
class ThenCall final : public Then {
public:
    ThenCall() : Then(5) {}
    // Reads "id", a required integer, and "delay", "number", "record_name", "recorder_id" and
    // "item_id" (absent or null: 0 or ""); "type" is not read: the kind fixes it. Throws
    // json::JsonReadError.
    static std::unique_ptr<ThenCall> fromJson(const Json& json);

    // The building user called; 0 calls `number`.
    std::int64_t id = 0;
    // The GSM module that calls.
    std::int64_t itemId = 0;
    std::string number;
    // The recording played in the call; "" for none.
    std::string recordName;
    // The voice recorder that holds it; 0 for none.
    std::int64_t recorderId = 0;

    void writeMembers(JsonWriter& out, std::string_view scenId) const override;
    // "Call with" the user's name, or with the number when `id` is 0 (nothing when the user has
    // left the building), and the recording it plays.
    std::string generateString(const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "Call"; }
};

} // namespace halvoro
