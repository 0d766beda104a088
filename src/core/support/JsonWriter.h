#pragma once

#include "core/support/Json.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro {

// Where a record writes itself: into a JSON document (JsonDocumentWriter) or straight as JSON
// text (JsonTextWriter). A record lists its members once, in one `write`, and both forms follow
// that list; a large record is then stored as text without first being built as a document.
class JsonWriter {
public:
    virtual ~JsonWriter() = default;

    virtual JsonWriter& beginObject() = 0;
    virtual JsonWriter& endObject() = 0;
    virtual JsonWriter& beginArray() = 0;
    virtual JsonWriter& endArray() = 0;
    virtual JsonWriter& key(std::string_view name) = 0;

    virtual JsonWriter& value(std::int64_t number) = 0;
    virtual JsonWriter& value(bool flag) = 0;
    virtual JsonWriter& value(double number) = 0;
    virtual JsonWriter& value(std::string_view text) = 0;
    // A whole document.
    virtual JsonWriter& value(const Json& json) = 0;
    virtual JsonWriter& null() = 0;

    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    // Any other whole number, which would otherwise be ambiguous between the overloads above.
    template <std::integral Number>
    requires(!std::same_as<Number, bool> &&
             !std::same_as<Number, std::int64_t>) JsonWriter& value(Number number) {
        return value(static_cast<std::int64_t>(number));
    }

    // A member of the open object.
    template <typename Value> JsonWriter& member(std::string_view name, const Value& v) {
        key(name);
        return value(v);
    }

    // A list of records, a null entry as null; each as `write(element)` gives it.
    template <typename T, typename Write>
    JsonWriter& records(const std::vector<std::shared_ptr<T>>& list, Write write) {
        beginArray();
        for (const auto& element : list)
            element ? write(*element) : null();
        return endArray();
    }
    // A list of records, each by its own `write` where it has one, else as its `toJson()`.
    template <typename T> JsonWriter& records(const std::vector<std::shared_ptr<T>>& list) {
        return records(list, [this](const T& element) -> JsonWriter& {
            if constexpr (requires { element.write(*this); }) {
                element.write(*this);
                return *this;
            } else {
                return value(element.toJson());
            }
        });
    }
};

} // namespace halvoro
