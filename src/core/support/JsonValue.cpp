/*
 * Keeps the JSON behind a shared pointer, where a null pointer means absent, and clones it only
 * when a shared value is about to be edited.
 */
#include "core/support/JsonValue.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

JsonValue::JsonValue() = default;
JsonValue::JsonValue(const Json& json) : value_(std::make_shared<Json>(json)) {}
JsonValue::JsonValue(Json&& json) : value_(std::make_shared<Json>(std::move(json))) {}
JsonValue::JsonValue(const JsonValue& other) = default;
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue::~JsonValue() = default;
JsonValue& JsonValue::operator=(const JsonValue& other) = default;
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;

void JsonValue::reset() {
    value_.reset();
}

Json& JsonValue::edit() {
    // With two holders the count is 2: this one moves to its own clone and the other keeps the old
    // value.
    if (value_.use_count() > 1) value_ = std::make_shared<Json>(*value_);
    return *value_;
}

Json JsonValue::orNull() const {
    return value_ ? *value_ : Json();
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    // An absent value equals only another absent one, not a held JSON null.
    if (!a.value_ || !b.value_) return !a.value_ && !b.value_;
    return a.value_ == b.value_ || *a.value_ == *b.value_;
}

} // namespace halvoro
