#pragma once

// Readers of record keys that follow the records' conventions: an absent key, or a scalar key
// that is null, takes its default; a value of the wrong type throws JsonReadError, which fails
// the reading of the whole record (the caller catches it and skips that record).
// For .cpp files only: it includes the full JSON header.

#include "core/support/Json.h"
#include "core/support/JsonCodec.h"

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace halvoro::json {

class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void wrongType(std::string_view key, std::string_view expected);

// The value under `key`, or null when `object` is not an object or lacks the key.
const Json* find(const Json& object, std::string_view key);
// The values under `keys` into `found` (of the same length), in one walk of `object`'s members;
// null for a key it lacks. A record read key by key searches all its members for each key.
void findEach(const Json& object, std::span<const std::string_view> keys,
              std::span<const Json*> found);

std::int64_t integer(const Json& object, std::string_view key, std::int64_t fallback = 0);
double number(const Json& object, std::string_view key, double fallback = 0);
bool boolean(const Json& object, std::string_view key, bool fallback = false);
std::string text(const Json& object, std::string_view key, std::string fallback = {});
// 1 is true; any other integer is false. Absent or null gives `fallback`.
bool intFlag(const Json& object, std::string_view key, bool fallback = false);
// The same of a value found already: `found` is the value of `key`, null when absent.
std::int64_t integer(const Json* found, std::string_view key, std::int64_t fallback = 0);
bool boolean(const Json* found, std::string_view key, bool fallback = false);
std::string text(const Json* found, std::string_view key, std::string fallback = {});
bool intFlag(const Json* found, std::string_view key, bool fallback = false);
// True exactly when the value is the integer 1; any other value, of any type, is false.
bool isIntegerOne(const Json& object, std::string_view key);

// Required keys: absent, null or mistyped throws.
std::int64_t requiredInteger(const Json& object, std::string_view key);
std::string requiredText(const Json& object, std::string_view key);
bool requiredBoolean(const Json& object, std::string_view key);

// Throws unless `value` is an object; `what` names it in the message.
void requireObject(const Json& value, std::string_view what);
// The object under `key`: absent or null gives null; present but not an object throws.
const Json* optionalObject(const Json& object, std::string_view key);

// The array under `key`: absent gives null (an empty list for the caller); present but not an
// array (null included) throws.
const Json* optionalList(const Json& object, std::string_view key);

// A list of records: absent key gives an empty list, a null element a null entry, and the
// element reader's failure fails the whole list.
template <typename T, typename Reader>
std::vector<std::shared_ptr<T>> records(const Json& object, std::string_view key, Reader read) {
    std::vector<std::shared_ptr<T>> out;
    const Json* list = optionalList(object, key);
    if (!list) return out;
    out.reserve(list->size());
    for (const Json& element : *list)
        out.push_back(element.is_null() ? nullptr : std::shared_ptr<T>(read(element)));
    return out;
}

// Writes a list of records with their writers, a null entry as null.
template <typename T, typename Writer>
Json writeRecords(const std::vector<std::shared_ptr<T>>& list, Writer write) {
    Json out = Json::array();
    for (const auto& element : list)
        out.push_back(element ? write(*element) : Json());
    return out;
}

} // namespace halvoro::json
