#include "core/support/JsonCodec.h"
#include "core/support/JsonTextWriter.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Whatever the writer writes, the library's dump() of the same document writes too.
TEST(JsonTextWriter, WritesWhatTheLibraryDumps) {
    const std::string texts[] = {
        "plain",
        "",
        "quote \" and \\ backslash",
        "اتاق خواب",
        "tab\tnew\nline",
        std::string("nul\0x", 5),
        "\x7f del",
        "emoji 😀",
        "\xdf\xbf \xe0\xa0\x80 \xed\x9f\xbf \xf0\x90\x80\x80 \xf4\x8f\xbf\xbf"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        JsonTextWriter out;
        out.beginObject().key(text).value(text).endObject();
        EXPECT_EQ(out.take(), Json({{text, text}}).dump());
    }
    JsonTextWriter out;
    out.beginArray();
    out.value(std::int64_t{-9223372036854775807 - 1}).value(true).null();
    out.beginObject().endObject().beginArray().endArray();
    out.value(Json{{"nested", Json::array({1, 2.5, "x"})}});
    out.beginObject().key("a").value(std::int64_t{1}).key("b").beginArray().value(false).endArray();
    out.endObject().endArray();
    EXPECT_EQ(out.take(), Json::array({INT64_MIN, true, nullptr, Json::object(), Json::array(),
                                       Json{{"nested", Json::array({1, 2.5, "x"})}},
                                       Json{{"a", 1}, {"b", Json::array({false})}}})
                              .dump());
}

TEST(JsonTextWriter, ADocumentReadFromTextIsWrittenAsTheLibraryDumpsIt) {
    // Read numbers keep their own kinds: unsigned, negative, fraction.
    const Json read = parseJson(R"({"u": 18446744073709551615, "n": -3, "f": 1.5e300, "z": 0.1,
        "t": "ن\"", "l": [null, true, {}], "o": {"k": []}})");
    JsonTextWriter out;
    out.value(read);
    EXPECT_EQ(out.take(), read.dump());
}

TEST(JsonTextWriter, TextThatIsNotUtf8IsRefusedAsTheLibraryRefusesIt) {
    // A stray byte, overlong, a surrogate, past U+10FFFF, cut short, a bad continuation.
    for (const char* text : {"\xff", "\xc0\xaf", "\xe0\x9f\xbf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                             "\xf0\x9f\x98", "\xe2\x28\xa1", "a\xc3"}) {
        SCOPED_TRACE(text);
        JsonTextWriter out;
        EXPECT_THROW(out.value(std::string_view(text)), Json::type_error);
    }
}

} // namespace
} // namespace halvoro
