/*
 * Looks up keys in a JSON object and turns their values into numbers, flags, texts or pointers,
 * with wrongType throwing when a value has another type. Lookups by key go through find, while
 * findEach fills several pointers in one walk for the readers that take a value found already.
 * Where a reader has both forms, the object form finds the value and hands it to the pointer form,
 * so the two follow the same rules. Returned pointers point into the document passed in and must
 * not outlive it.
 */
#include "core/support/JsonRead.h"

#include <algorithm>

namespace halvoro::json {

void wrongType(std::string_view key, std::string_view expected) {
    throw JsonReadError("\"" + std::string(key) + "\" is not " + std::string(expected));
}

const Json* find(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void findEach(const Json& object, std::span<const std::string_view> keys,
              std::span<const Json*> found) {
    // Cleared before the object test, so a value that is not an object leaves null everywhere; the
    // walk also reads a null slot as one still to fill.
    std::fill(found.begin(), found.end(), nullptr);
    if (!object.is_object()) return;
    // Records mostly list their keys in one order: each search starts after the last key found.
    std::size_t next = 0;
    const auto take = [&keys, &found, &next](std::size_t i,
                                             const Json::object_t::value_type& member) {
        // One member fills one slot, so a key listed twice in `keys` leaves one of its slots null.
        if (found[i] || member.first != keys[i]) return false;
        found[i] = &member.second;
        next = i + 1;
        return true;
    };
    // With keys a, b, c and members a, c, b: a fills slot 0, c is found at slot 2 and sets `next`
    // to 3, so b skips the first loop and is found by the second, which wraps round to slot 1.
    for (const auto& member : object.get_ref<const Json::object_t&>()) {
        bool taken = false;
        for (std::size_t i = next; i < keys.size() && !taken; ++i)
            taken = take(i, member);
        for (std::size_t i = 0; i < next && i < keys.size() && !taken; ++i)
            taken = take(i, member);
    }
}

namespace {
// `value` unless absent or null.
const Json* present(const Json* value) {
    return value && !value->is_null() ? value : nullptr;
}
// The value under `key` unless absent or null.
const Json* present(const Json& object, std::string_view key) {
    return present(find(object, key));
}
} // namespace

std::int64_t integer(const Json& object, std::string_view key, std::int64_t fallback) {
    return integer(find(object, key), key, fallback);
}

std::int64_t integer(const Json* found, std::string_view key, std::int64_t fallback) {
    const Json* value = present(found);
    if (!value) return fallback;
    // A number written as 1.0 is stored as a floating-point value, so it throws here instead of
    // being converted.
    if (!value->is_number_integer()) wrongType(key, "an integer");
    return value->get<std::int64_t>();
}

double number(const Json& object, std::string_view key, double fallback) {
    const Json* value = present(object, key);
    if (!value) return fallback;
    // Whole numbers pass too: 3 is read as 3.0.
    if (!value->is_number()) wrongType(key, "a number");
    return value->get<double>();
}

bool boolean(const Json& object, std::string_view key, bool fallback) {
    return boolean(find(object, key), key, fallback);
}

bool boolean(const Json* found, std::string_view key, bool fallback) {
    const Json* value = present(found);
    if (!value) return fallback;
    if (!value->is_boolean()) wrongType(key, "a boolean");
    return value->get<bool>();
}

std::string text(const Json& object, std::string_view key, std::string fallback) {
    return text(find(object, key), key, std::move(fallback));
}

std::string text(const Json* found, std::string_view key, std::string fallback) {
    const Json* value = present(found);
    if (!value) return fallback;
    if (!value->is_string()) wrongType(key, "a text");
    return value->get<std::string>();
}

bool intFlag(const Json& object, std::string_view key, bool fallback) {
    return intFlag(find(object, key), key, fallback);
}

bool intFlag(const Json* found, std::string_view key, bool fallback) {
    const Json* value = present(found);
    if (!value) return fallback;
    if (!value->is_number_integer()) wrongType(key, "an integer");
    // 0 and 2 both give false, while a JSON true has already thrown above.
    return value->get<std::int64_t>() == 1;
}

bool isIntegerOne(const Json& object, std::string_view key) {
    const Json* value = find(object, key);
    // The type is tested before the read, so true, 1.0 or the text "1" gives false and nothing
    // throws.
    return value && value->is_number_integer() && value->get<std::int64_t>() == 1;
}

std::int64_t requiredInteger(const Json& object, std::string_view key) {
    const Json* value = find(object, key);
    // wrongType does not return, so `value` is not null below.
    if (!value || !value->is_number_integer()) wrongType(key, "an integer");
    return value->get<std::int64_t>();
}

std::string requiredText(const Json& object, std::string_view key) {
    const Json* value = find(object, key);
    if (!value || !value->is_string()) wrongType(key, "a text");
    return value->get<std::string>();
}

bool requiredBoolean(const Json& object, std::string_view key) {
    const Json* value = find(object, key);
    if (!value || !value->is_boolean()) wrongType(key, "a boolean");
    return value->get<bool>();
}

void requireObject(const Json& value, std::string_view what) {
    if (!value.is_object()) wrongType(what, "an object");
}

const Json* optionalObject(const Json& object, std::string_view key) {
    const Json* value = present(object, key);
    if (value) requireObject(*value, key);
    return value;
}

const Json* optionalList(const Json& object, std::string_view key) {
    // Uses find and not present, so that a null reaches the array test and throws, unlike in
    // optionalObject.
    const Json* value = find(object, key);
    if (!value) return nullptr;
    if (!value->is_array()) wrongType(key, "a list");
    return value;
}

} // namespace halvoro::json
