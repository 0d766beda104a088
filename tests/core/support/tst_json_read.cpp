/*
 * Checks the two steps of reading an object: findEach fills a list of pointers to the values of
 * several keys at once, and integer, text, boolean and intFlag turn such a pointer into a value, a
 * default or a JsonReadError.
 */
#include "core/support/JsonRead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvoro {
namespace {

// The keys each found value stands under ("-" for none), read off the object's own members.
std::vector<std::string> keysFound(const Json& object, std::span<const Json*> found) {
    std::vector<std::string> names;
    // Addresses are compared, not values, so a name comes out only if the pointer leads to the
    // member in the object itself and not to a copy.
    for (const Json* value : found) {
        std::string name = "-";
        if (object.is_object())
            for (const auto& [key, member] : object.items())
                if (&member == value) name = key;
        names.push_back(name);
    }
    return names;
}

TEST(JsonRead, FindsEachKeyInOneWalkWhateverTheOrder) {
    static constexpr std::string_view keys[] = {"id", "name", "on", "log"};
    using Names = std::vector<std::string>;
    // Keys must match in full and in case: "ID", "nam" and "only" do not stand for "id", "name"
    // and "on". A null value counts as found, and an array has none of the keys.
    const struct {
        const char* object;
        Names found;
    } cases[] = {
        {R"({"id": 1, "name": "a", "on": 2, "log": 0})", {"id", "name", "on", "log"}},
        {R"({"log": 0, "on": 2, "name": "a", "id": 1})", {"id", "name", "on", "log"}},
        {R"({"on": null, "x": 1, "id": 1})", {"id", "-", "on", "-"}},
        {R"({"ID": 1, "nam": "a", "only": 2})", {"-", "-", "-", "-"}},
        {R"({})", {"-", "-", "-", "-"}},
        {R"([1, 2])", {"-", "-", "-", "-"}},
    };
    for (const auto& c : cases) {
        const Json object = parseJson(c.object);
        const Json* found[std::size(keys)] = {&object, &object, &object, &object};
        json::findEach(object, keys, found);
        EXPECT_EQ(keysFound(object, found), c.found) << c.object;
    }
}

TEST(JsonRead, AValueFoundAlreadyReadsByTheRulesOfItsKey) {
    const Json object = parseJson(R"({"n": 5, "t": "x", "b": true, "f": 1, "z": null, "s": "5"})");
    const auto at = [&object](const char* key) { return json::find(object, key); };
    EXPECT_EQ(json::integer(at("n"), "n"), 5);
    EXPECT_EQ(json::integer(at("absent"), "absent", 7), 7);
    EXPECT_EQ(json::integer(at("z"), "z", 7), 7) << "null takes the default";
    EXPECT_EQ(json::text(at("t"), "t"), "x");
    EXPECT_TRUE(json::boolean(at("b"), "b"));
    EXPECT_TRUE(json::intFlag(at("f"), "f"));
    // A number other than 1, here 5, reads as not set, while a text throws.
    EXPECT_FALSE(json::intFlag(at("n"), "n"));
    try {
        // The key is passed along with the pointer because the error text names it.
        json::integer(at("s"), "s");
        FAIL() << "a text read as an integer";
    } catch (const json::JsonReadError& error) {
        EXPECT_STREQ(error.what(), R"("s" is not an integer)");
    }
    EXPECT_THROW(json::text(at("n"), "n"), json::JsonReadError);
    EXPECT_THROW(json::boolean(at("f"), "f"), json::JsonReadError);
    EXPECT_THROW(json::intFlag(at("t"), "t"), json::JsonReadError);
}

} // namespace
} // namespace halvoro
