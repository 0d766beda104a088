#include "core/support/JsonCodec.h"
#include "core/support/JsonTextWriter.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Whatever the writer writes, the library's dump() of the same document writes too.
TEST(JsonTextWriter, WritesWhatTheLibraryDumps) {
    const std::string texts[] = {"plain",
                                 "",
                                 "quote \" and \\ backslash",
                                 "اتاق خواب",
                                 "tab\tnew\nline",
                                 std::string("nul\0x", 5),
                                 "\x7f del",
                                 "emoji 😀"};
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

TEST(JsonTextWriter, TextThatIsNotUtf8IsRefusedAsTheLibraryRefusesIt) {
    JsonTextWriter out;
    EXPECT_THROW(out.value(std::string_view("\xff")), Json::type_error);
}

} // namespace
} // namespace halvoro
