/*
 * Applies one field description to a record, in either direction, and holds the type checks of the
 * basic codecs. A codec's take answers none for a wrong type, and readField then decides between
 * an error and the default.
 */
#include "core/support/JsonFields.h"

namespace halvoro::json {

void readField(const FieldSpec& field, const Json& object, void* record) {
    if (field.rules.has(writeOnly)) return;
    const Json* value = find(object, field.key);
    if (value && !value->is_null()) {
        if (field.read(record, *value)) return;
        // wrongType throws, so only a lenient field goes on to the reset below.
        if (!field.rules.has(lenient)) wrongType(field.key, field.expected);
    } else if (field.rules.has(required)) {
        wrongType(field.key, field.expected);
    }
    field.reset(record, field.fallback);
}

void writeField(const FieldSpec& field, const void* record, JsonWriter& out) {
    if (field.rules.has(readOnly)) return;
    out.key(field.key);
    field.write(record, out);
}

std::optional<std::int64_t> Codec<std::int64_t>::take(const Json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    return value.get<std::int64_t>();
}

std::optional<double> Codec<double>::take(const Json& value) {
    // Integers pass too: 3 reads as 3.0, whereas the integer codec refuses 3.0.
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

std::optional<bool> Codec<bool>::take(const Json& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

std::optional<std::string> Codec<std::string>::take(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get_ref<const std::string&>();
}

std::optional<bool> FlagCodec::take(const Json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    // 2 reads as false, but a JSON true was already refused above.
    return value.get<std::int64_t>() == 1;
}

} // namespace halvoro::json
