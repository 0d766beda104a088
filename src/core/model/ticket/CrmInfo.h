#pragma once

#include "core/support/Json.h"

#include <cstdint>
#include <span>
#include <string>

namespace halvoro {

// One value of the support desk's tables, such as the name of a ticket status or section.
struct CrmInfo {
    std::int64_t id = 0;
    std::int64_t tableFieldId = 0;
    std::string name;
    std::string value;

    // "id", "table_field_id", "name" and "value" are all required. Throws json::JsonReadError.
    static CrmInfo fromJson(const Json& json);
    Json toJson() const;

    friend bool operator==(const CrmInfo&, const CrmInfo&) = default;
};

// The name of the first value of `table` with `id`; "" when none has it.
std::string crmValueName(std::span<const CrmInfo> table, std::int64_t id);

} // namespace halvoro
