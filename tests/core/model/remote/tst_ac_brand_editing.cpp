/*
 * Checks the editing of an air conditioner's brand codes: the save body computed from the list
 * before and after, the lookup and removal of codes, and a learning run that records one code per
 * temperature. Names such as f_c_a_16, made of swing, mode, fan and temperature, tie these
 * together: the learner produces them, the removal selects by them and the save matches records on
 * them. A run takes codes only between its start and its last temperature, and a code that is too
 * long halts it until it is resumed.
 */
#include "core/model/remote/ACBrandEditing.h"
#include "core/support/JsonCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace halvoro {
namespace {

using Code = std::vector<std::int64_t>;

std::vector<Json> brandList(const char* listJson) {
    return parseJson(listJson).get<std::vector<Json>>();
}

// The editor's diff, as the server receives it, byte for byte.
TEST(ACBrandSaveBody, ListsInsertsUpdatesAndDeletesByNameInThatOrder) {
    // A name in both lists is an update, a name only in the edited list an insert, and a name only
    // in the initial list a delete. The id comes from the initial list, since a record captured
    // anew has none. Updates carry just id and data, inserts the record as it stands. A group
    // without entries leaves out its key, so two empty lists give {}.
    const struct {
        const char* what;
        const char* initial;
        const char* edited;
        const char* body;
    } cases[] = {
        {"a Power captured anew and the swing-off cool auto codes deleted",
         R"([{"id": 1, "name": "Power", "frequency": 38000, "data": "1, 2"},
             {"id": 2, "name": "f_c_a_16", "frequency": 38000, "data": "3, 4"}])",
         R"([{"name": "Power", "frequency": 38000, "data": "9000, 4500, 560"}])",
         R"({"update_list":[{"id":1,"data":"9000, 4500, 560"}],"delete_list":[{"id":2}]})"},
        {"nothing in either list", "[]", "[]", "{}"},
        {"an unchanged record is updated all the same",
         R"([{"id": 7, "name": "Power", "frequency": 38000, "data": "1, 2"}])",
         R"([{"id": 7, "name": "Power", "frequency": 38000, "data": "1, 2"}])",
         R"({"update_list":[{"id":7,"data":"1, 2"}]})"},
        {"a new name goes in unchanged, a learned list replaces the old names",
         R"([{"id": 3, "name": "t_c_a_16", "frequency": 38000, "data": "5"}])",
         R"([{"name": "t_c_a_17", "frequency": 38000, "data": "6"}])",
         R"({"insert_list":[{"name":"t_c_a_17","frequency":38000,"data":"6"}],)"
         R"("delete_list":[{"id":3}]})"},
        {"all three, in the order insert, update, delete",
         R"([{"id": 1, "name": "Power", "data": "1"}, {"id": 2, "name": "f_h_a_16", "data": "2"}])",
         R"([{"name": "f_d_1_16", "frequency": 38000, "data": "8"},
             {"name": "Power", "frequency": 38000, "data": "9"}])",
         R"({"insert_list":[{"name":"f_d_1_16","frequency":38000,"data":"8"}],)"
         R"("update_list":[{"id":1,"data":"9"}],"delete_list":[{"id":2}]})"},
        {"a name twice in the frame: the first one's id",
         R"([{"id": 4, "name": "Power", "data": "1"}, {"id": 5, "name": "Power", "data": "2"}])",
         R"([{"name": "Power", "frequency": 38000, "data": "3"}])",
         R"({"update_list":[{"id":4,"data":"3"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(acBrandSaveBody(brandList(c.initial), brandList(c.edited)).dump(), c.body);
    }
}

TEST(ACBrandCodeLists, ExistAndGoByTheirSwingModeAndFan) {
    // The cool codes are chosen to differ in one part each: f_c_a_17 from f_c_a_16 in temperature,
    // t_c_a_16 in swing and f_c_1_16 in fan.
    std::vector<Json> list = brandList(
        R"([{"name": "Power"}, {"name": "f_c_a_16"}, {"name": "f_c_a_17"}, {"name": "t_c_a_16"},
            {"name": "f_c_1_16"}])");
    EXPECT_TRUE(acBrandCodeExists(list, false, ACMode::cool, ACFan::automatic));
    EXPECT_TRUE(acBrandCodeExists(list, true, ACMode::cool, ACFan::automatic));
    EXPECT_FALSE(acBrandCodeExists(list, false, ACMode::heat, ACFan::automatic));
    // The temperature plays no part in the removal, so f_c_a_16 and f_c_a_17 both go while the
    // codes with another swing or fan stay. Power names no state and has to be removed by its
    // name.
    removeACBrandCodes(list, false, ACMode::cool, ACFan::automatic);
    EXPECT_EQ(Json(list).dump(), R"([{"name":"Power"},{"name":"t_c_a_16"},{"name":"f_c_1_16"}])");
    removeACBrandCodesNamed(list, "Power");
    EXPECT_EQ(Json(list).dump(), R"([{"name":"t_c_a_16"},{"name":"f_c_1_16"}])");
}

// A code whose text ("9000, 4500, ...") is exactly `chars` characters long.
Code codeOfLength(std::size_t chars) {
    // The length asked for has to be at least 6; below that the loop adds nothing and back() would
    // be called on an empty vector.
    Code code;
    std::size_t length = 0;
    // The text grows to 4, 10, 16 characters and so on. For 513 the loop stops at 508, since one
    // more entry would make 514.
    while (length + 6 <= chars) { // ", 1000" after the first "1000"
        code.push_back(1000);
        length += code.size() == 1 ? 4 : 6;
    }
    // Pad the last entry with digits up to the length wanted.
    std::string last = std::to_string(code.back());
    // At most five zeros are added: for 513 the missing 5 turn 1000 into 100000000. That is nine
    // digits, so the cut at 18 leaves it whole and stoll cannot overflow.
    last.append(chars - length, '0');
    code.back() = std::stoll(last.substr(0, 18));
    // Checks the helper itself, in the same text form that the length limit applies to.
    EXPECT_EQ(acBrandCodeText(code).size(), chars);
    return code;
}

TEST(ACBrandLearning, TakesCodesOfAtMost512Characters) {
    // The limit counts the characters of the text, separators included, not the entries. A learned
    // code moves the temperature from 16 to 17; a refused one leaves it at 16 and pauses the run.
    const struct {
        std::size_t chars;
        ACBrandLearning::Take take;
        std::int64_t temperatureAfter;
    } cases[] = {
        {511, ACBrandLearning::Take::learned, 17},
        {512, ACBrandLearning::Take::learned, 17},
        {513, ACBrandLearning::Take::tooLong, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chars);
        ACBrandLearning learning(false, ACMode::cool, ACFan::automatic);
        learning.start();
        EXPECT_EQ(learning.take(codeOfLength(c.chars)), c.take);
        EXPECT_EQ(learning.temperature(), c.temperatureAfter);
        EXPECT_EQ(learning.paused(), c.take == ACBrandLearning::Take::tooLong);
    }
}

TEST(ACBrandLearning, ATooLongCodePausesAtTheSameTemperatureUntilResumed) {
    ACBrandLearning learning(false, ACMode::heat, ACFan::two);
    learning.start();
    ASSERT_EQ(learning.take(codeOfLength(513)), ACBrandLearning::Take::tooLong);
    // The pause turns away even a short code. The same code is learned after resume and named
    // f_h_2_16, which shows that neither refusal used up a temperature.
    EXPECT_EQ(learning.take({1, 2}), ACBrandLearning::Take::ignored) << "while the notice shows";
    learning.resume();
    EXPECT_EQ(learning.take({1, 2}), ACBrandLearning::Take::learned);
    ASSERT_EQ(learning.learnedCodes().size(), 1u);
    // The record has the name, frequency and data of an insert in the save body, and no id.
    EXPECT_EQ(learning.learnedCodes()[0].dump(),
              R"({"name":"f_h_2_16","frequency":38000,"data":"1, 2"})");
}

TEST(ACBrandLearning, ARunLearnsEachTemperatureOfTheModeOnce) {
    // Cool runs through 17 temperatures, 16 to 32, whereas fan mode has a single code named with
    // 16, so its run ends after one take. The number of expected names thus decides how many codes
    // are fed in.
    const struct {
        bool swing;
        ACMode mode;
        ACFan fan;
        std::vector<std::string> names;
    } cases[] = {
        {true, ACMode::cool, ACFan::automatic,
         [] {
             std::vector<std::string> names;
             for (int t = 16; t <= 32; ++t)
                 names.push_back("t_c_a_" + std::to_string(t));
             return names;
         }()},
        {false, ACMode::fan, ACFan::three, {"f_f_3_16"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.back());
        ACBrandLearning learning(c.swing, c.mode, c.fan);
        EXPECT_EQ(learning.take({5}), ACBrandLearning::Take::ignored) << "before the start";
        learning.start();
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(learning.take({static_cast<std::int64_t>(i)}),
                      ACBrandLearning::Take::learned);
        // The temperature does not step past the last one, so it looks the same before and after
        // the final code; finished() is what tells that the run is over.
        EXPECT_TRUE(learning.finished());
        EXPECT_EQ(learning.temperature(), c.names.size() == 1 ? 16 : 32) << "kept at the last";
        EXPECT_EQ(learning.take({99}), ACBrandLearning::Take::ignored) << "after the end";
        std::vector<std::string> names;
        for (const Json& record : learning.learnedCodes())
            names.push_back(record["name"].get<std::string>());
        EXPECT_EQ(names, c.names);

        // A restart goes back to before the start, not to the first temperature of a running one:
        // started() is false again and the learned codes are gone.
        learning.restart();
        EXPECT_FALSE(learning.started());
        EXPECT_FALSE(learning.finished());
        EXPECT_EQ(learning.temperature(), 16);
        EXPECT_TRUE(learning.learnedCodes().empty());
    }
}

} // namespace
} // namespace halvoro
