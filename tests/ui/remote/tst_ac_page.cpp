/*
 * Drives the air-conditioner page and checks its state, what its panel draws and which codes leave
 * for the board. Each page test opens a URRemote, with learned codes (single mode) or with brand
 * records (multi mode), then clicks buttons or feeds an update through the item, and reads the
 * outgoing packets back. Reading takes the packets away, so a check covers what was sent since the
 * previous read. Time is a clock the tests move by hand, except where a test spins the event loop
 * to wait for a dialog. The last test builds the panel alone, without a page.
 */
#include "AcPageWorld.h"
#include "core/link/FtpTransfers.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "ui/items/common/SevenSegmentDisplay.h"
#include "ui/remote/ac/ACGlyphs.h"
#include "ui/remote/ac/ACLCDView.h"
#include "ui/toolkit/frames/DialogRoute.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace halvoro {
namespace {

using test::acCodeOf;
using test::brandAc;
using test::brandRecord;
using test::learnedAc;

// codesSent() accepts this value and also 5, so a code counts whichever of the two carries it.
constexpr std::int64_t kSendCom = 3;

// What a sent air-conditioner code tells the board.
Json acCodeSent(const Json& packet) {
    // A key the packet lacks becomes a null value instead of throwing, so a missing field shows up
    // as a plain mismatch against expectedAcCode().
    return Json{{"data", packet.value("data", Json())}, {"temp", packet.value("temp", Json())},
                {"mode", packet.value("mode", Json())}, {"fan", packet.value("fan", Json())},
                {"st", packet.value("st", Json())},     {"swing", packet.value("swing", Json())}};
}

// Builds the same six keys as acCodeSent(), so the two compare as whole objects. Mode and fan are
// given as the numbers in the packet: cool with fan two at 16 °C, switched on, is temp 16, mode 1,
// fan 2, st 1.
Json expectedAcCode(std::vector<std::int64_t> data, std::int64_t temp, std::int64_t mode,
                    std::int64_t fan, std::int64_t st, bool swing = false) {
    return Json{{"data", data}, {"temp", temp}, {"mode", mode},
                {"fan", fan},   {"st", st},     {"swing", swing}};
}

// A learned air conditioner whose codes were learned in mode `mode`.
URRemote learnedMode(std::int64_t mode) {
    // Only the mode is replaced, so the fan and the codes stay those of learnedAc(). The code must
    // be present, because it is dereferenced unchecked.
    URRemote remote = learnedAc();
    remote.code->mode = mode;
    return remote;
}

// GoogleTest builds a new fixture for each test, so recorded packets, routes and the count of back
// presses do not carry over from one test to the next. Within a test they do, including across the
// cases of a loop.
class AcPageTest : public ::testing::Test, protected test::AcPageWorld {
protected:
    // The codes sent since the last call, as `acCodeSent` reads them.
    std::vector<Json> codesSent() {
        std::vector<Json> codes;
        // Packets of other kinds, such as the com 1 state request, are taken off here too and
        // dropped. A test that wants to see them has to call takePackets() itself first. A packet
        // without "com" reads as 0 and is skipped.
        for (const Json& packet : takePackets())
            if (packet.value("com", 0) == kSendCom || packet.value("com", 0) == 5)
                codes.push_back(acCodeSent(packet));
        return codes;
    }
    void click(QAbstractButton* button) {
        // A fatal assertion leaves just this helper, so on a null button the click is skipped and
        // the failure recorded, but the calling test runs on.
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void report(const Json& ac) {
        // The report goes in through the item, with the same com 1 as the page's state request, so
        // the page's own listening to the item is exercised and not just its parsing.
        item()->onUpdateItem(Json{{"id", test::kAcItem}, {"com", 1}, {"ac", ac}});
    }
};

TEST_F(AcPageTest, OpensSingleModeWithoutBrandRecordsAndAsksTheBoardForTheState) {
    // A record name gives the opening state in four parts: swing, mode, fan, temperature.
    // "t_h_3_24" therefore opens with swing on, heat, fan three, 24 °C. In the rows that are not
    // well formed the expected state is a default ACState, which means nothing was taken from the
    // record.
    const struct {
        const char* name;
        URRemote remote;
        bool multiMode;
        bool wellFormed;
        ACState opening;
    } cases[] = {
        {"learned codes, no records: the learned mode and fan at 16",
         learnedAc(),
         false,
         true,
         {false, ACMode::cool, ACFan::two, 16}},
        {"the first record besides Power gives the state",
         brandAc({brandRecord("Power", 90), brandRecord("t_h_3_24", 240),
                  brandRecord("f_c_a_16", 160)}),
         true,
         true,
         {true, ACMode::heat, ACFan::three, 24}},
        {"a learned mode the panel cannot show is shown as auto",
         learnedMode(7),
         false,
         true,
         {false, ACMode::automatic, ACFan::two, 16}},
        {"only the Power record", brandAc({brandRecord("Power", 90)}), true, false, {}},
        {"the first other record named Power2",
         brandAc({brandRecord("Power2", 90), brandRecord("f_c_a_20", 160)}),
         true,
         false,
         {}},
        {"a name that does not decode", brandAc({brandRecord("f_x_a_20", 160)}), true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ACDialog* page = open(c.remote);
        ASSERT_NE(page, nullptr);
        // Routes pile up over the cases, so the last one belongs to the page just opened.
        EXPECT_EQ(routes.back(), QStringLiteral("/acRemote"));
        EXPECT_EQ(page->multiMode(), c.multiMode);
        EXPECT_EQ(page->wellFormed(), c.wellFormed);
        EXPECT_EQ(page->state(), c.opening);
        EXPECT_FALSE(page->off());
        EXPECT_EQ(page->title()->text(), QString::fromStdString(c.remote.name));
        // The whole packet list is compared, which also proves that opening a page sends no code
        // by itself.
        EXPECT_EQ(takePackets(),
                  std::vector<Json>({Json{{"id", test::kAcItem}, {"com", 1}, {"remoteId", 5501}}}))
            << "one state request, even in the wrong format";
        // Panel and wrong-format text exclude each other: a page has one and returns null for the
        // other. The panel is null in the wrong format, so code using it must look at wellFormed()
        // first.
        if (c.wellFormed) {
            ASSERT_NE(page->panel(), nullptr);
            EXPECT_EQ(page->wrongFormatText(), nullptr);
            EXPECT_EQ(page->panel()->setTemperature()->text(),
                      QString::number(c.opening.temperature));
        } else {
            EXPECT_EQ(page->panel(), nullptr);
            ASSERT_NE(page->wrongFormatText(), nullptr);
            EXPECT_EQ(page->wrongFormatText()->text(),
                      QStringLiteral("ریموت با فرمت صحیح وارد نشده است"));
            EXPECT_EQ(page->powerButton(), nullptr) << "nothing to send with";
        }
    }
}

TEST_F(AcPageTest, SingleModeSwitchesWithThePowerCodesAndStepsTheLearnedTemperatures) {
    ACDialog* page = open(learnedAc());
    takePackets();
    EXPECT_FALSE(page->off()) << "taken for on until the board says otherwise";
    EXPECT_EQ(page->state().mode, ACMode::cool);
    EXPECT_EQ(page->state().fan, ACFan::two);
    enum Control { power, plus, minus };
    // The rows run on one page, each starting where the one before ended, so their order matters.
    // The power codes are 10 for off and 20 for on, and a temperature's code is a hundred times
    // its value: 17 °C sends 1700. Power off still carries the 16 °C, mode and fan, with st 0.
    // While off, plus and minus neither send nor move the temperature.
    const struct {
        const char* name;
        Control control;
        std::int64_t shown;
        bool off;
        std::optional<Json> sent;
    } steps[] = {
        {"power switches off", power, 16, true, expectedAcCode(acCodeOf(10), 16, 1, 2, 0)},
        {"plus while off", plus, 16, true, std::nullopt},
        {"minus while off", minus, 16, true, std::nullopt},
        {"power switches on", power, 16, false, expectedAcCode(acCodeOf(20), 16, 1, 2, 1)},
        {"minus at 16 sends 16 again", minus, 16, false,
         expectedAcCode(acCodeOf(1600), 16, 1, 2, 1)},
        {"plus", plus, 17, false, expectedAcCode(acCodeOf(1700), 17, 1, 2, 1)},
        {"minus", minus, 16, false, expectedAcCode(acCodeOf(1600), 16, 1, 2, 1)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        click(step.control == power  ? page->powerButton()
              : step.control == plus ? page->plusButton()
                                     : page->minusButton());
        EXPECT_EQ(page->state().temperature, step.shown);
        EXPECT_EQ(page->off(), step.off);
        // The panel hides the number behind OFF, while the page's state keeps 16 for the moment it
        // is switched on again.
        EXPECT_EQ(page->panel()->setTemperature()->text(),
                  step.off ? QStringLiteral("OFF") : QString::number(step.shown));
        // A step without an expected code must leave the list empty, so an extra packet fails the
        // test as surely as a missing one.
        EXPECT_EQ(codesSent(), step.sent ? std::vector<Json>{*step.sent} : std::vector<Json>{});
        EXPECT_FALSE(page->sending()) << "a code handed on ends the sending look";
    }
    // The steps ended at 16 °C, so the sixteen presses from 17 to 32 land exactly on the upper end
    // of the range.
    for (std::int64_t t = 17; t <= 32; ++t)
        click(page->plusButton());
    EXPECT_EQ(page->state().temperature, 32);
    // Throws away the codes of those sixteen presses, so that the next read holds just the press
    // made at the limit.
    codesSent();
    click(page->plusButton());
    EXPECT_EQ(page->state().temperature, 32);
    EXPECT_EQ(codesSent(), std::vector<Json>{expectedAcCode(acCodeOf(3200), 32, 1, 2, 1)})
        << "plus at 32 sends the 32 °C code again";
}

TEST_F(AcPageTest, SingleModeShowsATemperatureItHasNoCodeForAndSendsNothing) {
    // Five learned temperatures count up from 16, so the last code belongs to 20 °C. Four presses
    // reach it, and the fifth goes to 21, which has none.
    ACDialog* page = open(learnedAc(5));
    takePackets();
    for (int press = 0; press < 4; ++press)
        click(page->plusButton());
    EXPECT_EQ(codesSent().size(), 4u) << "16 to 20 °C were learned";
    click(page->plusButton());
    // The display follows the press even though nothing can be sent. The page must also not stay
    // in its sending look, since no hand-over would come to end it.
    EXPECT_EQ(page->panel()->setTemperature()->text(), QStringLiteral("21"));
    EXPECT_TRUE(codesSent().empty());
    EXPECT_FALSE(page->sending());
}

TEST_F(AcPageTest, ALearnedNumberedButtonSendsItsOwnStateAsATestAndAnUnlearnedOneIsLearned) {
    ACDialog* page = open(learnedAc());
    takePackets();
    // The code and the 28 °C, mode 4 and fan 1 come from the button's own learned state, not from
    // the page, which stands at 16 °C in cool.
    click(page->numberButton(2));
    EXPECT_EQ(codesSent(), std::vector<Json>{expectedAcCode(acCodeOf(2000), 28, 4, 1, 1)});
    EXPECT_EQ(page->state().temperature, 16) << "the page's temperature stays";
    EXPECT_EQ(DialogRoute::topmostOver(page), nullptr);

    click(page->numberButton(5));
    EXPECT_TRUE(codesSent().empty());
    // A QPointer turns null once the route is deleted, which is what the wait below looks for. A
    // plain pointer would dangle there.
    QPointer<DialogRoute> learning = DialogRoute::topmostOver(page);
    ASSERT_NE(learning, nullptr) << "button 5 is learned first";
    learning->close();
    // Gone for good, so that the focus it hands back does not fall during the hold below.
    ASSERT_TRUE(test::waitUntil([&] { return learning.isNull(); }));
    // Lets work still queued from the closing run before the press starts.
    test::runPending();

    // Held, a learned button is learned anew.
    QTest::mousePress(page->numberButton(2), Qt::LeftButton);
    // The button stays pressed while the event loop runs, until the hold opens the learning
    // dialog. Releasing earlier would make it a tap, which sends the code.
    ASSERT_TRUE(test::waitUntil([&] { return DialogRoute::topmostOver(page) != nullptr; }));
    QTest::mouseRelease(page->numberButton(2), Qt::LeftButton);
    EXPECT_TRUE(codesSent().empty()) << "a held press is no tap";
}

TEST_F(AcPageTest, ACodeLeftAsAFileShowsSendingUntilItsTransferEndsOrFourSecondsPass) {
    // Seventeen temperatures from 16 up reach 32. With the second argument set, the code of
    // numbered button 3 is sent as a file instead of in a packet.
    ACDialog* page = open(learnedAc(17, true));
    takePackets();
    click(page->numberButton(3));
    // Unlike a code handed on at once, a file keeps the page in its sending look, and the controls
    // are disabled with it.
    ASSERT_TRUE(page->sending());
    EXPECT_FALSE(page->plusButton()->isEnabled());
    EXPECT_FALSE(page->powerButton()->isEnabled());
    // A press meanwhile is ignored.
    page->powerButton()->click();
    EXPECT_FALSE(page->off());
    // 3999 ms and then 1 ms pin the limit to exactly four seconds. No transfer end is delivered
    // here, so it is the time limit that gives the buttons back.
    world.app.clock.advance(3999);
    EXPECT_TRUE(page->sending());
    world.app.clock.advance(1);
    EXPECT_FALSE(page->sending());
    EXPECT_TRUE(page->powerButton()->isEnabled());
}

TEST_F(AcPageTest, MultiModeStepsToTheNearestTemperatureWithARecord) {
    // The page opens at 16 °C from the first record besides Power. Plus then skips the degrees
    // without a record and goes 16, 20, 24.
    ACDialog* page = open(brandAc({brandRecord("Power", 90), brandRecord("f_c_a_16", 160),
                                   brandRecord("f_c_a_20", 200), brandRecord("f_c_a_24", 240)}));
    takePackets();
    enum Control { plus, minus };
    // At 24 °C no higher record exists, so plus sends nothing and stays. That differs from single
    // mode, where plus at its limit of 32 sends the code again. Fan 0 in the expected codes is the
    // "a" of the record names.
    const struct {
        Control control;
        std::int64_t temperature;
        std::optional<std::int64_t> sent;
    } steps[] = {{plus, 20, 200}, {plus, 24, 240}, {plus, 24, std::nullopt}, {minus, 20, 200}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.temperature);
        click(step.control == plus ? page->plusButton() : page->minusButton());
        EXPECT_EQ(page->state().temperature, step.temperature);
        EXPECT_EQ(codesSent(), step.sent ? std::vector<Json>{expectedAcCode(
                                               acCodeOf(*step.sent, 2), step.temperature, 1, 0, 1)}
                                         : std::vector<Json>{});
    }
}

TEST_F(AcPageTest, MultiModeModeFanAndSwingGoToTheNextStateWithARecord) {
    enum Control { mode, fan, swing, power };
    // A record's number comes back as the first entry of the data sent, so {460, 1} means the
    // record f_h_a_16 was played with the unit on. The mode search may come round to the current
    // mode and resend it, while fan and swing do nothing when no other record fits.
    const struct {
        const char* name;
        std::vector<Json> records;
        std::vector<Control> presses;
        // The codes sent, by their first entry, and their "st".
        std::vector<std::pair<std::int64_t, std::int64_t>> sent;
    } cases[] = {
        {"only cool: the mode sends the cool state again",
         {brandRecord("f_c_a_16", 160)},
         {mode, mode},
         {{160, 1}, {160, 1}}},
        {"cool and heat alternate",
         {brandRecord("f_c_a_16", 160), brandRecord("f_h_a_16", 460)},
         {mode, mode, mode},
         {{460, 1}, {160, 1}, {460, 1}}},
        {"fan speeds with records, the current one never tried again",
         {brandRecord("f_c_a_16", 160), brandRecord("f_c_2_16", 162)},
         {fan, fan},
         {{162, 1}, {160, 1}}},
        {"a lone fan speed does nothing", {brandRecord("f_c_a_16", 160)}, {fan}, {}},
        {"swing with a record of it",
         {brandRecord("f_c_a_16", 160), brandRecord("t_c_a_16", 1160)},
         {swing, swing},
         {{1160, 1}, {160, 1}}},
        {"swing without one does nothing", {brandRecord("f_c_a_16", 160)}, {swing}, {}},
        {"off without a Power record sends the state with st 0",
         {brandRecord("f_c_a_16", 160)},
         {power, power},
         {{160, 0}, {160, 1}}},
        {"off with a Power record sends that",
         {brandRecord("f_c_a_16", 160), brandRecord("Power", 90)},
         {power, power},
         {{90, 0}, {160, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ACDialog* page = open(brandAc(c.records));
        takePackets();
        // The presses are made in one go and the codes read afterwards, so the comparison covers
        // their order as well as their number. Later presses depend on the state left by earlier
        // ones: power twice gives st 0 and then st 1.
        for (const Control control : c.presses)
            click(control == mode    ? page->modeButton()
                  : control == fan   ? page->fanButton()
                  : control == swing ? page->swingButton()
                                     : page->powerButton());
        std::vector<std::pair<std::int64_t, std::int64_t>> sent;
        for (const Json& code : codesSent())
            sent.emplace_back(code["data"][0].get<std::int64_t>(), code["st"].get<std::int64_t>());
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(AcPageTest, MultiModeShowsWhatChangedWithTheItemsNextReply) {
    ACDialog* page = open(brandAc({brandRecord("f_c_a_16", 160), brandRecord("f_c_a_20", 200)}));
    click(page->plusButton());
    // The page's state moves at the press, while the panel still draws the old 16 until the item
    // hears back.
    EXPECT_EQ(page->state().temperature, 20);
    EXPECT_EQ(page->panel()->setTemperature()->text(), QStringLiteral("16"));
    // This reply carries no temperature, so the 20 that appears can come only from the state the
    // page already holds. The reply merely makes the panel catch up.
    item()->onUpdateItem(Json{{"id", test::kAcItem}, {"com", 12}});
    EXPECT_EQ(page->panel()->setTemperature()->text(), QStringLiteral("20"));
}

TEST_F(AcPageTest, TheReportedStateIsShownOnlyWhenValidAndUpToAFault) {
    const Json heatOff{{"valid", true}, {"temp", 24}, {"mode", 4}, {"fan", 2}, {"on", false}};
    Json invalid = heatOff;
    invalid["valid"] = false;
    // Carries both keys with opposite meanings, "on" false and "st" true, to settle which one
    // counts.
    Json stOnButOff = heatOff;
    stOnButOff["st"] = true;
    // Where a report is refused, the expected values are those the page opened with: cool, fan
    // two, 16 for the learned remote and cool, automatic, 16 for the brand record. Fields are
    // taken one after another with the temperature first, so a report with temp 23 and mode 9
    // leaves 23 °C behind but the old mode, fan and power. A temperature given as text stops it
    // before anything is taken.
    const struct {
        const char* name;
        bool multiMode;
        Json ac;
        std::int64_t temp;
        ACMode mode;
        ACFan fan;
        bool off;
        bool swing;
    } cases[] = {
        {"heat, fan 2, off", false, heatOff, 24, ACMode::heat, ACFan::two, true, false},
        {"not valid: nothing changes", false, invalid, 16, ACMode::cool, ACFan::two, false, false},
        {"\"on\" wins over \"st\"", false, stOnButOff, 24, ACMode::heat, ACFan::two, true, false},
        {"switched on by \"st\"",
         true,
         {{"valid", true}, {"temp", 22}, {"mode", 2}, {"fan", 1}, {"st", true}, {"swing", true}},
         22,
         ACMode::dry,
         ACFan::one,
         false,
         true},
        {"single-mode takes no swing",
         false,
         {{"valid", true}, {"temp", 22}, {"mode", 2}, {"fan", 1}, {"st", false}, {"swing", true}},
         22,
         ACMode::dry,
         ACFan::one,
         true,
         false},
        {"single-mode: a mode of no index is not taken, the temperature before it is",
         false,
         {{"valid", true}, {"temp", 23}, {"mode", 6}, {"fan", 1}, {"on", false}},
         23,
         ACMode::cool,
         ACFan::two,
         false,
         false},
        {"a mode of no index: the temperature taken before it stays",
         true,
         {{"valid", true}, {"temp", 23}, {"mode", 9}, {"fan", 1}, {"on", false}},
         23,
         ACMode::cool,
         ACFan::automatic,
         false,
         false},
        {"a mistyped temperature: nothing taken",
         true,
         {{"valid", true}, {"temp", "24"}, {"mode", 4}, {"fan", 2}},
         16,
         ACMode::cool,
         ACFan::automatic,
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh page for each case, since a partly taken report would otherwise leak into the
        // next one.
        ACDialog* page = open(c.multiMode ? brandAc({brandRecord("f_c_a_16", 160)}) : learnedAc());
        report(c.ac);
        EXPECT_EQ(page->state().temperature, c.temp);
        EXPECT_EQ(page->state().mode, c.mode);
        EXPECT_EQ(page->state().fan, c.fan);
        EXPECT_EQ(page->off(), c.off);
        EXPECT_EQ(page->state().swing, c.swing);
        const ACLCDView* panel = page->panel();
        EXPECT_EQ(panel->setTemperature()->text(),
                  c.off ? QStringLiteral("OFF") : QString::number(c.temp));
        // The swing column disappears when the unit is off, whatever the swing state is.
        EXPECT_EQ(panel->swingColumn()->isVisible(), !c.off);
        EXPECT_EQ(panel->swingGlyph()->property("lit").toBool(), c.swing);
        // The fan value doubles as the index into fanItems(), so reordering either one breaks the
        // lit item.
        EXPECT_TRUE(panel->fanItems()[std::size_t(c.fan)]->property("lit").toBool());
    }
}

TEST_F(AcPageTest, WhatEndsAfterThePageHasGoneDoesNothing) {
    ACDialog* page = open(learnedAc(17, true));
    click(page->numberButton(3));
    // Makes sure a transfer is really under way. Without one, nothing would be left to end after
    // the page is gone.
    ASSERT_FALSE(world.app.app.fileTransfers().list().empty()) << "the long code goes as a file";
    // Destroys the page while its sending timer and the transfer are both pending. What follows
    // passes if none of the late calls reaches the deleted page.
    pushedPage.reset();
    report({{"valid", true}, {"temp", 24}, {"mode", 4}, {"fan", 2}});
    item()->onUpdateItem(Json{{"id", test::kAcItem}, {"com", 12}});
    // The sending look's 4 s, then the transfer's end: its 20 silent seconds.
    for (int second = 0; second < 25; ++second)
        world.app.clock.advance(1000);
    // The 25 seconds of the loop go past both the 4 and the 20, so the transfer has ended on its
    // own with no page there to hear of it.
    EXPECT_TRUE(world.app.app.fileTransfers().list().empty());
}

TEST_F(AcPageTest, ALearnedRemoteWithoutCodesSendsNothingAndLearnsItsButtons) {
    URRemote bare = learnedAc();
    // Stands for a remote marked as learned that has no codes object at all, so the page has to
    // fall back to a default state and not read through a missing pointer.
    bare.code.reset();
    ACDialog* page = open(bare);
    takePackets();
    EXPECT_FALSE(page->multiMode());
    EXPECT_EQ(page->state(), ACState{});
    // Power is pressed twice so that the unit is on again before plus, which does nothing while
    // off. Plus then moves the default 16 to 17.
    for (QAbstractButton* control : {page->powerButton(), page->powerButton(), page->plusButton()})
        click(control);
    EXPECT_EQ(page->state().temperature, 17);
    EXPECT_TRUE(codesSent().empty());
    EXPECT_FALSE(page->sending());
    // Without codes each numbered button counts as unlearned, so a tap opens the learning dialog
    // instead of sending.
    click(page->numberButton(1));
    EXPECT_NE(DialogRoute::topmostOver(page), nullptr);
}

TEST_F(AcPageTest, TheBackArrowLeavesThePage) {
    ACDialog* page = open(learnedAc());
    click(page->backButton());
    EXPECT_EQ(backs, 1);
}

// The panel draws what it is given.
TEST(ACLCDView, ShowsTheStateItIsGiven) {
    // The set temperature passed to the panel is 24 in each case, so an empty text or OFF comes
    // from the mode or the options, not from the number.
    const struct {
        const char* name;
        ACMode mode;
        ACFan fan;
        ACLCDOptions options;
        QString temperature;
        QString unit;
        bool swingColumn;
        bool roomCard;
        // Auto, cool, dry, fan, heat lit.
        std::array<bool, 5> modes;
    } cases[] = {
        {"cool at 24 with the room's 27",
         ACMode::cool,
         ACFan::one,
         {.realTemp = 27},
         "24",
         "°C",
         true,
         true,
         {false, true, false, false, false}},
        {"fan mode: no temperature, no unit",
         ACMode::fan,
         ACFan::three,
         {},
         "",
         " ",
         true,
         false,
         {false, false, false, true, false}},
        {"off: OFF and no swing column",
         ACMode::heat,
         ACFan::automatic,
         {.off = true},
         "OFF",
         "°C",
         false,
         false,
         {false, false, false, false, true}},
        {"auto lights its word",
         ACMode::automatic,
         ACFan::two,
         {},
         "24",
         "°C",
         true,
         false,
         {true, false, false, false, false}},
        {"unknown lights nothing",
         ACMode::unknown,
         ACFan::two,
         {},
         "24",
         "°C",
         true,
         false,
         {false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ACLCDView panel(c.fan, c.mode, 24, c.options);
        panel.resize(250, 250);
        // isVisible() is false for children of a widget that was not shown, so the visibility
        // checks below need this.
        panel.show();
        EXPECT_EQ(panel.setTemperature()->text(), c.temperature);
        EXPECT_EQ(panel.unit()->text(), c.unit);
        EXPECT_EQ(panel.swingColumn()->isVisible(), c.swingColumn);
        EXPECT_EQ(panel.roomCard()->isVisible(), c.roomCard);
        // The room card depends on a room temperature being given, as the 27 is in the first case.
        // Without one the card is hidden and its text is not looked at.
        if (c.roomCard) {
            EXPECT_EQ(panel.roomTemperature()->text(), QStringLiteral("27°c"));
        }
        EXPECT_EQ(panel.modeAuto()->property("lit").toBool(), c.modes[0]);
        // Auto is a word of its own and takes the first place in the expected array, so the glyphs
        // are shifted by one: heat is glyph 3 and modes[4].
        for (std::size_t glyph = 0; glyph < 4; ++glyph)
            EXPECT_EQ(panel.modeGlyphs()[glyph]->property("lit").toBool(), c.modes[glyph + 1])
                << glyph;
        EXPECT_TRUE(panel.fanItems()[std::size_t(c.fan)]->property("lit").toBool());
        EXPECT_EQ(panel.layoutDirection(), Qt::LeftToRight);
    }
}

} // namespace
} // namespace halvoro
