#pragma once

// A record's JSON form, declared once: a list of its fields in the order they are written, each
// naming its key, the member that holds it, and how it is read. Reading and writing both follow
// that one list, so that they cannot drift apart, and files and frames keep its key order.
//
//     constexpr json::Field<Floor> floorFields[] = {
//         json::field<&Floor::id>("id", json::required),
//         json::field<&Floor::name>("name"),
//     };
//     json::read(object, floor, floorFields);     Json written = json::toJson(floor, floorFields);
//
// Reading keeps the rules of JsonRead.h: an absent or null key takes the field's default (the
// type's empty value: 0, false, "", none, an empty list; or the value given with `orElse`), and a
// value of another type throws JsonReadError, failing the whole record. The member's C++ type says
// what its value must be: std::int64_t an integer, double any number, bool a boolean, std::string
// a text, Json or JsonValue any value, std::optional<T> a T or null, std::vector<T> a list of T,
// std::shared_ptr<T> a T or null, and a record (a type with `static fromJson(const Json&)`) an
// object that its own `fromJson` reads and its `write(JsonWriter&)` or `toJson()` writes.
// Declare the lists constexpr: a default of the wrong type then fails to compile.
// For .cpp files only: it includes the full JSON header.

#include "core/support/JsonDocumentWriter.h"
#include "core/support/JsonRead.h"
#include "core/support/JsonValue.h"
#include "core/support/JsonWriter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace halvoro::json {

// How a field is read, and whether it is written; combined with `|`.
class Rules {
public:
    constexpr Rules() = default;
    constexpr explicit Rules(unsigned bits) : bits_(bits) {}
    constexpr Rules operator|(Rules other) const { return Rules(bits_ | other.bits_); }
    constexpr bool has(Rules rule) const { return (bits_ & rule.bits_) != 0; }

private:
    unsigned bits_ = 0;
};

// Absent, null or of another type fails the record.
inline constexpr Rules required{1u};
// Absent, null or of another type takes the default: for values that carry no meaning when
// they are not of the type (a flag whose only "yes" is the integer 1).
inline constexpr Rules lenient{2u};
// Read, never written (what the server sends but the record does not keep in its own form).
inline constexpr Rules readOnly{4u};
// Written, never read (what the record works out for those who read its form).
inline constexpr Rules writeOnly{8u};

// The value an absent or null key reads as, where it is not the type's empty value.
struct Fallback {
    enum class Kind : unsigned char { none, integer, number, boolean, text, enumeration };
    Kind kind = Kind::none;
    std::int64_t integer = 0;
    double number = 0;
    bool boolean = false;
    std::string_view text;
};

constexpr Fallback orElse(std::int64_t value) {
    Fallback fallback;
    fallback.kind = Fallback::Kind::integer;
    fallback.integer = value;
    return fallback;
}
constexpr Fallback orElse(int value) {
    return orElse(std::int64_t{value});
}
constexpr Fallback orElse(double value) {
    Fallback fallback;
    fallback.kind = Fallback::Kind::number;
    fallback.number = value;
    return fallback;
}
constexpr Fallback orElse(bool value) {
    Fallback fallback;
    fallback.kind = Fallback::Kind::boolean;
    fallback.boolean = value;
    return fallback;
}
constexpr Fallback orElse(const char* value) {
    Fallback fallback;
    fallback.kind = Fallback::Kind::text;
    fallback.text = value;
    return fallback;
}
template <typename Enum>
requires std::is_enum_v<Enum>
constexpr Fallback orElse(Enum value) {
    Fallback fallback;
    fallback.kind = Fallback::Kind::enumeration;
    fallback.integer = static_cast<std::int64_t>(value);
    return fallback;
}

// One field without its record's type; `Field<Record>` holds it for the record.
struct FieldSpec {
    std::string_view key;
    // What a value must be, for the message of one that is not.
    std::string_view expected;
    Rules rules;
    Fallback fallback;
    // Takes a present, non-null value into the member; false when it is of another type.
    bool (*read)(void* record, const Json& value);
    // Sets the member to the default.
    void (*reset)(void* record, const Fallback& fallback);
    // Writes the member's value.
    void (*write)(const void* record, JsonWriter& out);
};

template <typename Record> struct Field { FieldSpec spec; };

void readField(const FieldSpec& field, const Json& object, void* record);
void writeField(const FieldSpec& field, const void* record, JsonWriter& out);

// How a member's C++ type is read and written: `take` gives the value, or none when the JSON
// value is of another type; `fallback` the default.
template <typename T> struct Codec;

template <typename T>
concept JsonRecord = requires(const Json& value) {
    T::fromJson(value);
};

namespace detail {

template <typename> struct MemberPointer;
template <typename Owner, typename Value> struct MemberPointer<Value Owner::*> {
    using Record = Owner;
    using Type = Value;
};
template <auto Member> using RecordOf = typename MemberPointer<decltype(Member)>::Record;
template <auto Member> using TypeOf = typename MemberPointer<decltype(Member)>::Type;

// What a record's `fromJson` made, as a value or as a shared record.
template <typename T, typename Made> T valueOf(Made&& made) {
    if constexpr (std::is_same_v<std::remove_cvref_t<Made>, T>)
        return std::forward<Made>(made);
    else
        return std::move(*made);
}
template <typename T, typename Made> std::shared_ptr<T> sharedOf(Made&& made) {
    if constexpr (std::is_same_v<std::remove_cvref_t<Made>, T>)
        return std::make_shared<T>(std::forward<Made>(made));
    else
        return std::shared_ptr<T>(std::move(made));
}

template <typename T> struct EmptyFallback {
    static constexpr Fallback::Kind fallbackKind = Fallback::Kind::none;
    static T fallback(const Fallback&) { return T{}; }
};

template <auto Member, typename C, typename Record>
bool readMember(void* record, const Json& value) {
    auto taken = C::take(value);
    if (!taken) return false;
    static_cast<Record*>(record)->*Member = std::move(*taken);
    return true;
}

template <auto Member, typename C, typename Record>
void resetMember(void* record, const Fallback& fallback) {
    static_cast<Record*>(record)->*Member = C::fallback(fallback);
}

template <auto Member, typename C, typename Record>
void writeMember(const void* record, JsonWriter& out) {
    C::write(out, static_cast<const Record*>(record)->*Member);
}

} // namespace detail

template <> struct Codec<std::int64_t> {
    static constexpr std::string_view expected = "an integer";
    static constexpr Fallback::Kind fallbackKind = Fallback::Kind::integer;
    static std::optional<std::int64_t> take(const Json& value);
    static void write(JsonWriter& out, std::int64_t value) { out.value(value); }
    static std::int64_t fallback(const Fallback& fallback) { return fallback.integer; }
};

template <> struct Codec<double> {
    static constexpr std::string_view expected = "a number";
    static constexpr Fallback::Kind fallbackKind = Fallback::Kind::number;
    static std::optional<double> take(const Json& value);
    static void write(JsonWriter& out, double value) { out.value(value); }
    static double fallback(const Fallback& fallback) { return fallback.number; }
};

template <> struct Codec<bool> {
    static constexpr std::string_view expected = "a boolean";
    static constexpr Fallback::Kind fallbackKind = Fallback::Kind::boolean;
    static std::optional<bool> take(const Json& value);
    static void write(JsonWriter& out, bool value) { out.value(value); }
    static bool fallback(const Fallback& fallback) { return fallback.boolean; }
};

template <> struct Codec<std::string> {
    static constexpr std::string_view expected = "a text";
    static constexpr Fallback::Kind fallbackKind = Fallback::Kind::text;
    static std::optional<std::string> take(const Json& value);
    static void write(JsonWriter& out, const std::string& value) { out.value(value); }
    static std::string fallback(const Fallback& fallback) { return std::string(fallback.text); }
};

template <> struct Codec<Json> : detail::EmptyFallback<Json> {
    static constexpr std::string_view expected = "a value";
    static std::optional<Json> take(const Json& value) { return value; }
    static void write(JsonWriter& out, const Json& value) { out.value(value); }
};

template <> struct Codec<JsonValue> : detail::EmptyFallback<JsonValue> {
    static constexpr std::string_view expected = "a value";
    static std::optional<JsonValue> take(const Json& value) { return JsonValue(value); }
    static void write(JsonWriter& out, const JsonValue& value) {
        value ? out.value(*value) : out.null();
    }
};

template <typename T> struct Codec<std::optional<T>> : detail::EmptyFallback<std::optional<T>> {
    static constexpr std::string_view expected = Codec<T>::expected;
    static std::optional<std::optional<T>> take(const Json& value) {
        if (value.is_null()) return std::optional<T>();
        auto taken = Codec<T>::take(value);
        if (!taken) return std::nullopt;
        return std::optional<T>(std::move(*taken));
    }
    static void write(JsonWriter& out, const std::optional<T>& value) {
        value ? Codec<T>::write(out, *value) : void(out.null());
    }
};

template <typename T> struct Codec<std::vector<T>> : detail::EmptyFallback<std::vector<T>> {
    static constexpr std::string_view expected = "a list";
    static std::optional<std::vector<T>> take(const Json& value) {
        if (!value.is_array()) return std::nullopt;
        std::vector<T> list;
        list.reserve(value.size());
        for (const Json& element : value) {
            auto taken = Codec<T>::take(element);
            if (!taken) return std::nullopt;
            list.push_back(std::move(*taken));
        }
        return list;
    }
    static void write(JsonWriter& out, const std::vector<T>& list) {
        out.beginArray();
        for (const T& element : list)
            Codec<T>::write(out, element);
        out.endArray();
    }
};

template <JsonRecord T> struct Codec<T> : detail::EmptyFallback<T> {
    static constexpr std::string_view expected = "an object";
    static std::optional<T> take(const Json& value) {
        if (!value.is_object()) return std::nullopt;
        return detail::valueOf<T>(T::fromJson(value));
    }
    static void write(JsonWriter& out, const T& record) {
        if constexpr (requires { record.write(out); })
            record.write(out);
        else
            out.value(record.toJson());
    }
};

template <JsonRecord T>
struct Codec<std::shared_ptr<T>> : detail::EmptyFallback<std::shared_ptr<T>> {
    static constexpr std::string_view expected = "an object";
    static std::optional<std::shared_ptr<T>> take(const Json& value) {
        if (value.is_null()) return std::shared_ptr<T>();
        if (!value.is_object()) return std::nullopt;
        return detail::sharedOf<T>(T::fromJson(value));
    }
    static void write(JsonWriter& out, const std::shared_ptr<T>& record) {
        record ? Codec<T>::write(out, *record) : void(out.null());
    }
};

// A bool kept as an integer: 1 is true, any other integer false; written as 1 or 0.
struct FlagCodec {
    static constexpr std::string_view expected = "an integer";
    static constexpr Fallback::Kind fallbackKind = Fallback::Kind::boolean;
    static std::optional<bool> take(const Json& value);
    static void write(JsonWriter& out, bool value) { out.value(std::int64_t{value ? 1 : 0}); }
    static bool fallback(const Fallback& fallback) { return fallback.boolean; }
};

// An enum kept by name: `toName` and `fromName` map it both ways; a name `fromName` does not
// know is of another type.
template <typename Enum, std::string_view (*toName)(Enum),
          std::optional<Enum> (*fromName)(std::string_view)>
struct NamedCodec {
    static constexpr std::string_view expected = "one of its names";
    static constexpr Fallback::Kind fallbackKind = Fallback::Kind::enumeration;
    static std::optional<Enum> take(const Json& value) {
        if (!value.is_string()) return std::nullopt;
        return fromName(value.get_ref<const std::string&>());
    }
    static void write(JsonWriter& out, Enum value) { out.value(toName(value)); }
    static Enum fallback(const Fallback& fallback) { return static_cast<Enum>(fallback.integer); }
};

// The field `key` held by `Member`, read and written as `C` says. `Record` is the record the
// field is declared for, when `Member` is a member of its base.
template <auto Member, typename C, typename Record = detail::RecordOf<Member>>
constexpr Field<Record> fieldAs(std::string_view key, Rules rules = {}, Fallback fallback = {}) {
    static_assert(std::is_base_of_v<detail::RecordOf<Member>, Record>);
    // Evaluated at compile time in a constexpr list, this fails its compilation.
    if (fallback.kind != Fallback::Kind::none && fallback.kind != C::fallbackKind)
        throw std::logic_error("a field's default is not of its member's type");
    return {{key, C::expected, rules, fallback, &detail::readMember<Member, C, Record>,
             &detail::resetMember<Member, C, Record>, &detail::writeMember<Member, C, Record>}};
}

// The field `key` held by `Member`, read and written as the member's type says.
template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr Field<Record> field(std::string_view key, Rules rules = {}, Fallback fallback = {}) {
    return fieldAs<Member, Codec<detail::TypeOf<Member>>, Record>(key, rules, fallback);
}
template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr Field<Record> field(std::string_view key, Fallback fallback) {
    return field<Member, Record>(key, {}, fallback);
}

// A bool member kept as the integer 1 or 0.
template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr Field<Record> flag(std::string_view key, Rules rules = {}) {
    return fieldAs<Member, FlagCodec, Record>(key, rules);
}

// An enum member kept by its name.
template <auto Member, auto toName, auto fromName, typename Record = detail::RecordOf<Member>>
constexpr Field<Record> named(std::string_view key, Rules rules = {}, Fallback fallback = {}) {
    return fieldAs<Member, NamedCodec<detail::TypeOf<Member>, toName, fromName>, Record>(key, rules,
                                                                                         fallback);
}
template <auto Member, auto toName, auto fromName, typename Record = detail::RecordOf<Member>>
constexpr Field<Record> named(std::string_view key, Fallback fallback) {
    return named<Member, toName, fromName, Record>(key, {}, fallback);
}

// Reads `fields` of `object` into `record` (which may derive from the record they were
// declared for); throws JsonReadError as the fields' rules say. A value that is not an object
// has none of the keys.
template <typename Record, typename Declared, std::size_t Count>
void read(const Json& object, Record& record, const Field<Declared> (&fields)[Count]) {
    Declared& declared = record;
    for (const Field<Declared>& field : fields)
        readField(field.spec, object, &declared);
}

// Writes `fields` of `record` as members of the object `out` has open, in their order.
template <typename Record, typename Declared, std::size_t Count>
void writeMembers(JsonWriter& out, const Record& record, const Field<Declared> (&fields)[Count]) {
    const Declared& declared = record;
    for (const Field<Declared>& field : fields)
        writeField(field.spec, &declared, out);
}

// Writes `record` as an object of its `fields`.
template <typename Record, typename Declared, std::size_t Count>
void write(JsonWriter& out, const Record& record, const Field<Declared> (&fields)[Count]) {
    out.beginObject();
    writeMembers(out, record, fields);
    out.endObject();
}

// `record` as an object of its `fields`.
template <typename Record, typename Declared, std::size_t Count>
Json toJson(const Record& record, const Field<Declared> (&fields)[Count]) {
    JsonDocumentWriter out;
    write(out, record, fields);
    return out.take();
}

} // namespace halvoro::json
