// The item sharing dialogs over a faked server: the shared items dialog's two tabs, its rows and
// pending offer; the item selector and its share code; the offer's QR code; the receiving wizard
// step by step with its edit dialog, its 5 s unlock and its refusals; the pictures in fa, en and
// ar.
#include "core/model/User.h"
#include "core/model/building/BuildingController.h"
#include "core/model/building/SharedItem.h"
#include "core/model/session/Auth.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/sharing/ItemShareController.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "ui/building/BuildingWorld.h"
#include "ui/building/ItemTiles.h"
#include "ui/entry/CodeBoxes.h"
#include "ui/maintenance/sharing/ShareItemAddDialog.h"
#include "ui/maintenance/sharing/ShareItemDialog.h"
#include "ui/maintenance/sharing/ShareItemItemSelectorDialog.h"
#include "ui/maintenance/sharing/SharedItemsDialog.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/ExpandableSection.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/QrCodeView.h"
#include "ui/uikit/AnimationClock.h"
#include "ui/uikit/DialogOver.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The building the offered items come from. It must differ from the shown building, whose id is
// 10, because a building can't receive its own offer.
constexpr std::int64_t kSharingSource = 40;
// Ids of share records, not of items. The rows and their delete buttons are named after them, as
// in share71 and deleteShare71.
constexpr std::int64_t kSharingReceived = 71;
constexpr std::int64_t kSharingSharedOut = 72;
// A shared-out record whose item the building no longer has.
constexpr std::int64_t kSharingOrphan = 73;
// What a received row shows in place of a region until one is chosen for it.
const QString kSharingNoRegion = QStringLiteral("بدون ناحیه");
const std::string kSharingOwnBuildingWarning =
    "امکان دریافت آیتم شیر شده برای ساختمان خودتان وجود ندارد";
const std::string kSharingSetEveryRegion = "لطفا ناحیه همه آیتم ها را تنظیم کنید";

// One shape serves both directions: in a received record the source is another building, in a
// shared-out record it is the shown one. The item type is borrowed from the light record of the
// fixtures, so both stay the same kind of item.
Json sharingRecordJson(std::int64_t id, std::int64_t itemId, std::int64_t from,
                       const char* fromName, const char* name) {
    return {{"id", id},
            {"item_id", itemId},
            {"building_id", from},
            {"dest_region_id", 11},
            {"item_type_id", test::lightRecord(0, 0, "")["item_type_id"]},
            {"device_id", 0},
            {"item_on", 0},
            {"src_building_name", fromName},
            {"name", name}};
}

// Items of another building as its device answers a request for them.
std::string sharingOfferedItems() {
    // The region 3 in these records belongs to the other building. The wizard doesn't take it
    // over: both rows start without a region.
    Json items = Json::array();
    for (const auto& [id, name] :
         {std::pair<int, const char*>{4001, "Gate lamp"}, {4002, "Porch fan"}})
        items.push_back(Json{{"id", id},
                             {"building_id", kSharingSource},
                             {"item_type_id", 1},
                             {"region_id", 3},
                             {"name", name}});
    return items.dump();
}

// The shown building with one received share and two shared-out ones, in a window for the dialogs.
// The account is edited through the function given to the base, since the base builds its model
// from it. The window is a member of the derived part and so is destroyed before the base with its
// services.
struct SharingWorld : test::BuildingWorld {
    SharingWorld()
        : BuildingWorld(2, [](Json& account) {
              // Only the first building is changed, the one the dialogs show. One shared-out
              // record points to a light that the building has, the other to item 99999, which it
              // doesn't have.
              Json& building = account["buildings"][0];
              building["sharedItems"] = Json::array({sharingRecordJson(
                  kSharingReceived, 9001, kSharingSource, "Cottage", "Porch lamp")});
              building["sharedOutItems"] = Json::array(
                  {sharingRecordJson(kSharingSharedOut, kFirstLight, 10, "Villa", "Villa lamp"),
                   sharingRecordJson(kSharingOrphan, 99999, 10, "Villa", "Gone lamp")});
          }) {
        // SharedItemsDialog::open is given no building, so the selection in the controller is what
        // tells it which one to show.
        application().buildingController().selectedBuildingId = building().id;
        window.resize(1000, 900);
        window.show();
    }
    Application& application() { return app().app; }
    ItemShareController& sharing() { return application().itemShareController(); }
    SharingScreensParts parts(Language shown = Language::English) {
        // The values are matched to the members by position, so they must keep the order of
        // SharingScreensParts.
        return {sharing(),
                application().buildingController(),
                application().auth(),
                presenter,
                app().clock,
                application().snackbar(),
                colors,
                shown};
    }
    // The wizard holds the two items this application offers from another building, each
    // still without a region.
    void receiveOffer() {
        // The order matters. The offer is put under C9, the same code is entered and submitted,
        // and only then does the device's answer arrive on the topic that ends in that code. The
        // offer's own list is empty, so the two items come from the answer alone. Afterwards the
        // wizard is at its second step.
        sharing().insertItems({"C9", kSharingSource, {}});
        sharing().codeController = "C9";
        sharing().submit(building());
        sharing().listenToMqtt("ShareItem/C9", sharingOfferedItems());
    }
    QWidget window;
};

// Gives null when there is no such widget. The tests use that both ways: to find a row and to show
// that it is gone.
QWidget* sharingChild(QWidget* root, const QString& name) {
    return root->findChild<QWidget*>(name);
}

// A null row or a missing label gives an empty text, so the comparison fails with a readable
// message instead of a crash.
QString sharingLabelText(QWidget* row, const char* name) {
    const auto* label = row ? row->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    return label ? label->text() : QString();
}

// The subtitles of the wizard's received rows, in order.
QStringList sharingSubtitles(QWidget* wizard) {
    // A row that repeats or disappears changes the length of the list, so comparing the whole list
    // also checks the number of rows.
    QStringList texts;
    for (const QLabel* label : wizard->findChildren<QLabel*>(QStringLiteral("subtitle")))
        texts << label->text();
    return texts;
}

// The topmost confirmation's answer.
void answerSharingConfirmation(QWidget* window, bool yes) {
    // The confirmation is waited for, so a caller may call this straight after the click that asks
    // for it.
    auto* confirmation = test::waitForDialogWidget<ConfirmationDialog>(window);
    // A failed ASSERT leaves only this helper, not the test that called it. The test runs on with
    // the failure recorded.
    ASSERT_TRUE(confirmation);
    // The button is found by its English label, so this helper fits dialogs opened with the
    // default language of parts() only.
    const QString label = uiText(yes ? AppLocalizations(Language::English).ok()
                                     : AppLocalizations(Language::English).cancel());
    // Returns with the click, since the click may close the confirmation and the buttons in this
    // list with it.
    for (QPushButton* button : confirmation->findChildren<QPushButton*>())
        if (button->text() == label) return button->click();
    ADD_FAILURE() << "no button " << label.toStdString();
}

} // namespace

// Received rows with the receive tile; shared-out rows, then the share tile without an offer or
// the pending offer with its code, items and buttons; removing the offer leaves the rows.
TEST(SharedItemsDialog, ListsBothTabsAndThePendingOffer) {
    SharingWorld world;
    auto* dialog = SharedItemsDialog::open(&world.window, world.parts());
    // The dialog opens on the received tab, so those rows can be checked without switching.
    EXPECT_EQ(dialog->tabs()->currentIndex(), SharedItemsDialog::Received);
    EXPECT_EQ(dialog->tabs()->tabText(0), QStringLiteral("دریافت شده"));
    QWidget* received = sharingChild(dialog, QStringLiteral("share%1").arg(kSharingReceived));
    ASSERT_TRUE(received);
    // The title is the name of the item and the subtitle the building it came from.
    EXPECT_EQ(sharingLabelText(received, "title"), QStringLiteral("Porch lamp"));
    EXPECT_EQ(sharingLabelText(received, "subtitle"), QStringLiteral("Cottage"));
    EXPECT_EQ(received->findChildren<ItemThumbnailView*>().size(), 1);
    EXPECT_TRUE(sharingChild(dialog, QStringLiteral("receive")));

    dialog->tabs()->setCurrentIndex(SharedItemsDialog::Shared);
    // The row exists under the id of its record, 72, although the item it shares has another id.
    QWidget* sharedOut = sharingChild(dialog, QStringLiteral("share%1").arg(kSharingSharedOut));
    QWidget* orphan = sharingChild(dialog, QStringLiteral("share%1").arg(kSharingOrphan));
    ASSERT_TRUE(sharedOut && orphan);
    EXPECT_EQ(sharedOut->findChildren<ItemThumbnailView*>().size(), 1);
    EXPECT_TRUE(orphan->findChildren<ItemThumbnailView*>().isEmpty()) << "no item, no thumbnail";
    EXPECT_TRUE(sharingChild(dialog, QStringLiteral("share")));
    EXPECT_FALSE(sharingChild(dialog, QStringLiteral("pendingOffer")));

    const auto lamp = world.building().findItem(test::BuildingWorld::kFirstLight);
    // The dialog is already open when the offer is made. The card is found right after the call,
    // so the dialog follows the controller without being reopened.
    world.sharing().insertItems({"1700000000", world.building().id, {lamp}});
    QWidget* pending = sharingChild(dialog, QStringLiteral("pendingOffer"));
    ASSERT_TRUE(pending);
    EXPECT_TRUE(sharingLabelText(pending, "shareCode").contains(QStringLiteral("1700000000")));
    // Searched for inside the card rather than in the whole dialog, so the row has to belong to
    // the pending offer.
    QWidget* offered = sharingChild(pending, QStringLiteral("offered%1").arg(lamp->id));
    ASSERT_TRUE(offered);
    EXPECT_EQ(sharingLabelText(offered, "title"), QStringLiteral("Lamp 1"));
    // An offered item shows its region, unlike a received row, which shows its building.
    EXPECT_EQ(sharingLabelText(offered, "subtitle"), QStringLiteral("Kitchen"));
    // The share tile and the pending offer take each other's place, so there is one or the other.
    EXPECT_FALSE(sharingChild(dialog, QStringLiteral("share")));
    EXPECT_EQ(dialog->tabs()->currentIndex(), SharedItemsDialog::Shared)
        << "a redraw keeps the tab";

    auto* remove = dialog->findChild<QPushButton*>(QStringLiteral("removeSharing"));
    ASSERT_TRUE(remove);
    remove->click();
    // The offer may go only after the click has returned, hence the wait before looking at the tab
    // again.
    ASSERT_TRUE(test::waitUntil([&] { return world.sharing().offers.empty(); }));
    EXPECT_FALSE(sharingChild(dialog, QStringLiteral("pendingOffer")));
    EXPECT_TRUE(sharingChild(dialog, QStringLiteral("share")));
    // Withdrawing the pending offer doesn't touch a share that was already taken up.
    EXPECT_TRUE(sharingChild(dialog, QStringLiteral("share%1").arg(kSharingSharedOut)));
}

// A row's delete asks first; no changes nothing, yes removes the share on the server and the row
// goes once the account is downloaded again.
TEST(SharedItemsDialog, DeletingARowAsksFirstAndTheRowGoesWithTheNewAccount) {
    SharingWorld world;
    auto* dialog = SharedItemsDialog::open(&world.window, world.parts());
    const QString rowName = QStringLiteral("share%1").arg(kSharingReceived);
    auto* remove =
        dialog->findChild<QAbstractButton*>(QStringLiteral("deleteShare%1").arg(kSharingReceived));
    ASSERT_TRUE(remove);
    // Drops what was asked earlier, so that whatever waits from here on was caused by the delete
    // button.
    world.app().server.waiting.clear();
    remove->click();
    answerSharingConfirmation(&world.window, false);
    // Lets the answer "no" travel all the way back first. Without this, the empty queue would
    // prove only that nothing had happened yet.
    test::runPending();
    EXPECT_TRUE(world.app().server.waiting.empty());

    // The same button is pressed again, so a declined question must leave the row and its button
    // usable.
    remove->click();
    answerSharingConfirmation(&world.window, true);
    ASSERT_TRUE(test::waitUntil([&] { return !world.app().server.waiting.empty(); }));
    EXPECT_EQ(world.app().server.waiting.front().endpoint, Urls::shareItemDestroy);
    // The server is told the id of the share record, 71, not the id of the shared item, 9001.
    EXPECT_EQ(world.app().server.waiting.front().urlParam, std::to_string(kSharingReceived));
    world.app().server.reply(QByteArray("ok"));
    // The reply finished the delete request, so the front of the queue is now the one that the
    // delete led to: a fresh download of the account.
    ASSERT_FALSE(world.app().server.waiting.empty());
    EXPECT_EQ(world.app().server.waiting.front().endpoint, Urls::synchronization);
    EXPECT_TRUE(sharingChild(dialog, rowName)) << "still there until the account comes";
    // The new account is the current one with just the received shares emptied. Whatever changes
    // in the dialog is therefore due to that one list.
    Json account = world.application().auth().user->toJson();
    account["buildings"][0]["sharedItems"] = Json::array();
    world.app().server.reply(QByteArray::fromStdString(Json{{"user", account}}.dump()));
    // Checked without reopening or waiting: the open dialog redraws as the account is replaced.
    EXPECT_FALSE(sharingChild(dialog, rowName));
    EXPECT_TRUE(sharingChild(dialog, QStringLiteral("receive")));
}

// A downloaded account that no longer holds the shown building leaves the dialog empty.
TEST(SharedItemsDialog, AnAccountWithoutTheBuildingLeavesItEmpty) {
    SharingWorld world;
    auto* dialog = SharedItemsDialog::open(&world.window, world.parts());
    ASSERT_TRUE(sharingChild(dialog, QStringLiteral("receive")));
    world.app().server.waiting.clear();
    // Starts the download directly, with no action in the dialog, as when the account is refreshed
    // from elsewhere.
    world.application().authFlows().synchronize([] {});
    ASSERT_EQ(world.app().server.waiting.size(), 1u);
    Json account = world.application().auth().user->toJson();
    Json& buildings = account["buildings"];
    // Removes the first building, the one the dialog shows, while the controller's selection still
    // carries its id.
    buildings.erase(buildings.begin());
    world.app().server.reply(QByteArray::fromStdString(Json{{"user", account}}.dump()));
    // The dialog must cope with having no building at all. Both tiles go as well as the rows,
    // since receiving and sharing need a building to act on.
    EXPECT_FALSE(dialog->building());
    EXPECT_FALSE(sharingChild(dialog, QStringLiteral("receive")));
    EXPECT_FALSE(sharingChild(dialog, QStringLiteral("share")));
    EXPECT_FALSE(sharingChild(dialog, QStringLiteral("share%1").arg(kSharingReceived)));
}

// A code made at opening from the clock; only regions that hold items, each collapsed; ticked
// items in ticking order; confirming replaces the offer under the new code, with nothing ticked
// too; cancelling keeps the offer.
TEST(ShareItemItemSelectorDialog, MakesTheOfferOfTheTickedItemsUnderANewCode) {
    SharingWorld world;
    // The expected codes count whole seconds from 1700000000: 1499 ms later gives 1700000001, with
    // the odd 499 ms not showing, and another 1000 ms gives 1700000002.
    world.app().clock.advance(1499);
    auto* selector =
        ShareItemItemSelectorDialog::open(&world.window, world.buildingPtr(), world.parts());
    EXPECT_EQ(selector->shareCode(), QStringLiteral("1700000001"));
    // A region without items has no header at all, so regionHeader() gives null for it.
    EXPECT_FALSE(selector->regionHeader(test::BuildingWorld::kEmpty)) << "a region without items";
    ASSERT_TRUE(selector->regionHeader(test::BuildingWorld::kKitchen));
    EXPECT_FALSE(selector->regionSection(test::BuildingWorld::kKitchen)->expand());
    selector->regionHeader(test::BuildingWorld::kKitchen)->click();
    EXPECT_TRUE(selector->regionSection(test::BuildingWorld::kKitchen)->expand());
    const std::int64_t first = test::BuildingWorld::kFirstLight;
    // Ticks the second, third and first light, then unticks the third. That leaves the second and
    // the first, in the order they were ticked and not in the order of their ids.
    selector->itemBox(first + 1)->click();
    selector->itemBox(first + 2)->click();
    selector->itemBox(first)->click();
    selector->itemBox(first + 2)->click();
    ASSERT_EQ(selector->selectedItems().size(), 2u);
    EXPECT_EQ(selector->selectedItems()[0]->id, first + 1);
    EXPECT_EQ(selector->selectedItems()[1]->id, first);
    // A QPointer turns null when the dialog is destroyed, which a plain pointer could not tell. It
    // is set before the click that closes the selector.
    QPointer<ShareItemItemSelectorDialog> open(selector);
    selector->confirmButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return open.isNull(); }));
    // Confirming stores the offer under the code made when the selector opened.
    ASSERT_EQ(world.sharing().offers.size(), 1u);
    EXPECT_EQ(world.sharing().offers[0].code, "1700000001");
    EXPECT_EQ(world.sharing().offers[0].items.size(), 2u);

    world.app().clock.advance(1000);
    selector = ShareItemItemSelectorDialog::open(&world.window, world.buildingPtr(), world.parts());
    EXPECT_EQ(selector->shareCode(), QStringLiteral("1700000002"));
    EXPECT_TRUE(selector->itemBox(first)->isChecked()) << "the offer's items start ticked";
    EXPECT_TRUE(selector->itemBox(first + 1)->isChecked());
    EXPECT_FALSE(selector->itemBox(first + 2)->isChecked());
    // The guard is pointed at the second selector before it closes. Left as it was, it would
    // already be null and the wait would pass at once.
    open = selector;
    selector->cancelButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return open.isNull(); }));
    // The selector had made the code 1700000002 for itself, but a code reaches the controller only
    // by confirming.
    EXPECT_EQ(world.sharing().offers[0].code, "1700000001");

    selector = ShareItemItemSelectorDialog::open(&world.window, world.buildingPtr(), world.parts());
    // Both boxes start ticked from the offer, so one click on each unticks them and leaves nothing
    // chosen.
    selector->itemBox(first)->click();
    selector->itemBox(first + 1)->click();
    selector->confirmButton()->click();
    // Still one offer: the new one replaces the building's earlier offer instead of joining it.
    // The clock has not moved since the cancelled selector, so the code is again 1700000002.
    ASSERT_EQ(world.sharing().offers.size(), 1u);
    EXPECT_EQ(world.sharing().offers[0].code, "1700000002");
    EXPECT_TRUE(world.sharing().offers[0].items.empty());
}

TEST(ShareItemDialog, ShowsTheCodeAsAQrCodeAndCopiesIt) {
    SharingWorld world;
    CapturedSnackbars snackbars(world.application().snackbar());
    // An offer without items is enough here, because the picture depends on the code alone. The
    // dialog is given the building's id and finds the code through it.
    world.sharing().insertItems({"1700000123", world.building().id, {}});
    auto* dialog = ShareItemDialog::open(&world.window, world.building().id, world.parts());
    // The expected modules are encoded from the same text and compared as data, size and dark
    // modules, so no picture has to be read back.
    const QrModules expected = QrModules::encode(QStringLiteral("1700000123"));
    EXPECT_EQ(dialog->qrCode()->modules().size, expected.size);
    EXPECT_EQ(dialog->qrCode()->modules().dark, expected.dark);
    // Emptied first, so the text found afterwards can only come from the button.
    QGuiApplication::clipboard()->clear();
    dialog->copyButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1700000123"));
    EXPECT_EQ(snackbars.shown, (std::vector<std::pair<std::string, std::string>>{
                                   {"link share", "copied in memory"}}));
}

// Each press locks the step button (disabled, a progress circle, no label) until the step is
// answered; unanswered, as a code this application does not offer is, 5 s later.
TEST(ShareItemAddDialog, APressLocksTheButtonForFiveSecondsAtMost) {
    SharingWorld world;
    auto* wizard = ShareItemAddDialog::open(&world.window, world.buildingPtr(), world.parts());
    QTest::keyClicks(wizard->codeField(), QStringLiteral("C404"));
    // The typed text goes to the controller as well as to the field, and it stays there when the
    // wizard closes.
    EXPECT_EQ(world.sharing().codeController, "C404");
    EXPECT_EQ(wizard->stepButton()->text(), QStringLiteral("بررسی"));
    // No offer is stored under C404, so nothing answers this press and only the time limit can end
    // the lock.
    wizard->stepButton()->click();
    EXPECT_FALSE(wizard->stepButton()->isEnabled());
    EXPECT_TRUE(wizard->stepButton()->text().isEmpty());
    EXPECT_FALSE(wizard->stepButton()->findChild<CircularProgress*>()->isHidden());
    // Checks both sides of the limit: still locked at 4999 ms, unlocked at 5000 ms. The clock is
    // moved by hand, so the test doesn't wait for real seconds.
    world.app().clock.advance(4999);
    EXPECT_FALSE(wizard->stepButton()->isEnabled());
    world.app().clock.advance(1);
    EXPECT_TRUE(wizard->stepButton()->isEnabled());
    EXPECT_EQ(wizard->stepButton()->text(), QStringLiteral("بررسی"));
    EXPECT_TRUE(wizard->stepButton()->findChild<CircularProgress*>()->isHidden());
    // The time limit only gives the button back. The wizard stays at its first step and the code
    // can be tried again.
    EXPECT_EQ(world.sharing().step, AddSharedItemStep::step1);
}

// The code of an offer of the receiving building itself is refused at once.
TEST(ShareItemAddDialog, RefusesTheCodeOfTheBuildingsOwnOffer) {
    SharingWorld world;
    CapturedSnackbars snackbars(world.application().snackbar());
    // The offer belongs to the building that is about to receive, which is the case to refuse.
    world.sharing().insertItems({"555", world.building().id, {}});
    auto* wizard = ShareItemAddDialog::open(&world.window, world.buildingPtr(), world.parts());
    QTest::keyClicks(wizard->codeField(), QStringLiteral("555"));
    wizard->stepButton()->click();
    EXPECT_EQ(snackbars.shown, (std::vector<std::pair<std::string, std::string>>{
                                   {"هشدار", kSharingOwnBuildingWarning}}));
    // The clock was not moved, so it is the refusal that ended the lock and not the five seconds.
    EXPECT_TRUE(wizard->stepButton()->isEnabled());
    EXPECT_EQ(world.sharing().step, AddSharedItemStep::step1);
    // The code can be corrected at once. It is locked only after an offer was received.
    EXPECT_TRUE(wizard->codeField()->isEnabled());
}

// The code pasted; the items received, named and placed (one region applied to all); the
// confirmation code asked for and typed; the save sends the edited names and closes the wizard.
TEST(ShareItemAddDialog, WalksTheThreeStepsWithTheEditDialog) {
    SharingWorld world;
    CapturedSnackbars snackbars(world.application().snackbar());
    auto* wizard = ShareItemAddDialog::open(&world.window, world.buildingPtr(), world.parts());
    QGuiApplication::clipboard()->setText(QStringLiteral("777"));
    // Pasting has to reach the controller as typing does, because the step works with the
    // controller's code.
    wizard->pasteButton()->click();
    EXPECT_EQ(wizard->codeField()->text(), QStringLiteral("777"));
    EXPECT_EQ(world.sharing().codeController, "777");
    QGuiApplication::clipboard()->clear();
    wizard->pasteButton()->click();
    EXPECT_TRUE(wizard->codeField()->text().isEmpty()) << "no text on the clipboard empties it";
    EXPECT_FALSE(wizard->reviewSection()->expand());
    EXPECT_FALSE(wizard->confirmationSection()->expand());

    // The wizard is already open while the controller moves on, and it follows without being
    // reopened. The helper enters its own code, C9, so it doesn't matter that the field was just
    // emptied.
    world.receiveOffer();
    EXPECT_FALSE(wizard->codeField()->isEnabled());
    EXPECT_TRUE(wizard->reviewSection()->expand());
    EXPECT_FALSE(wizard->confirmationSection()->expand());
    EXPECT_EQ(wizard->stepButton()->text(), QStringLiteral("ادامه"));
    // The edit buttons are counted from 0. With two items received, 1 is the last and 2 gives
    // null.
    ASSERT_TRUE(wizard->editButton(1));
    EXPECT_FALSE(wizard->editButton(2));
    EXPECT_EQ(sharingSubtitles(wizard), QStringList({kSharingNoRegion, kSharingNoRegion}));

    // Neither item has a region yet, so the step is refused in the wizard and no request is made.
    wizard->stepButton()->click();
    EXPECT_EQ(snackbars.shown.back(),
              (std::pair<std::string, std::string>{"", kSharingSetEveryRegion}));
    EXPECT_TRUE(wizard->stepButton()->isEnabled()) << "refused: unlocked at once";
    EXPECT_TRUE(world.app().server.waiting.empty());

    wizard->editButton(0)->click();
    // The edit dialog opens over the wizard, which stays open beneath it, so it is looked for in
    // the same window.
    auto* edit = test::waitForDialogWidget<ShareItemEditItemDialog>(&world.window);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->nameField()->text(), QStringLiteral("Gate lamp"));
    EXPECT_EQ(edit->regionButton()->text(), QStringLiteral("ناحیه انتخاب نشده"));
    edit->nameField()->setText(QStringLiteral("Front lamp"));
    edit->regionButton()->click();
    auto* picker = test::waitForDialogWidget<PickerList>(&world.window);
    ASSERT_TRUE(picker);
    // The region is picked by its label, so the test doesn't depend on the order of the entries.
    // If none matches, the pointer stays null and the next check stops the test.
    PickerEntry* kitchen = nullptr;
    for (PickerEntry* entry : picker->entries())
        if (entry->label()->text() == QStringLiteral("Kitchen")) kitchen = entry;
    ASSERT_TRUE(kitchen);
    kitchen->click();
    // The choice comes back to the edit dialog only once the picker has given its answer, so the
    // button's text is what to wait for.
    ASSERT_TRUE(test::waitUntil(
        [&] { return edit->regionButton()->text() == QStringLiteral("ناحیه : Kitchen"); }));
    // Only the first item is being edited, but with this box ticked the region goes to both. The
    // name still applies to the first item alone.
    edit->applyToAllBox()->click();
    edit->confirmButton()->click();
    ASSERT_TRUE(test::waitUntil([&] {
        return sharingSubtitles(wizard) ==
               QStringList({QStringLiteral("Kitchen"), QStringLiteral("Kitchen")});
    }));
    QStringList titles;
    for (const QLabel* label : wizard->findChildren<QLabel*>(QStringLiteral("title")))
        titles << label->text();
    EXPECT_EQ(titles, QStringList({QStringLiteral("Gate lamp"), QStringLiteral("Porch fan")}))
        << "the rows keep the names as received";
    // Opened again, the dialog offers the received name but the chosen region. The new name is not
    // lost: the save request below carries it.
    wizard->editButton(0)->click();
    edit = test::waitForDialogWidget<ShareItemEditItemDialog>(&world.window);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->nameField()->text(), QStringLiteral("Gate lamp"));
    EXPECT_EQ(edit->regionButton()->text(), QStringLiteral("ناحیه : Kitchen"));
    // Closed without confirming, so the received name now in the field doesn't replace the edited
    // one.
    DialogRoute::closeEnclosing(edit);

    wizard->stepButton()->click();
    ASSERT_EQ(world.app().server.waiting.size(), 1u);
    EXPECT_EQ(world.app().server.waiting.front().endpoint, Urls::shareItemVerifyCode);
    // The code is asked for by the id of the building that offers the items, 40, not by that of
    // the receiving one.
    EXPECT_EQ(world.app().server.waiting.front().urlParam, std::to_string(kSharingSource));
    // The boxes open only when the server has answered that the code is on its way.
    EXPECT_FALSE(wizard->confirmationCode()->isEnabled());
    world.app().server.reply(QByteArray("sent"));
    EXPECT_TRUE(wizard->confirmationSection()->expand());
    EXPECT_TRUE(wizard->confirmationCode()->isEnabled());
    EXPECT_EQ(wizard->stepButton()->text(), QStringLiteral("افزودن"));

    // At most five digits; letters are not taken.
    QTest::keyClicks(wizard->confirmationCode()->boxes().front(), QStringLiteral("12a3456"));
    EXPECT_EQ(wizard->confirmationCode()->text(), QStringLiteral("12345"));
    EXPECT_EQ(world.sharing().confirmCodeController, "12345");
    // Saving closes the wizard, so the guard is taken before the press.
    QPointer<ShareItemAddDialog> open(wizard);
    wizard->stepButton()->click();
    EXPECT_FALSE(wizard->confirmationCode()->isEnabled()) << "locked while the save runs";
    ASSERT_EQ(world.app().server.waiting.size(), 1u);
    EXPECT_EQ(world.app().server.waiting.front().endpoint, Urls::shareItemConfirmation);
    // Compared as parsed JSON, so spaces and the order of the keys don't count. Both items carry
    // region 12, the Kitchen picked once for all, and the first one its edited name. The region is
    // sent as text, the ids as numbers.
    EXPECT_EQ(parseJson(world.app().server.waiting.front().body), parseJson(R"({
        "shared_list": [{"name": "Front lamp", "dest_region_id": "12", "item_id": 4001},
                        {"name": "Porch fan", "dest_region_id": "12", "item_id": 4002}],
        "dest_building_id": 10, "code": "12345"})"));
    // The reply counts two rows, as many as were sent.
    world.app().server.reply(QByteArray(R"({"totalRows": 2})"));
    ASSERT_TRUE(test::waitUntil([&] { return open.isNull(); }));
    // The controller outlives the wizard, so it has to be back at the first step for the next
    // opening. The account is then downloaded again, as after deleting a share.
    EXPECT_EQ(world.sharing().step, AddSharedItemStep::step1);
    EXPECT_EQ(world.app().server.waiting.front().endpoint, Urls::synchronization);
}

// Closed any other way, the wizard is where it was when it opens again; its close button starts
// it anew with both codes emptied.
TEST(ShareItemAddDialog, OnlyTheCloseButtonStartsTheWizardAgain) {
    SharingWorld world;
    world.receiveOffer();
    // Stands for a confirmation code that was partly typed before the wizard was closed.
    world.sharing().confirmCodeController = "42";
    auto* wizard = ShareItemAddDialog::open(&world.window, world.buildingPtr(), world.parts());
    QPointer<ShareItemAddDialog> open(wizard);
    // Closes the wizard without its header button. The step, the codes and the items are kept in
    // the controller, so the next wizard can pick them up.
    DialogRoute::closeEnclosing(wizard);
    ASSERT_TRUE(test::waitUntil([&] { return open.isNull(); }));
    wizard = ShareItemAddDialog::open(&world.window, world.buildingPtr(), world.parts());
    EXPECT_EQ(wizard->codeField()->text(), QStringLiteral("C9"));
    EXPECT_FALSE(wizard->codeField()->isEnabled());
    EXPECT_TRUE(wizard->reviewSection()->expand());
    EXPECT_EQ(wizard->confirmationCode()->text(), QStringLiteral("42"));

    // The close button belongs to the frame around the wizard and not to the wizard itself, so it
    // is reached through the parent.
    QWidget* frame = wizard->parentWidget();
    auto* autoHeight = qobject_cast<AutoHeightDialog*>(frame);
    ASSERT_TRUE(autoHeight);
    open = wizard;
    autoHeight->header()->closeButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return open.isNull(); }));
    // All of the controller's wizard state has to be cleared together. A leftover item or code
    // would show up in the next wizard.
    EXPECT_EQ(world.sharing().step, AddSharedItemStep::step1);
    EXPECT_EQ(world.sharing().codeController, "");
    EXPECT_EQ(world.sharing().confirmCodeController, "");
    EXPECT_TRUE(world.sharing().receivedItems->empty());
    // A new wizard reads the cleared state: the code field is empty and can be typed in again.
    wizard = ShareItemAddDialog::open(&world.window, world.buildingPtr(), world.parts());
    EXPECT_TRUE(wizard->codeField()->text().isEmpty());
    EXPECT_TRUE(wizard->codeField()->isEnabled());
}

TEST(SharingDialogs, Screenshots) {
    SharingWorld world;
    const QSize size(900, 820);
    const auto lamp = world.building().findItem(test::BuildingWorld::kFirstLight);
    const auto store = world.building().findItem(test::BuildingWorld::kFirstLight + 2);
    // This one offer serves the next four pictures: the received and shared tabs, the selector and
    // the QR code. It is made before the first shot so that each language sees the same state.
    world.sharing().insertItems({"1700000000", world.building().id, {lamp, store}});
    EXPECT_EQ(test::ScreenshotGallery::shootDialog(
                  QStringLiteral("shared-items-received"), size,
                  [&](const AppLocalizations& texts, QWidget* window) {
                      SharedItemsDialog::open(window, world.parts(texts.language()));
                  },
                  [&](QWidget* shown, const AppLocalizations& texts) {
                      test::expectHeader(shown, texts, uiText(texts.sharedItems()));
                      test::expectShows(shown, QStringLiteral("Porch lamp"));
                      test::expectShows(shown, QStringLiteral("دریافت"));
                  })
                  .size(),
              3);
    EXPECT_EQ(test::ScreenshotGallery::shootDialog(
                  QStringLiteral("shared-items-shared"), size,
                  [&](const AppLocalizations& texts, QWidget* window) {
                      // The dialog opens on the received tab, so the picture of the other tab has
                      // to switch first.
                      SharedItemsDialog::open(window, world.parts(texts.language()))
                          ->tabs()
                          ->setCurrentIndex(SharedItemsDialog::Shared);
                  },
                  [&](QWidget* shown, const AppLocalizations&) {
                      test::expectShows(shown, QStringLiteral("Villa lamp"));
                      test::expectShows(shown, QStringLiteral("در انتظار تایید"));
                      test::expectShows(shown, QStringLiteral("Store lamp"));
                      test::expectShows(shown, QStringLiteral("حذف اشتراک گذاری"));
                      test::expectShows(shown, QStringLiteral("ویرایش آیتم ها"));
                  })
                  .size(),
              3);
    EXPECT_EQ(test::ScreenshotGallery::shootDialog(
                  QStringLiteral("share-item-selector"), size,
                  [&](const AppLocalizations& texts, QWidget* window) {
                      // Regions start collapsed, so the kitchen is opened to get its items into
                      // the picture.
                      ShareItemItemSelectorDialog::open(window, world.buildingPtr(),
                                                        world.parts(texts.language()))
                          ->regionHeader(test::BuildingWorld::kKitchen)
                          ->click();
                      // The card unfolds and its column makes room for it.
                      test::AnimationClock::installed().settle(window);
                      // Settling ends the animation, and the pending events then lay out the
                      // column around the unfolded card.
                      test::runPending();
                  },
                  [&](QWidget* shown, const AppLocalizations& texts) {
                      test::expectHeader(shown, texts, QStringLiteral("انتخاب آیتم ها"));
                      test::expectShows(shown, QStringLiteral("Kitchen"));
                      test::expectShows(shown, QStringLiteral("Lamp 1"));
                      // The lamp is part of the pending offer, so the selector shows it ticked
                      // without a click.
                      EXPECT_TRUE(shown
                                      ->findChild<QCheckBox*>(QStringLiteral("item%1").arg(
                                          test::BuildingWorld::kFirstLight))
                                      ->isChecked());
                      test::expectShows(shown, QStringLiteral("تایید"));
                  })
                  .size(),
              3);
    EXPECT_EQ(test::ScreenshotGallery::shootDialog(
                  QStringLiteral("share-item-qr"), size,
                  [&](const AppLocalizations& texts, QWidget* window) {
                      ShareItemDialog::open(window, world.building().id,
                                            world.parts(texts.language()));
                  },
                  [&](QWidget* shown, const AppLocalizations& texts) {
                      // This title has a Persian and an English form. The Arabic dialog shows the
                      // English one.
                      test::expectHeader(shown, texts,
                                         texts.language() == Language::Persian
                                             ? QStringLiteral("اشتراک گذاری وضعیت آیتم ها")
                                             : QStringLiteral("Share Item State"));
                      EXPECT_TRUE(shown->findChild<QrCodeView*>());
                      test::expectShows(shown, QStringLiteral("1700000000"));
                  })
                  .size(),
              3);
    // The wizard at each step.
    const auto shootStep = [&](const char* name, const std::function<void()>& setUp,
                               const QString& button) {
        // Each step starts from a cleared controller, so nothing is carried over from the previous
        // picture. The state is set before shooting, and all three languages open on it.
        world.sharing().reset();
        setUp();
        EXPECT_EQ(test::ScreenshotGallery::shootDialog(
                      QString::fromLatin1(name), size,
                      [&](const AppLocalizations& texts, QWidget* window) {
                          ShareItemAddDialog::open(window, world.buildingPtr(),
                                                   world.parts(texts.language()));
                      },
                      [&](QWidget* shown, const AppLocalizations& texts) {
                          test::expectHeader(shown, texts,
                                             QStringLiteral("افزودن آیتم به اشتراک گذاشته شده"));
                          // The label of the step button differs at each step, so it proves that
                          // the wizard opened at the intended one.
                          test::expectShows(shown, button);
                      })
                      .size(),
                  3);
    };
    // Nothing to set up: a reset controller is at the first step.
    shootStep(
        "share-item-add-step1", [] {}, QStringLiteral("بررسی"));
    shootStep(
        "share-item-add-step2", [&] { world.receiveOffer(); }, QStringLiteral("ادامه"));
    shootStep(
        "share-item-add-step3",
        [&] {
            world.receiveOffer();
            // The items need a region to get past the second step, so one is set here directly,
            // without going through the edit dialog.
            world.sharing().editItem(*world.sharing().receivedItems->front().item, "Gate lamp",
                                     world.region(test::BuildingWorld::kHall).get(), true);
            // The step is set by hand, which avoids asking the server for a code. The three digits
            // leave the confirmation partly filled in the picture.
            world.sharing().step = AddSharedItemStep::step3;
            world.sharing().confirmCodeController = "123";
        },
        QStringLiteral("افزودن"));
    // Clears the region set for the third step. The offer is then received anew, so that the edit
    // dialog shows an item with no region chosen.
    world.sharing().reset();
    world.receiveOffer();
    EXPECT_EQ(test::ScreenshotGallery::shootDialog(
                  QStringLiteral("share-item-edit"), size,
                  [&](const AppLocalizations& texts, QWidget* window) {
                      // The dialog edits the first received item, so the offer has to be received
                      // before the shot.
                      ShareItemEditItemDialog::open(window, world.sharing().receivedItems->front(),
                                                    world.buildingPtr(),
                                                    world.parts(texts.language()));
                  },
                  [&](QWidget* shown, const AppLocalizations& texts) {
                      test::expectHeader(shown, texts, QStringLiteral("ویرایش آیتم"));
                      test::expectShows(shown, QStringLiteral("ناحیه انتخاب نشده"));
                      test::expectShows(shown, QStringLiteral("اعمال ناحیه به همه آیتم ها"));
                  })
                  .size(),
              3);
}

} // namespace halvoro
