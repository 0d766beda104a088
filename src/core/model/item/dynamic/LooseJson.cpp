/*
 * Reads integers and texts from records whose values may come in several JSON types, turning an
 * unusable value into 0 or an empty text. `integer` picks its path by the value's type, and hands
 * real numbers and texts to two helpers that do their own range checks.
 */
#include "core/model/item/dynamic/LooseJson.h"

#include "core/support/JsonRead.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace halvoro::loose {
namespace {

std::int64_t parseInteger(std::string_view digits) {
    // `from_chars` accepts a minus sign but no plus, hence the strip: "+12" gives 12.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Parsing must reach the last character, so "12a" gives 0 and not 12.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return 0;
    return value;
}

std::int64_t truncate(double value) {
    // Beyond ±2^63 the conversion would be undefined; such a value is as unusable as a text.
    constexpr double limit = 9223372036854775808.0;
    // 2^63 itself does not fit while -2^63 does, so only the upper bound is excluded. Within
    // range, 7.9 gives 7 and -7.9 gives -7.
    if (!std::isfinite(value) || value >= limit || value < -limit) return 0;
    return static_cast<std::int64_t>(std::trunc(value));
}

} // namespace

std::int64_t integer(const Json& object, std::string_view key) {
    const Json* value = json::find(object, key);
    if (!value) return 0;
    if (value->is_number_integer()) {
        // An unsigned value above the signed range has no meaning as an id.
        if (value->is_number_unsigned() &&
            value->get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return 0;
        return value->get<std::int64_t>();
    }
    if (value->is_number_float()) return truncate(value->get<double>());
    if (value->is_string()) return parseInteger(value->get_ref<const std::string&>());
    return 0;
}

std::string text(const Json& object, std::string_view key) {
    const Json* value = json::find(object, key);
    if (!value || value->is_null()) return {};
    if (value->is_string()) return value->get<std::string>();
    return value->dump();
}

void requireObject(const Json& record, std::string_view what) {
    if (!record.is_object()) json::wrongType(what, "an object");
}

} // namespace halvoro::loose
