/*
 * Checks how a building's dynamic option lists become the options object of one item. The building
 * JSON holds three lists, for enum choices, free values and references to other items, whose
 * entries name an item and a property by id. buildItemOptions() picks the entries of the given
 * item, resolves them against the property and enum tables passed in, and keys the result by
 * property name. The other tests cover loose reading of single fields, strict reading of the lists
 * and writing them back.
 */
#include "core/model/item/dynamic/BuildingDynamicOptions.h"
#include "core/model/item/dynamic/DynamicList.h"
#include "core/model/item/dynamic/DynamicPropertyEnum.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// The JSON texts below spell this id out as 40, so the two have to change together.
constexpr std::int64_t kItem = 40;
constexpr std::int64_t kKind = 3;

// Property 1 is the ordinary one, 7 has no name and 9 belongs to another kind. Id 2 is left
// undefined on purpose of the unknown property case.
DynamicPropertiesById properties() {
    return dynamic::indexById(std::vector<DynamicProperty>{
        DynamicProperty::fromJson({{"id", 1}, {"item_type_id", kKind}, {"name", "mode"}}),
        DynamicProperty::fromJson({{"id", 7}, {"item_type_id", kKind}, {"name", ""}}),
        DynamicProperty::fromJson({{"id", 9}, {"item_type_id", kKind + 1}, {"name", "other"}}),
    });
}

// Holds the enum 100 alone, so the id 55 used below has no name to resolve to.
DynamicEnumsById enums() {
    return dynamic::indexById(
        std::vector<DynamicEnum>{DynamicEnum::fromJson({{"id", 100}, {"name", "fast"}})});
}

// Goes the whole way from text to options, with the tables, item and kind fixed, so a case differs
// from the others in its building alone.
Json optionsFor(const char* buildingJson) {
    return BuildingDynamicOptions::fromJson(parseJson(buildingJson))
        .buildItemOptions(enums(), kItem, kKind, properties());
}

} // namespace

TEST(BuildingDynamicOptions, BuildsOneItemsOptions) {
    struct Case {
        const char* name;
        const char* building;
        const char* expected;
    };
    // An enum without a known name gives its id as a number, 55, while a property without a name
    // gives its id as a text key, "7". Where the three lists set the same property, the reference
    // 77 wins over the value 2 and the choice "fast", although it stands first in the text. Within
    // one list the last entry wins, so 1 and then 2 gives 2.
    const Case cases[] = {
        {"enum choice by name",
         R"({"dynamicEnumOptions": [{"item_id": 40, "dynamic_property_id": 1,
             "dynamic_enum_id": 100}]})",
         R"({"mode": "fast"})"},
        {"unknown enum stands for its id",
         R"({"dynamicEnumOptions": [{"item_id": 40, "dynamic_property_id": 1,
             "dynamic_enum_id": 55}]})",
         R"({"mode": 55})"},
        {"empty property name keys by id",
         R"({"dynamicPropertyValues": [{"item_id": 40, "dynamic_property_id": 7, "value": "x"}]})",
         R"({"7": "x"})"},
        {"property of another kind is ignored",
         R"({"dynamicPropertyValues": [{"item_id": 40, "dynamic_property_id": 9, "value": 1}]})",
         R"({})"},
        {"unknown property is ignored",
         R"({"dynamicRefItems": [{"item_id": 40, "dynamic_property_id": 2, "ref_item_id": 5}]})",
         R"({})"},
        {"another item's value is ignored",
         R"({"dynamicPropertyValues": [{"item_id": 41, "dynamic_property_id": 1, "value": 1}]})",
         R"({})"},
        {"reference beats free value beats enum",
         R"({"dynamicRefItems": [{"item_id": 40, "dynamic_property_id": 1, "ref_item_id": 77}],
             "dynamicPropertyValues": [{"item_id": 40, "dynamic_property_id": 1, "value": 2}],
             "dynamicEnumOptions": [{"item_id": 40, "dynamic_property_id": 1,
                                     "dynamic_enum_id": 100}]})",
         R"({"mode": 77})"},
        {"later entry of one list wins",
         R"({"dynamicPropertyValues": [{"item_id": 40, "dynamic_property_id": 1, "value": 1},
                                       {"item_id": 40, "dynamic_property_id": 1, "value": 2}]})",
         R"({"mode": 2})"},
        {"no dynamic options at all", "null", R"({})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(optionsFor(c.building), parseJson(c.expected)) << c.name;
}

TEST(BuildingDynamicOptions, IntegersReadLoosely) {
    struct Case {
        Json id;
        std::int64_t expected;
    };
    // Fractions are cut towards zero, so 12.9 gives 12 and -3.7 gives -3. A text counts when it is
    // a whole number: "12" gives 12 but "12.9" gives 0. Booleans, null, arrays and numbers too
    // large for 64 bits, such as 1e300, also give 0 instead of failing.
    const Case cases[] = {{12, 12},  {"12", 12},   {12.9, 12},  {-3.7, -3}, {"abc", 0},
                          {true, 0}, {nullptr, 0}, {"12.9", 0}, {1e300, 0}, {Json::array(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DynamicPropertyEnum::fromJson({{"dynamic_property_id", c.id}}).dynamicPropertyId,
                  c.expected)
            << c.id.dump();
}

TEST(BuildingDynamicOptions, TextsTakeTheTextFormOfAnyValue) {
    EXPECT_EQ(DynamicEnum::fromJson({{"name", 5}}).name, "5");
    // Null becomes an empty text, not the word "null".
    EXPECT_EQ(DynamicEnum::fromJson({{"name", nullptr}}).name, "");
    EXPECT_EQ(DynamicProperty::fromJson({{"fa_name", true}}).faName, "true");
}

TEST(BuildingDynamicOptions, MalformedListsFailTheRead) {
    // Loose reading stops at the fields. A list that is present must be an array of objects, so
    // null or {} in its place fails, and so does an entry of 1 or null. The building itself may be
    // null, as the case without options shows, but not an array.
    const char* bad[] = {
        R"({"dynamicRefItems": null})",
        R"({"dynamicEnumOptions": [1]})",
        R"({"dynamicPropertyValues": [null]})",
        R"({"dynamicEnumOptions": {}})",
        R"([])",
    };
    for (const char* json : bad)
        EXPECT_THROW(BuildingDynamicOptions::fromJson(parseJson(json)), json::JsonReadError)
            << json;
}

TEST(BuildingDynamicOptions, WritesWhatItRead) {
    // The numbers 1 to 11 are all different, so a field written under the wrong key would show.
    // The nested free value has to come back unchanged.
    const Json building = parseJson(R"({
        "dynamicEnumOptions": [{"id": 1, "item_id": 2, "dynamic_property_id": 3,
                                "dynamic_enum_id": 4}],
        "dynamicPropertyValues": [{"id": 5, "item_id": 6, "dynamic_property_id": 7,
                                   "value": {"a": [1]}}],
        "dynamicRefItems": [{"id": 8, "item_id": 9, "dynamic_property_id": 10,
                             "ref_item_id": 11}]})");
    const Json written = BuildingDynamicOptions::fromJson(building).toJson();
    // Compared as text, so the order of the lists and of the keys in their entries has to match
    // too.
    EXPECT_EQ(written.dump(), building.dump());
}
