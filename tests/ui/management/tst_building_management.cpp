// The building management page against the local API server: floors renamed, items renamed,
// moved and their logging switched, regions renamed, placed on the plan, made and deleted; the
// card sizes, the plan's frame shared by taps and markers, floor pictures that stay in their
// folder, the back arrow and the pictures of every page and dialog.
#include "../toolkit/DialogWindow.h"
#include "app/AppWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/layout/Floor.h"
#include "core/model/layout/Region.h"
#include "core/model/session/Auth.h"
#include "core/services/files/BuildingBackgroundIO.h"
#include "core/services/files/FileManager.h"
#include "core/services/session/BuildingEditService.h"
#include "core/support/ImageFiles.h"
#include "core/support/JsonCodec.h"
#include "testkit/BuildPaths.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApi.h"
#include "testkit/FakeApiApp.h"
#include "testkit/ItemWorld.h"
#include "testkit/StoreTestFolder.h"
#include "ui/building/BuildingActionBar.h"
#include "ui/building/BuildingPage.h"
#include "ui/building/BuildingScreens.h"
#include "ui/building/BuildingWorld.h"
#include "ui/building/FloorPlanLayout.h"
#include "ui/building/ItemPresenter.h"
#include "ui/buildingsettings/BuildingSettingsDialog.h"
#include "ui/management/BuildingManagerPage.h"
#include "ui/management/FloorPage.h"
#include "ui/management/ItemPage.h"
#include "ui/management/RegionPage.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/Navigator.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/pictures/LineIcon.h"
#include "ui/uikit/ScreenshotGallery.h"
#include "ui/uikit/ShownAppWindow.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using namespace management;

// Record ids the tests look up. The two floors and the store get theirs in writeAccounts(); the
// villa, hall and kitchen must match the ids in the accounts fixture. The expected queries spell
// the same numbers as text, such as "10" and "101", so a changed id has to be changed there as
// well.
constexpr std::int64_t kVilla = 10, kGround = 101, kFirstFloor = 102, kHall = 11, kKitchen = 12,
                       kStore = 13;

// A floor plan twice as wide as high, in colour bands so the pictures show it.
QByteArray planPng() {
    // The size matters to the tests: a loaded picture of 400 by 200 is recognised as this plan,
    // and the region test lays out its press for that same 2:1 shape.
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(QColor(0x45, 0x5A, 0x64));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0xCF, 0xD8, 0xDC), 4));
    painter.drawRect(10, 10, 380, 180);
    painter.drawLine(200, 10, 200, 190);
    painter.drawLine(10, 100, 200, 100);
    // Painting has to be finished before save() below reads the image.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The server's accounts with the Villa shaped for management: floors 101 "Ground" (a plan the
// server holds) and 102 "First" (whose picture name climbs out of its folder), region 13
// "Store" on the ground floor without items, and outlets that keep no log.
QString writeAccounts(const QTemporaryDir& dir) {
    // The fixture in the source tree is only read. The changes are made in memory and written to a
    // copy in the test's own folder, so one test's server cannot alter the records another starts
    // from.
    QFile source(test::sourceRoot() + QStringLiteral("/tools/fakeapi/fixtures/accounts.json"));
    source.open(QIODevice::ReadOnly);
    Json fixture = parseJsonOrDiscarded(source.readAll().toStdString());
    // Both are references into the fixture, so the edits below reach the text dumped at the end.
    // Copies would leave the written file unchanged.
    Json& user = fixture["accounts"][0]["user"];
    Json& villa = user["buildings"][0];
    // The floors are replaced, not appended to, so the Villa has exactly these two, in this order;
    // tests count two floor cards and take the front one as "Ground".
    villa["floors"] = Json::array(
        {Json{{"id", kGround}, {"building_id", kVilla}, {"name", "Ground"}, {"image", "plan.png"}},
         Json{{"id", kFirstFloor},
              {"building_id", kVilla},
              {"name", "First"},
              {"image", "../escape.png"}}});
    // Appended after the fixture's own regions, which makes the store the third region of the
    // ground floor. Having no items, it is the region the server agrees to delete, while the
    // kitchen is refused.
    villa["regions"].push_back(
        Json{{"id", kStore}, {"floor_id", kGround}, {"name", "Store"}, {"x", 0.7}, {"y", 0.2}});
    // The item dialog's edge cases rely on this: item 1005, the kitchen outlet, must open without
    // a log switch.
    for (Json& type : user["itemTypes"])
        if (type["name"] == "outlet") type["log"] = 0;
    // JSON holds text, so the PNG travels as base64. The climbing name gets a picture too: if the
    // app did ask for it, the server would have one to give, so the no-plan picture seen later
    // cannot be put down to a missing file.
    const std::string png = planPng().toBase64().toStdString();
    fixture["floorImages"] = {{"plan.png", png}, {"../escape.png", png}};
    const QString path = dir.filePath(QStringLiteral("accounts.json"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    // The file is flushed and closed when `out` goes out of scope on return, before the caller
    // hands the path to the server.
    out.write(QByteArray::fromStdString(fixture.dump()));
    return path;
}

// A function, because the server is a data member initialised from these options: the accounts
// file has to be written before the server's constructor runs.
test::FakeApi::Options fakeApiOptions(const QTemporaryDir& dir) {
    test::FakeApi::Options options;
    options.accountsFile = writeAccounts(dir);
    return options;
}

// Signed in to the local API server as the Villa's administrator, with the building screens'
// parts over it; floor pictures are kept in a folder of the test's own.
struct BuildingManagementWorld {
    // The order of the members is the order of construction. The folder must exist before the
    // server's accounts are written into it, the server and key folder before the app, and the app
    // before the snackbars and screens that refer to it. Destruction runs backwards, so the app
    // goes before the server and the temporary folder goes last.
    QTemporaryDir dir;
    test::FakeApi api{fakeApiOptions(dir)};
    test::StoreTestFolder folder;
    test::TestApp app{test::againstFakeApi(api, folder.keyFolder())};
    CapturedSnackbars snackbars{app.app.snackbar()};
    QString documents = dir.filePath(QStringLiteral("files/docs"));
    // The picture store downloads through the app's own server connection but writes under `dir`.
    // Its last argument decides whether a file counts as a picture, here by asking Qt's reader
    // whether it can read the format.
    test::ScreensFixture ui{
        app,
        BuildingBackgroundIO{
            FileManager(&app.app.server(), FileFolders{documents, dir.filePath("files/downloads"),
                                                       dir.filePath("files/music")}),
            [](const QString& path) { return QImageReader(path).canRead(); }}};
    // These are references into `ui`, not copies: a theme assigned to ui.colors later is what
    // `colors` then shows.
    const ThemeColors& colors = ui.colors;
    BuildingBackgroundIO& backgrounds = ui.backgrounds;
    BuildingScreens& screens = ui.screens;
    ManagementParts parts{screens, app.app.buildingEdits()};

    // The store is opened before signing in, so that the session has somewhere to be kept. Fatal
    // assertions cannot be used in a constructor, so a failed sign-in is reported and the test
    // goes on. Requests and messages from signing in are dropped, which lets tests count from
    // zero.
    BuildingManagementWorld() {
        app.app.store().init(folder.storeFolder());
        EXPECT_TRUE(test::signInThroughFakeApi(app, api, "09120000001"));
        api.clearRequests();
        snackbars.shown.clear();
    }

    // Looked up anew at each call, since a refresh puts another Building object in the user's
    // record. A test that keeps the returned pointer across a refresh goes on holding the old one.
    std::shared_ptr<Building> villa() { return app.app.auth().user->findBuilding(kVilla); }
    // Gives null for an unknown id. The tests dereference the result directly, so they must pass
    // the id of a floor the villa still has.
    std::shared_ptr<Floor> floor(std::int64_t id) {
        for (const auto& f : villa()->floors)
            if (f->id == id) return f;
        return nullptr;
    }
    // The requests to `path` the server received, oldest first.
    std::vector<Json> requestsTo(const std::string& path) {
        // The path has to match exactly. A logged request without a path counts as having an empty
        // one and so is passed over.
        std::vector<Json> found;
        for (const Json& request : api.requests())
            if (request.value("path", "") == path) found.push_back(request);
        return found;
    }
    // True as soon as at least `count` requests have arrived, so it does not prove that there were
    // no more. It also says nothing about the answer: the app may not have handled it yet, and a
    // test of the outcome needs a further wait.
    bool waitForRequests(const std::string& path, std::size_t count) {
        return test::waitUntil([&] { return requestsTo(path).size() >= count; });
    }
};

// The management page of the Villa in a shown window `width` wide.
struct OpenPage {
    // Shown, and its events handled, before the constructor returns, so that tests read laid-out
    // sizes and click on visible widgets. The page works with the world's parts, so the world must
    // be declared first and outlive it.
    explicit OpenPage(BuildingManagementWorld& world, int width = 800, int height = 900)
        : page(world.villa(), world.parts) {
        page.resize(width, height);
        page.show();
        QCoreApplication::processEvents();
    }
    // Switches tabs through the button, as a user would. The cast gives null if the tab at `index`
    // is not a `Tab`, so a wrong pairing of type and index shows up in the test's assertion.
    template <typename Tab> Tab* tab(int index) {
        QTest::mouseClick(page.tabButton(index), Qt::LeftButton);
        QCoreApplication::processEvents();
        return qobject_cast<Tab*>(page.tabView());
    }
    // Looks at the topmost dialog alone. Null means either that no dialog is open over the page or
    // that the top one is of another type.
    template <typename Dialog> Dialog* dialog() {
        DialogRoute* route = DialogRoute::topmostOver(&page);
        return route ? qobject_cast<Dialog*>(route->content()) : nullptr;
    }
    // Presses the save button and waits until the dialog is no longer busy.
    void save(EditDialog* dialog) {
        QTest::mouseClick(dialog->saveButton()->button(), Qt::LeftButton);
        test::waitUntil([&] { return !dialog->saveButton()->loading(); });
        QCoreApplication::processEvents();
    }
    // Goes through key events rather than setText(), so the edit reports the change as typed by
    // the user. An empty `text` leaves the field cleared.
    static void retype(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        if (!text.isEmpty()) QTest::keyClicks(edit, text);
    }

    BuildingManagerPage page;
};

// --- Card sizes and the plan's frame

TEST(ManagementCards, SideByScreenWidth) {
    // The widths stand on both sides of each limit, and no value means that the card has no fixed
    // side. Item cards become 100 wide from 201 on; plan cards become 270 wide from 301 and 310
    // from 700. At 300, then, items are already in small cards while a plan still takes the full
    // row.
    const struct {
        int screen;
        std::optional<int> plan;
        std::optional<int> item;
    } cases[] = {{200, std::nullopt, std::nullopt},
                 {201, std::nullopt, 100},
                 {300, std::nullopt, 100},
                 {301, 270, 100},
                 {699, 270, 100},
                 {700, 310, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(planCardSide(c.screen), c.plan);
        EXPECT_EQ(itemCardSide(c.screen), c.item);
    }
}

TEST(ManagementCards, FloorCardsInAShownWindow) {
    BuildingManagementWorld world;
    // The limits of the previous test, now measured on real widgets. `side` is not looked at when
    // `full` is set, hence the 0.
    const struct {
        int width;
        bool full;
        int side;
    } cases[] = {{300, true, 0}, {301, false, 270}, {400, false, 270}, {700, false, 310}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        OpenPage open(world, c.width);
        auto* floors = qobject_cast<FloorPage*>(open.page.tabView());
        ASSERT_TRUE(floors);
        ASSERT_EQ(floors->floorViews().size(), 2u);
        const QWidget* card = floors->floorViews().front();
        // The expected side is taken from the row as laid out, because the page may leave it
        // narrower than the window. At 301 the card should be 270 wide, or as wide as the row if
        // that is less.
        const int row = card->parentWidget()->width();
        // A card never runs past its row.
        EXPECT_EQ(card->width(), c.full ? row : std::min(c.side, row));
        EXPECT_EQ(card->height(), card->width());
    }
}

// The marker's corner for the region's fractions, and the fractions a press stores.
TEST(PlanFrame, MarkerAndPressShareTheFittedPicture) {
    // The plan is scaled to fit and centred, and the fractions count from its drawn corner. A 400
    // by 200 plan in a 300 square is drawn 300 by 150 from y = 75, so (0.5, 0.5) lies at 150
    // across and 75 + 75 = 150 down. The 100 by 200 plan is drawn 150 wide from x = 75, so (0, 1)
    // lands on (75, 300).
    const struct {
        const char* name;
        QSize area;
        QSize image;
        QPointF fractions;
        QPointF corner;
    } markers[] = {
        {"(0, 0) on a plan filling the area", {300, 200}, {600, 400}, {0, 0}, {0, 0}},
        {"2:1 plan in a square, (0.5, 0.5)", {300, 300}, {400, 200}, {0.5, 0.5}, {150, 150}},
        {"tall plan, centred across", {300, 300}, {100, 200}, {0, 1}, {75, 300}},
        {"small plan is fitted up", {400, 400}, {100, 100}, {0.25, 0.75}, {100, 300}},
    };
    for (const auto& c : markers) {
        SCOPED_TRACE(c.name);
        QImage image(c.image, QImage::Format_RGB32);
        PlanArea area(image, c.fractions.x(), c.fractions.y(), true);
        area.resize(c.area);
        EXPECT_EQ(area.markerRect().topLeft(), c.corner);
        // The marker is a tenth of the area, not of the drawn picture: on the tall plan it is 30
        // wide although the picture covers just 150 of the 300.
        EXPECT_DOUBLE_EQ(area.markerRect().width(), 0.1 * c.area.width());
    }
    // The way back, in a 300 square. On the wide plan, drawn from y = 75 and 150 high, a press at
    // (60, 120) gives 60 / 300 = 0.2 and (120 - 75) / 150 = 0.3. On the tall plan (105, 30) gives
    // (105 - 75) / 150 = 0.2 and 30 / 300 = 0.1. A press at y = 10 is above the picture and is
    // held to 0, which moves the marker down to y = 75.
    const struct {
        const char* name;
        QSize image;
        QPoint press;
        QPointF stored;
        QPointF corner;
    } presses[] = {
        {"the middle", {400, 200}, {150, 150}, {0.5, 0.5}, {150, 150}},
        {"on a wide plan", {400, 200}, {60, 120}, {0.2, 0.3}, {60, 120}},
        {"on a tall plan", {100, 200}, {105, 30}, {0.2, 0.1}, {105, 30}},
        {"beside the picture keeps to its edge", {400, 200}, {30, 10}, {0.1, 0}, {30, 75}},
    };
    for (const auto& c : presses) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(300, 300);
        // The marker starts at 0.9, 0.9, which no row expects, so a press that is ignored cannot
        // pass. The window owns the area and deletes it at the end of the round.
        auto* area = new PlanArea(QImage(c.image, QImage::Format_RGB32), 0.9, 0.9, true, &window);
        area->resize(300, 300);
        window.show();
        QTest::mousePress(area, Qt::LeftButton, {}, c.press);
        // x() and y() of a PlanArea are the stored fractions and hide QWidget's functions of the
        // same name. Through a plain QWidget pointer the same call would give the widget's
        // position instead.
        EXPECT_NEAR(area->x(), c.stored.x(), 1e-9);
        EXPECT_NEAR(area->y(), c.stored.y(), 1e-9);
        // The marker lands where the press was.
        EXPECT_NEAR(area->markerRect().left(), c.corner.x(), 1e-9);
        EXPECT_NEAR(area->markerRect().top(), c.corner.y(), 1e-9);
        // The building page draws the same place for the stored fractions.
        const FloorPlanLayout layout{QSizeF(300, 300), QSizeF(c.image)};
        EXPECT_EQ(layout.markerRect(area->x(), area->y()), area->markerRect());
    }
}

TEST(PlanFrame, FractionsAreSentWithTheirPoint) {
    // Whole numbers keep a decimal part, so 0 is sent as "0.0" and 1 as "1.0", while other values
    // get no padding or rounding noise: 0.7 stays "0.7". The region tests compare whole queries
    // with these texts.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0.0"}, {1, "1.0"}, {0.5, "0.5"}, {0.25, "0.25"}, {0.7, "0.7"}};
    for (const auto& c : cases)
        EXPECT_EQ(BuildingEditService::fractionText(c.value), c.text) << c.value;
}

// --- Page

TEST(BuildingManagerPage, TitleFollowsTheTabAndTheBackArrowOpensTheBuildingAlone) {
    // Uses a navigator of the test's own over a plain stack, with a label standing for the
    // building page, so the routes can be followed without the whole window.
    BuildingManagementWorld world;
    QStackedWidget stack;
    Navigator navigator(stack, {{"/building", [] { return new QLabel("building"); }},
                                {"/buildingManager", [&world] {
                                     return new BuildingManagerPage(world.villa(), world.parts);
                                 }}});
    // The back arrow leaves through this hook of the screens; pointing it at the test's navigator
    // is what lets the route list below show the result.
    world.screens.replaceAll = [&navigator](const std::string& route) {
        navigator.replaceAll(QString::fromStdString(route));
    };
    // Cleared first, so that finding the Villa selected at the end shows that it was set during
    // the test and not left over from signing in.
    world.app.app.auth().selectedBuildingId.reset();
    stack.resize(600, 800);
    stack.show();
    navigator.replaceAll("/building");
    navigator.push("/buildingManager");
    ASSERT_TRUE(test::waitUntil([&] { return navigator.routes().size() == 2; }));
    auto* page = qobject_cast<BuildingManagerPage*>(stack.currentWidget());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
    const char* titles[] = {"ویرایش طبقه ها", "ویرایش ناحیه ها", "ویرایش آیتم ها"};
    // The page opens on tab 0, so this order makes each click a real change, including the return
    // to the floors at the end. The titles are indexed by tab number, not by the order of the
    // clicks.
    for (int tab : {1, 2, 0}) {
        QTest::mouseClick(page->tabButton(tab), Qt::LeftButton);
        EXPECT_EQ(page->selectedTab(), tab);
        EXPECT_EQ(page->title()->text(), QString::fromUtf8(titles[tab]));
    }
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return navigator.routes() == QStringList{"/building"}; }));
    EXPECT_EQ(world.app.app.auth().selectedBuildingId, kVilla);
}

TEST(BuildingManagerPage, RefreshShowsTheServersRecordOfTheBuilding) {
    BuildingManagementWorld world;
    OpenPage open(world);
    // A refresh is recognised by the record being a different object, so pointers are compared.
    // Holding the old one also keeps its memory in use, which means the new record cannot turn up
    // at the same address.
    const auto before = world.villa();
    // Another client renamed the floor meanwhile.
    test::FakeApi::Request rename;
    // Sent straight to the server with the user's token, past the app's own services. The app's
    // record therefore still says "Ground" until the refresh fetches it.
    rename.path = "/api/building/floors/store";
    rename.query = QUrlQuery{{"floor_id", "101"}, {"building_id", "10"}, {"name", "Lobby"}};
    rename.bearer = QString::fromStdString(world.app.app.auth().user->getToken());
    EXPECT_EQ(world.api.send(rename).json().value("msg", ""), "ok");
    open.page.refreshButton()->click();
    // Checked straight after the click, before the event loop is run to wait for the answer that
    // ends the refresh.
    EXPECT_TRUE(open.page.refreshTurning());
    ASSERT_TRUE(test::waitUntil([&] { return open.page.building() != before; }));
    // The page must hold the very object in the signed-in user's record. With a copy, later edits
    // would show in one and not in the other.
    EXPECT_EQ(open.page.building(), world.villa());
    auto* floors = qobject_cast<FloorPage*>(open.page.tabView());
    ASSERT_TRUE(floors);
    EXPECT_EQ(floors->floorViews().front()->nameLabel()->text(), "Lobby");
}

TEST(BuildingManagerPage, ABuildingWithoutFloorsShowsTheHeaderAlone) {
    BuildingManagementWorld world;
    // Emptied before the page is built from it. This touches the app's record alone; the server
    // still has both floors, so a refresh here would bring them back.
    world.villa()->floors.clear();
    OpenPage open(world);
    auto* floors = qobject_cast<FloorPage*>(open.page.tabView());
    ASSERT_TRUE(floors);
    EXPECT_EQ(floors->section()->title()->text(), "طبقه ها");
    EXPECT_TRUE(floors->floorViews().empty());
    // Regions without items: one header each, no cards.
    world.villa()->setItems({});
    auto* items = open.tab<ItemPage>(BuildingManagerPage::Items);
    ASSERT_TRUE(items);
    // Item sections follow the regions, not the floors, so they remain although the floors were
    // cleared above.
    EXPECT_EQ(items->sections().size(), world.villa()->regions.size());
    for (const auto& region : world.villa()->regions)
        EXPECT_TRUE(items->itemViews(region->id).empty());
}

// --- Floors

TEST(FloorEdit, RenamedOnTheServerThenKept) {
    BuildingManagementWorld world;
    OpenPage open(world);
    auto* floors = qobject_cast<FloorPage*>(open.page.tabView());
    QTest::mouseClick(floors->floorViews().front(), Qt::LeftButton);
    auto* dialog = open.dialog<FloorEditDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->header()->title()->text(), "ویرایش طبقه");
    EXPECT_EQ(dialog->nameField()->text(), "Ground");
    OpenPage::retype(dialog->nameField()->edit(), "Lobby");
    // The dialog is deleted some time after it closes. The guarded pointer turns null at that
    // moment, which is how the wait below sees it; the plain `dialog` must not be used after that.
    QPointer<FloorEditDialog> alive(dialog);
    // Taken before saving, so that the comparison further down shows the session was written again
    // because of the rename.
    const std::string stored = world.app.app.store().readString("user");
    open.save(dialog);
    const auto sent = world.requestsTo("/api/building/floors/store");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["query"],
              (Json{{"floor_id", "101"}, {"building_id", "10"}, {"name", "Lobby"}}));
    EXPECT_EQ(world.floor(kGround)->name, "Lobby");
    EXPECT_TRUE(test::waitUntil([&] { return alive.isNull(); }));
    EXPECT_EQ(floors->floorViews().front()->nameLabel()->text(), "Lobby");
    // The session was kept with the new name, and the server has it for the next sync.
    EXPECT_NE(world.app.app.store().readString("user"), stored);
    // Left empty until the callback runs, which tells "not answered yet" from an answer of either
    // kind. The name is checked after it, when the record has come from the server: still "Lobby"
    // means the server stored the rename and not just the app.
    std::optional<bool> synced;
    world.app.app.authFlows().synchronize({}, [&](bool ok) { synced = ok; });
    ASSERT_TRUE(test::waitUntil([&] { return synced.has_value(); }));
    EXPECT_EQ(world.floor(kGround)->name, "Lobby");
}

TEST(FloorEdit, EdgeCases) {
    BuildingManagementWorld world;
    // The rows share one world and run in order, so the floor's name carries over. The double
    // press leaves it "Hall", which is why the failing rows after it expect "Hall" and not
    // "Ground". Moving a row means working out `floorName` again.
    const struct {
        const char* name;
        QString typed;
        Json fault;
        bool doublePress;
        std::size_t requests;
        bool closes;
        const char* error;
        const char* floorName;
    } cases[] = {
        {"empty name sends nothing", "", nullptr, false, 0, false, "نام طبقه را وارد کنید",
         "Ground"},
        {"unchanged name is still sent", "Ground", nullptr, false, 1, true, "", "Ground"},
        {"two quick presses send one request", "Hall", nullptr, true, 1, true, "", "Hall"},
        {"refused",
         "Lobby",
         {{"path", "/api/building/floors/store"}, {"status", 200}, {"body", Json{{"msg", "no"}}}},
         false,
         1,
         false,
         "",
         "Hall"},
        {"not JSON",
         "Lobby",
         {{"path", "/api/building/floors/store"}, {"status", 200}, {"malformed", true}},
         false,
         1,
         false,
         "",
         "Hall"},
        {"server error",
         "Lobby",
         {{"path", "/api/building/floors/store"}, {"status", 500}},
         false,
         1,
         false,
         "",
         "Hall"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.api.clearRequests();
        // A null fault means that the server answers normally. A fault set here is cleared at the
        // end of the round, so it cannot reach the next row.
        if (!c.fault.is_null()) world.api.setFault(c.fault);
        std::vector<bool> results;
        test::DialogOverWindow over({800, 600});
        auto* dialog = new FloorEditDialog(world.villa(), world.floor(kGround), world.parts,
                                           [&](bool redraw) { results.push_back(redraw); });
        over.open(dialog);
        OpenPage::retype(dialog->nameField()->edit(), c.typed);
        QTest::mouseClick(dialog->saveButton()->button(), Qt::LeftButton);
        // The second press comes while the first request is still waiting for its answer. It must
        // not send another, and it reports false at once, ahead of the first press's true.
        if (c.doublePress) QTest::mouseClick(dialog->saveButton()->button(), Qt::LeftButton);
        test::waitUntil([&] { return !dialog->saveButton()->loading(); });
        if (c.closes) {
            EXPECT_TRUE(over.closed());
        }
        EXPECT_EQ(world.requestsTo("/api/building/floors/store").size(), c.requests);
        EXPECT_EQ(world.floor(kGround)->name, c.floorName);
        if (!c.closes) {
            ASSERT_TRUE(over.routeShowing());
            // An empty `error` means that no line may show under the field. That covers the
            // refused, malformed and failed answers too: the name itself was acceptable, so the
            // field is not blamed for them.
            EXPECT_EQ(dialog->nameField()->error()->isVisible(), *c.error != 0);
            EXPECT_EQ(dialog->nameField()->error()->text(), QString::fromUtf8(c.error));
            // After a failure the typed text stays, so the user can press save again without
            // retyping, while the record keeps the old name.
            EXPECT_EQ(dialog->nameField()->text(), c.typed);
            EXPECT_TRUE(dialog->saveButton()->button()->isVisible());
        }
        // Sent: reported true once answered; a press that sent nothing reports false.
        std::vector<bool> expected;
        // The callback's value does not tell success from failure: "refused" and "server error"
        // also expect true, since their request was answered. For the double press the order
        // counts, false from the ignored press and then true from the answer.
        if (c.requests == 0)
            expected = {false};
        else if (c.doublePress)
            expected = {false, true};
        else
            expected = {true};
        EXPECT_EQ(results, expected);
        world.api.clearFaults();
    }
}

// The pictures of the floors come from the server into their own folder; a name that climbs out
// of it is never asked for nor written.
TEST(FloorPictures, ServerNamesStayInTheirFolder) {
    BuildingManagementWorld world;
    OpenPage open(world);
    auto* floors = qobject_cast<FloorPage*>(open.page.tabView());
    const auto views = floors->floorViews();
    ASSERT_EQ(views.size(), 2u);
    // A floor whose name is turned down counts as loaded as well, once the no-plan picture is in
    // place, so waiting for both views does come to an end.
    ASSERT_TRUE(
        test::waitUntil([&] { return views[0]->pictureLoaded() && views[1]->pictureLoaded(); }));
    // The sizes tell the pictures apart: 400 by 200 is the plan drawn by planPng(), 1200 by 800
    // the app's own no-plan picture.
    EXPECT_EQ(views[0]->picture()->image().size(), QSize(400, 200));
    EXPECT_TRUE(QFile::exists(world.documents + "/plan.png"));
    // "../escape.png" shows the no-plan picture and reaches neither the server nor the disk.
    EXPECT_EQ(views[1]->picture()->image().size(), QSize(1200, 800));
    for (const Json& request : world.api.requests())
        EXPECT_EQ(request.value("path", "").find("escape"), std::string::npos);
    // This is where the name would lead if it were joined to the folder: files/docs/../escape.png
    // is files/escape.png.
    EXPECT_FALSE(QFile::exists(world.dir.filePath("files/escape.png")));
    // Covers a step up with either kind of slash, the parent folder itself, a path from the root,
    // and a subfolder. The last is refused as well, although sub/plan.png would stay inside: a
    // name has to be a bare file name.
    const char* names[] = {"../escape.png", "..", "sub/plan.png", "..\\escape.png", "/tmp/x.png"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Floor floor;
        floor.id = kFirstFloor;
        floor.image = name;
        std::optional<QString> shown;
        // For these names the callback has to run before getImage() returns, since nothing is
        // downloaded. The assertion after it does not wait, so a late answer would fail the test.
        world.backgrounds.getImage(floor, [&](QString path) { shown = path; });
        ASSERT_TRUE(shown);
        EXPECT_EQ(*shown, imagePath(ImageFile::NoPlan));
    }
    // Lists files directly under "files" and not those in its subfolders, so the plan rightly kept
    // in files/docs does not count. An empty list means that nothing was written beside the
    // folders.
    EXPECT_EQ(QDir(world.dir.filePath("files")).entryList(QDir::Files), QStringList());
}

// --- Items

TEST(ItemEdit, MovedRenamedAndLoggedOnTheServer) {
    BuildingManagementWorld world;
    OpenPage open(world);
    auto* items = open.tab<ItemPage>(BuildingManagerPage::Items);
    ASSERT_TRUE(items);
    // One section for each region, the empty store among them. It has to be there for the moved
    // item to appear under it later.
    ASSERT_EQ(items->sections().size(), 3u);
    EXPECT_EQ(items->sections()[0]->title()->text(), "Hall");
    EXPECT_EQ(items->itemViews(kHall).size(), 4u);
    EXPECT_TRUE(items->itemViews(kStore).empty());
    QTest::mouseClick(items->itemViews(kHall).front(), Qt::LeftButton);
    auto* dialog = open.dialog<ItemEditDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->nameField()->text(), "Hall lamp");
    EXPECT_EQ(dialog->regionBox()->currentText(), "Hall");
    ASSERT_TRUE(dialog->logSwitch());
    EXPECT_FALSE(dialog->logSwitch()->active());
    OpenPage::retype(dialog->nameField()->edit(), "Porch lamp");
    dialog->regionBox()->setCurrentIndex(dialog->regionBox()->findText("Store"));
    QTest::mouseClick(dialog->logSwitch()->activeButton(), Qt::LeftButton);
    open.save(dialog);
    const auto sent = world.requestsTo("/api/building/items/moveItem");
    ASSERT_EQ(sent.size(), 1u);
    // One request carries the whole state of the item, whatever was changed. The box lists regions
    // by name, but the id is sent, 13 for "Store", and the switch goes as "1" or "0".
    EXPECT_EQ(sent[0]["query"], (Json{{"id", "1001"},
                                      {"region_id", "13"},
                                      {"building_id", "10"},
                                      {"name", "Porch lamp"},
                                      {"log", "1"}}));
    const auto item = world.villa()->findItem(1001);
    EXPECT_EQ(item->name(), "Porch lamp");
    EXPECT_EQ(item->regionId, kStore);
    EXPECT_TRUE(item->logEnabled);
    // The tab shows it under the other region once the dialog has gone.
    ASSERT_TRUE(test::waitUntil([&] { return items->itemViews(kStore).size() == 1; }));
    EXPECT_EQ(items->itemViews(kStore).front()->nameLabel()->text(), "Porch lamp");
    EXPECT_EQ(items->itemViews(kHall).size(), 3u);
}

TEST(ItemEdit, EdgeCases) {
    BuildingManagementWorld world;
    const struct {
        const char* name;
        std::int64_t item;
        // Changes the app's record before the dialog opens, not the server's. An empty function
        // leaves the item as it is.
        std::function<void(Building&, Item&)> adjust;
        QString typed; // "-": leave the field as it opened
        bool logRow;
        const char* fieldStart;
        Json query; // null: nothing sent
        const char* nameError;
        bool regionError;
    } cases[] = {
        {"a kind without log shows no switch and keeps its flag", 1005,
         [](Building&, Item& item) { item.logEnabled = true; }, "-", false, "Kitchen outlet",
         Json{{"id", "1005"},
              {"region_id", "12"},
              {"building_id", "10"},
              {"name", "Kitchen outlet"},
              {"log", "1"}},
         "", false},
        {"empty name sends nothing",
         1002,
         {},
         "",
         true,
         "Hall dimmer",
         nullptr,
         "نام آیتم را وارد کنید",
         false},
        {"technical names keep the stored name", 1002,
         [](Building& building, Item&) { building.technicalNames = true; }, "-", true,
         "Hall dimmer",
         Json{{"id", "1002"},
              {"region_id", "11"},
              {"building_id", "10"},
              {"name", "Hall dimmer"},
              {"log", "0"}},
         "", false},
        {"an item of no region must be given one", 1003,
         [](Building&, Item& item) { item.regionId = 999; }, "-", true, "Hall strip", nullptr, "",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.api.clearRequests();
        const auto building = world.villa();
        // The rows share one building, so the flag set by one of them is taken back here before
        // the next applies its own change.
        building->technicalNames = false;
        const auto item = building->findItem(c.item);
        if (c.adjust) c.adjust(*building, *item);
        test::DialogOverWindow over({800, 600});
        std::vector<bool> results;
        auto* dialog = new ItemEditDialog(building, item, world.parts,
                                          [&](bool redraw) { results.push_back(redraw); });
        over.open(dialog);
        EXPECT_EQ(dialog->nameField()->text(), c.fieldStart);
        EXPECT_EQ(dialog->logSwitch() != nullptr, c.logRow);
        if (c.typed != "-") OpenPage::retype(dialog->nameField()->edit(), c.typed);
        QTest::mouseClick(dialog->saveButton()->button(), Qt::LeftButton);
        test::waitUntil([&] { return !dialog->saveButton()->loading(); });
        const auto sent = world.requestsTo("/api/building/items/moveItem");
        if (c.query.is_null()) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(results, std::vector<bool>{false});
            // In a refused row just one of the two complaints is expected: an empty name puts text
            // under the name field, while region 999, which the villa does not have, shows the
            // region's error and leaves the name's text empty.
            EXPECT_EQ(dialog->nameField()->error()->text(), QString::fromUtf8(c.nameError));
            EXPECT_EQ(dialog->regionError()->isVisible(), c.regionError);
            EXPECT_TRUE(over.routeShowing());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]["query"], c.query);
            EXPECT_TRUE(over.closed());
        }
    }
}

// --- Regions

TEST(RegionEdit, RenamedAndPlacedWhereTapped) {
    BuildingManagementWorld world;
    OpenPage open(world, 800, 1000);
    auto* regions = open.tab<RegionPage>(BuildingManagerPage::Regions);
    ASSERT_TRUE(regions);
    ASSERT_EQ(regions->sections().size(), 2u);
    EXPECT_EQ(regions->sections()[1]->title()->text(), "First");
    EXPECT_TRUE(regions->regionViews(kFirstFloor).empty()); // a floor without regions
    EXPECT_TRUE(regions->addButton(kFirstFloor));
    ASSERT_EQ(regions->regionViews(kGround).size(), 3u);
    // Pressed on the card itself, as the delete button on it opens a different dialog.
    QTest::mouseClick(regions->regionViews(kGround).front(), Qt::LeftButton, {}, QPoint(40, 40));
    auto* dialog = open.dialog<RegionEditDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->header()->title()->text(), "ویرایش ناحیه");
    ASSERT_TRUE(test::waitUntil([&] { return dialog->pictureLoaded(); }));
    EXPECT_EQ(dialog->plan()->image().size(), QSize(400, 200));
    OpenPage::retype(dialog->nameField()->edit(), "Lounge");
    // A press at a quarter across and three quarters down the drawn plan.
    const FloorPlanLayout layout{QSizeF(dialog->plan()->size()), QSizeF(400, 200)};
    const QRectF drawn = layout.imageRect();
    // Rounded to whole pixels, so the stored fractions come out near 0.25 and 0.75 but not always
    // equal to them. That is why x and y are read back from the plan below and used for the
    // expected query and record, instead of the two constants.
    const QPoint press =
        (drawn.topLeft() + QPointF(0.25 * drawn.width(), 0.75 * drawn.height())).toPoint();
    QTest::mousePress(dialog->plan(), Qt::LeftButton, {}, press);
    EXPECT_NEAR(dialog->plan()->markerRect().left(), press.x(), 1e-9);
    EXPECT_NEAR(dialog->plan()->markerRect().top(), press.y(), 1e-9);
    // Read before saving, because the dialog and its plan go away once the save succeeds.
    const double x = dialog->plan()->x(), y = dialog->plan()->y();
    open.save(dialog);
    const auto sent = world.requestsTo("/api/building/regions/store");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["query"], (Json{{"id", "11"},
                                      {"building_id", "10"},
                                      {"name", "Lounge"},
                                      {"x", BuildingEditService::fractionText(x)},
                                      {"y", BuildingEditService::fractionText(y)}}));
    const auto hall = world.villa()->findRegion(kHall);
    EXPECT_EQ(hall->name, "Lounge");
    EXPECT_DOUBLE_EQ(hall->x, x);
    EXPECT_DOUBLE_EQ(hall->y, y);
    // The card draws the marker at the same place of its plan.
    ASSERT_TRUE(test::waitUntil([&] {
        // The views are asked for again at each try, since the tab may rebuild its cards after the
        // dialog closes and an earlier pointer could then be stale.
        const auto views = regions->regionViews(kGround);
        return !views.empty() && views.front()->plan()->x() == x;
    }));
}

TEST(RegionEdit, SavingWithoutATapSendsTheStoredPlace) {
    BuildingManagementWorld world;
    const auto store = world.villa()->findRegion(kStore);
    // The far ends of the range. A place of 0 is a real one and must not be taken for "not set",
    // and both numbers have to reach the server as "0.0" and "1.0".
    store->x = 0;
    store->y = 1;
    test::DialogOverWindow over({800, 600});
    auto* dialog = new RegionEditDialog(world.villa(), store, kGround, world.parts, {});
    over.open(dialog);
    QTest::mouseClick(dialog->saveButton()->button(), Qt::LeftButton);
    ASSERT_TRUE(world.waitForRequests("/api/building/regions/store", 1));
    EXPECT_EQ(
        world.requestsTo("/api/building/regions/store")[0]["query"],
        (Json{{"id", "13"}, {"building_id", "10"}, {"name", "Store"}, {"x", "0.0"}, {"y", "1.0"}}));
    EXPECT_TRUE(over.closed());
}

TEST(RegionEdit, AddedWithoutAnExistingRegion) {
    BuildingManagementWorld world;
    OpenPage open(world, 800, 1000);
    auto* regions = open.tab<RegionPage>(BuildingManagerPage::Regions);
    QTest::mouseClick(regions->addButton(kFirstFloor), Qt::LeftButton);
    auto* dialog = open.dialog<RegionEditDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->nameField()->text(), "");
    // An empty name is refused before anything is sent.
    std::size_t before = world.villa()->regions.size();
    // There is no wait here, as the refusal happens within the click. The single request counted
    // after the second save shows that this press sent none.
    QTest::mouseClick(dialog->saveButton()->button(), Qt::LeftButton);
    EXPECT_EQ(dialog->nameField()->error()->text(), "نام ناحیه را وارد کنید");
    OpenPage::retype(dialog->nameField()->edit(), "Balcony");
    // The middle of the area is the middle of the plan whatever its shape, because the picture is
    // centred. The test can therefore press without knowing which picture is shown; the tolerance
    // allows for the centre falling on a whole pixel.
    QTest::mousePress(dialog->plan(), Qt::LeftButton, {}, dialog->plan()->rect().center());
    const double x = dialog->plan()->x(), y = dialog->plan()->y();
    EXPECT_NEAR(x, 0.5, 0.01);
    EXPECT_NEAR(y, 0.5, 0.01);
    open.save(dialog);
    const auto sent = world.requestsTo("/api/building/regions/store");
    ASSERT_EQ(sent.size(), 1u);
    // A new region is sent with its floor and no id, whereas an existing one is sent with its id
    // and no floor.
    EXPECT_EQ(sent[0]["query"], (Json{{"floor_id", "102"},
                                      {"building_id", "10"},
                                      {"name", "Balcony"},
                                      {"x", BuildingEditService::fractionText(x)},
                                      {"y", BuildingEditService::fractionText(y)}}));
    ASSERT_EQ(world.villa()->regions.size(), before + 1);
    const auto added = world.villa()->regions.back();
    EXPECT_EQ(added->name, "Balcony");
    EXPECT_EQ(added->floorId, kFirstFloor);
    // The id comes from the server's answer. The villa's regions went up to 13 before, so a larger
    // one shows that a new record was made and no existing one reused.
    EXPECT_GT(added->id, kStore);
    EXPECT_TRUE(added->allowed);
    ASSERT_TRUE(test::waitUntil([&] { return regions->regionViews(kFirstFloor).size() == 1; }));
    EXPECT_EQ(regions->regionViews(kFirstFloor).front()->region(), added);
}

TEST(RegionEdit, DeletionByTheServersAnswer) {
    BuildingManagementWorld world;
    OpenPage open(world, 800, 1000);
    auto* regions = open.tab<RegionPage>(BuildingManagerPage::Regions);
    // Finds the card by region id, presses its delete button and confirms. False means that the
    // card or the confirmation did not appear. It does not wait for the server, so the caller has
    // to do that before looking at the outcome.
    const auto deleteAndConfirm = [&](std::int64_t regionId) {
        management::RegionView* view = nullptr;
        for (management::RegionView* candidate : regions->regionViews(kGround))
            if (candidate->region()->id == regionId) view = candidate;
        if (!view) return false;
        QTest::mouseClick(view->deleteButton(), Qt::LeftButton);
        auto* confirm = open.dialog<ConfirmationDialog>();
        if (!confirm) return false;
        const auto buttons = confirm->findChildren<QPushButton*>();
        // The button is found by its text in the current language, taken from the same
        // localisation the dialog uses, so the search does not depend on the order of the buttons.
        for (QPushButton* button : buttons)
            if (button->text() == uiText(world.screens.texts.ok()))
                QTest::mouseClick(button, Qt::LeftButton);
        return true;
    };
    // The kitchen still holds items: the server refuses and says why.
    ASSERT_TRUE(deleteAndConfirm(kKitchen));
    ASSERT_TRUE(world.waitForRequests("/api/building/regions/destroy", 1));
    ASSERT_TRUE(test::waitUntil([&] { return !world.snackbars.shown.empty(); }));
    EXPECT_EQ(world.snackbars.shown.back(),
              (std::pair<std::string, std::string>{
                  "", "در این ناحیه تعدادی آیتم وجود دارد، ابتدا آیتم ها را به ناحیه های دیگر "
                      "انتقال دهید سپس این ناحیه را حذف نمایید."}));
    // The region leaves the record when the server agrees and not when the user confirms, so after
    // a refusal it must still be there.
    EXPECT_TRUE(world.villa()->findRegion(kKitchen));
    EXPECT_EQ(world.requestsTo("/api/building/regions/destroy")[0]["query"], (Json{{"id", "12"}}));
    // The store is empty: it goes, from the record and the tab.
    ASSERT_TRUE(deleteAndConfirm(kStore));
    ASSERT_TRUE(test::waitUntil([&] { return regions->regionViews(kGround).size() == 2; }));
    EXPECT_FALSE(world.villa()->findRegion(kStore));
    // Still the one message from the refusal: a deletion that works is not announced.
    EXPECT_EQ(world.snackbars.shown.size(), 1u);
}

// --- Pictures

TEST(ManagementScreens, EveryPageAndDialogInEachLanguage) {
    BuildingManagementWorld world;
    const auto villa = world.villa();
    // Holds back a picture until the floor and region cards have theirs; otherwise the shot could
    // catch them half loaded. A page without such cards, like the items tab, passes at once.
    const auto loaded = [](QWidget* page) {
        test::waitUntil([page] {
            for (auto* view : page->findChildren<FloorView*>())
                if (!view->pictureLoaded()) return false;
            for (auto* view : page->findChildren<management::RegionView*>())
                if (!view->pictureLoaded()) return false;
            return true;
        });
        return page;
    };
    for (int tab : {0, 1, 2}) {
        const char* names[] = {"management-floors", "management-regions", "management-items"};
        for (QSize size : {QSize(800, 900), QSize(380, 800)}) {
            const QString name = QString::fromLatin1(names[tab]) +
                                 (size.width() < 500 ? QStringLiteral("-narrow") : QString());
            // Each call must yield three pictures. The page is built inside the callback, so it is
            // made under the language being shot.
            EXPECT_EQ(test::ScreenshotGallery::shoot(name, size,
                                                     [&](const AppLocalizations&) {
                                                         auto* page = new BuildingManagerPage(
                                                             villa, world.parts);
                                                         page->selectTab(tab);
                                                         return loaded(page);
                                                     })
                          .size(),
                      3);
        }
    }
    const auto waitFor = [](const std::function<bool()>& done) { test::waitUntil(done); };
    test::ScreenshotGallery::shootDialog(
        "management-floor-dialog", {800, 600}, [&](const AppLocalizations&, QWidget* window) {
            DialogRoute::open(window,
                              new FloorEditDialog(villa, world.floor(kGround), world.parts, {}));
        });
    // The item dialog refused for an empty name, in both themes: the error line takes its own
    // place, the field keeps its height.
    test::ScreenshotGallery::shootDialogThemes(
        "management-item-dialog-refused", {800, 600},
        [&](const AppLocalizations&, const ThemeColors& colors, QWidget* window) {
            // The dialog takes no colours of its own; they reach it through the world's parts. The
            // theme therefore has to be set before the dialog is built.
            world.ui.colors = colors;
            auto* dialog = new ItemEditDialog(villa, villa->findItem(1001), world.parts, {});
            DialogRoute::open(window, dialog);
        },
        [](QWidget* shown, const AppLocalizations&) {
            auto* dialog = qobject_cast<ItemEditDialog*>(shown);
            ASSERT_TRUE(dialog);
            auto* name = shown->findChild<FormField*>();
            ASSERT_TRUE(name);
            // Measured before the error appears and compared afterwards: the error line has to
            // find room elsewhere in the dialog, neither shrinking nor covering the field.
            const QRect field = name->edit()->geometry();
            OpenPage::retype(name->edit(), "");
            QTest::mouseClick(dialog->saveButton()->button(), Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_TRUE(name->error()->isVisible());
            EXPECT_EQ(name->edit()->geometry(), field) << "the field is not squashed";
            EXPECT_FALSE(name->error()->geometry().intersects(name->edit()->geometry()));
            test::expectReadable(shown);
        });
    // The themed shots leave the last theme they used in the world. It is set back here, and again
    // after the next themed run, so that the plain shots after them do not depend on that order.
    world.ui.colors = ThemeColors::forMode(true);
    test::ScreenshotGallery::shootThemes(
        "management-items-themed", {800, 900},
        [&](const AppLocalizations&, const ThemeColors& colors) {
            world.ui.colors = colors;
            auto* page = new BuildingManagerPage(villa, world.parts);
            page->selectTab(2);
            return loaded(page);
        },
        [](QWidget* shown, const AppLocalizations&) { test::expectReadable(shown); });
    world.ui.colors = ThemeColors::forMode(true);
    test::ScreenshotGallery::shootDialog(
        "management-floor-dialog-refused", {800, 600},
        [&](const AppLocalizations&, QWidget* window) {
            auto* dialog = new FloorEditDialog(villa, world.floor(kGround), world.parts, {});
            DialogRoute::open(window, dialog);
            OpenPage::retype(dialog->nameField()->edit(), "");
            QTest::mouseClick(dialog->saveButton()->button(), Qt::LeftButton);
        });
    // One item with the log switch and one without: 1005 is an outlet, and outlets keep no log
    // here.
    for (std::int64_t id : {1001, 1005}) {
        test::ScreenshotGallery::shootDialog(
            QStringLiteral("management-item-dialog-%1").arg(id), {800, 600},
            [&, id](const AppLocalizations&, QWidget* window) {
                DialogRoute::open(window,
                                  new ItemEditDialog(villa, villa->findItem(id), world.parts, {}));
            });
    }
    test::ScreenshotGallery::shootDialog(
        "management-item-dialog-busy", {800, 600}, [&](const AppLocalizations&, QWidget* window) {
            auto* dialog = new ItemEditDialog(villa, villa->findItem(1002), world.parts, {});
            DialogRoute::open(window, dialog);
            // Switched on by hand and with no request behind it, so the busy look stays for as
            // long as the picture takes.
            dialog->saveButton()->setLoading(true);
        });
    for (const bool adding : {false, true}) {
        test::ScreenshotGallery::shootDialog(
            adding ? "management-region-add-dialog" : "management-region-dialog", {800, 600},
            [&](const AppLocalizations&, QWidget* window) {
                auto* dialog =
                    new RegionEditDialog(villa, adding ? nullptr : villa->findRegion(kKitchen),
                                         kGround, world.parts, {});
                DialogRoute::open(window, dialog);
                waitFor([dialog] { return dialog->pictureLoaded(); });
            });
    }
    test::ScreenshotGallery::shootDialog(
        "management-region-delete", {800, 600},
        [&](const AppLocalizations& texts, QWidget* window) {
            DialogRoute::open(window, new ConfirmationDialog(
                                          QStringLiteral("آیا از حذف این ناحیه اطمینان دارید؟"), {},
                                          texts, world.colors));
        });
}

} // namespace
} // namespace halvoro

// --- The window

namespace halvoro {
namespace {

// The building settings entry of the building page's action bar opens the settings, whose edit
// button opens the management page for the building's administrators, over the page and the
// dialogs it came from; its back arrow leaves the building page alone.
TEST(ManagementInTheWindow, TheSettingsEntryOpensItForAdministrators) {
    for (const bool admin : {true, false}) {
        SCOPED_TRACE(admin);
        test::ItemWorld world(test::itemRecordsOfEveryKind(), [admin](Json& account) {
            // The building's user_id decides who administers it: the account's own id makes the
            // signed-in user the administrator, and 999 names somebody else.
            account["buildings"][0]["user_id"] = admin ? account["id"] : Json(999);
        });
        test::ShownAppWindow shown(world.app.app, {1000, 800});
        AppWindow& window = shown.window;
        // Makes the building page the sole route, so that it is the page left when the management
        // page is closed.
        world.app.app.routes().replaceAll("/building");
        ASSERT_TRUE(
            test::waitUntil([&] { return window.navigator().currentRoute() == "/building"; }));
        auto* page = window.findChild<BuildingPage*>();
        ASSERT_TRUE(page);
        auto* bar = qobject_cast<BuildingActionBar*>(page->actionBar());
        ASSERT_TRUE(bar);
        QAbstractButton* settings = bar->button(ActionBarButton::Settings);
        // A user who is not an administrator may lack the settings button altogether, and the
        // round then ends here. For an administrator a missing button is a failure.
        if (!settings) {
            EXPECT_FALSE(admin);
            continue;
        }
        QTest::mouseClick(settings, Qt::LeftButton);
        // The settings open for every user who may see them; only an administrator's Details
        // tab has the edit button that leads to the management page.
        settings::BuildingSettingsDialog* dialog = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            dialog = window.findChild<settings::BuildingSettingsDialog*>();
            return dialog != nullptr;
        }));
        auto* edit = dialog->leftBar()->findChild<QAbstractButton*>(QStringLiteral("edit"));
        EXPECT_EQ(edit != nullptr, admin);
        if (!edit) continue;
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil(
            [&] { return window.navigator().currentRoute() == "/buildingManager"; }));
        // The full list is compared, not just the current route: the management page must lie over
        // the building page, without the settings leaving a route in between.
        ASSERT_EQ(window.navigator().routes(), (QStringList{"/building", "/buildingManager"}));
        auto* manager = window.findChild<BuildingManagerPage*>();
        ASSERT_TRUE(manager);
        // The page is given the user's own record of the building and not a copy, so its edits
        // show in the rest of the app.
        EXPECT_EQ(manager->building(), world.user().buildings.at(0));
        QTest::mouseClick(manager->backButton(), Qt::LeftButton);
        ASSERT_TRUE(test::waitUntil(
            [&] { return window.navigator().routes() == QStringList{"/building"}; }));
    }
}

} // namespace
} // namespace halvoro
