#include "core/model/remote/URRow.h"

#include "core/model/remote/RemoteJson.h"
#include "core/support/EnumNames.h"

namespace halvoro {

namespace {
constexpr std::array<std::string_view, 6> kAlignNames = {
    "start", "end", "center", "spaceBetween", "spaceAround", "spaceEvenly"};
} // namespace

std::string_view urRowAlignName(URRowAlign align) {
    return enumName(kAlignNames, align);
}

std::optional<URRowAlign> urRowAlignNamed(std::string_view name) {
    return enumNamed<URRowAlign>(kAlignNames, name);
}

URRow URRow::fromJson(const Json& json) {
    const auto align = urRowAlignNamed(json::requiredText(json, "align"));
    if (!align) json::wrongType("align", "an alignment");
    URRow row;
    row.align = *align;
    row.layouts = remotejson::recordList(json, "layouts", &URLayout::fromJson);
    return row;
}

Json URRow::toJson() const {
    Json groups = Json::array();
    for (const URLayout& group : layouts)
        groups.push_back(group.toJson());
    Json json = Json::object();
    json["align"] = urRowAlignName(align);
    json["layouts"] = std::move(groups);
    return json;
}

} // namespace halvoro
