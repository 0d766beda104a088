#pragma once

#include "core/model/scenario/program/Then.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace halvoro {

// Arms or disarms an alarm panel, or sounds its siren. Code 3. The record holds no alarm code:
// the editor asks for it before it hands the record back, and the board needs none.
class ThenSecurity final : public Then {
public:
    // The modes, by their number.
    static constexpr std::int64_t kArm = 1;
    static constexpr std::int64_t kDisarm = 2;
    static constexpr std::int64_t kSiren = 3;

    ThenSecurity() : Then(3) {}
    // Reads "id", a required integer, "mode" (an integer; absent or null kArm) and "delay" (an
    // integer; absent or null 0); "type" is always 3. Throws json::JsonReadError.
    static std::unique_ptr<ThenSecurity> fromJson(const Json& json);

    // The panel; 0 before one is chosen.
    std::int64_t id = 0;
    // kArm, kDisarm or kSiren; any other value is kept as read and counts as the siren.
    std::int64_t mode = kArm;

    void writeMembers(JsonWriter& out, std::string_view scenId) const override;
    // The panel's name and what it is to do.
    std::string generateString(const Building& building,
                               const AppLocalizations& texts) const override;
    std::string_view getIcon() const override { return "RedShield"; }
};

} // namespace halvoro
