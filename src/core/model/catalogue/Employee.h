#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <memory>

namespace halvoro {

// One support-staff assignment of an account to a building.
class Employee {
public:
    std::int64_t buildingId = 0;
    std::int64_t employeeId = 0;
    bool active = false;

    // Throws json::JsonReadError for a mistyped id; "active" is true only for the integer 1.
    static std::unique_ptr<Employee> fromJson(const Json& json);
    Json toJson() const;
};

} // namespace halvoro
