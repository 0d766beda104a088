#include "core/support/JsonValue.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

JsonValue::JsonValue() = default;
JsonValue::JsonValue(const Json& json) : value_(std::make_unique<Json>(json)) {}
JsonValue::JsonValue(Json&& json) : value_(std::make_unique<Json>(std::move(json))) {}
JsonValue::JsonValue(const JsonValue& other)
    : value_(other.value_ ? std::make_unique<Json>(*other.value_) : nullptr) {}
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue::~JsonValue() = default;

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<Json>(*other.value_) : nullptr;
    return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;

void JsonValue::reset() {
    value_.reset();
}

Json JsonValue::orNull() const {
    return value_ ? *value_ : Json();
}

bool operator==(const JsonValue& a, const JsonValue& b) {
    if (!a.value_ || !b.value_) return !a.value_ && !b.value_;
    return *a.value_ == *b.value_;
}

} // namespace halvoro
