/*
 * Checks the JSON parsing functions from two sides: the limits on depth and on keys per object,
 * and agreement with the JSON library's own parser on valid and invalid text. The limit tests
 * build their texts with small helpers, and the agreement test compares values by a shape text
 * that also tells the kinds of numbers apart.
 */
#include "core/support/JsonCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace halvoro;

namespace {

// Arrays only, one inside the other: nested(2) gives [[]], which is two deep.
std::string nested(int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

// The keys all differ, so none replaces another: withKeys(2) gives {"k0":1,"k1":1}.
std::string withKeys(std::size_t keys) {
    std::string text = "{";
    for (std::size_t i = 0; i < keys; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    return text + "}";
}

} // namespace

TEST(JsonCodec, RefusesTooDeepOrTooWideValuesAsSoonAsItMeetsThem) {
    const JsonLimits records;
    const JsonLimits board = JsonLimits::boardMessage();
    const struct {
        // The limits are tried at the border and one past it: 64 and 65 levels or 4096 and 4097
        // keys for a record, 32 and 33 or 512 and 513 for a board's message. Two objects of 512
        // keys in one array pass, since the count starts anew with each object.
        const char* what;
        std::string text;
        JsonLimits limits;
        bool taken;
    } cases[] = {
        {"as deep as a record may be", nested(64), records, true},
        {"one deeper", nested(65), records, false},
        {"deep objects count as well", std::string(65, '{'), records, false},
        {"as many keys as a record may have", withKeys(4096), records, true},
        {"one more", withKeys(4097), records, false},
        {"a board's message: 512 keys", withKeys(512), board, true},
        {"513", withKeys(513), board, false},
        {"keys count per object", "[" + withKeys(512) + "," + withKeys(512) + "]", board, true},
        {"a board's message: 32 deep", nested(32), board, true},
        {"33", nested(33), board, false},
        {"far too deep for any stack", nested(1'000'000), records, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!parseJsonOrDiscarded(c.text, c.limits).is_discarded(), c.taken) << c.what;
    // parseJson tells the reasons apart, which a discarded value cannot: a limit throws
    // JsonLimitError, bad text the library's parse_error.
    EXPECT_THROW(parseJson(nested(65)), JsonLimitError);
    EXPECT_THROW(parseJson(withKeys(513), board), JsonLimitError);
    EXPECT_THROW(parseJson("{\"a\":"), Json::parse_error) << "text that is not JSON";
}

TEST(JsonCodec, KeepsKeyOrderAndEveryKindOfValue) {
    const std::string text = R"({"z":1,"a":[true,null,"x",2.5,{"k":-3}],"m":{}})";
    // Comparing texts also checks the order: an object with sorted keys would begin with "a".
    EXPECT_EQ(parseJson(text).dump(), text);
}

namespace {

// A value's kinds and text, every number's kind included, which equality does not tell apart.
std::string jsonCodecShapeOf(const Json& value) {
    std::string shape = value.type_name();
    // type_name() is "number" for signed, unsigned and floating values alike. The plus marks the
    // unsigned ones: 5 read from text gives number+=5, a signed 5 would give number=5.
    if (value.is_number_unsigned()) shape += "+";
    if (value.is_object() || value.is_array()) {
        shape += "(";
        for (const auto& [key, member] : value.items())
            shape += key + ":" + jsonCodecShapeOf(member) + ",";
        return shape + ")";
    }
    return shape + "=" + value.dump();
}

} // namespace

TEST(JsonCodec, ReadsEveryTextAsTheLibraryDoes) {
    const char* const texts[] = {
        R"({"r":0,"packets":[{"id":1001,"st":1}]})",
        " \t\r\n{ \"a\" : [ 1 , -2 , 0 , -0 , true , false , null , \"\" , { } , [ ] ] } \n",
        R"({"a":1,"b":2,"a":{"c":3}})", // a repeated key's later value, in the first one's place
        R"([999999999999999999,-999999999999999999])",
        R"([9999999999999999999,18446744073709551615,18446744073709551616])",
        R"([-9223372036854775808,-9223372036854775809])",
        R"([1.5,-0.0,1e3,1E-2,2.5e+10])",
        R"(["tab\tquote\"slash\\\/u\u00e9\ud83d\ude00"])",
        "[\"\xd8\xa7\xd9\x84\xd9\x86\xd9\x88\xd8\xb1\", \"\x7f\"]",
        "\xef\xbb\xbf{\"bom\":1}",
        "17",
        "\"text\"",
        "null",
    };
    for (const char* text : texts)
        EXPECT_EQ(jsonCodecShapeOf(parseJson(text)), jsonCodecShapeOf(Json::parse(text))) << text;
    const char* const notJson[] = {
        "",      " ",    "{",        "{\"a\"}",    "{\"a\":}",   "[1,]",       "[01]",  "[-]",
        "[1 2]", "nul",  "nullx",    "{\"a\":1}x", "[\"\x01\"]", "[\"\xff\"]", "{a:1}", "[1}",
        "[1.]",  "[.5]", "[\"open]", "{\"a\":1,}", "tru",        "[--1]",      "+1",    "[1e]",
    };
    for (const char* text : notJson) {
        EXPECT_THROW(parseJson(text), Json::parse_error) << text;
        // The library is asked as well, so that the list holds only texts it refuses too.
        EXPECT_THROW(std::ignore = Json::parse(text), Json::parse_error) << text;
    }
}
