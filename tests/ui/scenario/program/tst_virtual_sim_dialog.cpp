// The virtual-SIM action dialog: the rows it lists, what each tick writes, the message it
// composes, and when done shows.
#include "EntryDialogWorld.h"
#include "core/model/User.h"
#include "core/model/scenario/program/SmartScenario.h"
#include "core/model/scenario/program/actions/ThenScenario.h"
#include "core/model/scenario/program/actions/ThenSecurity.h"
#include "core/model/scenario/program/actions/ThenSms.h"
#include "core/model/scenario/program/actions/ThenVirtualSim.h"
#include "core/model/scenario/program/conditions/RemoteCondition.h"
#include "core/model/scenario/program/conditions/SecurityCondition.h"
#include "ui/scenario/program/actions/VirtualSimThenDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::EntryDialogWorld;

// The id is that of the fixture's panel, so the composed message can quote the panel by name.
std::unique_ptr<SecurityCondition> panelIn(std::int64_t mode) {
    auto record = std::make_unique<SecurityCondition>();
    record->id = EntryDialogWorld::idOf(ItemTypes::security);
    record->mode = mode;
    return record;
}

// "Night": three triggers (two remote keys, the panel disarmed), two conditions (the panel armed,
// sounding) and four actions (an SMS, a missing scene, a virtual SIM, the panel disarmed).
std::shared_ptr<SmartScenario> nightProgram() {
    // The order of the pushes matters, because rows are keyed by position. Triggers and conditions
    // share one numbering, triggers 0 to 2 and then conditions 3 and 4, while the actions are
    // numbered by themselves from 0 to 3.
    auto program = std::make_shared<SmartScenario>();
    program->name = "Night";
    program->triggers.push_back(std::make_unique<RemoteCondition>());
    program->triggers.push_back(std::make_unique<RemoteCondition>());
    program->triggers.push_back(panelIn(SecurityCondition::kDisarmed));
    program->conditions.push_back(panelIn(SecurityCondition::kArmed));
    program->conditions.push_back(panelIn(SecurityCondition::kSiren));
    program->thenList.push_back(std::make_unique<ThenSms>());
    auto scene = std::make_unique<ThenScenario>();
    // No scene has this id, so the action is quoted as a scenario not found.
    scene->id = "gone";
    program->thenList.push_back(std::move(scene));
    program->thenList.push_back(std::make_unique<ThenVirtualSim>());
    auto disarm = std::make_unique<ThenSecurity>();
    disarm->id = EntryDialogWorld::idOf(ItemTypes::security);
    disarm->mode = ThenSecurity::kDisarm;
    program->thenList.push_back(std::move(disarm));
    return program;
}

void addUser(Building& building, std::int64_t id, const char* name, bool guest) {
    auto user = std::make_shared<User>();
    user->id = id;
    user->name = name;
    user->guest = guest;
    building.users.push_back(user);
}

std::vector<std::int64_t> keysOf(const std::vector<VirtualSimThenDialog::Row>& rows) {
    std::vector<std::int64_t> keys;
    for (const auto& row : rows)
        keys.push_back(row.key);
    return keys;
}

TEST(VirtualSimThenDialog, TicksWriteTheirPlacesAndTheMessageQuotesThemInProgramOrder) {
    EntryDialogWorld world;
    addUser(world.building(), 903, "Sara", false);
    addUser(world.building(), 904, "Visitor", true);
    const auto program = nightProgram();
    // The record edited is the program's own third action, not a copy, so the dialog meets the
    // very action it belongs to in the list it offers.
    auto& record = dynamic_cast<ThenVirtualSim&>(*program->thenList[2]);
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<VirtualSimThenDialog>(record, program);
    ASSERT_TRUE(dialog);
    // A new action: the two first lines, and no done until a recipient is ticked.
    EXPECT_EQ(record.message, "Halvoro\nبرنامه Night اجرا شد");
    EXPECT_TRUE(dialog->doneButton()->isHidden());
    // The second list continues where the triggers end: keys 0, 1 and 2 are triggers, 3 and 4
    // conditions.
    EXPECT_EQ(keysOf(dialog->conditions()), (std::vector<std::int64_t>{0, 1, 2, 3, 4}));
    // The keys are places in the program's action list, not row numbers. Leaving out places 0 and
    // 2 gives rows 0 and 1 the keys 1 and 3.
    EXPECT_EQ(keysOf(dialog->actions()), (std::vector<std::int64_t>{1, 3}))
        << "neither the SMS nor the virtual-SIM action is offered";
    const auto users = keysOf(dialog->users());
    EXPECT_NE(std::find(users.begin(), users.end(), 903), users.end());
    EXPECT_EQ(std::find(users.begin(), users.end(), 904), users.end()) << "no guest";

    // Ticked out of order; quoted in the program's.
    dialog->actions()[1].box->click();
    dialog->conditions()[4].box->click();
    dialog->actions()[0].box->click();
    dialog->conditions()[2].box->click();
    // Ticked and then unticked: the second click must take key 3 out again, so the stored list
    // holds only 4 and 2.
    dialog->conditions()[3].box->click();
    dialog->conditions()[3].box->click();
    // The ids are stored in the order of ticking, 4 before 2 and 3 before 1. Only the message
    // sorts them.
    EXPECT_EQ(record.selectedConditionIds, (std::vector<std::int64_t>{4, 2}));
    EXPECT_EQ(record.selectedThenIds, (std::vector<std::int64_t>{3, 1}));
    // Key 2 is a trigger and comes under the first heading, key 4 is a condition and comes under
    // the second, though 4 was ticked first. Under the third heading action 1, the missing scene,
    // precedes action 3, the panel, and the two are joined by a Persian comma and a line break.
    EXPECT_EQ(record.message, "Halvoro\n"
                              "برنامه Night اجرا شد\n"
                              "- اگر:\n security item deactivated\n"
                              "- شرایط:\n security item sound the alarm\n"
                              "- آنگاه:\n scenario not found،\nsecurity item be off");
    EXPECT_TRUE(dialog->doneButton()->isHidden()) << "still no recipient";

    // Sara's row is looked up by her id because the fixture's own users may be listed before her.
    const auto sara = std::size_t(std::find(users.begin(), users.end(), 903) - users.begin());
    dialog->users()[sara].box->click();
    EXPECT_EQ(record.userIds, std::vector<std::int64_t>{903});
    EXPECT_FALSE(dialog->doneButton()->isHidden());
    // Pressing a row's text ticks nothing.
    QTest::mouseClick(dialog->conditions()[0].text, Qt::LeftButton);
    EXPECT_FALSE(dialog->conditions()[0].box->isChecked());
    ASSERT_TRUE(opened.confirmed(dialog));
    EXPECT_EQ(record.userIds, std::vector<std::int64_t>{903});
}

TEST(VirtualSimThenDialog, OpeningRewritesAStoredMessageAndKeepsARecipientNotListed) {
    EntryDialogWorld world;
    const auto program = nightProgram();
    ThenVirtualSim record;
    // Opening composes the message anew from the ticks, so a stored text is overwritten even
    // before the user does anything.
    record.message = "stale";
    record.userIds = {4242};
    // Key 0 is the first trigger and is quoted. Key 99 lies beyond the five rows, so it adds no
    // line to the message.
    record.selectedConditionIds = {0, 99};
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<VirtualSimThenDialog>(record, program);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(record.message, "Halvoro\nبرنامه Night اجرا شد\n- اگر:\n remote key pressed");
    EXPECT_TRUE(dialog->conditions()[0].box->isChecked());
    EXPECT_FALSE(dialog->doneButton()->isHidden()) << "a recipient without a row still counts";
    // The recipient 4242 has no row that could be ticked or unticked, so it must stay in the
    // record as it was.
    ASSERT_TRUE(opened.closedByFrame(dialog));
    EXPECT_EQ(record.userIds, std::vector<std::int64_t>{4242});
}

TEST(VirtualSimThenDialog, WithoutAProgramOnlyANoticeShowsAndTheRecordIsUntouched) {
    EntryDialogWorld world;
    ThenVirtualSim record;
    record.message = "kept";
    record.userIds = {1};
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<VirtualSimThenDialog>(record);
    ASSERT_TRUE(dialog);
    ASSERT_NE(dialog->notice(), nullptr);
    EXPECT_EQ(dialog->notice()->text(), QString::fromUtf8("Smart Scenario مورد نیاز است"));
    EXPECT_TRUE(dialog->doneButton()->isHidden());
    // Done is hidden, so confirm is called directly. Without a program it must do nothing: the
    // dialog stays open and the stored message is not composed anew.
    dialog->confirm();
    EXPECT_TRUE(opened.over.routeShowing());
    EXPECT_EQ(record.message, "kept");
}

} // namespace
} // namespace halvoro
