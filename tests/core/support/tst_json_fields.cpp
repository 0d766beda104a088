/*
 * Declares small records as tables of fields and checks how json::read, json::write and
 * json::toJson work from them. A text is parsed, read into a record by its table and written
 * again, and the result is compared as text, which shows values, defaults and key order at once.
 * Fields with special rules and a derived record come after the plain kinds.
 */
#include "core/support/JsonFields.h"
#include "core/support/JsonTextWriter.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

enum class Shade { light, dark };

std::string_view shadeName(Shade shade) {
    return shade == Shade::light ? "light" : "dark";
}

// An unknown name gives no value, which the reader takes as a failure: "dim" for a shade makes the
// whole read throw.
std::optional<Shade> shadeNamed(std::string_view name) {
    if (name == "light") return Shade::light;
    if (name == "dark") return Shade::dark;
    return std::nullopt;
}

// A record nested in another, read by its own fields.
struct Inner {
    std::int64_t x = 0;
    static Inner fromJson(const Json& json);
    Json toJson() const;
};
// With x required, an inner object without it fails; a null in place of the whole object does not,
// and leaves x at 0.
constexpr json::Field<Inner> innerFields[] = {json::field<&Inner::x>("x", json::required)};
Inner Inner::fromJson(const Json& json) {
    Inner inner;
    json::read(json, inner, innerFields);
    return inner;
}
Json Inner::toJson() const {
    return json::toJson(*this, innerFields);
}

// One field of each kind. The initial values are not the defaults: an absent key takes the
// type's empty value, as the readers of JsonRead.h give it.
struct Sample {
    // The starting values differ from the empty ones so that a field the reader passed over shows
    // in the output, as 7 where 0 is expected.
    std::int64_t integer = 7;
    double number = 7;
    bool boolean = true;
    std::string text = "seven";
    std::optional<std::int64_t> maybe = 7;
    Inner inner{7};
    std::vector<Inner> inners{Inner{7}};
    std::vector<std::shared_ptr<Inner>> shared{nullptr};
    std::vector<std::int64_t> integers{7};
    JsonValue raw = Json(7);
    bool flag = true;
    Shade shade = Shade::dark;
};
constexpr json::Field<Sample> sampleFields[] = {
    json::field<&Sample::integer>("integer"),
    json::field<&Sample::number>("number"),
    json::field<&Sample::boolean>("boolean"),
    json::field<&Sample::text>("text"),
    json::field<&Sample::maybe>("maybe"),
    json::field<&Sample::inner>("inner"),
    json::field<&Sample::inners>("inners"),
    json::field<&Sample::shared>("shared"),
    json::field<&Sample::integers>("integers"),
    json::field<&Sample::raw>("raw"),
    json::flag<&Sample::flag>("flag"),
    json::named<&Sample::shade, &shadeName, &shadeNamed>("shade"),
};

// A flag is written as the number 0, not as false, and the enum's empty value is light, its zero.
constexpr std::string_view allDefaults =
    R"({"integer":0,"number":0.0,"boolean":false,"text":"","maybe":null,"inner":{"x":0},)"
    R"("inners":[],"shared":[],"integers":[],"raw":null,"flag":0,"shade":"light"})";

// The text `fields` write of `record`, checked against the document they make.
template <typename Record, typename Declared, std::size_t Count>
std::string written(const Record& record, const json::Field<Declared> (&fields)[Count]) {
    JsonTextWriter out;
    json::write(out, record, fields);
    std::string text = out.take();
    // Text and document come from the same table, so the outputs expected below are checked for
    // both.
    EXPECT_EQ(text, json::toJson(record, fields).dump());
    return text;
}

TEST(JsonFields, ReadsEachKindAndWritesInTheDeclaredOrder) {
    // The table's order decides the output, whatever the order of the input. A whole number is
    // taken for a fraction, so 2 comes back as 2.0. A flag of 2 reads as unset and comes back as
    // 0, an unknown key is dropped, and a null in "shared" stays a null pointer.
    const struct {
        const char* input;
        std::string_view output;
    } cases[] = {
        {"{}", allDefaults},
        {R"({"integer":null,"number":null,"boolean":null,"text":null,"maybe":null,"inner":null,
             "inners":null,"shared":null,"integers":null,"raw":null,"flag":null,"shade":null})",
         allDefaults},
        // Not an object: none of the keys.
        {"[1]", allDefaults},
        {R"({"shade":"dark","flag":1,"raw":{"a":[1]},"integers":[1,2],"shared":[null,{"x":2}],
             "inners":[{"x":1}],"inner":{"x":3},"maybe":4,"text":"متن","boolean":true,
             "number":2,"integer":-5})",
         R"({"integer":-5,"number":2.0,"boolean":true,"text":"متن","maybe":4,"inner":{"x":3},)"
         R"("inners":[{"x":1}],"shared":[null,{"x":2}],"integers":[1,2],"raw":{"a":[1]},)"
         R"("flag":1,"shade":"dark"})"},
        {R"({"number":0.25,"flag":2,"raw":"r","unknown":1})",
         R"({"integer":0,"number":0.25,"boolean":false,"text":"","maybe":null,"inner":{"x":0},)"
         R"("inners":[],"shared":[],"integers":[],"raw":"r","flag":0,"shade":"light"})"},
    };
    for (const auto& [input, output] : cases) {
        SCOPED_TRACE(input);
        Sample sample;
        json::read(parseJson(input), sample, sampleFields);
        EXPECT_EQ(written(sample, sampleFields), output);
    }
}

TEST(JsonFields, AValueOfAnotherTypeFailsTheRecord) {
    // For a whole field null means the default, but inside "inners" it fails, as there is no
    // pointer to hold it, and so does null for the required x. A flag must be a number, so true
    // fails there, just as 1 fails for a boolean.
    const char* const cases[] = {
        R"({"integer":"1"})",      R"({"integer":1.5})", R"({"integer":true})",
        R"({"number":"1"})",       R"({"boolean":1})",   R"({"text":1})",
        R"({"maybe":"4"})",        R"({"inner":[]})",    R"({"inner":{}})",
        R"({"inner":{"x":null}})", R"({"inners":{}})",   R"({"inners":[null]})",
        R"({"inners":[1]})",       R"({"shared":[1]})",  R"({"shared":[{}]})",
        R"({"integers":[1,"2"]})", R"({"flag":true})",   R"({"shade":"dim"})",
        R"({"shade":1})",
    };
    for (const char* input : cases) {
        SCOPED_TRACE(input);
        Sample sample;
        EXPECT_THROW(json::read(parseJson(input), sample, sampleFields), json::JsonReadError);
    }
}

struct Ruled {
    std::int64_t id = 0;
    std::int64_t count = 0;
    double ratio = 0;
    bool seen = false;
    std::string shown = "kept";
    Shade shade = Shade::light;
};
// orElse gives the value for an absent or null key, in place of the type's empty one. lenient
// extends that to a value of the wrong type: the text "x" for "ratio" gives -1.0 and no exception.
constexpr json::Field<Ruled> ruledFields[] = {
    json::field<&Ruled::id>("id", json::required),
    json::field<&Ruled::count>("count", json::orElse(-1)),
    json::field<&Ruled::ratio>("ratio", json::lenient, json::orElse(-1.0)),
    json::field<&Ruled::seen>("seen", json::readOnly),
    json::field<&Ruled::shown>("shown", json::writeOnly),
    json::named<&Ruled::shade, &shadeName, &shadeNamed>("shade", json::orElse(Shade::dark)),
};

TEST(JsonFields, RulesAndDefaultsSayHowAKeyIsReadAndWhetherItIsWritten) {
    // A required key must be there with a value of its type; null does not do, nor does an input
    // that is no object.
    for (const char* input : {"{}", R"({"id":null})", R"({"id":"1"})", "[]"}) {
        SCOPED_TRACE(input);
        Ruled record;
        EXPECT_THROW(json::read(parseJson(input), record, ruledFields), json::JsonReadError);
    }
    const struct {
        const char* input;
        std::string_view output;
        bool seen;
    } cases[] = {
        {R"({"id":1})", R"({"id":1,"count":-1,"ratio":-1.0,"shown":"kept","shade":"dark"})", false},
        {R"({"id":2,"count":null,"ratio":"x","seen":true,"shown":"in","shade":null})",
         R"({"id":2,"count":-1,"ratio":-1.0,"shown":"kept","shade":"dark"})", true},
        {R"({"id":3,"count":4,"ratio":0.5,"shade":"light"})",
         R"({"id":3,"count":4,"ratio":0.5,"shown":"kept","shade":"light"})", false},
    };
    for (const auto& [input, output, seen] : cases) {
        SCOPED_TRACE(input);
        Ruled record;
        json::read(parseJson(input), record, ruledFields);
        // "seen" is read but not written, so the text cannot show it and the field is checked by
        // itself. "shown" goes the other way: the input's "in" is ignored and "kept" is written.
        EXPECT_EQ(record.seen, seen);
        EXPECT_EQ(written(record, ruledFields), output);
    }
    // A mistyped value of a field that is only written is never looked at.
    Ruled record;
    EXPECT_NO_THROW(json::read(parseJson(R"({"id":1,"shown":1})"), record, ruledFields));
}

// A record that adds its own fields to those of its base.
struct Outer : Inner {
    std::string y;
};
constexpr json::Field<Outer> outerFields[] = {json::field<&Outer::y>("y")};
// Its fields and its base's in one list, in an order of its own.
constexpr json::Field<Outer> outerFirstFields[] = {json::field<&Outer::y>("y"),
                                                   json::field<&Outer::x, Outer>("x")};

TEST(JsonFields, ARecordReadsAndWritesTheFieldsOfItsBaseWithItsOwn) {
    const Json input = parseJson(R"({"y":"why","x":5})");
    Outer outer;
    // Two tables fill one record in two calls, and neither minds the keys of the other. The base's
    // table takes an Outer because that is an Inner.
    json::read(input, outer, innerFields);
    json::read(input, outer, outerFields);
    EXPECT_EQ(outer.x, 5);
    EXPECT_EQ(outer.y, "why");
    JsonTextWriter out;
    // writeMembers writes no braces, which lets two tables share one object. The caller opens and
    // closes it, and the order of the calls puts x before y.
    out.beginObject();
    json::writeMembers(out, outer, innerFields);
    json::writeMembers(out, outer, outerFields);
    out.endObject();
    EXPECT_EQ(out.take(), R"({"x":5,"y":"why"})");

    // &Outer::x is by type a member of Inner, so the single list has to name Outer as the record
    // for that field.
    Outer inOneList;
    json::read(input, inOneList, outerFirstFields);
    EXPECT_EQ(written(inOneList, outerFirstFields), R"({"y":"why","x":5})");
}

} // namespace
} // namespace halvoro
