#pragma once

#include "core/support/Json.h"

#include <memory>

namespace halvoro {

// A JSON value that may be absent ("none"), with value semantics, usable as a member of a
// record without pulling the JSON header into the record's header.
class JsonValue {
public:
    JsonValue();
    JsonValue(const Json& json);
    JsonValue(Json&& json);
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    bool hasValue() const { return value_ != nullptr; }
    explicit operator bool() const { return hasValue(); }
    void reset();

    // Precondition for both: hasValue().
    Json& operator*() { return *value_; }
    const Json& operator*() const { return *value_; }
    Json* operator->() { return value_.get(); }
    const Json* operator->() const { return value_.get(); }
    Json* get() { return value_.get(); }
    const Json* get() const { return value_.get(); }

    // The value, or JSON null when absent.
    Json orNull() const;

    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    std::unique_ptr<Json> value_;
};

} // namespace halvoro
