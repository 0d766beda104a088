/*
 * Drives the edit dialog of an air conditioner by mouse against a server whose requests wait until
 * the test answers them. listed() puts a remote into the building's list, with the list's version
 * confirmed or not, and edit() opens its dialog. A new name or region goes straight into the
 * shared remote in memory, while the server hears of it only through the done button, which
 * uploads the whole list. The tests therefore look at both sides: the remote in the building and
 * the requests still waiting.
 */
#include "../toolkit/DialogWindow.h"
#include "AcPageWorld.h"
#include "core/model/remote/RemoteListCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/ac/ACEditDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/DialogOver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::learnedAc;

class AcEditDialogTest : public ::testing::Test, protected test::AcPageWorld {
protected:
    // The edit dialog of `remote`, as the tile's "Edit" opens it.
    ACEditDialog* edit(const std::shared_ptr<URRemote>& remote) {
        editRemote(screens, buildingPtr(), remote, window.get());
        return test::waitForDialogWidget<ACEditDialog>(window.get());
    }
    // Renames through the dialog's own rename window. The assertions here end only this method, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void rename(ACEditDialog* dialog, const QString& name) {
        QTest::mouseClick(dialog->nameButton(), Qt::LeftButton);
        auto* renaming = test::waitForDialogWidget<RenameDialog>(window.get());
        ASSERT_NE(renaming, nullptr);
        renaming->field()->setText(name);
        // This holds for an empty name too, since one test passes one.
        ASSERT_TRUE(renaming->confirmButton()->isEnabled());
        QTest::mouseClick(renaming->confirmButton(), Qt::LeftButton);
        // The same edit dialog must be on top again before the caller goes on: the rename window
        // has closed and the dialog beneath was not replaced.
        ASSERT_TRUE(test::waitUntil(
            [&] { return test::waitForDialogWidget<ACEditDialog>(window.get()) == dialog; }));
    }
    // The remotes of the list the server was sent last.
    Json uploadedList() {
        // Searched from the newest request back, passing over those without a body, since only an
        // upload carries the file. With no upload the result is null, whose size is 0.
        for (auto request = world.app.server.waiting.rbegin();
             request != world.app.server.waiting.rend(); ++request)
            if (!request->bytes.isEmpty())
                return *RemoteListCodec(building().cipher()).readFile(request->bytes);
        return Json();
    }

    std::unique_ptr<QWidget> window = test::dialogWindow();
    // The world is a base class, so it is built before this member, which needs its snackbar, and
    // is destroyed after it.
    CapturedSnackbars snackbars{world.app.app.snackbar()};
};

TEST_F(AcEditDialogTest, RenamesAndMovesTheRemoteAndStoresItWithTheDoneButton) {
    auto remote = listed(learnedAc(), true);
    ACEditDialog* dialog = edit(remote);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->header()->title()->text(), QStringLiteral("Edit Cooler"));
    EXPECT_EQ(dialog->nameButton()->text(), QStringLiteral("name : Cooler"));
    EXPECT_EQ(dialog->regionButton()->text(), QStringLiteral("Hall"));
    ASSERT_TRUE(dialog->doneButton()->isEnabled());

    ASSERT_NO_FATAL_FAILURE(rename(dialog, QStringLiteral("Bedroom cooler")));
    EXPECT_EQ(dialog->nameButton()->text(), QStringLiteral("name : Bedroom cooler"));
    EXPECT_EQ(dialog->header()->title()->text(), QStringLiteral("Edit Bedroom cooler"));
    QTest::mouseClick(dialog->regionButton(), Qt::LeftButton);
    auto* picker = test::waitForDialogWidget<PickerList>(window.get());
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->entries().size(), 4u);
    QTest::mouseClick(picker->entries()[2], Qt::LeftButton);
    // The picker changes the listed remote itself, not a copy kept by the dialog.
    ASSERT_TRUE(test::waitUntil([&] { return remote->regionId == test::kSelectorBedroom; }));
    EXPECT_EQ(dialog->regionButton()->text(), QStringLiteral("Bedroom"));
    EXPECT_TRUE(world.app.server.waiting.empty()) << "nothing stored before done";

    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
    const Json list = uploadedList();
    // Fatal, because reading element 0 of an empty constant array is undefined.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["name"], "Bedroom cooler");
    EXPECT_EQ(list[0]["regionId"], test::kSelectorBedroom);
    EXPECT_EQ(list[0]["code"], remote->code->toJson()) << "the codes are not touched";
    // The upload has not been answered at this point, so the dialog closes without waiting for the
    // server.
    ASSERT_TRUE(test::waitUntil([&] { return DialogRoute::topmostOver(window.get()) == nullptr; }));
}

TEST_F(AcEditDialogTest, AnEmptyNameIsTakenAndClosingStoresNothing) {
    auto remote = listed(learnedAc(), true);
    ACEditDialog* dialog = edit(remote);
    ASSERT_NO_FATAL_FAILURE(rename(dialog, QString()));
    EXPECT_EQ(remote->name, "");
    QTest::mouseClick(dialog->header()->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return DialogRoute::topmostOver(window.get()) == nullptr; }));
    EXPECT_TRUE(world.app.server.waiting.empty()) << "the server's list is unchanged";
    EXPECT_EQ(building().remotes.remoteList().at(0)->name, "")
        << "the edit stays in memory until the list is next loaded";
}

TEST_F(AcEditDialogTest, TheDoneButtonWaitsForTheListsVersion) {
    auto remote = listed(learnedAc(), false);
    ACEditDialog* dialog = edit(remote);
    EXPECT_FALSE(dialog->doneButton()->isEnabled());
    // click() does nothing on a disabled button, so no upload may appear.
    dialog->doneButton()->click();
    EXPECT_TRUE(world.app.server.waiting.empty());

    // Confirmed while the dialog is open, by a download of the server's newer list.
    world.app.app.remoteLists().checkVersion(building());
    // The first reply is the server's version number. It differs from the one held, so a request
    // for the file follows and is answered below.
    world.app.server.reply("6");
    ASSERT_FALSE(world.app.server.waiting.empty());
    const RemoteListCodec codec(building().cipher());
    // A copy with the same id and another name plays the server's newer list.
    URRemote renamed = *remote;
    renamed.name = "Renamed";
    world.app.server.reply(codec.writeFile(Json::array({renamed.toJson()})));
    EXPECT_TRUE(dialog->doneButton()->isEnabled());
}

TEST_F(AcEditDialogTest, AListThatCannotBeSavedKeepsTheEdits) {
    auto remote = listed(learnedAc(), true);
    ACEditDialog* dialog = edit(remote);
    ASSERT_NO_FATAL_FAILURE(rename(dialog, QStringLiteral("Kept")));
    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
    ASSERT_FALSE(world.app.server.waiting.empty());
    // The server refuses the upload. The edit must stay in the list, and the remote must be
    // neither dropped nor doubled.
    world.app.server.replyUpload(false);
    EXPECT_EQ(building().remotes.remoteList().at(0)->name, "Kept");
    EXPECT_EQ(building().remotes.remoteList().size(), 1u);
}

TEST_F(AcEditDialogTest, ARegionThatHasGoneAsksForOne) {
    URRemote astray = learnedAc();
    // No region of the building has this id, so the button falls back to its request to choose
    // one.
    astray.regionId = 999;
    ACEditDialog* dialog = edit(listed(astray, true));
    EXPECT_EQ(dialog->regionButton()->text(), QStringLiteral("Select Region"));
}

} // namespace
} // namespace halvoro
