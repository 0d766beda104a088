#include "core/model/ticket/CrmInfo.h"

#include "core/support/JsonRead.h"

#include <algorithm>

namespace halvoro {

CrmInfo CrmInfo::fromJson(const Json& json) {
    CrmInfo info;
    info.id = json::requiredInteger(json, "id");
    info.tableFieldId = json::requiredInteger(json, "table_field_id");
    info.name = json::requiredText(json, "name");
    info.value = json::requiredText(json, "value");
    return info;
}

Json CrmInfo::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["table_field_id"] = tableFieldId;
    json["name"] = name;
    json["value"] = value;
    return json;
}

std::string crmValueName(std::span<const CrmInfo> table, std::int64_t id) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [id](const CrmInfo& info) { return info.id == id; });
    return found == table.end() ? std::string() : found->name;
}

} // namespace halvoro
