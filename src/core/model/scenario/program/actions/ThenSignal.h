#pragma once

#include "core/model/scenario/program/Then.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

// Reports a status on a signal item. Code 9. No building holds a signal item, so only a stored
// program brings one; it is read and written back as it came.
class ThenSignal final : public Then {
public:
    // The statuses, by their number.
    static constexpr std::int64_t kSuccess = 0;
    static constexpr std::int64_t kError = 1;
    static constexpr std::int64_t kWarning = 2;

    ThenSignal() : Then(9) {}
    // Reads "status", "signalId" and "delay", each an integer (absent or null 0); "type" is
    // always 9. Throws json::JsonReadError.
    static std::unique_ptr<ThenSignal> fromJson(const Json& json);

    // The signal item's id.
    std::int64_t signalId = 0;
    // kSuccess, kError or kWarning; any other value is kept as read and counts as an error.
    std::int64_t status = kSuccess;

    void writeMembers(JsonWriter& out, std::string_view scenId) const override;
    // In Persian whatever the language: the status and the signal item, named by its id, as no
    // building holds one to take a name from.
    std::string generateString(const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "Signal"; }
};

} // namespace halvoro
