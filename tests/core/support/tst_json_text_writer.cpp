/*
 * Holds the JSON writers to the library's dump(): for the same values JsonTextWriter must give the
 * same bytes, and JsonDocumentWriter a document that dumps to them. Marks, roll-backs and handing
 * over in pieces must leave the result whole. take() ends a document and leaves the writer ready
 * for the next one.
 */
#include "core/support/JsonCodec.h"
#include "core/support/JsonDocumentWriter.h"
#include "core/support/JsonTextWriter.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Whatever the writer writes, the library's dump() of the same document writes too.
TEST(JsonTextWriter, WritesWhatTheLibraryDumps) {
    // The last entry holds characters at the borders of the UTF-8 lengths and of the surrogate
    // range: U+07FF, U+0800, U+D7FF, U+10000 and U+10FFFF. The one with a zero byte needs its
    // length, or it would end at "nul".
    const std::string texts[] = {
        "plain",
        "",
        "quote \" and \\ backslash",
        "اتاق خواب",
        "tab\tnew\nline",
        "\b\f\r \x01\x1f\\u",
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
    // The smallest int64 is written as a subtraction because 9223372036854775808 does not fit the
    // type before the minus applies. The empty view has a null data pointer and still gives "".
    out.value(std::int64_t{-9223372036854775807 - 1}).value(true).null().value(std::string_view());
    out.beginObject().endObject().beginArray().endArray();
    out.value(Json{{"nested", Json::array({1, 2.5, "x"})}});
    out.beginObject().key("a").value(std::int64_t{1}).key("b").beginArray().value(false).endArray();
    out.endObject().endArray();
    EXPECT_EQ(out.take(), Json::array({INT64_MIN, true, nullptr, "", Json::object(), Json::array(),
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

// Writes itself straight to the writer, while Numbered below gives a document instead; records()
// takes lists of both.
struct Named {
    std::string name;
    void write(JsonWriter& out) const { out.beginObject().member("name", name).endObject(); }
};
struct Numbered {
    int n = 0;
    Json toJson() const { return {{"n", n}}; }
};

// A record writes itself once; as text and as a document it must come out the same.
void writeRecord(JsonWriter& out) {
    out.beginObject();
    // -1 shifted by 40 is -1099511627776, which needs more than 32 bits.
    out.member("int", 7).member("unsigned", 7u).member("long", std::int64_t{-1} << 40);
    // 2.0 must keep its fraction in the text, as 2 would read back as an integer.
    out.member("fraction", 0.1).member("large", 1.5e300).member("whole", 2.0);
    out.member("flag", false).member("text", "ن\"").member("string", std::string("s"));
    out.member("document", Json{{"k", Json::array({1, nullptr})}});
    out.key("none").null();
    out.key("named").records(
        std::vector<std::shared_ptr<Named>>{std::make_shared<Named>(Named{"a"}), nullptr});
    out.key("numbered")
        .records(std::vector<std::shared_ptr<Numbered>>{std::make_shared<Numbered>(Numbered{3})});
    out.key("nested").beginArray().beginObject().endObject().beginArray().endArray();
    out.value(std::int64_t{1}).endArray();
    out.endObject();
}

TEST(JsonDocumentWriter, BuildsTheDocumentWhoseTextTheTextWriterWrites) {
    JsonDocumentWriter document;
    writeRecord(document);
    JsonTextWriter text;
    writeRecord(text);
    const Json written = document.take();
    EXPECT_EQ(written.dump(), text.take());
    // The null pointer in the list becomes a null and is not left out.
    EXPECT_EQ(written["named"], Json::array({Json{{"name", "a"}}, nullptr}));
    EXPECT_EQ(written["numbered"][0]["n"], 3);
    EXPECT_TRUE(written["none"].is_null());
}

TEST(JsonTextWriter, RollingBackDropsWhatWasWrittenSinceTheMark) {
    JsonTextWriter out;
    out.beginObject().key("kept").value(std::int64_t{1});
    const JsonTextWriter::Mark before = out.mark();
    out.key("dropped").beginObject().key("deep").beginArray().value(true);
    // The comma is written with the next key and so lies after the mark, which is why it is
    // dropped too.
    EXPECT_EQ(out.textSince(before), R"(,"dropped":{"deep":[true)");
    // Two open levels go with the text: after the roll-back endObject() closes the outer object
    // again.
    out.rollBack(before);
    out.key("next").value("x").endObject();
    EXPECT_EQ(out.take(), R"({"kept":1,"next":"x"})");

    // At the first member: the next one takes no comma.
    out.beginArray();
    const JsonTextWriter::Mark first = out.mark();
    out.value(std::int64_t{5});
    out.rollBack(first);
    out.value(std::int64_t{6}).endArray();
    EXPECT_EQ(out.take(), "[6]");
}

// A writer that hands its text over as it goes gives, joined, what one that keeps it all gives,
// whatever the size of the pieces.
TEST(JsonTextWriter, TextHandedOverInPiecesJoinsToTheWholeText) {
    const auto writeRecord = [](JsonTextWriter& out) {
        out.beginObject().key("items").beginArray();
        for (std::int64_t i = 0; i < 200; ++i)
            out.beginObject()
                .key("id")
                .value(i)
                .key("name")
                .value("اتاق \"" + std::to_string(i))
                .endObject();
        out.endArray().key("empty").beginObject().endObject().endObject();
    };
    JsonTextWriter whole;
    writeRecord(whole);
    const std::string expected = whole.take();
    for (const std::size_t every : {1, 7, 1000, 1'000'000}) {
        SCOPED_TRACE(every);
        std::string handed;
        JsonTextWriter out;
        out.drainTo([&handed](std::string_view text) { handed += text; }, every);
        writeRecord(out);
        // size() counts what has been handed over too, while take() gives only the rest.
        EXPECT_EQ(out.size(), expected.size());
        handed += out.take();
        EXPECT_EQ(handed, expected);
    }
}

TEST(JsonTextWriter, AMarkFromBeforeAHandoverCannotBeRolledBackTo) {
    std::string handed;
    JsonTextWriter out;
    out.drainTo([&handed](std::string_view text) { handed += text; }, 4);
    out.beginArray();
    const JsonTextWriter::Mark early = out.mark();
    // The text is longer than the 4 bytes given to drainTo, so it is handed over and the early
    // mark points into text the writer no longer holds. The late mark is taken after that, and the
    // two bytes ",1" are still there to be dropped.
    out.value("long enough to be handed over");
    const JsonTextWriter::Mark late = out.mark();
    out.value(std::int64_t{1});
    EXPECT_THROW(out.rollBack(early), std::logic_error);
    EXPECT_EQ(out.textSince(late), ",1");
    out.rollBack(late);
    out.endArray();
    EXPECT_EQ(handed + out.take(), R"(["long enough to be handed over"])");
}

TEST(JsonTextWriter, TextThatIsNotUtf8IsRefusedAsTheLibraryRefusesIt) {
    // A stray byte, overlong, a surrogate, past U+10FFFF, cut short, a bad continuation.
    for (const char* text : {"\xff", "\xc0\xaf", "\xe0\x9f\xbf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                             "\xf0\x9f\x98", "\xe2\x28\xa1", "a\xc3", "\"\xff"}) {
        SCOPED_TRACE(text);
        JsonTextWriter out;
        // The exception comes from value() itself, not from a later take(), and has the library's
        // own type.
        EXPECT_THROW(out.value(std::string_view(text)), Json::type_error);
    }
}

// Wherever in a longer text a byte to escape or a character past ASCII stands, before, inside or
// after a run of eight plain bytes, the text is written as the library dumps it.
TEST(JsonTextWriter, WritesEveryByteOfALongTextAsTheLibraryDoes) {
    // Twenty letters hold two runs of eight and four over, so positions 0 to 20 reach both runs,
    // the border between them and the rest.
    for (const std::string_view odd :
         {"\"", "\\", "\n", "\x01", "\x1f", "\x7f", " ", "\u00e9", "\u0633\u0644\u0627\u0645"})
        for (std::size_t at = 0; at <= 20; ++at) {
            std::string text(20, 'a');
            text.insert(at, odd);
            SCOPED_TRACE(testing::Message() << at << ": " << text);
            JsonTextWriter out;
            out.value(std::string_view(text));
            EXPECT_EQ(out.take(), Json(text).dump());
            // Plain means that the dump only adds quotes: false with a quote, a backslash or a
            // control byte below 0x20 in the text, true with 0x7f or é, which the dump leaves as
            // they are.
            EXPECT_EQ(JsonTextWriter::isPlainText(text), Json(text).dump() == '"' + text + '"');
        }
    // A bad byte must be found wherever it stands, even among plain neighbours.
    for (std::size_t at = 0; at <= 20; ++at) {
        std::string text(20, 'a');
        text.insert(at, "\xff");
        JsonTextWriter out;
        EXPECT_THROW(out.value(std::string_view(text)), Json::type_error) << at;
    }
}

} // namespace
} // namespace halvoro
