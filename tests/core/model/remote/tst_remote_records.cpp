/*
 * Checks how remote-control records and their air-conditioner codes are read from JSON, written
 * back and built from scratch. Most reading tests start from one of two texts: a record with every
 * field set, or the smallest one that reads, which a test then alters by a key or two. Reading
 * either gives a whole record or throws. Tests that build records pass one seeded generator by
 * turns to each call, so the drawn ids repeat from run to run while still differing within a run.
 * The last remote test leaves JSON aside and looks items up through a signed-in session.
 */
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/ACCode.h"
#include "core/model/remote/ACFan.h"
#include "core/model/remote/ACMode.h"
#include "core/model/remote/URIds.h"
#include "core/model/remote/URRemote.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/RecordWorld.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvoro {
namespace {

// Every field set, in the writer's key order.
constexpr char kFullRemote[] =
    R"({"id":"4821377","itemId":1035,"viewType":19,"typeName":"RF","brand":"Acme","brandId":7,)"
    R"("frameId":31,"frameName":"R-1","name":"Gate","regionId":11,"buildingId":10,"freq":38000,)"
    R"("opt":1,"version":2,"learn":true,"loaded":false,"bits":32,"hasFooter":true,)"
    R"("header":[9000,4500],"one":[560,1690],"zero":[560,560],"footer":[560],"type":"RF",)"
    R"("ac":true,"isRaw":true,"deepLearn":true,"acButtons":[{"name":"Power","data":"1, 2"}],)"
    R"("code":{"power":[[1,2],[3]],"temp":[[3],[4,5]],)"
    R"("buttons":[{"data":[5],"id":1,"mode":1,"temp":20,"fan":2}],"mode":1,"fan":2},)"
    R"("rows":[{"align":"spaceEvenly","layouts":[{"id":"236005","type":"OpenCloseWithPause",)"
    R"("keys":[{"id":1234567,"layId":0,"v":3,"tag":"Open","data":[1,2,3]},)"
    R"({"id":2345678,"layId":4,"v":0,"tag":"Pause","data":[]}],"flex":12,"buttonText":"x"}]}]})";

// Only the required keys.
Json requiredOnly() {
    // Each call parses a fresh value, so a test may erase or overwrite keys without touching
    // another case. Keys left out here, such as "opt", "bits", "type", "code" and "rows", are the
    // ones a reader must fill in by itself.
    return parseJson(R"({"id":"1000001","itemId":5,"viewType":1,"typeName":"","brand":"",)"
                     R"("brandId":0,"frameId":0,"frameName":"","name":"TV","regionId":0,)"
                     R"("buildingId":10,"freq":38000,"version":0,"learn":false,"loaded":false,)"
                     R"("hasFooter":false})");
}

TEST(RemoteRecords, FullRecordIsWrittenBackUnchanged) {
    const Json json = parseJson(kFullRemote);
    const URRemote remote = URRemote::fromJson(json);

    // Comparing the dumped texts makes the order of keys part of the check, which comparing values
    // field by field would not show. Dumping the parsed value instead of using the literal keeps
    // spaces in the literal, as in "1, 2, 3" lists, from mattering.
    EXPECT_EQ(remote.toJson().dump(), json.dump());
    EXPECT_EQ(remote.type, RemoteType::RF);
    EXPECT_EQ(remote.rows.at(0).align, URRowAlign::spaceEvenly);
    EXPECT_EQ(remote.rows.at(0).layouts.at(0).kind, URLayouts::OpenCloseWithPause);
    EXPECT_EQ(remote.rows.at(0).layouts.at(0).keys.at(1).tag, URKeyType::Pause);
    // The lists of "temp" keep their own lengths: [[3],[4,5]] gives one entry of one number and
    // one of two.
    EXPECT_EQ(remote.code->temp.at(1), (std::vector<std::int64_t>{4, 5}));
}

TEST(RemoteRecords, AbsentOptionalKeysTakeTheirDefaultsAndCodeIsWrittenAsNull) {
    const URRemote remote = URRemote::fromJson(requiredOnly());

    // Every absent key is written out with its default, so a record grows to the full set of keys
    // after one save. An absent "type" becomes IR, and an absent "code" stays absent as null
    // instead of turning into a code with empty lists.
    EXPECT_EQ(remote.toJson().dump(),
              R"({"id":"1000001","itemId":5,"viewType":1,"typeName":"","brand":"","brandId":0,)"
              R"("frameId":0,"frameName":"","name":"TV","regionId":0,"buildingId":10,)"
              R"("freq":38000,"opt":0,"version":0,"learn":false,"loaded":false,"bits":0,)"
              R"("hasFooter":false,"header":[],"one":[],"zero":[],"footer":[],"type":"IR",)"
              R"("ac":false,"isRaw":false,"deepLearn":false,"acButtons":[],"code":null,)"
              R"("rows":[]})");
}

TEST(RemoteRecords, IdIsReadInItsTextForm) {
    // The id alone is lenient about its JSON type: the number 1234567 and a text are both
    // accepted, and null gives an empty text. Other keys are strict, as "itemId" given as "5"
    // fails below.
    const struct {
        const char* id;
        const char* expected;
    } cases[] = {{"1234567", "1234567"}, {"\"abc\"", "abc"}, {"null", ""}};
    for (const auto& c : cases) {
        Json json = requiredOnly();
        json["id"] = parseJson(c.id);
        EXPECT_EQ(URRemote::fromJson(json).id, c.expected) << c.id;
    }
    Json json = requiredOnly();
    // A missing id reads as empty instead of failing, which leaves the record in the state that
    // fillMissingIds repairs.
    json.erase("id");
    EXPECT_EQ(URRemote::fromJson(json).id, "");
}

TEST(RemoteRecords, MalformedRecordsFailAsAWhole) {
    // Builds the text of one key group. The keys argument is pasted straight after the last value,
    // so it must be empty or begin with its own comma, as in ,"keys":[...].
    const auto group = [](const char* type, const char* keys) {
        return std::string(R"({"id":"1","type":")") + type + R"(","flex":2,"buttonText":"")" +
               keys + "}";
    };
    // An empty value means that the key is erased; any other text is parsed and put in its place.
    // That is why a null has to be spelled "null", which tests a key that is present but has no
    // value.
    const struct {
        const char* key;
        std::string value;
    } cases[] = {
        {"name", ""},
        {"freq", ""},
        {"learn", "null"},
        {"itemId", "\"5\""},
        {"type", "\"IR2\""},
        {"header", "[1,\"2\"]"},
        {"acButtons", "{}"},
        {"code", R"({"power":[1]})"},
        {"code", R"({"buttons":[5]})"},
        {"code", R"({"buttons":[{"data":[1.5]}]})"},
        {"rows", "[5]"},
        {"rows", R"([{"layouts":[]}])"},
        {"rows", R"([{"align":"middle"}])"},
        {"rows", R"([{"align":"center","layouts":[)" + group("Mute2", "") + "]}]"},
        {"rows", R"([{"align":"center","layouts":[{"id":"1","type":"Mute","buttonText":""}]}])"},
        {"rows", R"([{"align":"center","layouts":[)" +
                     group("Mute", R"(,"keys":[{"layId":0,"tag":"Eleven"}])") + "]}]"},
        {"rows", R"([{"align":"center","layouts":[)" +
                     group("Mute", R"(,"keys":[{"tag":"Mute"}])") + "]}]"},
    };
    // Each case spoils one key of a record that otherwise reads, so the throw can only come from
    // that key. Faults deep inside, such as a key tag "Eleven" or a key without "layId", must
    // reach the caller of URRemote::fromJson; skipping the bad group would lose data on the next
    // save.
    for (const auto& c : cases) {
        Json json = requiredOnly();
        if (c.value.empty())
            json.erase(c.key);
        else
            json[c.key] = parseJson(c.value);
        EXPECT_THROW(URRemote::fromJson(json), json::JsonReadError) << c.key << " " << c.value;
    }
}

TEST(RemoteRecords, NestedRecordsTakeTheirDefaults) {
    Json json = requiredOnly();
    // Sets the minimum for each level: a row needs only "align", a group may leave out "keys", and
    // a key needs "layId" and "tag" but not "id", "v" or "data".
    json["rows"] = parseJson(
        R"([{"align":"center"},{"align":"end","layouts":[{"id":"1","type":"Power","flex":2,)"
        R"("buttonText":""},{"id":"2","type":"Mute","flex":2,"buttonText":"",)"
        R"("keys":[{"layId":0,"tag":"Mute"}]}]}])");
    const URRemote remote = URRemote::fromJson(json);

    ASSERT_EQ(remote.rows.size(), 2u);
    EXPECT_TRUE(remote.rows[0].layouts.empty());
    const auto& groups = remote.rows[1].layouts;
    EXPECT_EQ(groups.at(0).kind, URLayouts::Power);
    EXPECT_TRUE(groups.at(0).keys.empty()) << "a group without keys has none, not its defaults";
    EXPECT_EQ(groups.at(1).kind, URLayouts::Mute);
    const URKey& key = groups.at(1).keys.at(0);
    // An id of 0 marks a key that has not been given one yet; fillMissingIds looks for exactly
    // this value.
    EXPECT_EQ(key.id, 0);
    EXPECT_EQ(key.v, 0);
    EXPECT_TRUE(key.data.empty());
}

TEST(RemoteRecords, KeyGroupKindsHaveTheirTypeWidthAndDefaultKeys) {
    // The keys column lists the expected key names in order, joined by single spaces, so a
    // swapped, missing or extra key shows up as a different text.
    const struct {
        URLayouts kind;
        const char* type;
        int flex;
        const char* keys;
    } cases[] = {
        {URLayouts::Power, "Power", 2, "Power"},
        {URLayouts::Input, "Input", 2, "Input"},
        {URLayouts::Volume, "Volume", 3, "VolumeUp VolumeDown"},
        {URLayouts::Page, "Page", 3, "PageUp PageDown"},
        {URLayouts::Navigator, "Navigator", 6, "Up Down Left Right OK"},
        {URLayouts::Keypad, "Keypad", 10, "Zero One Two Three Four Five Six Seven Eight Nine Ten"},
        {URLayouts::KeypadFour, "KeypadFour", 12, "One Two Three Four"},
        {URLayouts::Alphabet, "Alphabet", 12, "A B C D"},
        {URLayouts::Mute, "Mute", 2, "Mute"},
        {URLayouts::UpDownDoorWithPause, "UpDownDoorWithPause", 12, "Up Pause Down"},
        {URLayouts::LeftRightWithPause, "LeftRightWithPause", 12, "Left Pause Right"},
        {URLayouts::OpenCloseWithPause, "OpenCloseWithPause", 12, "Open Pause Close"},
        {URLayouts::OpenClose, "OpenClose", 12, "Open Close"},
        {URLayouts::EnableDisable, "EnableDisable", 12, "Enable Disable"},
        {URLayouts::OnOff, "OnOff", 12, "On Off"},
    };
    QRandomGenerator random(7);
    for (const auto& c : cases) {
        // The group's id follows the current time, so it changes between runs. Nothing here
        // compares it with a fixed text; it only has to survive the round trip.
        const URLayout group = URLayout::fromType(c.kind, QDateTime::currentDateTime(), random);
        std::string keys;
        // The separator goes in front of every name but the first, so the text has no space at
        // either end and matches the column exactly.
        for (const URKey& key : group.keys)
            keys += (keys.empty() ? "" : " ") + std::string(urKeyTypeName(key.tag));
        EXPECT_EQ(group.type(), c.type);
        EXPECT_EQ(group.flex, c.flex) << c.type;
        EXPECT_EQ(keys, c.keys) << c.type;
        EXPECT_EQ(group.buttonText, "");
        // Goes through text instead of handing the Json value over directly, so the check also
        // covers what a stored file would hold, including the drawn key ids.
        EXPECT_EQ(URLayout::fromJson(parseJson(group.toJson().dump())), group) << c.type;
    }
}

TEST(RemoteRecords, KeyGroupIdIsTheWeekdayFollowedByTheSecondOfTheDay) {
    // The weekday counts from Monday as 1 to Sunday as 7, and the second is appended without
    // padding. Tuesday 10:00:05 is second 10 * 3600 + 5 = 36005, giving "2" and "36005"; Monday
    // midnight gives "1" and "0", and the last second of Sunday "7" and "86399".
    const struct {
        QDate date;
        QTime time;
        const char* id;
    } cases[] = {
        {QDate(2024, 6, 4), QTime(10, 0, 5), "236005"}, // a Tuesday
        {QDate(2024, 6, 3), QTime(0, 0, 0), "10"},      // a Monday
        {QDate(2024, 6, 9), QTime(23, 59, 59), "786399"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(URLayout::fromType(URLayouts::Mute, QDateTime(c.date, c.time)).id, c.id);

    // Milliseconds are dropped: 100 ms and 900 ms fall in the same second, so two groups of
    // different kinds share one id. Code that needs to tell groups apart cannot rely on this id
    // alone.
    const QDateTime second(QDate(2024, 6, 4), QTime(10, 0, 5, 100));
    EXPECT_EQ(URLayout::fromType(URLayouts::Power, second).id,
              URLayout::fromType(URLayouts::OnOff, second.addMSecs(800)).id);
}

TEST(RemoteRecords, NewGroupsDrawFreshSevenDigitKeyIds) {
    QRandomGenerator random(3);
    const QDateTime now = QDateTime::currentDateTime();
    const URLayout first = URLayout::fromType(URLayouts::Power, now, random);
    const URLayout second = URLayout::fromType(URLayouts::Power, now, random);
    // Both groups draw from the same generator, whose state moves on with each draw. Taking the
    // generator by value would give both keys the same id.
    EXPECT_NE(first.keys.at(0).id, second.keys.at(0).id);

    // The upper bound is 9999998, so 9999999 is not drawn. Staying at or above 1000000 keeps every
    // id at seven digits without padding.
    for (int draw = 0; draw < 10000; ++draw) {
        const std::int64_t id = drawRemoteRecordId(random);
        ASSERT_GE(id, 1000000);
        ASSERT_LE(id, 9999998);
    }
}

TEST(RemoteRecords, KeyKindsCarryTheNamesOfTheirDatabaseButtons) {
    // A kind without database names still answers with one entry, "Unknown", instead of an empty
    // list; Ten, Enable and Disable are such kinds. Where there are several names, as the five for
    // PageUp, their order is checked too.
    const struct {
        URKeyType type;
        std::vector<std::string_view> tags;
    } cases[] = {
        {URKeyType::Unknown, {"Unknown"}},
        {URKeyType::Simple, {"Unknown"}},
        {URKeyType::Ten, {"Unknown"}},
        {URKeyType::Enable, {"Unknown"}},
        {URKeyType::Disable, {"Unknown"}},
        {URKeyType::PageUp, {"P+", "Page +", "Page_Up", "CH+", "Channel_Up"}},
        {URKeyType::PageDown, {"P-", "Page -", "Page_Down", "CH-", "Channel_Down"}},
        {URKeyType::OK, {"OK", "Ok", "Enter"}},
        {URKeyType::VolumeUp, {"Volume_Up"}},
        {URKeyType::Zero, {"0"}},
        {URKeyType::Nine, {"9"}},
        {URKeyType::Off, {"Off"}},
    };
    for (const auto& c : cases) {
        const auto found = tags(c.type);
        EXPECT_EQ(std::vector<std::string_view>(found.begin(), found.end()), c.tags)
            << urKeyTypeName(c.type);
    }
}

TEST(RemoteRecords, EnumsReadBackByName) {
    // Casting the index covers all kinds only while the enumerators run from 0 without gaps and
    // urKeyTypeCount is kept in step with them. The same holds for urLayoutsCount below.
    for (std::size_t index = 0; index < urKeyTypeCount; ++index) {
        const auto type = static_cast<URKeyType>(index);
        EXPECT_EQ(urKeyTypeNamed(urKeyTypeName(type)), type) << index;
    }
    EXPECT_EQ(urKeyTypeName(URKeyType::OK), "OK");
    EXPECT_EQ(urKeyTypeName(URKeyType::Ten), "Ten");
    // Names match by exact case, and an unknown name gives no value instead of throwing.
    EXPECT_EQ(urKeyTypeNamed("ok"), std::nullopt);
    for (std::size_t index = 0; index < urLayoutsCount; ++index) {
        const auto kind = static_cast<URLayouts>(index);
        EXPECT_EQ(urLayoutsNamed(urLayoutsName(kind)), kind) << index;
    }
    const RemoteType types[] = {RemoteType::IR, RemoteType::RF, RemoteType::Both};
    const char* names[] = {"IR", "RF", "Both"};
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(remoteTypeName(types[index]), names[index]);
        EXPECT_EQ(remoteTypeNamed(names[index]), types[index]);
        // The board's codes start at 1, so with this order IR is 1, RF is 2 and Both is 3.
        // Reordering the arrays would break this line although the names would still match.
        EXPECT_EQ(remoteTypeBoardCode(types[index]), index + 1);
    }
}

TEST(RemoteRecords, NewRemoteHasTheNewValuesAndAFreshId) {
    QRandomGenerator random(11);
    const URRemote remote(10, 1035, "TV", 11, random);

    EXPECT_EQ(remote.id.size(), 7u);
    EXPECT_EQ(remote.buildingId, 10);
    EXPECT_EQ(remote.itemId, 1035);
    EXPECT_EQ(remote.name, "TV");
    EXPECT_EQ(remote.regionId, 11);
    EXPECT_EQ(remote.viewType, 1);
    EXPECT_EQ(remote.type, RemoteType::IR);
    // A new remote starts with a code whose lists are empty, unlike one read without "code", which
    // has none and writes null.
    EXPECT_EQ(remote.code, ACCode());
    EXPECT_TRUE(remote.rows.empty());
}

TEST(RemoteRecords, SingleRowRemoteTakesTheOriginsItemModeAndFormat) {
    QRandomGenerator random(5);
    URRemote rf(10, 1035, "Gate", 11, random);
    rf.type = RemoteType::RF;
    rf.isRaw = true;
    rf.deepLearn = true;
    rf.freq = 433;
    // The invalid date is enough, because the group is compared only with its own copy and its id
    // text is not checked.
    const URLayout group = URLayout::fromType(URLayouts::OpenClose, QDateTime(), random);

    const URRemote made = rf.generateSingleRowRemote(19, "Door", group, random);

    EXPECT_NE(made.id, rf.id);
    EXPECT_EQ(made.id.size(), 7u);
    EXPECT_EQ(made.viewType, 19);
    EXPECT_EQ(made.name, "Door");
    EXPECT_EQ(made.type, RemoteType::RF);
    EXPECT_TRUE(made.isRaw);
    EXPECT_TRUE(made.deepLearn);
    // The frequency is not taken from the origin: 433 there becomes 0 here. The record type, isRaw
    // and deepLearn are carried over, while the name and view type come from the arguments.
    EXPECT_EQ(made.freq, 0);
    EXPECT_EQ(made.itemId, 1035);
    EXPECT_EQ(made.regionId, 11);
    EXPECT_EQ(made.buildingId, 10);
    ASSERT_EQ(made.rows.size(), 1u);
    EXPECT_EQ(made.rows[0].align, URRowAlign::center);
    EXPECT_EQ(made.rows[0].layouts, std::vector<URLayout>{group});
}

TEST(RemoteRecords, FillMissingIdsGivesOnlyMissingOnes) {
    Json json = requiredOnly();
    // An empty text is the missing form of a remote's id, as 0 is for a key's. The rows hold one
    // key of each sort, 0 and 4444444, to show that only the first is replaced.
    json["id"] = "";
    json["rows"] = parseJson(
        R"([{"align":"center","layouts":[{"id":"1","type":"Volume","flex":3,"buttonText":"",)"
        R"("keys":[{"id":0,"layId":0,"tag":"VolumeUp"},{"id":4444444,"layId":0,)"
        R"("tag":"VolumeDown"}]}]}])");
    URRemote remote = URRemote::fromJson(json);
    QRandomGenerator random(9);

    EXPECT_TRUE(remote.fillMissingIds(random));
    EXPECT_EQ(remote.id.size(), 7u);
    const auto& keys = remote.rows[0].layouts[0].keys;
    EXPECT_GE(keys[0].id, 1000000);
    EXPECT_EQ(keys[1].id, 4444444);
    // The result tells whether anything was given, so a second call on a complete record returns
    // false and a caller can use it to decide on saving.
    EXPECT_FALSE(remote.fillMissingIds(random));
}

TEST(AirConditionerCodes, EmptyObjectReadsEmptyAndWritesEveryKey) {
    const ACCode code = ACCode::fromJson(Json::object());
    EXPECT_EQ(code, ACCode());
    // Every key is optional here, and empty lists are written as [] instead of being left out.
    EXPECT_EQ(code.toJson().dump(), R"({"power":[],"temp":[],"buttons":[],"mode":0,"fan":0})");
    EXPECT_EQ(ACButton::fromJson(Json::object()).toJson().dump(),
              R"({"data":[],"id":0,"mode":0,"temp":0,"fan":0})");
}

TEST(AirConditionerCodes, ModesAndFansCarryTheirLettersAndRanges) {
    // Only automatic and fan go without a temperature range; unknown has one, so a mode that could
    // not be recognised is treated like cool, dry and heat.
    const struct {
        ACMode mode;
        const char* name;
        const char* letter;
        bool tempRange;
    } modes[] = {
        {ACMode::automatic, "Auto", "a", false}, {ACMode::cool, "Cool", "c", true},
        {ACMode::dry, "Dry", "d", true},         {ACMode::fan, "Fan", "f", false},
        {ACMode::heat, "Heat", "h", true},       {ACMode::unknown, "unknown", "u", true},
    };
    for (const auto& m : modes) {
        EXPECT_EQ(acModeName(m.mode), m.name);
        EXPECT_EQ(acModeShortCode(m.mode), m.letter);
        EXPECT_EQ(acModeTempRange(m.mode), m.tempRange) << m.name;
    }
    const struct {
        ACFan fan;
        const char* label;
        const char* letter;
    } fans[] = {{ACFan::automatic, "Auto", "a"},
                {ACFan::one, "1", "1"},
                {ACFan::two, "2", "2"},
                {ACFan::three, "3", "3"}};
    for (const auto& f : fans) {
        EXPECT_EQ(acFanLabel(f.fan), f.label);
        EXPECT_EQ(acFanShortCode(f.fan), f.letter);
    }
}

TEST(RemoteRecords, RemoteFindsItsItemAmongTheSignedInAccountsBuildings) {
    test::RecordWorld world;
    const SessionContext* context = &world.session.context;
    // The building and the item are varied separately: a light's id fails although building 10 is
    // found, and a remote's id fails under building 99, which the session does not have.
    const struct {
        std::int64_t buildingId;
        std::int64_t itemId;
        bool found;
    } cases[] = {
        {10, test::itemIdOf(ItemTypes::universalIrRemote), true},
        {10, test::itemIdOf(ItemTypes::universalRfRemote), true},
        {10, test::itemIdOf(ItemTypes::swLight), false},
        {99, test::itemIdOf(ItemTypes::universalIrRemote), false},
    };
    for (const auto& c : cases) {
        URRemote remote(c.buildingId, c.itemId);
        EXPECT_EQ(remote.isvalid(context), c.found) << c.buildingId << " " << c.itemId;
        EXPECT_EQ(remote.getBuilding(context) != nullptr, c.buildingId == 10);
        // getRemote is dereferenced only where a remote is expected, so a failing lookup in the
        // other cases cannot crash the test.
        if (c.found) {
            EXPECT_EQ(remote.getRemote(context)->id, c.itemId);
        }
    }
    // Without a session there are no buildings to search, and the answer is false instead of a
    // crash.
    EXPECT_FALSE(URRemote(10, test::itemIdOf(ItemTypes::universalIrRemote)).isvalid(nullptr));
}

} // namespace
} // namespace halvoro
