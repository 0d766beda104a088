#pragma once

#include "core/support/Json.h"

#include <memory>

namespace halvoro {

// A JSON value that may be absent ("none"), with value semantics, usable as a member of a
// record without pulling the JSON header into the record's header. Copies share the value until
// one of them is edited (copy on write), so that copying a record or an item does not deep-copy
// its options.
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

    // Read access. Precondition: hasValue().
    const Json& operator*() const { return *value_; }
    const Json* operator->() const { return value_.get(); }
    const Json* get() const { return value_.get(); }
    // Write access: this copy stops sharing its value first. Do not keep the reference across
    // a copy of this JsonValue. Precondition: hasValue().
    Json& edit();

    // The value, or JSON null when absent.
    Json orNull() const;

    friend bool operator==(const JsonValue& a, const JsonValue& b);

private:
    std::shared_ptr<Json> value_;
};

} // namespace halvoro
