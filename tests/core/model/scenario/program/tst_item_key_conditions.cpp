// The item and key conditions: their file forms and their sentences.
#include "ProgramCases.h"
#include "core/model/scenario/program/conditions/ItemCondition.h"
#include "core/model/scenario/program/conditions/KeyCondition.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::ar;
using test::ConditionSentence;
using test::en;
using test::fa;
using test::FileForm;

// Pins how item and key conditions are read, written and put into words. A form row pairs a JSON
// text with the exact dump expected after reading it, or with nullptr where the read must fail. A
// sentence row holds a condition, a flag, a language and the expected text. The sentence tests
// share a fixture that fills a building with named items, because a condition carries an id and
// its item's name has to be found in the building.
TEST(ItemAndKeyConditions, ReadWhatTheyWriteInTheFilesOrderAndRefuseMistypedKeys) {
    // The dumps are compared as text, so key order counts as much as the values: the item form
    // opens with "type", the key form ends with it. A fresh item condition has the number 0 as its
    // state, a fresh key condition the boolean true.
    EXPECT_EQ(ItemCondition().toJson().dump(), R"({"type":7,"id":0,"st":0})");
    EXPECT_EQ(KeyCondition().toJson().dump(), R"({"st":true,"id":0,"type":5})");
    // The order of the keys read has no bearing on the order written: st, ksTime, id, type comes
    // back as type, id, st. Both kinds need "id" and "st", and a null does not stand in for the
    // item's state.
    const FileForm forms[] = {
        {R"({"type": 7, "id": 12, "st": 1})", R"({"type":7,"id":12,"st":1})"},
        // Another state than on or off is kept; "ksTime" is the program's to write.
        {R"({"st": 2, "ksTime": 5000, "id": 31, "type": 7})", R"({"type":7,"id":31,"st":2})"},
        {R"({"type": 7, "id": 12})", nullptr},
        {R"({"type": 7, "st": 1})", nullptr},
        {R"({"type": 7, "id": 12, "st": null})", nullptr},
        {R"({"type": 7, "id": "12", "st": 1})", nullptr},
        {R"({"type": 7, "id": 12, "st": true})", nullptr},
        {R"({"type": 7, "id": 12, "st": 1.5})", nullptr},
        {R"({"type": 5, "id": 3, "st": true})", R"({"st":true,"id":3,"type":5})"},
        {R"({"id": 3, "type": 5, "st": false, "ksTime": 0})", R"({"st":false,"id":3,"type":5})"},
        // The key's state is a boolean, unlike the item's.
        {R"({"type": 5, "id": 3, "st": 1})", nullptr},
        {R"({"type": 5, "st": true})", nullptr},
        {R"({"type": 5, "id": 3})", nullptr},
        {R"({"type": 5, "id": "3", "st": true})", nullptr},
    };
    test::expectConditionForms(forms);
}

class ItemAndKeySentences : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows below refer to these ids and names literally. Ids 99 and 0 must stay unused
        // here, since rows rely on them finding no item.
        test::addNamedItems(building, {{ItemTypes::swLight, 31, "Hall lamp"},
                                       {ItemTypes::key, 12, "Door key"},
                                       // Two items of one id: the first in the list is named.
                                       {ItemTypes::fan, 77, "First"},
                                       {ItemTypes::key, 77, "Second"}});
    }
    // GoogleTest makes a new fixture object for each test, so no test sees items added by another.
    Building building;
};

TEST_F(ItemAndKeySentences, AnItemConditionNamesTheItemAndItsStateOrNothingWithoutIt) {
    const char* const on = R"({"type": 7, "id": 31, "st": 1})";
    const char* const off = R"({"type": 7, "id": 31, "st": 0})";
    const char* const held = R"({"type": 7, "id": 31, "st": 1, "ksTime": 30000})";
    // The flag picks the Persian verb, شد for true and باشد for false, and leaves the English as
    // it is. In Arabic the off state reads يكون مطفأ with false but "be Off" with true. "ksTime"
    // counts milliseconds and adds the holding clause: 30000 becomes "30 Second".
    const ConditionSentence sentences[] = {
        {on, true, en, "Hall lamp be On "},
        {on, false, en, "Hall lamp be On "},
        {on, true, fa, "Hall lamp روشن شد "},
        {on, false, fa, "Hall lamp روشن باشد "},
        {on, true, ar, "Hall lamp be On "},
        {off, true, en, "Hall lamp be Off "},
        {off, true, fa, "Hall lamp خاموش شد "},
        {off, false, fa, "Hall lamp خاموش باشد "},
        {off, true, ar, "Hall lamp be Off "},
        {off, false, ar, "Hall lamp يكون مطفأ "},
        // Every state but 1 is off.
        {R"({"type": 7, "id": 31, "st": 2})", false, en, "Hall lamp be Off "},
        {held, false, en, "Hall lamp be On and will not change status within 30 Second "},
        {held, true, fa, "Hall lamp روشن شد و به مدت 30 ثانیه تغییر وضعیت ندهد"},
        // Whatever the item's kind.
        {R"({"type": 7, "id": 12, "st": 1})", true, en, "Door key be On "},
        {R"({"type": 7, "id": 77, "st": 1})", true, en, "First be On "},
        // An item gone, or none chosen.
        {R"({"type": 7, "id": 99, "st": 1})", true, en, ""},
        {R"({"type": 7, "id": 99, "st": 1, "ksTime": 30000})", false, fa, ""},
        {R"({"type": 7, "id": 0, "st": 0})", false, ar, ""},
    };
    test::expectConditionSentences(building, sentences);
}

TEST_F(ItemAndKeySentences, AKeyConditionBeginsWithTwoBlanksOrSaysTheKeyIsUnknown) {
    const char* const heldOff = R"({"type": 5, "id": 12, "st": false, "ksTime": 30000})";
    const char* const on = R"({"type": 5, "id": 12, "st": true})";
    const char* const gone = R"({"type": 5, "id": 99, "st": true})";
    // The name is found by id alone, so id 77 gives "First", a fan, even for a key condition. A
    // missing item replaces the whole sentence, without the two leading blanks, where an item
    // condition gives an empty text.
    const ConditionSentence sentences[] = {
        {heldOff, false, en, "  Door key be Off and will not change status within 30 Second "},
        {heldOff, false, fa, "  Door key خاموش باشد و به مدت 30 ثانیه تغییر وضعیت ندهد"},
        {heldOff, true, fa, "  Door key خاموش شد و به مدت 30 ثانیه تغییر وضعیت ندهد"},
        {on, true, en, "  Door key be On "},
        {on, true, fa, "  Door key روشن شد "},
        {on, false, fa, "  Door key روشن باشد "},
        {on, false, ar, "  Door key be On "},
        {R"({"type": 5, "id": 12, "st": false})", false, ar, "  Door key يكون مطفأ "},
        // An item of another kind is named all the same.
        {R"({"type": 5, "id": 31, "st": true})", false, en, "  Hall lamp be On "},
        {R"({"type": 5, "id": 77, "st": true})", false, en, "  First be On "},
        {gone, true, en, "Unknown key"},
        {gone, false, fa, "کلید ناشناخته"},
        {gone, false, ar, "مفتاح غير معروف"},
    };
    test::expectConditionSentences(building, sentences);
}

// Icons are asked of default-made conditions, so no building or item is involved; the item
// condition has state 0 here.
TEST(ItemAndKeyConditions, ShowALampAndAKey) {
    EXPECT_EQ(ItemCondition().getIcon(), "LampOff");
    EXPECT_EQ(KeyCondition().getIcon(), "Key");
}

} // namespace
} // namespace halvoro
