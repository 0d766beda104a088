#pragma once

#include "core/model/scenario/program/Then.h"

#include <cstdint>
#include <memory>
#include <string>

namespace halvoro {

// A GSM module of the building texts a building user or a number. Code 2. The board sends the
// message.
class ThenSms final : public Then {
public:
    ThenSms() : Then(2) {}
    // Reads "message", "id", "delay", "item_id" and "number" (absent or null: 0 or ""); "type"
    // is not read: the kind fixes it. Throws json::JsonReadError.
    static std::unique_ptr<ThenSms> fromJson(const Json& json);

    std::string message;
    // The building user who receives it; 0 for none.
    std::int64_t id = 0;
    // The GSM module that sends it.
    std::int64_t itemId = 0;
    std::string number;

    void writeMembers(JsonWriter& out, std::string_view scenId) const override;
    // "send <message> message to" the number when no user is chosen, else the user's name
    // (nothing when the user has left the building).
    std::string generateString(const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "Sms"; }
    bool quotedInNotices() const override { return false; }
};

} // namespace halvoro
