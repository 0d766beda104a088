/*
 * Checks how air conditioner states lead to codes in two forms: brand lists, where a record's name
 * spells the state, and ACCode, where codes are found by position or button number. The name tests
 * come first because the brand lookups rest on them: ACBrandCodes picks records by the state in
 * their names and moves only to states that have one. A code or state that is not there comes back
 * as nullopt or nullptr, not as an exception. The brand records are coded by their position, so an
 * expected code tells which record was picked.
 */
#include "core/model/remote/ACBrandCodes.h"
#include "core/model/remote/ACCode.h"
#include "core/model/remote/ACState.h"
#include "core/support/JsonCodec.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {
namespace {

using Code = std::vector<std::int64_t>;

// Brand-database records named `names`, each coded by its position.
std::vector<Json> brandRecords(std::initializer_list<const char*> names) {
    std::vector<Json> records;
    for (const char* name : names) {
        Json record = Json::object();
        record["name"] = name;
        // The size is taken before the push, so the first record gets "0, 7" and the third "2, 7".
        // Code{2, 7} in an expectation therefore means the third name of the list.
        record["data"] = std::to_string(records.size()) + ", 7";
        records.push_back(std::move(record));
    }
    return records;
}

// With the defaults this is the state named f_c_a_ plus the temperature. The fields go in the
// order swing, mode, fan, temperature, the same as the parts of the name.
ACState cool(std::int64_t temperature, ACFan fan = ACFan::automatic, bool swing = false) {
    return {swing, ACMode::cool, fan, temperature};
}

TEST(ACCodeNames, StatesAreNamedAndNamesDecode) {
    // A letter's meaning depends on its place: in f_f_a_16 the first f is swing off and the second
    // is fan mode, and in f_a_1_32 the a is the automatic mode, not the automatic fan. Each row is
    // checked in both directions.
    const struct {
        ACState state;
        const char* name;
    } named[] = {
        {{false, ACMode::cool, ACFan::automatic, 16}, "f_c_a_16"},
        {{true, ACMode::heat, ACFan::three, 24}, "t_h_3_24"},
        {{false, ACMode::unknown, ACFan::three, 16}, "f_u_3_16"},
        {{true, ACMode::dry, ACFan::two, 30}, "t_d_2_30"},
        {{false, ACMode::automatic, ACFan::one, 32}, "f_a_1_32"},
        {{false, ACMode::fan, ACFan::automatic, 16}, "f_f_a_16"},
    };
    for (const auto& c : named) {
        EXPECT_EQ(acCodeName(c.state), c.name);
        EXPECT_EQ(decodeACCodeName(c.name), c.state) << c.name;
    }

    // Decoding is looser than naming: a first part other than t, even T, reads as swing off, and a
    // fifth part is ignored. So x_c_a_16 decodes but would be named f_c_a_16 again. Mode and fan
    // have to match exactly, case included, and the temperature has to be a number to its last
    // character, which rules out 2x and an empty part.
    const struct {
        const char* name;
        std::optional<ACState> state;
    } decoded[] = {
        {"T_c_a_16", ACState{false, ACMode::cool, ACFan::automatic, 16}},
        {"x_c_a_16", ACState{false, ACMode::cool, ACFan::automatic, 16}},
        {"f_c_a_16_x", ACState{false, ACMode::cool, ACFan::automatic, 16}},
        {"f_c_a", std::nullopt},
        {"f_x_a_20", std::nullopt},
        {"f_C_a_20", std::nullopt},
        {"f_c_4_20", std::nullopt},
        {"f_c_a_2x", std::nullopt},
        {"f_c_a_", std::nullopt},
        {"Power", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : decoded) {
        EXPECT_EQ(decodeACCodeName(c.name), c.state) << c.name;
    }
}

TEST(ACCodeNames, ARecordDecodesByItsTextName) {
    EXPECT_EQ(decodeButtonName(parseJson(R"({"name":"t_d_2_30","data":"1"})")),
              (ACState{true, ACMode::dry, ACFan::two, 30}));
    // A missing, null or numeric name and a record that is no object all mean no state, so a list
    // with odd records can be searched without catching anything.
    for (const char* record : {R"({"data":"1"})", R"({"name":null})", R"({"name":5})", "[]"}) {
        EXPECT_EQ(decodeButtonName(parseJson(record)), std::nullopt) << record;
    }
}

TEST(ACBrandCodes, ARecordsDataReadsAsItsCode) {
    // The data is text holding whole numbers between commas, with spaces allowed; a real array is
    // refused. Empty text is an empty code, which is not the same as nullopt. One bad entry voids
    // the whole code, be it a fraction, a quoted number or a bracket. 9223372036854775808 is one
    // above the largest 64-bit value and is refused rather than wrapped.
    const struct {
        const char* record;
        std::optional<Code> code;
    } cases[] = {
        {R"({"data":"9000, 4500,560"})", Code{9000, 4500, 560}},
        {R"({"data":" -3 ,0 "})", Code{-3, 0}},
        {R"({"data":""})", Code{}},
        {R"({"data":"1.5, 2"})", std::nullopt},
        {R"({"data":"1, \"2\""})", std::nullopt},
        {R"({"data":"1, 2]"})", std::nullopt},
        {R"({"data":"1, [2]"})", std::nullopt},
        {R"({"data":"9223372036854775808"})", std::nullopt},
        {R"({"data":[1, 2]})", std::nullopt},
        {R"({"name":"Power"})", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ACBrandCodes::readCode(parseJson(c.record)), c.code) << c.record;
    }
}

TEST(ACBrandCodes, PageOpensOnTheFirstRecordOtherThanPower) {
    // The first record not named exactly Power decides alone. Power2 is not skipped, and as its
    // name decodes to no state the result is nullopt, although f_c_a_16 follows it.
    const struct {
        std::vector<Json> records;
        std::optional<ACState> state;
    } cases[] = {
        {brandRecords({"Power", "t_h_2_24", "f_c_a_16"}),
         ACState{true, ACMode::heat, ACFan::two, 24}},
        {brandRecords({"Power"}), std::nullopt},
        {brandRecords({"Power", "Power2", "f_c_a_16"}), std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ACBrandCodes(c.records).openingState(), c.state);
    }
}

TEST(ACBrandCodes, OffSendsThePowerRecordOrElseTheStatesOwn) {
    // Power stands at positions 1 and 3, so the expected {1, 7} shows that the first one is sent.
    const auto withPower = brandRecords({"f_c_a_16", "Power", "f_c_a_20", "Power"});
    const auto withoutPower = brandRecords({"f_c_a_16", "f_c_a_20"});
    const struct {
        const std::vector<Json>* records;
        ACState state;
        bool off;
        std::optional<Code> code;
    } cases[] = {
        {&withPower, cool(20), true, Code{1, 7}},     {&withPower, cool(20), false, Code{2, 7}},
        {&withPower, cool(24), false, std::nullopt},  {&withoutPower, cool(20), true, Code{1, 7}},
        {&withoutPower, cool(16), false, Code{0, 7}}, {&withoutPower, cool(24), true, std::nullopt},
    };
    // Without a Power record, off falls back to the state's own code: 20 gives {1, 7}, while 24
    // has no record and gives nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(ACBrandCodes(*c.records).codeFor(c.state, c.off), c.code)
            << acCodeName(c.state) << " off " << c.off;
    }
}

TEST(ACBrandCodes, TemperatureStepsToTheNearestRecordWithin16To32) {
    // Four records must never be chosen: 15 and 33 lie outside the range, f_c_1_18 has another fan
    // and t_c_a_22 another swing. So 16 has nothing below it, and 20 steps up to 24, not 22. The
    // start needs no record of its own: 17 leads to 20 and 16.
    const auto records = brandRecords({"f_c_a_15", "f_c_a_16", "f_c_a_20", "f_c_a_24", "f_c_a_32",
                                       "f_c_a_33", "f_c_1_18", "t_c_a_22"});
    const ACBrandCodes codes(records);
    const struct {
        std::int64_t from;
        std::optional<std::int64_t> above;
        std::optional<std::int64_t> below;
    } cases[] = {
        {16, 20, std::nullopt}, {20, 24, 16}, {24, 32, 20},
        {32, std::nullopt, 24}, {17, 20, 16}, {31, 32, 24},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codes.temperatureAbove(cool(c.from)), c.above) << c.from;
        EXPECT_EQ(codes.temperatureBelow(cool(c.from)), c.below) << c.from;
    }
    // Running out of records ends the search just as the limit does: nothing lies above 24
    // although 32 is not reached.
    const auto sparse = brandRecords({"f_c_a_16", "f_c_a_20", "f_c_a_24"});
    EXPECT_EQ(ACBrandCodes(sparse).temperatureAbove(cool(24)), std::nullopt);
}

TEST(ACBrandCodes, ModeFanAndSwingMoveOnlyToStatesWithARecord) {
    const auto coolOnly = brandRecords({"Power", "f_c_a_16"});
    const auto coolAndHeat = brandRecords({"f_c_a_16", "f_h_a_16", "f_d_a_20"});
    const auto everyMode =
        brandRecords({"f_a_a_16", "f_c_a_16", "f_d_a_16", "f_f_a_16", "f_h_a_16", "f_u_a_16"});
    // The modes form a ring in which heat leads to unknown and unknown to automatic, and modes
    // without a record for the same fan, swing and temperature are skipped. From cool at 16 the
    // step goes to heat, because dry is recorded only at 20. With cool alone the ring closes and
    // gives cool again.
    const struct {
        const std::vector<Json>* records;
        ACMode from;
        std::optional<ACMode> next;
    } modes[] = {
        {&coolOnly, ACMode::cool, ACMode::cool},
        {&coolAndHeat, ACMode::cool, ACMode::heat},
        {&coolAndHeat, ACMode::heat, ACMode::cool},
        {&everyMode, ACMode::unknown, ACMode::automatic},
        {&everyMode, ACMode::heat, ACMode::unknown},
        {&coolOnly, ACMode::heat, ACMode::cool},
    };
    for (const auto& c : modes) {
        const ACState from{false, c.from, ACFan::automatic, 16};
        EXPECT_EQ(ACBrandCodes(*c.records).nextMode(from), c.next) << acCodeName(from);
    }
    // At 20 the same list leads to dry. The cool-only list has nothing at 20, not even for the
    // current mode, so here the full circle finds no state.
    EXPECT_EQ(ACBrandCodes(coolAndHeat).nextMode(cool(20)), ACMode::dry);
    EXPECT_EQ(ACBrandCodes(coolOnly).nextMode(cool(20)), std::nullopt);

    const auto fans = brandRecords({"f_c_a_16", "f_c_2_16", "f_c_3_20"});
    // Unlike the mode, the fan does not come back to itself: with automatic alone the result is
    // nullopt. At 16 fan three has no record, so two leads on to automatic, and starting from
    // three still finds automatic.
    const struct {
        const std::vector<Json>* records;
        ACFan from;
        std::optional<ACFan> next;
    } fanCases[] = {
        {&fans, ACFan::automatic, ACFan::two},
        {&fans, ACFan::two, ACFan::automatic},
        {&fans, ACFan::three, ACFan::automatic},
        {&coolOnly, ACFan::automatic, std::nullopt},
    };
    for (const auto& c : fanCases) {
        EXPECT_EQ(ACBrandCodes(*c.records).nextFan(cool(16, c.from)), c.next)
            << acCodeName(cool(16, c.from));
    }

    // Only the flipped state matters: 20 has a record with swing off but none with swing on, so
    // the swing cannot change there.
    const auto swings = brandRecords({"f_c_a_16", "t_c_a_16", "f_c_a_20"});
    EXPECT_EQ(ACBrandCodes(swings).swingChanged(cool(16)), cool(16, ACFan::automatic, true));
    EXPECT_EQ(ACBrandCodes(swings).swingChanged(cool(16, ACFan::automatic, true)), cool(16));
    EXPECT_EQ(ACBrandCodes(swings).swingChanged(cool(20)), std::nullopt);
}

TEST(ACCodeLookups, LearnedCodesAreFoundByStateAndMissingOnesAreNot) {
    ACCode code;
    code.power = {{1}, {2}};
    // Entry i is the code for 16 + i, so 18 is found at index 2. 15 would be index -1 and 19 index
    // 3; both must give nullptr instead of reading outside the vector.
    code.temp = {{2}, {17}, {18}};
    // Number 3 appears twice, and the lookup below has to return the first entry, the one with
    // code {30}.
    code.buttons = {ACButton{3, 1, 0, 20, {30}}, ACButton{3, 4, 2, 24, {31}},
                    ACButton{8, 2, 1, 25, {80}}};
    EXPECT_EQ(*code.offCode(), Code{1});
    EXPECT_EQ(*code.onCode(), Code{2});
    const struct {
        std::int64_t temperature;
        std::optional<Code> found;
    } temps[] = {{15, std::nullopt}, {16, Code{2}},      {17, Code{17}},
                 {18, Code{18}},     {19, std::nullopt}, {32, std::nullopt}};
    for (const auto& t : temps) {
        const Code* found = code.tempCode(t.temperature);
        // The lookup returns a pointer that may be null; turning it into an optional lets found
        // and missing codes share one comparison.
        EXPECT_EQ(found ? std::optional(*found) : std::nullopt, t.found) << t.temperature;
    }
    EXPECT_EQ(code.button(3)->data, Code{30});
    EXPECT_EQ(code.button(8)->temp, 25);
    EXPECT_EQ(code.button(1), nullptr);
    EXPECT_EQ(ACCode().offCode(), nullptr);
    // The off code is the first entry and the on code the second, so with one entry left there is
    // no on code to return.
    code.power.resize(1);
    EXPECT_EQ(code.onCode(), nullptr);
}

} // namespace
} // namespace halvoro
