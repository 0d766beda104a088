#include "core/support/JsonCodec.h"

#include <gtest/gtest.h>

#include <string>

using namespace halvoro;

namespace {

std::string nested(int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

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
    EXPECT_THROW(parseJson(nested(65)), JsonLimitError);
    EXPECT_THROW(parseJson(withKeys(513), board), JsonLimitError);
    EXPECT_THROW(parseJson("{\"a\":"), Json::parse_error) << "text that is not JSON";
}

TEST(JsonCodec, KeepsKeyOrderAndEveryKindOfValue) {
    const std::string text = R"({"z":1,"a":[true,null,"x",2.5,{"k":-3}],"m":{}})";
    EXPECT_EQ(parseJson(text).dump(), text);
}
