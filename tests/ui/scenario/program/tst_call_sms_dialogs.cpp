// The call and SMS action dialogs: who is reached, by which module and with which recording, the
// number field's filter, and what done and the frame's close button leave in the record.
#include "EntryDialogWorld.h"
#include "core/model/User.h"
#include "core/model/items/voicerecorder/VoiceRecorder.h"
#include "core/model/scenario/program/actions/ThenCall.h"
#include "core/model/scenario/program/actions/ThenSms.h"
#include "ui/scenario/program/actions/CallThenDialog.h"
#include "ui/scenario/program/actions/ContactControls.h"
#include "ui/scenario/program/actions/SmsThenDialog.h"
#include "ui/scenario/program/conditions/EntryControls.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/DialogOver.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The fixture's GSM module and voice recorder share a board; "Far SIM" sits on another one.
// Users: the owner 901 "Owner", 902 "Guest" (a guest) and 903 "Sara".
struct ContactWorld : test::ProgramWorld {
    // The users' ids are what a call or SMS record keeps in `id`, where 0 stands for no user. They
    // are constants of the class, so the lambda below can use kFarSim without a capture.
    static constexpr std::int64_t kFarSim = 7100, kOwner = 901, kGuest = 902, kSara = 903;
    ContactWorld()
        : ProgramWorld(2, [](Json& account) {
              Json sim = test::itemOf(ItemTypes::gsmModule, kFarSim, kHall, "Far SIM");
              // A board is known by its device_id. No recorder carries this one, so choosing "Far
              // SIM" must leave a call without a recorder. It has to be set before the push, which
              // copies the record into the account.
              sim["device_id"] = 99999;
              account["buildings"][0]["items"].push_back(sim);
          }) {
        // Decides whom the call dialog falls back to: its user part puts 901 into the record.
        building().userId = kOwner;
        const std::tuple<std::int64_t, const char*, bool> users[] = {
            {kOwner, "Owner", false}, {kGuest, "Guest", true}, {kSara, "Sara", false}};
        // Only "Guest" has the guest flag, so the picker test can tell a filtered user from the
        // two that must be offered.
        for (const auto& [id, name, guest] : users) {
            auto user = std::make_shared<User>();
            user->id = id;
            user->name = name;
            user->title = name;
            user->guest = guest;
            building().users.push_back(user);
        }
    }
};

// ContactWorld derives from ProgramWorld and has no idOf of its own, hence the detour through
// EntryDialogWorld.
std::int64_t idOf(ItemTypes kind) {
    return test::EntryDialogWorld::idOf(kind);
}

// The picker opens over the same window as the dialog, so the search starts at the window. The
// result may go straight to pick(), which accepts null.
PickerList* openPicker(test::OpenedEntry& opened) {
    return test::waitForDialogWidget<PickerList>(&opened.over.window);
}

// The labels of the picker's entries.
QStringList labelsOf(const PickerList& picker) {
    QStringList labels;
    // Keeps the picker's order, because pick() uses a label's position as the index into
    // entries().
    for (const PickerEntry* entry : picker.entries())
        labels << entry->label()->text();
    return labels;
}

// Presses the picker's entry labelled `label`.
bool pick(PickerList* picker, const QString& label) {
    // A missing picker or label gives false, so the caller's ASSERT reports it instead of the test
    // crashing on a null pointer or a bad index. With equal labels the first one is pressed.
    if (!picker) return false;
    const auto at = labelsOf(*picker).indexOf(label);
    if (at < 0) return false;
    picker->entries()[std::size_t(at)]->click();
    return true;
}

TEST(PhoneNumberField, TakesDigitsOnlyAndStopsAtElevenOfThem) {
    PhoneNumberField number({});
    // Seventeen digits are typed among a letter, a dash and a space. The three other characters
    // are dropped without using up room, the first eleven digits make 09123456789, and the last
    // six are refused.
    QTest::keyClicks(number.field(), QStringLiteral("09a12-34567 89012345"));
    EXPECT_EQ(number.text(), QStringLiteral("09123456789"));
    EXPECT_EQ(number.text().size(), 11);
    EXPECT_EQ(number.counter()->text(), QStringLiteral("11/11"));
}

TEST(CallThenDialog, ANewCallTakesTheFirstModuleAndTheRecorderOnItsBoard) {
    ContactWorld world;
    ThenCall record;
    // Names a recording that the recorder does not have, to see that opening the dialog keeps the
    // name and does not show it as chosen.
    record.recordName = "gone.wav";
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<CallThenDialog>(record);
    ASSERT_TRUE(dialog);
    // Opening alone has already written the module and its recorder into the record; nothing has
    // been pressed yet.
    EXPECT_EQ(record.itemId, idOf(ItemTypes::gsmModule));
    EXPECT_EQ(record.recorderId, idOf(ItemTypes::voiceRecorder));
    EXPECT_FALSE(dialog->recordingRow()->isHidden());
    EXPECT_EQ(dialog->recordingButton()->text(), QString::fromUtf8("انتخاب فایل ضبط شده"));
    EXPECT_FALSE(dialog->recordingBin()->isHidden()) << "a name the recorder does not list";
    // The height follows the recording row: 380 with it and 280 at the end of the test, when it is
    // hidden. The width stays 350.
    EXPECT_EQ(dialog->dialogSize({1280, 800}), QSizeF(350, 380));
    EXPECT_EQ(dialog->toggle()->highlighted(), 1) << "no user: the number form";
    EXPECT_TRUE(dialog->userRow()->isHidden());
    EXPECT_FALSE(dialog->doneButton()->isHidden());

    // A module on a board without a recorder drops the recording.
    QTest::mouseClick(dialog->simButton(), Qt::LeftButton);
    ASSERT_TRUE(pick(openPicker(opened), QStringLiteral("Far SIM")));
    // The choice reaches the record some time after the click, so the test waits for the id before
    // it looks at what else changed.
    ASSERT_TRUE(test::waitUntil([&] { return record.itemId == ContactWorld::kFarSim; }));
    EXPECT_EQ(record.recorderId, 0);
    EXPECT_EQ(record.recordName, "");
    EXPECT_TRUE(dialog->recordingRow()->isHidden());
    EXPECT_EQ(dialog->dialogSize({1280, 800}), QSizeF(350, 280));
    EXPECT_EQ(dialog->simButton()->text(), QStringLiteral("Far SIM"));
}

TEST(CallThenDialog, TheToggleTheUserAndItsBinAndWhatDoneWrites) {
    ContactWorld world;
    ThenCall record;
    record.number = "0912";
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<CallThenDialog>(record);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->number()->text(), QStringLiteral("0912"));
    // Part 0 is the user form, part 1 the number form. Switching to the user writes at once,
    // without done: the owner goes in, and "0912" is cleared from both record and field.
    dialog->toggle()->button(0)->click();
    EXPECT_EQ(record.id, ContactWorld::kOwner);
    EXPECT_EQ(record.number, "");
    EXPECT_EQ(dialog->number()->text(), QString());
    EXPECT_FALSE(dialog->userRow()->isHidden());
    EXPECT_TRUE(dialog->numberRow()->isHidden());
    EXPECT_EQ(dialog->userButton()->text(), QStringLiteral("Owner"));

    QTest::mouseClick(dialog->userButton(), Qt::LeftButton);
    PickerList* picker = openPicker(opened);
    ASSERT_TRUE(picker);
    EXPECT_TRUE(labelsOf(*picker).contains(QStringLiteral("Owner")));
    EXPECT_FALSE(labelsOf(*picker).contains(QStringLiteral("Guest"))) << "guests are not offered";
    ASSERT_TRUE(pick(picker, QStringLiteral("Sara")));
    ASSERT_TRUE(test::waitUntil([&] { return record.id == ContactWorld::kSara; }));
    // Pressing the chosen part again puts the owner back.
    dialog->toggle()->button(0)->click();
    EXPECT_EQ(record.id, ContactWorld::kOwner);

    // Removing the user sets the id to 0 and brings the number form back, the reverse of pressing
    // part 0.
    dialog->userBin()->click();
    EXPECT_EQ(record.id, 0);
    EXPECT_FALSE(dialog->numberRow()->isHidden());
    QTest::keyClicks(dialog->number()->field(), QStringLiteral("09121234567"));
    EXPECT_EQ(record.number, "") << "the typed number waits for done";
    // The record must come back exactly once, with the typed number in it and still no user.
    ASSERT_TRUE(opened.confirmed(dialog));
    EXPECT_EQ(record.id, 0);
    EXPECT_EQ(record.number, "09121234567");
}

TEST(SmsThenDialog, TypedTextsReachTheRecordOnDoneOnlyAndAPickedUserStays) {
    ContactWorld world;
    ThenSms record;
    record.message = "Old";
    {
        // The inner block ends the first dialog and its window before the second opens, while the
        // record lives on. Each OpenedEntry counts its own hand-backs from zero.
        test::OpenedEntry opened(world);
        auto* dialog = opened.action<SmsThenDialog>(record);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(record.itemId, idOf(ItemTypes::gsmModule));
        EXPECT_EQ(dialog->message()->toPlainText(), QStringLiteral("Old"));
        EXPECT_EQ(dialog->userButton()->text(), QString::fromUtf8("انتخاب کاربر"));
        EXPECT_TRUE(dialog->userBin()->isHidden());
        QTest::mouseClick(dialog->userButton(), Qt::LeftButton);
        ASSERT_TRUE(pick(openPicker(opened), QStringLiteral("Sara")));
        // A picked user is written at once, unlike the message typed below. Closing by the frame
        // therefore keeps Sara but loses "Lost", and the record still says "Old".
        ASSERT_TRUE(test::waitUntil([&] { return record.id == ContactWorld::kSara; }));
        EXPECT_FALSE(dialog->userBin()->isHidden());
        dialog->message()->setPlainText(QStringLiteral("Lost"));
        ASSERT_TRUE(opened.closedByFrame(dialog));
        EXPECT_EQ(record.id, ContactWorld::kSara);
        EXPECT_EQ(record.message, "Old");
    }
    // No item has this id. The dialog shows "Unknown" instead of moving to the first module, as it
    // did for the new record above.
    record.itemId = 4242;
    test::OpenedEntry opened(world);
    auto* dialog = opened.action<SmsThenDialog>(record);
    EXPECT_EQ(dialog->simButton()->text(), QStringLiteral("Unknown"));
    // The message has no limit; the number both shows and is kept beside the user.
    const QString longText(500, QLatin1Char('x'));
    dialog->message()->setPlainText(longText);
    // The x is dropped and the remaining eleven digits, 0935 and seven zeros, just fill the field.
    QTest::keyClicks(dialog->number()->field(), QStringLiteral("0935x0000000"));
    ASSERT_TRUE(opened.confirmed(dialog));
    EXPECT_EQ(record.message, longText.toStdString());
    EXPECT_EQ(record.number, "09350000000");
    // Unlike in the call dialog, a number does not exclude a user here: both are in the record
    // after done.
    EXPECT_EQ(record.id, ContactWorld::kSara);
}

} // namespace
} // namespace halvoro
