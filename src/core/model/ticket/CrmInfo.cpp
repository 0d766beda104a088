/*
 * Maps one support desk table value to and from JSON through a single field list, so both
 * directions share their keys, and finds a value's name by id.
 */
#include "core/model/ticket/CrmInfo.h"

#include "core/support/JsonFields.h"

#include <algorithm>

namespace halvoro {

namespace {

constexpr json::Field<CrmInfo> crmInfoFields[] = {
    json::field<&CrmInfo::id>("id", json::required),
    json::field<&CrmInfo::tableFieldId>("table_field_id", json::required),
    json::field<&CrmInfo::name>("name", json::required),
    json::field<&CrmInfo::value>("value", json::required),
};

} // namespace

CrmInfo CrmInfo::fromJson(const Json& json) {
    CrmInfo info;
    json::read(json, info, crmInfoFields);
    return info;
}

Json CrmInfo::toJson() const {
    return json::toJson(*this, crmInfoFields);
}

std::string crmValueName(std::span<const CrmInfo> table, std::int64_t id) {
    // A linear scan from the front, so the table needs no order and the earliest of duplicate ids
    // wins.
    const auto found = std::find_if(table.begin(), table.end(),
                                    [id](const CrmInfo& info) { return info.id == id; });
    return found == table.end() ? std::string() : found->name;
}

} // namespace halvoro
