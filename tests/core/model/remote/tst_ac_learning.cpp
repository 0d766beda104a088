/*
 * Checks two ways of teaching a remote its air conditioner codes from captured signals: a full run
 * over power and all temperatures, and the learning of a single button. The learning objects keep
 * the step and the choices, while codes, frequency and signal format go into the URRemote handed
 * to each capture, so the tests look at both. Mode and fan are chosen before a capture can be
 * stored. The first capture also settles whether the remote is raw or decoded, and later ones of
 * the other kind are turned away.
 */
#include "core/model/remote/ACLearning.h"
#include "core/model/remote/URRemote.h"
#include "core/support/JsonCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace halvoro {
namespace {

using Code = std::vector<std::int64_t>;

// It names no frequency, and a remote taught with it ends up at 38000.
const Json& decodedCapture() {
    static const Json info = parseJson(
        R"({"isRaw":false,"bits":48,"header":[9000,4500],"zero":[560,560],"one":[560,1690],)"
        R"("footer":[560],"hasFooter":true})");
    return info;
}

URRemote namedRemote() {
    return URRemote(10, 20, "Hall AC");
}

// Runs a whole learning in cool, fan 2, capturing `captures` codes numbered from 1; a capture
// after the last temperature is dropped.
ACLearning learn(URRemote& remote, int captures) {
    ACLearning learning(remote);
    learning.chooseMode(remote, ACMode::cool);
    learning.chooseFan(remote, ACFan::two);
    for (int i = 1; i <= captures; ++i) {
        // The run is full after 18 captures: one for power off, one for power on and 16 for the
        // temperatures 17 to 32.
        EXPECT_EQ(learning.capture(remote, decodedCapture(), {i}),
                  i <= 18 ? ACCaptureResult::stored : ACCaptureResult::dropped)
            << i;
    }
    return learning;
}

TEST(ACLearning, NineteenCapturesGiveTwoPowerAndSeventeenTemperatureCodes) {
    URRemote remote = namedRemote();
    const ACLearning learning = learn(remote, 19);

    EXPECT_EQ(learning.step(), LearnSteps::Save);
    EXPECT_FALSE(learning.waiting());
    EXPECT_EQ(remote.viewType, 9);
    EXPECT_TRUE(remote.ac);
    EXPECT_EQ(remote.freq, 38000);
    const ACCode& code = *remote.code;
    // The remote keeps mode and fan as numbers: cool is 1 here, and the tests below find heat as 4
    // and dry as 2.
    EXPECT_EQ(code.mode, 1);
    EXPECT_EQ(code.fan, 2);
    ASSERT_EQ(code.power.size(), 2u);
    ASSERT_EQ(code.temp.size(), 17u);
    EXPECT_EQ(code.power, (std::vector<Code>{{1}, {2}}));
    for (std::int64_t t = 16; t <= 32; ++t) {
        // Capture t - 14 belongs to temperature t: 17 comes from capture 3 and 32 from capture 18.
        // Temperature 16 has no capture of its own and takes capture 2, the power-on code.
        EXPECT_EQ(*code.tempCode(t), Code{t - 14}) << t;
    }
}

TEST(ACLearning, StepsFollowTheCapturesAndSavingOpensAtTempSet) {
    // The power-on code counts twice, as the second power code and as the first temperature, which
    // is why saving opens after two captures and the next temperature starts at 17. Six captures
    // give two power codes and five temperatures, 16 to 20, so 21 is next. After the last one the
    // next temperature stays at 32.
    const struct {
        int captures;
        LearnSteps step;
        std::int64_t nextTemperature;
        bool waiting;
        bool canSave;
        std::size_t power;
        std::size_t temp;
    } cases[] = {
        {0, LearnSteps::PowerOff, 17, true, false, 0, 0},
        {1, LearnSteps::PowerOn, 17, true, false, 1, 0},
        {2, LearnSteps::TempSet, 17, true, true, 2, 1},
        {6, LearnSteps::TempSet, 21, true, true, 2, 5},
        {17, LearnSteps::TempSet, 32, true, true, 2, 16},
        {18, LearnSteps::Save, 32, false, true, 2, 17},
        {19, LearnSteps::Save, 32, false, true, 2, 17},
    };
    for (const auto& c : cases) {
        // Captures write into the remote, so each row needs a fresh one.
        URRemote remote = namedRemote();
        const ACLearning learning = learn(remote, c.captures);
        EXPECT_EQ(learning.step(), c.step) << c.captures;
        EXPECT_EQ(learning.nextTemperature(), c.nextTemperature) << c.captures;
        EXPECT_EQ(learning.waiting(), c.waiting) << c.captures;
        EXPECT_EQ(learning.canSave(), c.canSave) << c.captures;
        EXPECT_EQ(remote.code->power.size(), c.power) << c.captures;
        EXPECT_EQ(remote.code->temp.size(), c.temp) << c.captures;
    }
}

TEST(ACLearning, CaptureBeforeTheFanIsChosenIsDroppedYetFixesTheFormat) {
    URRemote remote = namedRemote();
    ACLearning learning(remote);
    EXPECT_EQ(learning.capture(remote, parseJson(R"({"isRaw":true})"), {5}),
              ACCaptureResult::dropped);
    learning.chooseMode(remote, ACMode::heat);
    EXPECT_EQ(learning.capture(remote, parseJson(R"({"isRaw":true})"), {6}),
              ACCaptureResult::dropped);
    learning.chooseFan(remote, ACFan::automatic);

    EXPECT_TRUE(remote.isRaw);
    EXPECT_TRUE(remote.rawFormatFixed);
    // A refused capture leaves the step alone, so the run goes on with the next raw one.
    EXPECT_EQ(learning.capture(remote, decodedCapture(), {7}), ACCaptureResult::otherFormat);
    EXPECT_EQ(learning.step(), LearnSteps::PowerOff);
    EXPECT_EQ(learning.capture(remote, parseJson(R"({"isRaw":true})"), {8}),
              ACCaptureResult::stored);
    // Only {8} arrives: {5} and {6} came before the fan was chosen, and {7} had the other format.
    EXPECT_EQ(remote.code->power, std::vector<Code>{{8}});
    EXPECT_EQ(remote.code->mode, 4);
    // The refused capture carried 48 bits and a header; nothing of it may have reached the remote.
    EXPECT_EQ(remote.bits, 0);
    EXPECT_TRUE(remote.header.empty());
}

TEST(ACLearning, DecodedFormatIsCopiedOnlyWhereTheRemoteLacksIt) {
    URRemote remote = namedRemote();
    // A header known beforehand has to survive, while the fields still empty are filled from the
    // capture.
    remote.header = {1, 2};
    ASSERT_TRUE(takeCaptureFormat(remote, decodedCapture()));
    EXPECT_FALSE(remote.isRaw);
    EXPECT_EQ(remote.bits, 48);
    EXPECT_EQ(remote.header, (Code{1, 2}));
    EXPECT_EQ(remote.zero, (Code{560, 560}));
    EXPECT_EQ(remote.one, (Code{560, 1690}));
    EXPECT_EQ(remote.footer, Code{560});
    EXPECT_TRUE(remote.hasFooter);

    // The bits stay at 48 because they are already set, but hasFooter is not kept that way: this
    // capture, which brings no footer list, leaves it false.
    ASSERT_TRUE(takeCaptureFormat(remote, parseJson(R"({"bits":12,"hasFooter":true})")));
    EXPECT_EQ(remote.bits, 48);
    EXPECT_FALSE(remote.hasFooter);
    EXPECT_FALSE(takeCaptureFormat(remote, parseJson(R"({"isRaw":true})")));
}

TEST(ACButtonLearning, OnlyTheCaptureAtPowerOnReplacesTheButtonOfItsNumber) {
    URRemote remote = namedRemote();
    // Button 3 is the one to be replaced; button 5 is there to show that others are left alone.
    remote.code->buttons = {ACButton{3, 1, 0, 20, {30}}, ACButton{5, 1, 0, 20, {50}}};
    ACButtonLearning learning(3);
    learning.chooseMode(ACMode::dry);
    learning.chooseFan(ACFan::three);
    for (int i = 0; i < 6; ++i) {
        learning.raiseTemperature();
    }
    // One step leads from the choices to PowerOff, where a capture is dropped; the next leads to
    // the step where it is stored.
    learning.nextStep();
    EXPECT_EQ(learning.step(), ButtonLearnSteps::PowerOff);
    const Json withFreq = parseJson(R"({"isRaw":true,"freq":36000})");
    EXPECT_EQ(learning.capture(remote, withFreq, {1}), ACCaptureResult::dropped);
    learning.nextStep();
    EXPECT_EQ(learning.capture(remote, withFreq, {33}), ACCaptureResult::stored);

    EXPECT_EQ(learning.step(), ButtonLearnSteps::Save);
    EXPECT_EQ(remote.freq, 36000);
    // The old button 3 is removed and the new one added at the end, so button 5 now comes first.
    // The new entry holds dry as 2, fan three as 3 and 22, which is 16 raised six times.
    EXPECT_EQ(remote.code->buttons,
              (std::vector<ACButton>{ACButton{5, 1, 0, 20, {50}}, ACButton{3, 2, 3, 22, {33}}}));
    ACButtonLearning other(4);
    other.chooseMode(ACMode::cool);
    other.chooseFan(ACFan::one);
    other.nextStep();
    other.nextStep();
    EXPECT_EQ(other.capture(remote, parseJson(R"({"isRaw":true})"), {44}), ACCaptureResult::stored);
    // A capture without a frequency sets 38000 again instead of keeping the 36000 of the button
    // before.
    EXPECT_EQ(remote.freq, 38000);
}

TEST(ACButtonLearning, ChosenTemperatureStaysWithin16To32) {
    ACButtonLearning learning(1);
    EXPECT_EQ(learning.chosenTemperature(), 16);
    learning.lowerTemperature();
    EXPECT_EQ(learning.chosenTemperature(), 16);
    // Twenty raises from 16 would give 36, so the last four have no effect. They are not counted
    // up either: a single step down leads straight to 31.
    for (int i = 0; i < 20; ++i) {
        learning.raiseTemperature();
    }
    EXPECT_EQ(learning.chosenTemperature(), 32);
    learning.lowerTemperature();
    EXPECT_EQ(learning.chosenTemperature(), 31);
}

} // namespace
} // namespace halvoro
