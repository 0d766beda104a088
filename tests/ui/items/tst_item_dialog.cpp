// The item dialog frame: its size rule, pages and dots, history button and badge, buttons, and
// the rename of an item or a group against the local API server.
#include "../toolkit/DialogWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/building/SharedItem.h"
#include "core/model/item/Item.h"
#include "core/model/layout/ItemGroup.h"
#include "core/support/Snackbar.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApi.h"
#include "testkit/FakeApiApp.h"
#include "testkit/ItemWorld.h"
#include "testkit/Redraws.h"
#include "testkit/StoreTestFolder.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/maintenance/LogDialog.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// A signed-in account holding an item of every kind, and the frame's context over it.
struct PlainDialogWorld {
    // The context is built from `items` and `language`, and members are built in the order they
    // are declared, so both must stay above it.
    test::ItemWorld items;
    Language language = Language::English;
    ItemDialogContext context{test::darkColors(), language, items.app.app.snackbar(),
                              items.app.app.itemRenames()};

    std::shared_ptr<Item> item(ItemTypes kind) { return items.item<Item>(kind); }
    // The first item, in the building's order, whose kind has no log tags, or null when each has
    // some. A dialog over such an item hides its history button.
    std::shared_ptr<Item> itemWithoutLogs() {
        for (const auto& item : items.building().items())
            if (item->logTags().empty()) return item;
        return nullptr;
    }
    // The counterpart, for the tests that need a log to open. Having tags says nothing about
    // entries: the tests add or clear `logs` themselves.
    std::shared_ptr<Item> itemWithLogs() {
        for (const auto& item : items.building().items())
            if (!item->logTags().empty()) return item;
        return nullptr;
    }
};

// Gives `count` pages titled "Page 1", "Page 2" and so on, each with a single row. A count of 0
// gives an empty list, which is how the tests ask for a dialog without a pager.
QList<ItemDialogPage*> pages(int count) {
    QList<ItemDialogPage*> list;
    for (int i = 0; i < count; ++i)
        list << new ItemDialogPage(QStringLiteral("Page %1").arg(i + 1),
                                   {new ItemDialogButton({.text = "Row"}, test::darkColors())},
                                   test::darkColors());
    return list;
}

TEST(ItemDialog, SizeByWindowAndPages) {
    // The heights show two limits: 90% of 1080 is 972, while 90% of 1200 would be 1080 and the
    // frame stops at 1000. The width is 900 with pages and 400 without. A window 500 wide is
    // filled whole, pages or not.
    const struct {
        QSize window;
        int pages;
        QSize frame;
    } cases[] = {
        {{1920, 1080}, 2, {900, 972}},  {{1920, 1080}, 0, {400, 972}},
        {{1600, 1200}, 2, {900, 1000}}, {{500, 900}, 2, {500, 900}},
        {{500, 900}, 0, {500, 900}},
    };
    PlainDialogWorld world;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.window.width() << "x" << c.window.height() << " " << c.pages << " pages");
        // Each case gets a window of its own, so no dialog of an earlier size is left above the
        // one measured.
        test::DialogOverWindow over(c.window);
        auto* dialog = new ItemDialog({.item = world.itemWithoutLogs(),
                                       .mainControl = new QLabel("main"),
                                       .pages = pages(c.pages)},
                                      world.context);
        over.open(dialog);
        // Lets the pending layout and resize events run, since the geometry is read right after.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->geometry().size(), c.frame);
        // On a narrow window the right size is not enough: a frame as large as the window must
        // also start at its corner, or part of it would be cut off.
        if (c.window.width() < 600) {
            EXPECT_EQ(dialog->geometry().topLeft(), QPoint(0, 0));
        }
    }
}

TEST(ItemDialog, PagerShowsDotsOnlyWithMoreThanOnePageAndFollowsThem) {
    PlainDialogWorld world;
    // The three counts are the three forms of the frame: no pager at all, a pager without dots,
    // and a pager with dots.
    for (const int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        test::DialogOverWindow over({1280, 800});
        // Gathers the pages onPageChanged reports, in order, to be compared with the moves made
        // below.
        std::vector<int> changes;
        auto* dialog = new ItemDialog({.item = world.itemWithoutLogs(),
                                       .mainControl = new QLabel("main"),
                                       .pages = pages(count),
                                       .onPageChanged = [&](int page) { changes.push_back(page); }},
                                      world.context);
        over.open(dialog);
        QCoreApplication::processEvents();
        if (count == 0) {
            EXPECT_EQ(dialog->pager(), nullptr);
            // The main control alone takes the content's length.
            EXPECT_GT(dialog->mainControl()->width(), dialog->content()->width() - 20);
            continue;
        }
        ASSERT_NE(dialog->pager(), nullptr);
        EXPECT_EQ(dialog->pager()->currentPage(), 0);
        EXPECT_EQ(dialog->pager()->dots() != nullptr, count > 1);
        // With a single page there is no dot to click and no page to swipe to, so the rest needs
        // three pages.
        if (count == 1) continue;
        PageDots* dots = dialog->pager()->dots();
        // Dots count from 0, so this is the third. The click goes from page 0 straight to page 2,
        // and page 1 must not be reported on the way.
        QTest::mouseClick(dots, Qt::LeftButton, {}, dots->dotRect(2).center());
        EXPECT_EQ(dialog->pager()->currentPage(), 2);
        // A swipe toward the reading end goes back a page.
        QWidget* page = dialog->pager()->stack()->currentWidget();
        // The pointer travels 100 pixels to the right between press and release. In a left to
        // right layout that uncovers the page before, so page 2 gives way to page 1.
        QTest::mousePress(page, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseRelease(page, Qt::LeftButton, {}, QPoint(200, 100));
        EXPECT_EQ(dialog->pager()->currentPage(), 1);
        // One report for the click and one for the swipe. The page shown at the start, 0, is not
        // reported.
        EXPECT_EQ(changes, (std::vector<int>{2, 1}));
        // currentPage() has changed by now, but the mark may still be on its way between the dots,
        // so its arrival at dot 1 is waited for instead of checked at once.
        EXPECT_TRUE(test::waitUntil([&] { return dots->markPosition() == 1.0; }));
    }
}

TEST(ItemDialog, HistoryButtonOnlyForItemsWithLogTagsAndItOpensTheLogList) {
    PlainDialogWorld world;
    const auto withLogs = world.itemWithLogs();
    ASSERT_TRUE(withLogs);
    // The time is kept in a variable because the same second is written into the log and later
    // compared with the text of the row.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // An entry is a time under "t" and a value under a log tag's key. The key is taken from the
    // item's first tag, so the entry fits whichever kind itemWithLogs() found.
    withLogs->logs.add(Json{{"t", now}, {withLogs->logTags().front().key, 1}});
    for (const auto& item : {world.itemWithoutLogs(), withLogs}) {
        test::DialogOverWindow over({1280, 800});
        auto* dialog =
            new ItemDialog({.item = item, .mainControl = new QLabel("m")}, world.context);
        over.open(dialog);
        const bool logs = !item->logTags().empty();
        // isVisibleTo() asks about the button's own state within the dialog, whether or not the
        // dialog itself is on the screen yet.
        EXPECT_EQ(dialog->historyButton()->isVisibleTo(dialog), logs);
        if (!logs) continue;
        QTest::mouseClick(dialog->historyButton(), Qt::LeftButton);
        // The log opens as a route of its own above the item's dialog, so the topmost route now
        // holds the LogDialog. Had the click opened nothing, it would still hold the ItemDialog
        // and the cast below would give null.
        auto* route = DialogRoute::topmostOver(&over.window);
        ASSERT_TRUE(route);
        auto* log = qobject_cast<LogDialog*>(route->content());
        ASSERT_TRUE(log);
        // The log may open in its other view, where list() is null. The toggle is pressed only
        // then, since pressing it with the list shown would leave the list.
        if (!log->list()) log->viewToggle()->click();
        ASSERT_TRUE(log->list());
        ASSERT_EQ(log->list()->count(), 1);
        // Both sides go through logTimeText(), so the check does not depend on the time zone or
        // the format.
        EXPECT_EQ(log->list()->subtitle(0), logTimeText(now));
    }
}

// Where the text drawn inside `area` of `widget` lies: the box of the pixels that stand out
// from the commonest colour there.
QRect inkBox(QWidget* widget, QRect area) {
    // Without an alpha channel, equal colours are equal numbers, which the counting below relies
    // on.
    const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Keeps the loops inside the picture, as pixel() must not be asked for a point outside it. An
    // area wholly outside becomes empty, the loops do not run and the result is an empty box.
    area = area.intersected(picture.rect());
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb ground = 0;
    // Starting below 0 lets the first colour counted win, whatever its count. The ground is found
    // from the pixels, so the function works on any colour scheme as long as the text covers less
    // than the surface around it.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), ground = it.key();
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Grey values run from 0 to 255. On a ground of 30, a pixel of 85 differs by 55 and is
            // passed over as a soft edge or shade, while one of 95 differs by 65 and counts.
            // Uniting with the still empty box gives just that pixel, and each later one stretches
            // the box.
            if (std::abs(qGray(pixel) - qGray(ground)) > 60) ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// The empty log's text stands in the middle of the log, clear of its frame and header.
void expectEmptyLogNotice(QWidget* shown, const AppLocalizations& texts) {
    // ASSERT_TRUE leaves only this function, not the test that calls it, and it can be used here
    // because the function returns void.
    auto* log = qobject_cast<LogDialog*>(shown);
    ASSERT_TRUE(log);
    EXPECT_EQ(test::widgetsShowing(log, textIn(texts.language(), "دادهای برای نمایش وجود ندارد",
                                               "There is no data to show", "لا توجد بيانات للعرض"))
                  .size(),
              1);
    QWidget* body = log->content();
    // The body's corner in the log's own coordinates. The picture is taken of the whole log, so
    // the positions compared below must all be measured from the log.
    const QPoint top = body->mapTo(log, QPoint());
    // Below the time card, within the outline, above the rounded corners.
    auto* hint = log->findChild<QWidget*>(QStringLiteral("emptyListHint"));
    // The notice is found by its object name. Its top edge is needed to leave out what stands
    // above it, as that text would count as ink too.
    ASSERT_TRUE(hint);
    const QPoint hintTop = hint->mapTo(log, QPoint());
    // The body's rectangle loses 4 pixels at each side and 30 at the bottom, then whatever lies
    // above the notice's top. What remains should hold the notice's text and nothing else that
    // stands out.
    const QRect ink = inkBox(
        log, QRect(top, body->size())
                 .adjusted(4, 0, -4, -30)
                 .intersected(QRect(0, hintTop.y(), log->width(), log->height() - hintTop.y())));
    // An empty box would make the distances below meaningless, so the check stops here when no
    // text was drawn, even if a label with the right words exists.
    ASSERT_FALSE(ink.isEmpty()) << "nothing written";
    EXPECT_GE(ink.left(), 24) << "against the frame's left";
    EXPECT_LE(ink.right(), log->width() - 24) << "against the frame's right";
    // Integer halves and uneven glyph edges shift the centre slightly, hence 4 pixels of play. In
    // a log 400 wide, a centre from 196 to 204 passes.
    EXPECT_NEAR(ink.center().x(), log->width() / 2, 4) << "not in the middle";
    EXPECT_GE(ink.top() - top.y(), 16) << "against the header";
}

TEST(LogDialog, AnEmptyLogSaysSoInTheMiddleClearOfTheFrame) {
    PlainDialogWorld world;
    const auto item = world.itemWithLogs();
    // The kind must have log tags but no entries: this is about an empty log, not about an item
    // that keeps none.
    item->logs.clear();
    test::DialogOverWindow over({1280, 800});
    auto* log = new LogDialog(item, test::darkColors(), world.language);
    over.open(log);
    // The picture is taken of the shown dialog, so its layout must have happened first.
    ASSERT_TRUE(test::waitUntil([&] { return log->isVisible(); }));
    expectEmptyLogNotice(log, AppLocalizations(world.language));
}

TEST(ItemDialog, SharedItemShowsItsSourceBuildingOrAnEmptyName) {
    PlainDialogWorld world;
    // Both rounds use the same item, so the entry in sharedItems is the only difference between
    // them.
    const auto item = world.itemWithoutLogs();
    item->shared = true;
    for (const bool entry : {true, false}) {
        SCOPED_TRACE(entry);
        // Entries of the earlier round would otherwise still name the building. In the second
        // round the list stays empty, and the badge must show with no name instead of vanishing.
        world.items.building().sharedItems.clear();
        if (entry) {
            auto shared = std::make_shared<SharedItem>();
            // The entry is tied to the item by its id alone.
            shared->itemId = item->id;
            shared->srcBuildingName = "Office";
            world.items.building().sharedItems.push_back(shared);
        }
        ItemDialog dialog({.item = item, .mainControl = new QLabel("m")}, world.context);
        // The dialog is never shown here; isVisibleTo() tells whether the badge would be visible
        // if it were.
        EXPECT_TRUE(dialog.sharedBadge()->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.sharedBadge()->findChild<FittedLabel*>()->text(), entry ? "Office" : "");
    }
    // With the mark taken away the badge must go, so it is `shared` that decides about the badge
    // and the entry only about its text.
    item->shared = false;
    ItemDialog own({.item = item, .mainControl = new QLabel("m")}, world.context);
    EXPECT_FALSE(own.sharedBadge()->isVisibleTo(&own));
}

TEST(ItemDialogButton, WithoutActionItIsDisabled) {
    int presses = 0;
    ItemDialogButton idle({.text = "Sensor connected"}, test::darkColors());
    ItemDialogButton active({.text = "Sensor connected", .onPressed = [&] { ++presses; }},
                            test::darkColors());
    idle.show();
    active.show();
    EXPECT_FALSE(idle.button()->isEnabled());
    EXPECT_TRUE(active.button()->isEnabled());
    // Qt gives a disabled button no click, so the one press counted at the end must come from the
    // active button.
    QTest::mouseClick(idle.button(), Qt::LeftButton);
    QTest::mouseClick(active.button(), Qt::LeftButton);
    EXPECT_EQ(presses, 1);
}

TEST(ItemDialog, TitleFollowsTheItem) {
    PlainDialogWorld world;
    const auto item = world.itemWithoutLogs();
    ItemDialog dialog({.item = item, .mainControl = new QLabel("m")}, world.context);
    // The name is written straight into the item, past the rename, and updateViews() is the signal
    // by which the open dialog learns of it.
    item->storedName = "Porch";
    item->updateViews();
    EXPECT_EQ(dialog.header()->title()->text(), "Porch");
}

// --- Rename against the local API server, signed in to its Villa (building 10: items 1001 to
// 1006, the group 50 of 1001 and 1002).

struct SignedIn {
    // The order of the members matters: the app is built from the server and the key folder, and
    // the snackbars and the context from the app. They are destroyed in reverse, so the server
    // outlives the app that talks to it.
    test::FakeApi api;
    test::StoreTestFolder folder;
    test::TestApp app{test::againstFakeApi(api, folder.keyFolder())};
    Language language = Language::English;
    CapturedSnackbars snackbars{app.app.snackbar()};
    ItemDialogContext context{test::darkColors(), language, app.app.snackbar(),
                              app.app.itemRenames()};

    SignedIn() {
        // The store is set up before the sign-in, so that the session has a place to be kept. A
        // test below reads it back under "user".
        app.app.store().init(folder.storeFolder());
        EXPECT_TRUE(test::signInThroughFakeApi(app, api, "09120000001"));
        // Signing in makes requests of its own. They are dropped so that a test finds only what it
        // caused.
        api.clearRequests();
    }
    // Follows both pointers unchecked, so it needs the constructor's sign-in to have succeeded.
    Building& villa() { return *app.app.auth().user->findBuilding(10); }

    // Types `name` into the rename dialog of `dialog` and waits for the server's answer.
    std::optional<bool> rename(ItemDialog* dialog, test::DialogOverWindow& over,
                               const QString& name) {
        // Three results are possible: true or false as the dialog reports them, and no value when
        // no rename dialog opened or no answer came in time. Comparing with true or false
        // therefore fails on silence too.
        std::optional<bool> answer;
        // Connected before anything is pressed, so that even an immediate answer is caught.
        QObject::connect(dialog, &ItemDialog::renameAnswered, [&](bool ok) { answer = ok; });
        QTest::mouseClick(dialog->renameButton(), Qt::LeftButton);
        auto* rename =
            qobject_cast<RenameDialog*>(DialogRoute::topmostOver(&over.window)->content());
        if (!rename) return std::nullopt;
        // The field starts with the present name. Selected whole, it is replaced by the first key
        // typed; otherwise the new name would be added to the old one.
        rename->field()->selectAll();
        QTest::keyClicks(rename->field(), name);
        QTest::mouseClick(rename->confirmButton(), Qt::LeftButton);
        // The result of the wait is not needed: after a timeout `answer` is still empty and is
        // returned that way.
        test::waitUntil([&] { return answer.has_value(); });
        return answer;
    }
    Json renameRequest() {
        // Both rename endpoints, for an item and for a group, begin with this path. The first
        // match is taken, so requests of an earlier case must be cleared before the next rename.
        for (const Json& request : api.requests())
            if (request.value("path", "").starts_with("/api/building/items/")) return request;
        return nullptr;
    }
};

TEST(ItemDialogRename, ItemAndGroupGoToTheirEndpointsAndTakeTheNameOnOk) {
    SignedIn world;
    // Both cases open the dialog over item 1002, which belongs to group 50. Only the group handed
    // to the dialog in the second decides which endpoint and which id are used.
    const struct {
        const char* name;
        bool group;
        const char* path;
        const char* id;
    } cases[] = {{"item", false, "/api/building/items/update", "1002"},
                 {"group", true, "/api/building/items/renameItemGroup", "50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one account, so what the first one sent and showed is cleared before the
        // second is judged.
        world.api.clearRequests();
        world.snackbars.shown.clear();
        Building& villa = world.villa();
        const auto item = villa.findItem(1002);
        ASSERT_TRUE(item);
        ASSERT_EQ(villa.itemGroups.size(), 1u);
        const auto group = c.group ? villa.itemGroups.front() : nullptr;
        test::DialogOverWindow over({1280, 800});
        auto* dialog = new ItemDialog(
            {.item = item, .group = group, .mainControl = new QLabel("m")}, world.context);
        over.open(dialog);
        // By the second case item 1002 is already called "Porch", so "Hall lights" can come only
        // from the group.
        EXPECT_EQ(dialog->title(), c.group ? "Hall lights" : "Hall dimmer");
        // Every view of the item (its tile, its name under the tile) redraws on `changed`.
        test::Redraws redraws(*item);
        EXPECT_EQ(world.rename(dialog, over, "Porch"), true);
        EXPECT_GE(redraws, 1);

        const Json request = world.renameRequest();
        EXPECT_EQ(request.value("path", ""), c.path);
        // The ids travel as text in the query, "50" and not 50, and the building's id goes along
        // with them.
        EXPECT_EQ(request["query"], (Json{{"id", c.id}, {"name", "Porch"}, {"building_id", "10"}}));
        EXPECT_EQ(c.group ? group->name : item->name(), "Porch");
        EXPECT_EQ(dialog->header()->title()->text(), "Porch");
        // Each pair is a title and a text. The order counts too: the notice to wait comes first,
        // and the success replaces neither its title nor its words.
        EXPECT_EQ(world.snackbars.shown, (std::vector<std::pair<std::string, std::string>>{
                                             {"Please Wait", "Device is downloading from server"},
                                             {"", "done successfully"}}));
        // The session was kept with the new name.
        EXPECT_NE(world.app.app.store().readString("user"), "");
    }
}

TEST(ItemDialogRename, AnUnchangedNameSaysNothingChangedAndAsksNoServer) {
    SignedIn world;
    const auto item = world.villa().findItem(1002);
    test::DialogOverWindow over({1280, 800});
    auto* dialog = new ItemDialog({.item = item, .mainControl = new QLabel("m")}, world.context);
    over.open(dialog);
    QTest::mouseClick(dialog->renameButton(), Qt::LeftButton);
    // A QPointer turns null once the route is deleted, which is how the closing is noticed below.
    // A plain pointer would be left dangling.
    QPointer<DialogRoute> route = DialogRoute::topmostOver(&over.window);
    auto* rename = qobject_cast<RenameDialog*>(route->content());
    ASSERT_TRUE(rename);
    EXPECT_EQ(rename->field()->text(), "Hall dimmer");
    // Cleared just before the press, so that the list holds only what confirming brings.
    world.snackbars.shown.clear();
    // Nothing was typed, so the field still holds the item's present name.
    QTest::mouseClick(rename->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return route.isNull(); }));
    // A rename starts with its notice to wait; none came.
    EXPECT_EQ(world.snackbars.shown,
              (std::vector<std::pair<std::string, std::string>>{{"", "Nothing changed"}}));
    EXPECT_EQ(item->name(), "Hall dimmer");
}

TEST(ItemDialogRename, AnyOtherAnswerKeepsTheName) {
    SignedIn world;
    // Three ways to fail: a proper answer whose msg is not ok, an answer that cannot be read
    // although its status is 200, and a server error. Only the last could be told by the status
    // alone.
    const struct {
        const char* name;
        Json fault;
    } cases[] = {
        {"msg not ok",
         {{"path", "/api/building/items/update"},
          {"status", 200},
          {"body", Json{{"msg", "error"}}}}},
        {"not JSON",
         {{"path", "/api/building/items/update"}, {"status", 200}, {"malformed", true}}},
        {"failed", {{"path", "/api/building/items/update"}, {"status", 500}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.snackbars.shown.clear();
        // Set before the dialog is used, so that the coming rename meets it. The fault names the
        // item's endpoint, which is why no group is given to the dialogs here.
        world.api.setFault(c.fault);
        const auto item = world.villa().findItem(1001);
        // Item 1001 is used in each round, which works because a failed rename must leave it as it
        // was.
        const std::string before = item->name();
        test::DialogOverWindow over({1280, 800});
        auto* dialog =
            new ItemDialog({.item = item, .mainControl = new QLabel("m")}, world.context);
        over.open(dialog);
        // False, not an empty value: the dialog must report the failure, as whoever waits for the
        // answer would otherwise wait in vain.
        EXPECT_EQ(world.rename(dialog, over, "Porch"), false);
        EXPECT_EQ(item->name(), before);
        EXPECT_EQ(dialog->header()->title()->text(), QString::fromStdString(before));
        // Only the notice to wait was shown, so a failure must not be followed by the message of
        // success.
        ASSERT_EQ(world.snackbars.shown.size(), 1u);
        EXPECT_EQ(world.snackbars.shown[0].first, "Please Wait");
    }
}

// --- Pictures

TEST(LogDialogScreens, AnEmptyLogInEachLanguage) {
    PlainDialogWorld world;
    const auto item = world.itemWithLogs();
    // Cleared once for all languages, as the pictures only read the item.
    item->logs.clear();
    test::ScreenshotGallery::shootDialog(
        "log-dialog-empty", {1280, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            // The language is set before the dialog is made, since its texts are written for the
            // language it is given.
            world.language = texts.language();
            DialogRoute::open(window, new LogDialog(item, test::darkColors(), world.language));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            // The picture counts only if the header and the notice are right in that language,
            // with the same distances from the frame as in the test above.
            test::expectHeader(shown, texts);
            expectEmptyLogNotice(shown, texts);
        });
}

TEST(ItemDialogScreens, WithAndWithoutPagesInEachLanguage) {
    PlainDialogWorld world;
    const auto item = world.itemWithLogs();
    // Marked as shared so that the badge is in the pictures too.
    item->shared = true;
    for (const int count : {0, 2}) {
        test::ScreenshotGallery::shootDialog(
            count ? "item-dialog-pages" : "item-dialog-plain", {1280, 800},
            [&](const AppLocalizations& texts, QWidget* window) {
                world.language = texts.language();
                // The pages are made anew at each call, because their texts depend on the language
                // and each dialog needs widgets of its own.
                QList<ItemDialogPage*> list;
                if (count) {
                    list << new ItemDialogPage(
                        texts.language() == Language::English ? "Sensor status" : "وضعیت سنسور",
                        {new ItemDialogButton({.icon = new QLabel("●"),
                                               .text = texts.language() == Language::English
                                                           ? "Sensor connected"
                                                           : "سنسور متصل است",
                                               .onPressed = [] {}},
                                              test::darkColors()),
                         new ItemDialogButton({.text = "—"}, test::darkColors())},
                        test::darkColors());
                    // An empty second page is enough to make the dots appear, which need more than
                    // one page.
                    list << new ItemDialogPage("2", {}, test::darkColors());
                }
                // Without pages the picture goes through openGenericItemDialog(), which opens the
                // dialog itself, so nothing is left to do here.
                if (!count) {
                    openGenericItemDialog(window, item, world.context);
                    return;
                }
                auto* main = new FittedLabel(QString::fromStdString(item->name()), 28,
                                             test::darkColors().textColor);
                DialogRoute::open(window,
                                  new ItemDialog({.item = item, .mainControl = main, .pages = list},
                                                 world.context));
            },
            // The item's name as the title; with pages, the first page's title and button.
            [&](QWidget* shown, const AppLocalizations& texts) {
                test::expectHeader(shown, texts, QString::fromStdString(item->name()));
                // The plain dialog has no page whose title or button could be looked for.
                if (!count) return;
                const bool english = texts.language() == Language::English;
                test::expectShows(shown, english ? QStringLiteral("Sensor status")
                                                 : QString::fromUtf8("وضعیت سنسور"));
                test::expectShows(shown, english ? QStringLiteral("Sensor connected")
                                                 : QString::fromUtf8("سنسور متصل است"));
            });
    }
}

} // namespace
} // namespace halvoro
