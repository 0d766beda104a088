// The alarm panel condition and action dialogs, the scene action dialog and the signal action
// dialog: what opening, the controls and done write into the record, and when done shows.
#include "../../uikit/ScreenshotGallery.h"
#include "EntryDialogWorld.h"
#include "core/model/items/security/Security.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/scenario/program/actions/ThenScenario.h"
#include "core/model/scenario/program/actions/ThenSecurity.h"
#include "core/model/scenario/program/actions/ThenSignal.h"
#include "core/model/scenario/program/conditions/SecurityCondition.h"
#include "ui/items/security/LoginDialog.h"
#include "ui/scenario/program/actions/ScenarioThenDialog.h"
#include "ui/scenario/program/actions/SecurityThenDialog.h"
#include "ui/scenario/program/actions/ThenSignalDialog.h"
#include "ui/scenario/program/conditions/SecurityChoice.h"
#include "ui/scenario/program/conditions/SecurityConditionDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/DialogOver.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::EntryDialogWorld;

// The alarm code pad over the dialog, once it shows.
LoginDialog* codePad(test::OpenedEntry& opened) {
    // The pad arrives as its own route above the entry dialog, so the topmost route is polled
    // until its content casts to a LoginDialog. While another dialog is on top the cast gives null
    // and polling goes on. The wait's result is not checked here: on a timeout the function
    // returns null, which is why callers assert on the pointer before using it.
    LoginDialog* pad = nullptr;
    test::waitUntil([&] {
        DialogRoute* top = DialogRoute::topmostOver(&opened.over.window);
        pad = top ? qobject_cast<LoginDialog*>(top->content()) : nullptr;
        return pad != nullptr;
    });
    return pad;
}

// Two alarm panels: the fixture's, and "Office" after it, both with the member's code 1234.
struct TwoPanelsWorld : test::ProgramWorld {
    static constexpr std::int64_t kOffice = 7000;
    TwoPanelsWorld()
        : ProgramWorld(2, [](Json& account) {
              // The panel is added to the account JSON rather than to a built object, so it comes
              // in the same way as the fixture's items. Pushing it at the back puts it after the
              // fixture's panel, and the tests count on that order.
              account["buildings"][0]["items"].push_back(
                  test::itemOf(ItemTypes::security, kOffice, kHall, "Office"));
          }) {}
};

std::int64_t hallPanel() {
    return EntryDialogWorld::idOf(ItemTypes::security);
}

TEST(SecurityConditionDialog, OneRightCodeWritesThePanelAndModeAndHandsTheRecordBack) {
    EntryDialogWorld world;
    SecurityCondition record;
    test::OpenedEntry opened(world);
    auto* dialog = opened.condition<SecurityConditionDialog>(record, true);
    ASSERT_TRUE(dialog);
    // One panel: no line and no button, the first mode chosen.
    EXPECT_EQ(dialog->choice()->panelButton(), nullptr);
    EXPECT_EQ(dialog->choice()->panelLine(), nullptr);
    EXPECT_TRUE(dialog->choice()->modeButton(0)->isChecked());
    EXPECT_FALSE(dialog->doneButton()->isHidden());
    // Mode button 2 stands for the siren mode, as the last assertion shows. The click changes only
    // the dialog's own choice, so the record still reads armed until a code has been accepted.
    dialog->choice()->modeButton(2)->click();
    EXPECT_EQ(record.mode, SecurityCondition::kArmed) << "nothing is written while choosing";
    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
    LoginDialog* pad = codePad(opened);
    ASSERT_TRUE(pad);
    // The result is handed to the pad directly, without typing on its keys. Five wrong codes in a
    // row must neither close the dialog nor hand anything back, and the same pad has to stay
    // usable, since the right code goes through this pointer next.
    for (int attempt = 0; attempt < 5; ++attempt)
        pad->returnResult(QStringLiteral("9999"));
    EXPECT_TRUE(opened.over.routeShowing());
    EXPECT_EQ(record.id, 0) << "a wrong code leaves the record as it was";
    EXPECT_EQ(record.mode, SecurityCondition::kArmed);
    EXPECT_EQ(opened.handed, 0);
    pad->returnResult(QStringLiteral("1234"));
    ASSERT_TRUE(opened.over.closed());
    // The hand-over is waited for on its own, because the route being closed does not by itself
    // mean that the callback has already run.
    ASSERT_TRUE(test::waitUntil([&] { return opened.handed == 1; }));
    EXPECT_EQ(record.id, hallPanel());
    EXPECT_EQ(record.mode, SecurityCondition::kSiren);
}

TEST(SecurityThenDialog, APanelGoneOpensOnTheFirstAndClosingByTheFrameKeepsTheRecord) {
    TwoPanelsWorld world;
    ThenSecurity record;
    // No panel in this world has id 4242: there are only the fixture's and 7000. The dialog
    // therefore shows the first panel, yet the record's id must survive until a code is accepted.
    record.id = 4242;
    record.mode = ThenSecurity::kDisarm;
    {
        test::OpenedEntry opened(world);
        auto* dialog = opened.action<SecurityThenDialog>(record);
        ASSERT_TRUE(dialog);
        ASSERT_NE(dialog->choice()->panelButton(), nullptr) << "two panels: the button shows";
        EXPECT_EQ(dialog->choice()->panelButton()->text(), QStringLiteral("security item"));
        EXPECT_TRUE(dialog->choice()->modeButton(1)->isChecked());
        // Moving from mode 1, disarm, to mode 0 and then closing by the frame must lose the
        // choice, so the record keeps both 4242 and disarm.
        dialog->choice()->modeButton(0)->click();
        ASSERT_TRUE(opened.closedByFrame(dialog));
        EXPECT_EQ(record.id, 4242);
        EXPECT_EQ(record.mode, ThenSecurity::kDisarm);
    }
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<SecurityThenDialog>(record);
    QTest::mouseClick(dialog->choice()->panelButton(), Qt::LeftButton);
    PickerList* picker = test::waitForDialogWidget<PickerList>(&opened.over.window);
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->entries().size(), 2u);
    // Entry 1 is "Office", because the picker lists the panels in the order of the account's
    // items.
    picker->entries()[1]->click();
    // The pick reaches the dialog through the event loop. Pressing done before the button shows
    // the new name could confirm the first panel instead.
    ASSERT_TRUE(test::waitUntil(
        [&] { return dialog->choice()->panelButton()->text() == QStringLiteral("Office"); }));
    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
    LoginDialog* pad = codePad(opened);
    ASSERT_TRUE(pad);
    pad->returnResult(QStringLiteral("1234"));
    ASSERT_TRUE(opened.over.closed());
    ASSERT_TRUE(test::waitUntil([&] { return opened.handed == 1; }));
    EXPECT_EQ(record.id, TwoPanelsWorld::kOffice);
    // The mode was not touched in this second opening, so only the id changes, from 4242 to 7000.
    EXPECT_EQ(record.mode, ThenSecurity::kDisarm);
}

TEST(ScenarioThenDialog, ListsTheScenesInOrderAndATapConfirms) {
    EntryDialogWorld world;
    // Both scenes go behind whatever scenes the fixture already holds, so the test works with
    // positions counted from the end of the list.
    for (const char* name : {"Morning", "Night"}) {
        auto scene = std::make_shared<Scenario>(Language::English);
        scene->id = std::string("id-") + name;
        scene->name = name;
        world.building().scenarios.push_back(scene);
    }
    ThenScenario record;
    record.id = "id-Morning";
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<ScenarioThenDialog>(record);
    ASSERT_TRUE(dialog);
    // A tap on a scene is itself the confirmation, so there is nothing for a done button to do.
    EXPECT_TRUE(dialog->doneButton()->isHidden());
    // This is the number of scenes the fixture brought along. With three of them the list would
    // hold five, "Morning" at index 3 and "Night" at index 4, which is before + 1.
    const std::size_t before = world.building().scenarios.size() - 2;
    ASSERT_EQ(dialog->scenes().size(), before + 2);
    test::expectShows(dialog->scenes()[before + 1], QStringLiteral("Night"));
    dialog->scenes()[before + 1]->click();
    ASSERT_TRUE(opened.over.closed());
    ASSERT_TRUE(test::waitUntil([&] { return opened.handed == 1; }));
    EXPECT_EQ(record.id, "id-Night");
}

TEST(ThenSignalDialog, AStatusIsWrittenAtOnceAndOneBeyondTheThreeHighlightsNone) {
    EntryDialogWorld world;
    ThenSignal record;
    // The three buttons cover other values, so a stored 5 leaves all of them unhighlighted instead
    // of falling back to the first.
    record.status = 5;
    record.signalId = 77;
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<ThenSignalDialog>(record);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->signalButton()->text(), QStringLiteral("77"));
    for (int position = 0; position < 3; ++position)
        EXPECT_FALSE(dialog->statusButton(position)->isChecked()) << position;
    // Each status click goes straight into the record with no need for done, and the highlight
    // moves with it: after button 0 is clicked, button 2 is no longer checked.
    dialog->statusButton(2)->click();
    EXPECT_EQ(record.status, ThenSignal::kWarning);
    EXPECT_TRUE(dialog->statusButton(2)->isChecked());
    dialog->statusButton(0)->click();
    EXPECT_EQ(record.status, ThenSignal::kSuccess);
    EXPECT_FALSE(dialog->statusButton(2)->isChecked());
    ASSERT_TRUE(opened.confirmed(dialog));
    // Status clicks and done leave the signal's id alone, so the 77 set before opening comes back.
    EXPECT_EQ(record.signalId, 77);
}

} // namespace
} // namespace halvoro
