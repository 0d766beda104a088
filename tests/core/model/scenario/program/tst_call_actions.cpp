// The call, SMS and virtual-SIM actions: their file forms, their sentences, the phone number a
// field keeps and the notice a virtual-SIM action composes from its program.
#include "ProgramCases.h"
#include "core/model/User.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/actions/PhoneNumber.h"
#include "core/model/scenario/program/actions/ThenCall.h"
#include "core/model/scenario/program/actions/ThenSms.h"
#include "core/model/scenario/program/actions/ThenVirtualSim.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::ar;
using test::en;
using test::fa;
using test::FileForm;

// Appends straight to the list without looking for an existing id, which lets a fixture hold two
// users with the same one.
void addUser(Building& building, std::int64_t id, std::string name) {
    auto user = std::make_shared<User>();
    user->id = id;
    user->name = std::move(name);
    building.users.push_back(std::move(user));
}

// A map of an action through the factory and its sentence in a language.
struct ActionSentence {
    // The map must carry "type", since the factory picks the kind of action from it.
    const char* record;
    Language language;
    std::string text;
};

// Names are looked up in the building when the sentence is made, not when the record is read, so a
// map may name a user that the building does not have. The trace adds the map and the language to
// a failure, since many rows differ only in the language.
void expectActionSentences(const Building& building, std::span<const ActionSentence> sentences) {
    for (const ActionSentence& sentence : sentences) {
        SCOPED_TRACE(std::string(sentence.record) + " in " +
                     std::string(languageCode(sentence.language)));
        EXPECT_EQ(Then::fromJson(parseJson(sentence.record))
                      ->generateString(building, AppLocalizations(sentence.language)),
                  sentence.text);
    }
}

TEST(CallAction, NeedsItsUserIdAndReadsTheRestAsAbsentOrAsWritten) {
    // A default-made call writes user id 0, and that form reads back, because 0 is a value while a
    // missing or null "id" is refused. This is the one key that the reader insists on besides the
    // type.
    EXPECT_EQ(ThenCall().toJson("1717171717").dump(),
              R"({"id":0,"type":5,"delay":0,"number":"","record_name":"","recorder_id":0,)"
              R"("item_id":0})");
    // The first map lists its keys in another order than the expected text, so the output shows
    // the writer's order and not the order read. A null second column means that the read must
    // throw: a text is not taken for a number, a number for a text, or a fraction for a whole
    // delay.
    const FileForm forms[] = {
        {R"({"item_id": 61, "recorder_id": 62, "record_name": "alarm.mp3", "number": "",
             "delay": 3000, "type": 5, "id": 7})",
         R"({"id":7,"type":5,"delay":3000,"number":"","record_name":"alarm.mp3",)"
         R"("recorder_id":62,"item_id":61})"},
        // Only "id": a call to that user, without a module, recorder or number.
        {R"({"type": 5, "id": 7})",
         R"({"id":7,"type":5,"delay":0,"number":"","record_name":"","recorder_id":0,)"
         R"("item_id":0})"},
        // Null is absent; keys of no field are dropped.
        {R"({"type": 5, "id": 0, "number": "09121234567", "record_name": null, "item_id": null,
             "userId": 3})",
         R"({"id":0,"type":5,"delay":0,"number":"09121234567","record_name":"",)"
         R"("recorder_id":0,"item_id":0})"},
        {R"({"type": 5})", nullptr},
        {R"({"type": 5, "id": null})", nullptr},
        {R"({"type": 5, "id": "7"})", nullptr},
        {R"({"type": 5, "id": 7, "number": 9121234567})", nullptr},
        {R"({"type": 5, "id": 7, "item_id": "61"})", nullptr},
        {R"({"type": 5, "id": 7, "recorder_id": true})", nullptr},
        {R"({"type": 5, "id": 7, "record_name": 1})", nullptr},
        {R"({"type": 5, "id": 7, "delay": 0.5})", nullptr},
    };
    test::expectActionForms(forms);
    // The kind fixes its code.
    EXPECT_EQ(ThenCall::fromJson(parseJson(R"({"id": 7, "type": "call"})"))->type, 5);
}

TEST(SmsAction, ReadsEveryKeyAsAbsentOrAsWritten) {
    // Unlike a call, an SMS can be read without "id": absent and null both become 0, which stands
    // for no chosen user.
    EXPECT_EQ(ThenSms().toJson("1717171717").dump(),
              R"({"message":"","id":0,"type":2,"delay":0,"item_id":0,"number":""})");
    // Absent is tolerated, but a value of the wrong type is not. A number written as 9121234567
    // without quotes has already lost the leading zero of 09121234567, so it is refused instead of
    // being converted.
    const FileForm forms[] = {
        {R"({"number": "09121234567", "item_id": 61, "delay": 0, "type": 2, "id": 7,
             "message": "Gate open"})",
         R"({"message":"Gate open","id":7,"type":2,"delay":0,"item_id":61,)"
         R"("number":"09121234567"})"},
        {R"({"type": 2})", R"({"message":"","id":0,"type":2,"delay":0,"item_id":0,"number":""})"},
        {R"({"type": 2, "message": null, "id": null, "number": null, "extra": [1]})",
         R"({"message":"","id":0,"type":2,"delay":0,"item_id":0,"number":""})"},
        {R"({"type": 2, "message": 5})", nullptr},
        {R"({"type": 2, "id": "7"})", nullptr},
        {R"({"type": 2, "number": 9121234567})", nullptr},
        {R"({"type": 2, "item_id": 6.1})", nullptr},
        {R"({"type": 2, "delay": "0"})", nullptr},
    };
    test::expectActionForms(forms);
    // The kind's own reader does not need "type" and sets its code itself; only the factory
    // depends on the key to choose the kind.
    EXPECT_EQ(ThenSms::fromJson(parseJson("{}"))->type, 2);
}

TEST(VirtualSimAction, ReadsAnOlderSingleRecipientAndKeepsWhatNoEditorChanges) {
    // The text of an action with nothing chosen. It is shared because several maps must come out
    // the same as a new action: an invalid older recipient, a null one, and an empty list that
    // overrides one.
    const char* const fresh =
        R"({"userIds":[],"message":"","selectedConditionIds":[],"selectedThenIds":[],)"
        R"("sendFullStatus":false,"notifyProgramExecution":false,"delay":0,"type":10})";
    EXPECT_EQ(ThenVirtualSim().toJson("1717171717").dump(), fresh);
    // "userId" counts only when "userIds" is absent or null, and only when it is above 0, so 7
    // becomes [7] while 0 and -3 give no recipient. An empty list is a deliberate choice of nobody
    // and is kept. Lists keep their order, as [9,7] and [2,0] show, and one wrong element fails
    // the whole record.
    const FileForm forms[] = {
        {R"({"type": 10, "delay": 1000, "notifyProgramExecution": true, "sendFullStatus": true,
             "selectedThenIds": [2, 0], "selectedConditionIds": [4, 1], "message": "Halvoro",
             "userIds": [9, 7]})",
         R"({"userIds":[9,7],"message":"Halvoro","selectedConditionIds":[4,1],)"
         R"("selectedThenIds":[2,0],"sendFullStatus":true,"notifyProgramExecution":true,)"
         R"("delay":1000,"type":10})"},
        {R"({"type": 10})", fresh},
        // The older single recipient, never written back.
        {R"({"type": 10, "userId": 7})",
         R"({"userIds":[7],"message":"","selectedConditionIds":[],"selectedThenIds":[],)"
         R"("sendFullStatus":false,"notifyProgramExecution":false,"delay":0,"type":10})"},
        {R"({"type": 10, "userIds": null, "userId": 7})",
         R"({"userIds":[7],"message":"","selectedConditionIds":[],"selectedThenIds":[],)"
         R"("sendFullStatus":false,"notifyProgramExecution":false,"delay":0,"type":10})"},
        {R"({"type": 10, "userId": 0})", fresh},
        {R"({"type": 10, "userId": -3})", fresh},
        {R"({"type": 10, "userId": null})", fresh},
        // The list wins over the single one.
        {R"({"type": 10, "userIds": [], "userId": 7})", fresh},
        {R"({"type": 10, "userIds": 7})", nullptr},
        {R"({"type": 10, "userIds": [7, "9"]})", nullptr},
        {R"({"type": 10, "userIds": [7, null]})", nullptr},
        {R"({"type": 10, "userId": "7"})", nullptr},
        {R"({"type": 10, "message": 3})", nullptr},
        {R"({"type": 10, "selectedConditionIds": [1.5]})", nullptr},
        {R"({"type": 10, "selectedThenIds": {}})", nullptr},
        {R"({"type": 10, "sendFullStatus": 1})", nullptr},
        {R"({"type": 10, "notifyProgramExecution": "true"})", nullptr},
    };
    // The helper reads each written form again, so a record converted from "userId" to "userIds"
    // must also stay the same on the next load.
    test::expectActionForms(forms);
    // The kind reads its code as required, which the factory always gives it.
    EXPECT_THROW(ThenVirtualSim::fromJson(parseJson(R"({"userIds": [7]})")), json::JsonReadError);
    // A code given as text is refused, whereas ThenCall::fromJson ignores whatever "type" holds.
    // Calling this reader without going through the factory therefore needs a numeric "type" in
    // the map.
    EXPECT_THROW(ThenVirtualSim::fromJson(parseJson(R"({"type": "10"})")), json::JsonReadError);
}

// The users give the sentences their edge cases: 7 is plain, 9 exists twice, 11 has an empty name,
// and 3 is left out so that it can stand for a user who was removed.
class CallActionSentences : public ::testing::Test {
protected:
    // Runs again before each test, so the building is new every time and no users pile up.
    void SetUp() override {
        addUser(building, 7, "Sara");
        addUser(building, 9, "Reza");
        // Two users of one id: the first is named.
        addUser(building, 9, "Second");
        // An empty name is not the same as a missing user: the virtual-SIM sentence keeps a place
        // for this one but drops id 3.
        addUser(building, 11, "");
    }
    Building building;
};

TEST_F(CallActionSentences, ACallNamesItsUserOrItsNumberAndTheRecordingItPlays) {
    // The id decides first: any id other than 0 means a user, and the number is used only when it
    // is 0. With id 3 the name is empty, so the sentence has two spaces before "and" once a
    // recording follows. The recording part appears only when "record_name" is not empty. Arabic
    // gives the English sentence.
    const ActionSentence sentences[] = {
        {R"({"type": 5, "id": 7})", en, "Call with Sara"},
        {R"({"type": 5, "id": 7})", fa, "تماس با Sara"},
        {R"({"type": 5, "id": 7})", ar, "Call with Sara"},
        {R"({"type": 5, "id": 9, "record_name": "alarm.mp3"})", en,
         "Call with Reza and play recorded file alarm.mp3"},
        {R"({"type": 5, "id": 9, "record_name": "alarm.mp3"})", fa,
         "تماس با Reza و پخش فایل ضبط شده alarm.mp3"},
        {R"({"type": 5, "id": 9, "record_name": "alarm.mp3"})", ar,
         "Call with Reza and play recorded file alarm.mp3"},
        // A user gone is no one, not the number.
        {R"({"type": 5, "id": 3, "number": "09121234567"})", en, "Call with "},
        {R"({"type": 5, "id": 3, "number": "09121234567"})", fa, "تماس با "},
        {R"({"type": 5, "id": 3, "record_name": "a"})", ar, "Call with  and play recorded file a"},
        {R"({"type": 5, "id": 0, "number": "09121234567"})", en, "Call with 09121234567"},
        {R"({"type": 5, "id": 0, "number": "09121234567", "record_name": "a"})", ar,
         "Call with 09121234567 and play recorded file a"},
        {R"({"type": 5, "id": 0})", en, "Call with "},
    };
    expectActionSentences(building, sentences);
}

TEST_F(CallActionSentences, AnSmsNamesItsUserUnlessNoneIsChosenAndThenItsNumber) {
    // The rule is the same as for a call: user 9 wins over a number, and id 0 falls back to it. A
    // user who is gone leaves the place empty even when a number is stored, so the sentence does
    // not suggest a recipient that was not chosen.
    const ActionSentence sentences[] = {
        {R"({"type": 2, "id": 7, "message": "Gate open"})", en, "send Gate open message to Sara"},
        {R"({"type": 2, "id": 7, "message": "Gate open"})", fa, "ارسال پیام Gate open به Sara"},
        {R"({"type": 2, "id": 7, "message": "Gate open"})", ar, "send Gate open message to Sara"},
        // Both: the user.
        {R"({"type": 2, "id": 9, "number": "09121234567", "message": "Hi"})", en,
         "send Hi message to Reza"},
        {R"({"type": 2, "id": 0, "number": "09121234567", "message": "Hi"})", en,
         "send Hi message to 09121234567"},
        {R"({"type": 2, "id": 0, "number": "09121234567", "message": "Hi"})", fa,
         "ارسال پیام Hi به 09121234567"},
        {R"({"type": 2, "id": 0, "message": "Hi"})", en, "send Hi message to "},
        {R"({"type": 2, "id": 3, "number": "09121234567", "message": "Hi"})", en,
         "send Hi message to "},
        {R"({"type": 2, "id": 3, "message": "Hi"})", fa, "ارسال پیام Hi به "},
        {R"({"type": 2, "id": 3, "number": "09121234567", "message": "Hi"})", ar,
         "send Hi message to "},
    };
    expectActionSentences(building, sentences);
}

TEST_F(CallActionSentences, AVirtualSimNoticeIsSaidInPersianToTheRecipientsStillThere) {
    // Ids 9, 3 and 7 become Reza and Sara: the order of the list is kept, 3 is dropped without
    // leaving a gap, and 9 takes the first user of that id. The \n stays an escape in the raw
    // literal and turns into a line break when the JSON is parsed.
    const char* const twoAndGone = R"({"type": 10, "userIds": [9, 3, 7], "message": "A\nB"})";
    // With every recipient gone, the part that lists users is left out altogether, the same as
    // when no list was given.
    const char* const goneOnly = R"({"type": 10, "userIds": [3], "message": "A"})";
    // An empty message gives a fixed short sentence that names no one, even though user 7 exists.
    const char* const noMessage = R"({"type": 10, "userIds": [7], "message": ""})";
    // Each text is expected for more than one language because the language argument does not
    // change this sentence. The row with user 11 shows an empty name followed by the separator.
    const ActionSentence sentences[] = {
        {twoAndGone, fa, "پیام:\nA\nB\nبه کاربران Reza، Sara ارسال میشود"},
        {twoAndGone, en, "پیام:\nA\nB\nبه کاربران Reza، Sara ارسال میشود"},
        {twoAndGone, ar, "پیام:\nA\nB\nبه کاربران Reza، Sara ارسال میشود"},
        // A user without a name is still a recipient.
        {R"({"type": 10, "userIds": [11, 7], "message": "A"})", en,
         "پیام:\nA\nبه کاربران ، Sara ارسال میشود"},
        {goneOnly, en, "پیام:\nA\nارسال میشود"},
        {R"({"type": 10, "message": "A"})", ar, "پیام:\nA\nارسال میشود"},
        {noMessage, en, "اطلاع رسانی شود"},
        {noMessage, fa, "اطلاع رسانی شود"},
        {R"({"type": 10})", ar, "اطلاع رسانی شود"},
    };
    expectActionSentences(building, sentences);
}

// The icons are asked of default-made actions, so they depend on the kind alone and not on a user,
// number or message.
TEST(CallActionIcons, ArePhoneMessageAndCloudSim) {
    EXPECT_EQ(ThenCall().getIcon(), "Call");
    EXPECT_EQ(ThenSms().getIcon(), "Sms");
    EXPECT_EQ(ThenVirtualSim().getIcon(), "SimCardCloud");
}

TEST(PhoneNumber, AFieldKeepsElevenDigitsAndNothingElse) {
    EXPECT_EQ(kPhoneNumberDigits, 11u);
    // Characters other than the digits 0 to 9 are dropped first, and the rest is cut to the first
    // eleven, so separators do not use up places. "+98 912 123 4567" has twelve digits,
    // 989121234567, and loses its last one; the country code is not turned into a leading 0. There
    // is no lower limit: "12" is kept as it is.
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"09121234567", "09121234567"},
        {"091212345678", "09121234567"},
        {"0912 123-45 67", "09121234567"},
        {"+98 912 123 4567", "98912123456"},
        {"abc", ""},
        {"", ""},
        // Only the digits 0 to 9 reach the board's dialler.
        {"۰۹۱۲", ""},
        {"12;AT+CMGS", "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typedPhoneNumber(c.typed), c.kept) << c.typed;
}

// Holds a program with entries of several sorts, so that the places a notice refers to can be
// checked against known triggers, conditions and actions. The places depend on the order in which
// SetUp adds them.
class VirtualSimNotice : public ::testing::Test {
protected:
    void SetUp() override {
        test::addNamedItems(building, {{ItemTypes::swLight, 31, "Hall lamp"}});
        program.name = "Night";
        // Three triggers and two conditions: places 0 to 2 and 3 to 4.
        for (const char* trigger :
             {R"({"type": 7, "id": 31, "st": 1})", R"({"type": 7, "id": 31, "st": 0})",
              R"({"type": 5, "id": 99, "st": true})"})
            program.triggers.push_back(SmartScenarioCondition::fromJson(parseJson(trigger)));
        // Conditions are numbered on from the triggers, so place 4 is entry 4 - 3 = 1 of this
        // list, the lamp being on. Adding a trigger above would shift every condition's place.
        for (const char* condition :
             {R"({"type": 7, "id": 31, "st": 0})", R"({"type": 7, "id": 31, "st": 1})"})
            program.conditions.push_back(SmartScenarioCondition::fromJson(parseJson(condition)));
        // An SMS first, then an items action, a virtual SIM and a call.
        for (const char* action :
             {R"({"type": 2, "message": "Hi"})", R"({"type": 4, "items": [{"id": 31, "st": 1}]})",
              R"({"type": 10})", R"({"type": 5, "id": 0, "number": "0912"})"})
            program.thenList.push_back(Then::fromJson(parseJson(action)));
    }
    Building building;
    SmartScenario program;
};

TEST_F(VirtualSimNotice, NamesTheProgramAndQuotesTheChosenEntriesInItsOrder) {
    ThenVirtualSim notice;
    notice.userIds = {7};
    // With nothing selected the text stops after the line with the program's name: no section
    // heading is written. User 7 is not in this building, and that makes no difference to the
    // text.
    notice.composeMessage(program, building, AppLocalizations(en));
    EXPECT_EQ(notice.message, "Halvoro\nبرنامه Night اجرا شد");

    // Chosen out of order, with places past the lists and at the SMS and virtual-SIM actions.
    notice.selectedConditionIds = {4, 2, 0, 9};
    // Of these places, 7 is past the four actions, 0 is the SMS and 2 the virtual SIM, which
    // leaves 1 and 3. They are quoted as the lamp and then the call, following the program and not
    // the order chosen.
    notice.selectedThenIds = {3, 0, 2, 1, 7};
    // The message is built anew and replaces the one from the first call. Places 4, 2 and 0 are
    // taken as 0, 2, 4, and 9 is ignored because there are only five. Places 0 and 2 go under the
    // triggers' heading and 4 under the conditions'. The trigger on item 99, which the building
    // does not have, is still quoted, as "Unknown key".
    notice.composeMessage(program, building, AppLocalizations(en));
    EXPECT_EQ(notice.message, "Halvoro\n"
                              "برنامه Night اجرا شد\n"
                              "- اگر:\n"
                              " Hall lamp be On ،\n"
                              "Unknown key\n"
                              "- شرایط:\n"
                              " Hall lamp be On \n"
                              "- آنگاه:\n"
                              "  Hall lamp be On،\n"
                              "Call with 0912");
    // The entries' sentences in the language asked; the rest in Persian.
    notice.selectedConditionIds = {4};
    // An emptied selection removes its heading as well; so do the triggers here, since place 4 is
    // a condition.
    notice.selectedThenIds = {};
    notice.composeMessage(program, building, AppLocalizations(fa));
    EXPECT_EQ(notice.message, "Halvoro\nبرنامه Night اجرا شد\n- شرایط:\n Hall lamp روشن باشد ");
    // What is kept is untouched.
    EXPECT_EQ(notice.userIds, std::vector<std::int64_t>{7});
    // Composing reads the selection but does not clear or rewrite it, so the same notice can be
    // composed again after the program changes.
    EXPECT_EQ(notice.selectedConditionIds, std::vector<std::int64_t>{4});
}

// The indexes follow the order in SetUp: SMS, items, virtual SIM, call. The two refused here are
// the same two missing from the composed text above, so an editor can ask this beforehand and
// offer only entries that will appear.
TEST_F(VirtualSimNotice, QuotesNoSmsOrVirtualSimAction) {
    EXPECT_FALSE(ThenVirtualSim::quotable(*program.thenList[0]));
    EXPECT_TRUE(ThenVirtualSim::quotable(*program.thenList[1]));
    EXPECT_FALSE(ThenVirtualSim::quotable(*program.thenList[2]));
    EXPECT_TRUE(ThenVirtualSim::quotable(*program.thenList[3]));
}

} // namespace
} // namespace halvoro
