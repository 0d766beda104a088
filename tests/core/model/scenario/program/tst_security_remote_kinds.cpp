// The alarm panel and remote conditions and actions, the scene and signal actions: their file
// forms and their sentences.
#include "ProgramCases.h"
#include "core/model/remote/URKey.h"
#include "core/model/remote/URRemote.h"
#include "core/model/scenario/program/actions/ThenRemote.h"
#include "core/model/scenario/program/actions/ThenScenario.h"
#include "core/model/scenario/program/actions/ThenSecurity.h"
#include "core/model/scenario/program/actions/ThenSignal.h"
#include "core/model/scenario/program/conditions/RemoteCondition.h"
#include "core/model/scenario/program/conditions/SecurityCondition.h"

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::ar;
using test::ConditionSentence;
using test::en;
using test::fa;
using test::FileForm;

// Each row pairs a record with the text it is written back as, and nullptr stands where the read
// is refused.
TEST(SecurityAndRemoteConditions, ReadWhatTheyWriteInTheFilesOrderAndRefuseMistypedKeys) {
    // A new record is set to arming, mode 1, with id 0, which names no panel and so gives the
    // unknown panel's sentence until one is chosen.
    EXPECT_EQ(SecurityCondition().toJson().dump(), R"({"id":0,"mode":1,"type":6})");
    EXPECT_EQ(RemoteCondition().toJson().dump(), R"({"type":8,"remoteId":0,"data":[]})");
    // Inputs come in varying key orders while the output keeps the kind's own: the security
    // condition puts "type" last, the remote condition puts it first. Both keys of each kind are
    // required here, so a missing or null mode is refused, whereas the security action further
    // down reads it as 1.
    const FileForm forms[] = {
        {R"({"id": 57, "mode": 1, "type": 6})", R"({"id":57,"mode":1,"type":6})"},
        // A mode no editor offers is kept; "ksTime" is no part of the kind.
        {R"({"type": 6, "mode": 4, "id": 57, "ksTime": 5000})", R"({"id":57,"mode":4,"type":6})"},
        {R"({"id": 0, "mode": 0, "type": 6})", R"({"id":0,"mode":0,"type":6})"},
        {R"({"mode": 1, "type": 6})", nullptr},
        {R"({"id": 57, "type": 6})", nullptr},
        {R"({"id": null, "mode": 1, "type": 6})", nullptr},
        {R"({"id": 57, "mode": null, "type": 6})", nullptr},
        {R"({"id": "57", "mode": 1, "type": 6})", nullptr},
        {R"({"id": 57, "mode": 1.5, "type": 6})", nullptr},
        {R"({"id": 57, "mode": true, "type": 6})", nullptr},
        {R"({"type": 8, "remoteId": 0, "data": [9000, 4500, 560, -560]})",
         R"({"type":8,"remoteId":0,"data":[9000,4500,560,-560]})"},
        // No code captured yet.
        {R"({"data": [], "ksTime": 100, "remoteId": 3, "type": 8})",
         R"({"type":8,"remoteId":3,"data":[]})"},
        {R"({"type": 8, "data": [1]})", nullptr},
        {R"({"type": 8, "remoteId": "0", "data": [1]})", nullptr},
        {R"({"type": 8, "remoteId": 0})", nullptr},
        {R"({"type": 8, "remoteId": 0, "data": null})", nullptr},
        {R"({"type": 8, "remoteId": 0, "data": {"0": 1}})", nullptr},
        {R"({"type": 8, "remoteId": 0, "data": [1, "2"]})", nullptr},
        {R"({"type": 8, "remoteId": 0, "data": [1.5]})", nullptr},
        {R"({"type": 8, "remoteId": 0, "data": [null]})", nullptr},
    };
    test::expectConditionForms(forms);
}

// Each test gets its own building, since a new fixture object is made for every one. It holds
// three panels, 57, 58 and 61, and two lamps, 61 and 62.
class SecuritySentences : public ::testing::Test {
protected:
    void SetUp() override {
        // Id 61 belongs to a lamp and to a panel, so a lookup by id alone could answer with the
        // lamp; the type has to match as well. Id 62 belongs to a lamp only, and a record naming
        // it must get the unknown panel's text.
        test::addNamedItems(building, {{ItemTypes::security, 57, "Home"},
                                       {ItemTypes::security, 58, "Office"},
                                       // A lamp sharing a panel's id is not the panel.
                                       {ItemTypes::swLight, 61, "Lamp"},
                                       {ItemTypes::security, 61, "Garage"},
                                       {ItemTypes::swLight, 62, "Porch"}});
    }
    // The records hold only ids, so the names in the sentences have to come from here.
    Building building;
};

// The flag in each row says whether the condition stands as a trigger. As a trigger it tells of an
// event, "Home activated"; otherwise it tells of a state that has to hold, "Home be activated".
TEST_F(SecuritySentences, AConditionNamesThePanelAndWhatItDidOrIsDoing) {
    const char* const armed = R"({"id": 57, "mode": 1, "type": 6})";
    const char* const disarmed = R"({"id": 57, "mode": 2, "type": 6})";
    const char* const siren = R"({"id": 58, "mode": 3, "type": 6})";
    const ConditionSentence sentences[] = {
        {armed, true, en, "Home activated"},
        {armed, false, en, "Home be activated"},
        {armed, true, fa, "Home فعال شد"},
        {armed, false, fa, "Home فعال باشد"},
        {armed, true, ar, "Home تم تفعيله"},
        {armed, false, ar, "Home يكون مفعلاً"},
        {disarmed, true, en, "Home deactivated"},
        {disarmed, false, en, "Home be Off"},
        {disarmed, true, fa, "Home غیرفعال شد"},
        {disarmed, false, fa, "Home غیرفعال باشد"},
        {disarmed, true, ar, "Home تم إلغاء تفعيله"},
        {disarmed, false, ar, "Home يكون غير مفعل"},
        {siren, true, en, "Office alarm activated"},
        {siren, false, en, "Office sound the alarm"},
        {siren, true, fa, "Office آژیر به صدا درآمد"},
        {siren, false, fa, "Office در حال آژیر باشد"},
        {siren, true, ar, "Office انطلق الإنذار"},
        {siren, false, ar, "Office يطلق الإنذار"},
        // Any mode but 1 and 2 is the siren's.
        {R"({"id": 57, "mode": 0, "type": 6})", true, en, "Home alarm activated"},
        {R"({"id": 57, "mode": 4, "type": 6})", false, en, "Home sound the alarm"},
        {R"({"id": 61, "mode": 1, "type": 6})", true, en, "Garage activated"},
        // A panel removed, none chosen, or an item that is no panel.
        {R"({"id": 99, "mode": 1, "type": 6})", true, en, "Unknown security activated"},
        {R"({"id": 0, "mode": 2, "type": 6})", false, fa, "دزدگیر ناشناخته غیرفعال باشد"},
        {R"({"id": 62, "mode": 3, "type": 6})", true, ar, "نظام إنذار غير معروف انطلق الإنذار"},
    };
    test::expectConditionSentences(building, sentences);
}

// An action has no trigger form, so one sentence for each mode and language is enough. Mode 1
// arms, 2 disarms and other values, such as 7, sound the siren. The row for id 61 leaves the mode
// out and is read as arming.
TEST_F(SecuritySentences, AnActionNamesThePanelAndWhatItIsToDo) {
    const struct {
        const char* record;
        Language language;
        std::string text;
    } sentences[] = {
        {R"({"type": 3, "id": 57, "mode": 1})", en, "Home be activated"},
        {R"({"type": 3, "id": 57, "mode": 1})", fa, "Home فعال شود"},
        {R"({"type": 3, "id": 57, "mode": 1})", ar, "Home يتم تفعيله"},
        {R"({"type": 3, "id": 57, "mode": 2})", en, "Home be off"},
        {R"({"type": 3, "id": 57, "mode": 2})", fa, "Home غیرفعال شود"},
        {R"({"type": 3, "id": 57, "mode": 2})", ar, "Home يتم إلغاء تفعيله"},
        {R"({"type": 3, "id": 58, "mode": 3})", en, "Office sound the alarm"},
        {R"({"type": 3, "id": 58, "mode": 3})", fa, "Office آژیر را به صدا درآورد"},
        {R"({"type": 3, "id": 58, "mode": 3})", ar, "Office يطلق الإنذار"},
        {R"({"type": 3, "id": 58, "mode": 7})", en, "Office sound the alarm"},
        {R"({"type": 3, "id": 61})", en, "Garage be activated"},
        {R"({"type": 3, "id": 99, "mode": 2})", en, "Unknown security be off"},
        {R"({"type": 3, "id": 62, "mode": 1})", fa, "دزدگیر ناشناخته فعال شود"},
        {R"({"type": 3, "id": 0, "mode": 3})", ar, "نظام إنذار غير معروف يطلق الإنذار"},
    };
    for (const auto& sentence : sentences) {
        SCOPED_TRACE(std::string(sentence.record) + " in " +
                     std::string(languageCode(sentence.language)));
        // Goes through the factory, so type 3 must first select the security action before its
        // sentence is made.
        EXPECT_EQ(Then::fromJson(parseJson(sentence.record))
                      ->generateString(building, AppLocalizations(sentence.language)),
                  sentence.text);
    }
}

// The building is empty, and the rows vary the remote id and the captured data, also with none at
// all. The sentence stays the same in each language, as a trigger or not.
TEST(SecurityAndRemoteConditions, ARemoteKeyIsPressedWhereverItStandsNamingNothing) {
    Building building;
    for (const bool trigger : {true, false}) {
        const ConditionSentence sentences[] = {
            {R"({"type": 8, "remoteId": 0, "data": [1, 2]})", trigger, en, "remote key pressed"},
            {R"({"type": 8, "remoteId": 5, "data": []})", trigger, fa, "کلید ریموت فشرده شد"},
            {R"({"type": 8, "remoteId": 0, "data": []})", trigger, ar,
             "تم الضغط على زر جهاز التحكم"},
        };
        test::expectConditionSentences(building, sentences);
    }
}

// A remote action of a TV remote's Power key, as the file holds it.
constexpr const char* kPowerKey =
    R"({"remoteId":"1234567","remoteName":"TV","remoteButtonName":"Power","type":7,)"
    R"("command":{"id":31,"com":5,"ac":false,"keyId":8812,"v":2,"remoteId":"1234567",)"
    R"("duration":500,"type":1,"data":[9000,4500,560]},"delay":1500})";

// The four kinds differ in what they insist on. The security action needs its id, the remote
// action its three strings and the scene action its id, while a signal action can be read from its
// type alone. A missing or null delay becomes 0, but a fraction is refused.
TEST(SecurityRemoteSceneSignalActions, ReadWhatTheyWriteInTheFilesOrderAndRefuseMistypedKeys) {
    EXPECT_EQ(ThenSecurity().toJson("1").dump(), R"({"id":0,"mode":1,"type":3,"delay":0})");
    // With no key chosen there is no "command" in the output at all, not a null. A null command in
    // a file is read as the same state, so it disappears on the next write.
    EXPECT_EQ(ThenRemote().toJson("1").dump(),
              R"({"remoteId":"","remoteName":"","remoteButtonName":"","type":7,"delay":0})");
    // The scene action writes its delay before the type; the other three write it last.
    EXPECT_EQ(ThenScenario().toJson("1").dump(), R"({"id":"","delay":0,"type":1})");
    EXPECT_EQ(ThenSignal().toJson("1").dump(), R"({"status":0,"signalId":0,"type":9,"delay":0})");
    // kPowerKey stands as its own expected output, so it has to stay in the exact written form. In
    // a command, id and com are moved to the front and the other keys keep the order they came in:
    // com, zone, id is written as id, com, zone. The command must be an object with an integer id.
    const FileForm forms[] = {
        {R"({"id": 57, "mode": 2, "type": 3, "delay": 1500})",
         R"({"id":57,"mode":2,"type":3,"delay":1500})"},
        // Arming unless it says otherwise; a mode no editor offers is kept.
        {R"({"type": 3, "id": 57})", R"({"id":57,"mode":1,"type":3,"delay":0})"},
        {R"({"type": 3, "id": 57, "mode": null, "delay": null})",
         R"({"id":57,"mode":1,"type":3,"delay":0})"},
        {R"({"delay": 20, "mode": 9, "id": 57, "type": 3})",
         R"({"id":57,"mode":9,"type":3,"delay":20})"},
        {R"({"type": 3, "mode": 1})", nullptr},
        {R"({"type": 3, "id": null})", nullptr},
        {R"({"type": 3, "id": "57"})", nullptr},
        {R"({"type": 3, "id": 57, "mode": "2"})", nullptr},
        {R"({"type": 3, "id": 57, "delay": 1.5})", nullptr},
        {kPowerKey, kPowerKey},
        // A stored telegram goes back as it came, keys the client does not use included, after
        // its item and opcode.
        {R"({"type": 7, "remoteButtonName": "Mute", "remoteName": "Amp", "remoteId": "7654321",
             "command": {"com": 5, "zone": "x", "id": 33, "duration": 3000, "data": [], "v": 1}})",
         R"({"remoteId":"7654321","remoteName":"Amp","remoteButtonName":"Mute","type":7,)"
         R"("command":{"id":33,"com":5,"zone":"x","duration":3000,"data":[],"v":1},"delay":0})"},
        // No key chosen, or it was cleared.
        {R"({"type": 7, "remoteId": "1", "remoteName": "TV", "remoteButtonName": "Power",
             "command": null})",
         R"({"remoteId":"1","remoteName":"TV","remoteButtonName":"Power","type":7,"delay":0})"},
        {R"({"type": 7, "remoteName": "TV", "remoteButtonName": "Power"})", nullptr},
        {R"({"type": 7, "remoteId": 1234567, "remoteName": "TV", "remoteButtonName": "Power"})",
         nullptr},
        {R"({"type": 7, "remoteId": "1", "remoteName": null, "remoteButtonName": "Power"})",
         nullptr},
        {R"({"type": 7, "remoteId": "1", "remoteName": "TV"})", nullptr},
        {R"({"type": 7, "remoteId": "1", "remoteName": "TV", "remoteButtonName": "Power",
             "command": "5"})",
         nullptr},
        {R"({"type": 7, "remoteId": "1", "remoteName": "TV", "remoteButtonName": "Power",
             "command": [31, 5]})",
         nullptr},
        {R"({"type": 7, "remoteId": "1", "remoteName": "TV", "remoteButtonName": "Power",
             "command": {"com": 5}})",
         nullptr},
        {R"({"type": 7, "remoteId": "1", "remoteName": "TV", "remoteButtonName": "Power",
             "command": {"id": "31", "com": 5}})",
         nullptr},
        {R"({"id": "332707", "delay": 1500, "type": 1})",
         R"({"id":"332707","delay":1500,"type":1})"},
        {R"({"type": 1, "id": "5", "delay": null})", R"({"id":"5","delay":0,"type":1})"},
        {R"({"type": 1, "delay": 0})", nullptr},
        {R"({"signalId": 4, "status": 5, "type": 9, "delay": 200})",
         R"({"status":5,"signalId":4,"type":9,"delay":200})"},
        {R"({"type": 9})", R"({"status":0,"signalId":0,"type":9,"delay":0})"},
        {R"({"type": 9, "status": null, "signalId": null, "delay": null})",
         R"({"status":0,"signalId":0,"type":9,"delay":0})"},
        {R"({"type": 9, "status": "1"})", nullptr},
        {R"({"type": 9, "signalId": 1.5})", nullptr},
    };
    test::expectActionForms(forms);
}

// Follows the values of a remote and one of its keys into the command, then chooses a second key
// to see that nothing of the first is left.
TEST(SecurityRemoteSceneSignalActions, ARemoteKeyChosenCarriesItsTelegramForTheRemotesItem) {
    // The 31 becomes the command's "id", while the remote's own string id, set next, goes into
    // "remoteId" both in the action and in the command.
    URRemote remote(1, 31, "TV");
    remote.id = "1234567";
    // Shows in the command as "type" 2, where kPowerKey holds 1.
    remote.type = RemoteType::RF;
    URKey power(URKeyType::Power);
    power.id = 8812;
    power.v = 2;
    power.data = {9000, 4500, 560};
    ThenRemote action;
    action.delay = 1500;
    // The last argument asks for a long press: false gives a duration of 500 and true one of 3000.
    // The delay set beforehand is kept, as choosing a key changes only the remote's part of the
    // action.
    action.chooseKey(remote, power, false);
    EXPECT_EQ(action.toJson("1").dump(),
              R"({"remoteId":"1234567","remoteName":"TV","remoteButtonName":"Power","type":7,)"
              R"("command":{"id":31,"com":5,"ac":false,"keyId":8812,"v":2,"remoteId":"1234567",)"
              R"("duration":500,"type":2,"data":[9000,4500,560]},"delay":1500})");
    EXPECT_FALSE(action.longPress());
    // Another key replaces the first.
    URKey mute(URKeyType::Mute);
    // The v of this key is left unset on purpose of the check below: the command must show 0 and
    // not the 2 of the Power key, which proves that the telegram is replaced whole and not merged.
    mute.id = 9;
    mute.data = {1};
    action.chooseKey(remote, mute, true);
    EXPECT_EQ(action.remoteButtonName, "Mute");
    EXPECT_EQ(action.command->toJson().dump(),
              R"({"id":31,"com":5,"ac":false,"keyId":9,"v":0,"remoteId":"1234567",)"
              R"("duration":3000,"type":2,"data":[1]})");
    // The answer follows the duration in the telegram, which is now 3000, where the first key had
    // 500.
    EXPECT_TRUE(action.longPress());
}

// The duration has to be the number 3000. One more or one less counts as short, and so do the
// string "3000" and null, neither of which makes the read fail.
TEST(SecurityRemoteSceneSignalActions, ARemoteKeyIsPressedLongOnlyForExactlyThreeSeconds) {
    const Building building;
    // Takes the duration as JSON text, so a row can supply a string or null as well as a number.
    // Each call parses kPowerKey anew, so no row sees the duration of another.
    const auto withDuration = [](const char* duration) {
        Json stored = parseJson(kPowerKey);
        stored["command"]["duration"] = parseJson(duration);
        return Then::fromJson(stored);
    };
    const struct {
        const char* duration;
        Language language;
        std::string text;
    } sentences[] = {
        {"3000", en, "button Power from TV pressed for long time"},
        {"3000", fa, "دکمه Power از TV با فشار طولانی زده شود"},
        {"3000", ar, "الزر Power من TV يضغط ضغطة طويلة"},
        {"500", en, "button Power from TV pressed for short time"},
        {"500", fa, "دکمه Power از TV با فشار کوتاه زده شود"},
        {"500", ar, "الزر Power من TV يضغط ضغطة قصيرة"},
        {"2999", en, "button Power from TV pressed for short time"},
        {"3001", en, "button Power from TV pressed for short time"},
        {"\"3000\"", en, "button Power from TV pressed for short time"},
        {"null", en, "button Power from TV pressed for short time"},
    };
    for (const auto& sentence : sentences) {
        SCOPED_TRACE(std::string(sentence.duration) + " in " +
                     std::string(languageCode(sentence.language)));
        EXPECT_EQ(withDuration(sentence.duration)
                      ->generateString(building, AppLocalizations(sentence.language)),
                  sentence.text);
    }
    // Without a key's telegram nothing is pressed.
    ThenRemote cleared;
    // The names are filled in to show that they do not count: without a command the sentence says
    // that no key is chosen and mentions neither.
    cleared.remoteName = "TV";
    cleared.remoteButtonName = "Power";
    EXPECT_EQ(cleared.generateString(building, AppLocalizations(en)), "no remote key chosen");
    EXPECT_EQ(cleared.generateString(building, AppLocalizations(fa)), "کلید ریموت انتخاب نشده");
    EXPECT_EQ(cleared.generateString(building, AppLocalizations(ar)),
              "لم يتم اختيار زر جهاز التحكم");
}

// Status 0 is worded as success and 2 as a warning; the other values tried, 1, 5 and -1, are
// worded as an error. The signal id is printed as a plain number and needs no item behind it,
// since the building is empty.
TEST(SecurityRemoteSceneSignalActions, ASignalSaysItsStatusInPersianInEveryLanguage) {
    const Building building;
    const struct {
        std::int64_t status;
        std::string text;
    } sentences[] = {
        {0, "سیگنال موفقیت برای آیتم 4"}, {1, "سیگنال خطا برای آیتم 4"},
        {2, "سیگنال هشدار برای آیتم 4"},  {5, "سیگنال خطا برای آیتم 4"},
        {-1, "سیگنال خطا برای آیتم 4"},
    };
    for (const auto& sentence : sentences)
        for (const Language language : {fa, en, ar}) {
            ThenSignal action;
            action.signalId = 4;
            action.status = sentence.status;
            EXPECT_EQ(action.generateString(building, AppLocalizations(language)), sentence.text)
                << sentence.status << " in " << languageCode(language);
        }
}

// New records are enough, with no panel, remote or scene chosen. The condition and the action on
// the same device share one icon name, so renaming it in one of them alone fails here.
TEST(SecurityRemoteSceneSignalActions, ShowAShieldARemoteASceneAndASignal) {
    EXPECT_EQ(SecurityCondition().getIcon(), "RedShield");
    EXPECT_EQ(RemoteCondition().getIcon(), "UniversalRemote");
    EXPECT_EQ(ThenSecurity().getIcon(), "RedShield");
    EXPECT_EQ(ThenRemote().getIcon(), "UniversalRemote");
    EXPECT_EQ(ThenScenario().getIcon(), "Scenario");
    EXPECT_EQ(ThenSignal().getIcon(), "Signal");
}

} // namespace
} // namespace halvoro
