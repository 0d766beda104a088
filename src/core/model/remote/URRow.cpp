/*
 * Converts one remote row to and from JSON. A single field table serves both directions, so the
 * keys read and the keys written stay the same, and the alignment passes through the two name
 * functions.
 */
#include "core/model/remote/URRow.h"

#include "core/support/EnumNames.h"
#include "core/support/JsonFields.h"

namespace halvoro {

namespace {
// Listed in the order of URRowAlign's enumerators; a new enumerator needs its name at the same
// position.
constexpr std::array<std::string_view, 6> kAlignNames = {
    "start", "end", "center", "spaceBetween", "spaceAround", "spaceEvenly"};
} // namespace

std::string_view urRowAlignName(URRowAlign align) {
    return enumName(kAlignNames, align);
}

std::optional<URRowAlign> urRowAlignNamed(std::string_view name) {
    return enumNamed<URRowAlign>(kAlignNames, name);
}

namespace {

constexpr json::Field<URRow> rowFields[] = {
    json::named<&URRow::align, &urRowAlignName, &urRowAlignNamed>("align", json::required),
    json::field<&URRow::layouts>("layouts"),
};

} // namespace

URRow URRow::fromJson(const Json& json) {
    URRow row;
    json::read(json, row, rowFields);
    return row;
}

Json URRow::toJson() const {
    return json::toJson(*this, rowFields);
}

} // namespace halvoro
