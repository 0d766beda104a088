// A dimmer's tile, its tap and long press, and its dialog for one dimmer and for a group:
// driven through their widgets, with what reaches the boards and what shows.
#include "../../toolkit/DialogWindow.h"
#include "../../toolkit/PointerDrag.h"
#include "core/model/building/Building.h"
#include "core/model/items/dimmer/Dimmer.h"
#include "core/model/layout/ItemGroup.h"
#include "core/support/l10n/AppLocalizations.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/items/common/ItemRow.h"
#include "ui/items/dimmer/DimmerDialog.h"
#include "ui/items/dimmer/DimmerPresenter.h"
#include "ui/items/dimmer/DimmerView.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularSlider.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// How the dialog shows a percentage.
QString percentText(int value) {
    // The unit carries its own leading space, so 50 is joined with " %" rather than "%"; the text
    // checks below depend on that exact spacing.
    return withUnit(QString::number(value), QStringLiteral(" %"));
}

// These ids must stay clear of the ids in the item records they join, because the tests look
// dimmers up by id.
constexpr std::int64_t kGroup = 70;
constexpr std::int64_t kSecond = 5001, kThird = 5002;

// The account of every kind, with two more dimmers and a group of the three; `bare` keeps only
// the dimmers, so the building has no sensor and no key.
Json dimmerAccountItems(bool bare) {
    // The extra dimmers are copies of the existing dimmer's record, so they have all the fields a
    // dimmer needs, and only id and name are changed.
    Json items = test::itemRecordsOfEveryKind();
    const std::int64_t first = test::itemIdOf(ItemTypes::dimLight);
    Json dimmer;
    for (const Json& item : items)
        if (item["id"] == first) dimmer = item;
    // The dimmer's record has to be copied out before this line, which throws the whole list away
    // and keeps that one record. The two copies below are added in both cases, so a bare account
    // ends with three items.
    if (bare) items = Json::array({dimmer});
    for (const std::int64_t id : {kSecond, kThird}) {
        Json more = dimmer;
        more["id"] = id;
        more["name"] = "Dimmer " + std::to_string(id);
        items.push_back(more);
    }
    return items;
}

// Edits the first building of the account in place and replaces any groups it had, so the group
// written here is the one at index 0. The master is kSecond, which is not the first member; a test
// can therefore tell "follows the master" from "follows the first in the list".
void addGroup(Json& account) {
    Json& building = account["buildings"][0];
    building["itemGroups"] = Json::array({Json{
        {"id", kGroup}, {"name", "Hall lights"}, {"region_id", 11}, {"master_item_id", kSecond}}});
    building["itemGroupItems"] = Json::array();
    // Memberships get the ids 700, 701 and 702. The order of this loop matters: the group tests
    // expect packets in the same order, with the account's own dimmer at index 0, kSecond at 1 and
    // kThird at 2.
    int membership = 700;
    for (const std::int64_t id : {test::itemIdOf(ItemTypes::dimLight), kSecond, kThird})
        building["itemGroupItems"].push_back(Json{
            {"id", membership++}, {"item_group_id", kGroup}, {"item_id", id}, {"is_visible", 1}});
}

// Holds one account with its three dimmers, the dialog context and a window to open dialogs over.
// Tests play the board by calling onUpdateItem on a dimmer, and read what the app sent through
// packets().
struct DimmerWorld {
    // The group is added to a bare account too, since its members are the three dimmers that both
    // variants contain.
    explicit DimmerWorld(bool bare = false) : items(dimmerAccountItems(bare), addGroup) {}

    // The cast gives null when the id belongs to an item of another kind, and the tests use the
    // result without a check, so pass only ids of dimmers.
    std::shared_ptr<Dimmer> dimmer(std::int64_t id) {
        return std::dynamic_pointer_cast<Dimmer>(items.building().findItem(id));
    }
    std::shared_ptr<Dimmer> first() { return dimmer(test::itemIdOf(ItemTypes::dimLight)); }
    std::shared_ptr<ItemGroup> group() { return items.building().itemGroups.at(0); }
    // Reading also empties the record, so each call returns what was sent since the last one. Keep
    // the result in a variable when several checks need it; a second call straight after would
    // return an empty list.
    std::vector<Json> packets() {
        auto sent = items.app.sent.packets();
        items.app.sent.clear();
        return sent;
    }
    // Runs the events that opening queues and only then clears the sent packets, so whatever the
    // opening itself sends does not count in a test. Packets caused by reports given before the
    // call are dropped as well.
    DimmerDialog* open(DimmerDialog::Lights dimmers) {
        auto* dialog = new DimmerDialog(std::move(dimmers), context);
        over.open(dialog);
        test::runPending();
        items.app.sent.clear();
        return dialog;
    }

    // Declaration order matters here: context is initialised from items and language, so both must
    // stand above it. Destruction runs the other way round, so the window in `over` goes before
    // the context and the items.
    test::ItemWorld items;
    Language language = Language::English;
    ItemDialogContext context{test::darkColors(), language, items.app.app.snackbar(),
                              items.app.app.itemRenames()};
    test::DialogOverWindow over{{1280, 800}};
};

// The cases sit on both sides of the limits: brightness 0 to 30 gives the minimum picture, 31 to
// 60 the half one and 61 upwards the maximum. State 0 wins over brightness, so 0 with 100 is still
// off, and a state such as 5 counts as on.
TEST(DimmerTile, PictureFollowsStateAndBrightness) {
    DimmerWorld world;
    const auto dimmer = world.first();
    const struct {
        std::int64_t st, br;
        ImagesList picture;
    } cases[] = {{0, 100, ImagesList::DimmerOff}, {1, 0, ImagesList::DimmerMin},
                 {1, 30, ImagesList::DimmerMin},  {1, 31, ImagesList::DimmerHalf},
                 {5, 60, ImagesList::DimmerHalf}, {1, 61, ImagesList::DimmerMax}};
    // One view lives through all the cases, so they also show that an existing tile follows new
    // reports without being built again.
    DimmerView view(*dimmer);
    for (const auto& c : cases) {
        // Both fields are reported each time, so no case depends on what the one before it left
        // behind.
        dimmer->onUpdateItem(Json{{"st", c.st}, {"br", c.br}});
        EXPECT_EQ(view.picture(), c.picture) << c.st << " " << c.br;
    }
}

TEST(DimmerTile, TapTogglesAndLongPressAsksTheStateThenOpensTheDialog) {
    DimmerWorld world;
    const auto presenter = makeDimmerPresenter(world.context);
    const auto dimmer = world.first();
    // Starts from on at brightness 0, so the tap has to switch off and the packet shows what
    // happens to a zero brightness.
    dimmer->onUpdateItem(Json{{"st", 1}, {"br", 0}});
    world.items.app.sent.clear();
    presenter->onClick(dimmer, &world.over.window);
    // The tile sends brightness 0 as it stands. The dialog's picture differs: it sends 50 for a
    // dimmer at 0.
    EXPECT_EQ(world.packets(),
              std::vector<Json>({Json{{"id", dimmer->id}, {"com", 2}, {"st", 0}, {"br", 0}}}));
    presenter->onLongClick(dimmer, &world.over.window);
    // The earlier packets() call emptied the record, so this list holds the long press alone: a
    // request for the state, with no switching.
    EXPECT_EQ(world.packets(), std::vector<Json>({Json{{"id", dimmer->id}, {"com", 7}}}));
    // The dialog may become visible only after the event loop has run, so the check polls all
    // widgets instead of looking once.
    EXPECT_TRUE(test::waitUntil([] {
        for (QWidget* widget : QApplication::allWidgets())
            if (qobject_cast<DimmerDialog*>(widget) && widget->isVisible()) return true;
        return false;
    }));
}

TEST(DimmerDialog, SliderSendsOnReleaseToEveryDimmerOfTheGroup) {
    DimmerWorld world;
    // The result can be empty, so it is asserted before it is dereferenced.
    const auto dimmers = DimmerDialog::Lights::ofGroup(world.group());
    ASSERT_TRUE(dimmers);
    EXPECT_EQ(dimmers->master->id, kSecond);
    auto* dialog = world.open(*dimmers);
    CircularSlider* slider = dialog->slider();
    // Three different values, 20, 50 and 64, tell the steps of the drag apart: the text must
    // follow the move to 50, while the packets must carry the 64 of the release point.
    test::sendMouse(slider, QEvent::MouseButtonPress, slider->pointFor(20));
    test::sendMouse(slider, QEvent::MouseMove, slider->pointFor(50));
    EXPECT_TRUE(world.packets().empty()) << "nothing while the ring moves";
    EXPECT_EQ(dialog->valueText()->text(), percentText(50));
    test::sendMouse(slider, QEvent::MouseButtonRelease, slider->pointFor(64));
    const auto sent = world.packets();
    // Fatal on purpose of the loop below, which indexes three packets and would read past the end
    // of a shorter list.
    ASSERT_EQ(sent.size(), 3u);
    // The order is that of the memberships in addGroup, not master first.
    const std::int64_t ids[] = {test::itemIdOf(ItemTypes::dimLight), kSecond, kThird};
    // Letting go of the ring sends state 1 together with the value, whatever the dimmer's state
    // was.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(sent[i], (Json{{"id", ids[i]}, {"com", 2}, {"st", 1}, {"br", 64}}));
    // Sending 64 leaves the field at its old 50; the model changes when a report arrives through
    // onUpdateItem.
    EXPECT_EQ(world.dimmer(kSecond)->br, 50) << "the dialog changes no field";
}

TEST(DimmerDialog, PictureTapSwitchesAllByTheMaster) {
    DimmerWorld world;
    // The master is on and the first dimmer is off, so toggling each by its own state would give a
    // different result from following the master.
    world.dimmer(kSecond)->onUpdateItem(Json{{"st", 1}, {"br", 80}});
    world.first()->onUpdateItem(Json{{"st", 0}, {"br", 0}});
    auto* dialog = world.open(*DimmerDialog::Lights::ofGroup(world.group()));
    QTest::mouseClick(dialog->picture(), Qt::LeftButton);
    const auto sent = world.packets();
    ASSERT_EQ(sent.size(), 3u);
    // The master's state 1 turns into 0 for all three, including the first dimmer, which was off
    // already. Had each been toggled by itself, sent[0] would carry 1.
    for (const Json& packet : sent)
        EXPECT_EQ(packet["st"], 0);
    // Only the state comes from the master. Brightness stays each dimmer's own: 0 becomes 50 for
    // the first, and the master keeps its 80.
    EXPECT_EQ(sent[0]["br"], 50) << "switching falls back to 50 for a dimmer at 0";
    EXPECT_EQ(sent[1]["br"], 80);
}

TEST(DimmerDialog, ReportRedrawsTheRingTheValueAndTheRows) {
    DimmerWorld world;
    auto* dialog = world.open(DimmerDialog::Lights::ofLight(world.first()));
    // The report arrives after the dialog is open, so the checks below prove a redraw and not just
    // the first drawing.
    world.first()->onUpdateItem(Json{{"st", 1},
                                     {"br", 72},
                                     {"keyId", test::itemIdOf(ItemTypes::key)},
                                     {"sen", Json{{"st", 1},
                                                  {"id", test::itemIdOf(ItemTypes::pirSensor)},
                                                  {"timeout", 90000},
                                                  {"on_br", 80},
                                                  {"off_br", 5}}}});
    EXPECT_EQ(dialog->slider()->value(), 72);
    EXPECT_EQ(dialog->valueText()->text(), percentText(72));
    EXPECT_EQ(dialog->picture()->picture(), ImagesList::DimmerMax);
    const auto& rows = dialog->rows();
    // The rows by index are: link on or off, sensor, timeout, brightness when off, brightness when
    // on, and key. The other tests click rows by these numbers, so a new or moved row changes them
    // too.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0]->picture(), ImagesList::Checked);
    EXPECT_EQ(rows[1]->text(), "pirSensor item");
    EXPECT_TRUE(rows[1]->removeButton()->isVisible());
    // The timeout is in milliseconds: 90000 is 90 seconds, shown as 1 minute and 30 seconds. The
    // marks in the text are stripped before comparing.
    EXPECT_EQ(test::withoutMarks(rows[2]->text()), "1 Minute and 30 Second");
    // The off brightness comes before the on brightness here, the reverse of their order in the
    // report above.
    EXPECT_EQ(rows[3]->text(), percentText(5));
    EXPECT_EQ(rows[4]->text(), percentText(80));
    EXPECT_EQ(rows[5]->text(), "key item");
}

// Unlike the picture tap, the link row does not follow the master: each dimmer's own link is
// inverted. With links 0, 1 and 1 in group order, the packets carry 1, 0 and 0.
TEST(DimmerDialog, SensorConnectedTurnsEachDimmersOwnLinkOver) {
    DimmerWorld world;
    const std::int64_t pir = test::itemIdOf(ItemTypes::pirSensor);
    // The links differ in nothing but their state, so a difference between the packets can come
    // only from that.
    const auto sensor = [pir](int st) {
        return Json{{"st", st}, {"id", pir}, {"timeout", 10000}, {"on_br", 100}, {"off_br", 0}};
    };
    world.dimmer(kSecond)->onUpdateItem(Json{{"sen", sensor(1)}});
    world.first()->onUpdateItem(Json{{"sen", sensor(0)}});
    world.dimmer(kThird)->onUpdateItem(Json{{"sen", sensor(1)}});
    auto* dialog = world.open(*DimmerDialog::Lights::ofGroup(world.group()));
    QTest::mouseClick(dialog->rows()[0]->button(), Qt::LeftButton);
    const auto sent = world.packets();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0]["sen"]["st"], 1);
    EXPECT_EQ(sent[1]["sen"]["st"], 0);
    EXPECT_EQ(sent[2]["sen"]["st"], 0);
    EXPECT_EQ(sent[0]["com"], 13);
}

TEST(DimmerDialog, WarningsInsteadOfSendingWithoutASensorOrAnInactiveLink) {
    DimmerWorld world;
    // The capture is in place before the taps, so both warnings land in it.
    CapturedSnackbars snackbars(world.items.app.app.snackbar());
    auto* dialog = world.open(DimmerDialog::Lights::ofLight(world.first()));
    // No report has linked a sensor, so tapping the link row asks for one. Tapping the timeout row
    // then gives the other warning, because the link is not active.
    QTest::mouseClick(dialog->rows()[0]->button(), Qt::LeftButton);
    QTest::mouseClick(dialog->rows()[2]->button(), Qt::LeftButton);
    EXPECT_TRUE(world.packets().empty());
    using Shown = std::pair<std::string, std::string>;
    // The list is compared whole, so the order of the taps and the absence of a third message are
    // checked too.
    EXPECT_EQ(snackbars.shown,
              (std::vector<Shown>{{"Warning", "Please select a sensor first"},
                                  {"Warning", "Please change the sensor state to active first"}}));
}

TEST(DimmerDialog, SensorAndKeyPicksAndRemovalsGoToEachDimmer) {
    DimmerWorld world;
    const std::int64_t pir = test::itemIdOf(ItemTypes::pirSensor);
    const std::int64_t key = test::itemIdOf(ItemTypes::key);
    // All three dimmers get the same sensor and key, so one packet can stand for the three when
    // its contents are checked.
    for (const std::int64_t id : {test::itemIdOf(ItemTypes::dimLight), kSecond, kThird})
        world.dimmer(id)->onUpdateItem(
            Json{{"keyId", key},
                 {"sen",
                  Json{{"st", 1}, {"id", pir}, {"timeout", 3000}, {"on_br", 90}, {"off_br", 10}}}});
    auto* dialog = world.open(*DimmerDialog::Lights::ofGroup(world.group()));
    // Expects one packet per dimmer for the latest action and returns the first, which belongs to
    // the account's own dimmer. An empty list gives a null Json, because front() on an empty
    // vector is undefined.
    const auto sentOnce = [&world](const char* what) {
        const auto sent = world.packets();
        EXPECT_EQ(sent.size(), 3u) << what;
        return sent.empty() ? Json() : sent.front();
    };
    dialog->rows()[1]->removeButton()->click();
    // Removing the sensor sets its id to 0 and the timeout from 3000 back to 10000, while the
    // state and both brightness values stay as they were.
    EXPECT_EQ(sentOnce("sensor removed")["sen"],
              (Json{{"id", 0}, {"st", 1}, {"timeout", 10000}, {"on_br", 90}, {"off_br", 10}}));
    dialog->rows()[5]->removeButton()->click();
    EXPECT_EQ(sentOnce("key removed"), (Json{{"id", world.first()->id}, {"com", 5}, {"keyId", 0}}));

    QTest::mouseClick(dialog->rows()[5]->button(), Qt::LeftButton);
    PickerList* picker = nullptr;
    // The assignment inside the condition leaves the found picker in the outer variable. After a
    // timeout it may be null or hidden, so the wait is asserted before the picker is used.
    ASSERT_TRUE(test::waitUntil([&picker] {
        for (QWidget* widget : QApplication::allWidgets())
            if ((picker = dynamic_cast<PickerList*>(widget)) && picker->isVisible()) return true;
        return false;
    }));
    EXPECT_EQ(picker->title(), "Select Key");
    // Guards front() on the next line against an empty list.
    ASSERT_FALSE(picker->entries().empty());
    QTest::mouseClick(picker->entries().front(), Qt::LeftButton);
    // The pick reaches the board only after events have run. The wait looks at the record without
    // emptying it, so sentOnce can still count the three packets.
    ASSERT_TRUE(test::waitUntil([&world] { return !world.items.app.sent.all.empty(); }));
    EXPECT_EQ(sentOnce("key picked")["com"], 5);
}

// With neither a sensor nor a key in the building there is no pager at all, not an empty one. The
// full account gives two pages.
TEST(DimmerDialog, NoSensorPageWithoutSensorsAndNoKeyPageWithoutKeys) {
    DimmerWorld bare(true);
    auto* dialog = bare.open(DimmerDialog::Lights::ofLight(bare.first()));
    EXPECT_EQ(dialog->pager(), nullptr);
    EXPECT_TRUE(dialog->rows().empty());
    DimmerWorld full;
    auto* withPages = full.open(DimmerDialog::Lights::ofLight(full.first()));
    ASSERT_NE(withPages->pager(), nullptr);
    EXPECT_EQ(withPages->pager()->stack()->count(), 2);
}

TEST(DimmerScreens, Screenshots) {
    DimmerWorld world;
    world.first()->onUpdateItem(Json{{"st", 1},
                                     {"br", 45},
                                     {"keyId", test::itemIdOf(ItemTypes::key)},
                                     {"sen", Json{{"st", 1},
                                                  {"id", test::itemIdOf(ItemTypes::pirSensor)},
                                                  {"timeout", 75000},
                                                  {"on_br", 80},
                                                  {"off_br", 10}}}});
    test::ScreenshotGallery::shootDialog(
        "dimmer-dialog", {1280, 800},
        [&world](const AppLocalizations& texts, QWidget* window) {
            // The language is set before the dialog is built, so its texts are made in the
            // language of the current shot.
            world.language = texts.language();
            DialogRoute::open(window, new DimmerDialog(DimmerDialog::Lights::ofLight(world.first()),
                                                       world.context));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            test::expectShows(shown, percentText(45));
            // The ring and the rows alike read "45 %", whatever the direction.
            for (const char* value : {"45", "10", "80"})
                test::expectDrawnLeftOf(
                    test::shownWith(shown, QString::fromLatin1(value) + QStringLiteral(" %")),
                    QString::fromLatin1(value), QStringLiteral("%"));
            test::expectShows(shown,
                              textIn(language, "وضعیت سنسور", "Sensor status", "حالة المستشعر"));
            test::expectShows(
                shown, textIn(language, "متصل به سنسور", "Sensor connected", "متصل بالمستشعر"));
        });
    // One tile for each picture: by the limits tested above, 20, 50 and 90 fall in the minimum,
    // half and maximum bands, and state 0 gives off.
    const struct {
        const char* name;
        std::int64_t st, br;
    } tiles[] = {{"off", 0, 50}, {"min", 1, 20}, {"half", 1, 50}, {"max", 1, 90}};
    for (const auto& tile : tiles) {
        test::ScreenshotGallery::shoot(
            QStringLiteral("dimmer-tile-%1").arg(tile.name), {120, 120},
            [&world, tile](const AppLocalizations&) {
                world.first()->onUpdateItem(Json{{"st", tile.st}, {"br", tile.br}});
                return new DimmerView(*world.first());
            });
    }
}

} // namespace
} // namespace halvoro
