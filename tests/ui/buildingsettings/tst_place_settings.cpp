// The location and camera pages of the building settings: the map, the province picker and the
// board's location; the devices with their cameras, the checks of a new device and the rights;
// the pictures of both pages and the camera dialogs in fa, en and ar.
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/camera/Camera.h"
#include "core/model/camera/CameraRegion.h"
#include "core/model/catalogue/CameraType.h"
#include "core/model/layout/Region.h"
#include "core/model/session/Auth.h"
#include "core/protocol/CommandTypes.h"
#include "core/services/AuthenticationManagement.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "ui/building/BuildingWorld.h"
#include "ui/buildingsettings/BuildingSettingsDialog.h"
#include "ui/buildingsettings/camera/CameraDialogs.h"
#include "ui/buildingsettings/camera/CameraTab.h"
#include "ui/buildingsettings/location/LocationTab.h"
#include "ui/items/tracker/TiledMapView.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using settings::BuildingSettingsDialog;
using settings::SettingPage;

// Fixture for the location and camera pages: an administrator's building with two device types,
// two devices and two cameras placed in regions. Tests open the dialog straight on a page, read
// the queries waiting for an endpoint, and then answer them as the server or emit the board's
// signals. Rights and locations that differ from this start are set before the page opens.
struct PlaceWorld : test::BuildingWorld {
    PlaceWorld() {
        building().isAdmin = true;
        auto kind = std::make_shared<CameraType>();
        kind->id = 3;
        kind->name = "Hik NVR";
        kind->type = "NVR";
        // This type has titles for both parameters, so its dialog asks for two values. The second
        // type has none, which is what makes the parameter fields disappear.
        kind->titleParam1 = "کانال";
        kind->titleParam2 = "کیفیت";
        auto bare = std::make_shared<CameraType>();
        bare->id = 4;
        bare->name = "Dahua DVR";
        bare->type = "DVR";
        world.user().cameraTypes = {kind, bare};
        building().cameras = {device(5, "درب ورودی", 3), device(6, "حیاط", 4)};
        // Both links belong to device 5. Device 6 has none, and its type is the one without
        // parameter titles.
        building().cameraRegions = {link(7, 5, kHall, "1", "HD"), link(8, 5, kKitchen, "2", "SD")};
        // Runs after both lists are filled, so that it sees the devices and links set above.
        building().attach(building().context);
    }
    static std::shared_ptr<Camera> device(std::int64_t id, const std::string& name,
                                          std::int64_t type) {
        auto camera = std::make_shared<Camera>();
        camera->id = id;
        camera->name = name;
        camera->cameraTypeId = type;
        camera->password = "s3cret!";
        return camera;
    }
    // The two texts are the values for the type's parameter titles: link 7 holds "1" and "HD", and
    // its row reads as each title followed by its value.
    static std::shared_ptr<CameraRegion> link(std::int64_t id, std::int64_t camera,
                                              std::int64_t region, const std::string& first,
                                              const std::string& second) {
        auto made = std::make_shared<CameraRegion>();
        made->id = id;
        made->cameraId = camera;
        made->regionId = region;
        made->camParam1 = first;
        made->camParam2 = second;
        return made;
    }
    settings::BuildingSettingsParts parts(Language shown) {
        Application& application = app().app;
        // Positional, in the member order of BuildingSettingsParts; the last three are left empty.
        return {application.buildingSettings(),
                application.auth(),
                application.boardSessions(),
                application.snackbar(),
                app().clock,
                colors,
                shown,
                {},
                {},
                nullptr};
    }
    BuildingSettingsDialog* open(Language shown, QWidget* over, SettingPage page) {
        // The dialog first opens on its own starting tab and then loads the wanted page, so
        // requests of both may be waiting. That is why the helpers below pick by endpoint.
        BuildingSettingsDialog* dialog =
            BuildingSettingsDialog::open(over, buildingPtr(), parts(shown));
        dialog->loadPage(page);
        return dialog;
    }
    // Copies the queries in the order they were sent and leaves the requests waiting, so a test
    // can check a query and still answer it afterwards.
    std::vector<ServerGateway::Query> waiting(Urls endpoint) {
        std::vector<ServerGateway::Query> queries;
        for (const auto& request : app().server.waiting)
            if (request.endpoint == endpoint) queries.push_back(request.query);
        return queries;
    }
    // Gives the same body to each request waiting for the endpoint and keeps the others. Each is
    // taken off the list before its reply runs, so it cannot be answered twice.
    void answer(Urls endpoint, const QByteArray& body) {
        auto& all = app().server.waiting;
        for (auto request = all.begin(); request != all.end();) {
            if (request->endpoint != endpoint) {
                ++request;
                continue;
            }
            auto reply = std::move(request->answer);
            request = all.erase(request);
            reply(body);
        }
    }
    // The object whose signals carry the board's replies; tests emit them here as if the board had
    // spoken.
    AuthenticationManagement& boardReplies() {
        return app().app.serviceManager().authenticationManagement;
    }
};

// Gives null when the selected tab is of another kind, so callers assert the result before using
// it.
settings::LocationTab* locationTab(BuildingSettingsDialog* dialog) {
    return dynamic_cast<settings::LocationTab*>(dialog->selectedTab());
}

} // namespace

// The board's last reported location: the blue house there and its province picked, the map
// still over the whole country and nothing chosen.
TEST(LocationTab, OpensOnTheBoardsLocationWithTheMapAtTheOverview) {
    PlaceWorld s;
    // Both are set before the page opens: the point and the flag that says the point counts.
    s.building().location = GeoPoint{35.70, 51.40};
    s.building().locationValid = true;
    QWidget window;
    window.resize(900, 700);
    auto* tab = locationTab(s.open(Language::English, &window, SettingPage::Location));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->boardPosition(), (GeoPoint{35.70, 51.40}));
    // No one picked a province; it follows from the board's point. The picker names it in Persian
    // although the dialog is in English.
    EXPECT_EQ(tab->province(), Provinces::tehran);
    EXPECT_EQ(tab->provincePicker()->currentText(), "تهران");
    // The board's known location is not a choice. Until the user or a valid reply moves the point,
    // there is nothing to save.
    EXPECT_FALSE(tab->chosen());
    EXPECT_EQ(tab->map()->centre(), (GeoPoint{31.883864, 54.368289}));
    EXPECT_EQ(tab->map()->zoom(), 5);
    ASSERT_EQ(tab->map()->markers().size(), 1u);
    EXPECT_EQ(tab->map()->markers()[0].symbol, Symbol::Home);
    // Opening the page asks the board for its time, because that reply carries the location as
    // well.
    EXPECT_EQ(s.app().sent.count(CommandTypes::COMM_SYS_GET_TIME), 1u);

    // Saving before any point is chosen says so and sends nothing.
    CapturedSnackbars snackbars(s.app().app.snackbar());
    // Called directly, with a board location known but none chosen: the known one must not be sent
    // back as if it were a choice.
    tab->setLocation();
    EXPECT_EQ(s.app().sent.count(CommandTypes::COMM_SYS_SET_LOCATION), 0u);
    ASSERT_EQ(snackbars.shown.size(), 1u);
    EXPECT_EQ(snackbars.shown[0].second, "ابتدا موقعیت را انتخاب کنید");
}

// Tehran picked: the map there at 9.5, the point chosen; the board confirms, the house jumps to
// the pin, and the server hears the same numbers as texts.
TEST(LocationTab, APickedProvinceIsSavedOnTheBoardThenOnTheServer) {
    PlaceWorld s;
    QWidget window;
    window.resize(900, 700);
    BuildingSettingsDialog* dialog = s.open(Language::English, &window, SettingPage::Location);
    auto* tab = locationTab(dialog);
    ASSERT_NE(tab, nullptr);
    tab->provincePicker()->setCurrentIndex(int(Provinces::tehran));
    // Qt emits activated when a user picks an entry, not for setCurrentIndex, so the test emits it
    // itself. The enum's value serves as the row number in the picker.
    Q_EMIT tab->provincePicker()->activated(int(Provinces::tehran));
    EXPECT_EQ(tab->map()->centre(), (GeoPoint{35.6892, 51.389}));
    EXPECT_EQ(tab->map()->zoom(), 9.5);
    EXPECT_EQ(tab->chosen(), (GeoPoint{35.6892, 51.389}));
    EXPECT_EQ(tab->province(), Provinces::tehran);

    CapturedSnackbars snackbars(s.app().app.snackbar());
    // Saves through the button in the left bar, which covers its connection to the tab too.
    dialog->leftBar()->findChild<QAbstractButton*>("save")->click();
    const auto sent = s.app().sent.of(CommandTypes::COMM_SYS_SET_LOCATION);
    ASSERT_EQ(sent.size(), 1u);
    // The board gets numbers here; the server gets the same values as texts further down.
    EXPECT_EQ(sent[0].json["latitude"], 35.6892);
    EXPECT_EQ(sent[0].json["longitude"], 51.389);

    // A refusal keeps nothing.
    Q_EMIT s.boardReplies().boardLocationAnswered(Json{{"r", 1}});
    EXPECT_FALSE(s.building().locationValid);
    EXPECT_TRUE(snackbars.shown.empty());

    // The same request is confirmed after the refusal, so the chosen point must have outlived it.
    Q_EMIT s.boardReplies().boardLocationAnswered(Json{{"r", 0}});
    EXPECT_TRUE(s.building().locationValid);
    EXPECT_EQ(s.building().location, (GeoPoint{35.6892, 51.389}));
    EXPECT_EQ(tab->boardPosition(), tab->chosen());
    // Two replies came from the board but one request went out, so the refusal sent nothing to the
    // server.
    ASSERT_EQ(s.waiting(Urls::editBuilding).size(), 1u);
    EXPECT_EQ(s.waiting(Urls::editBuilding)[0],
              (ServerGateway::Query{{"lat", "35.6892"},
                                    {"lng", "51.389"},
                                    {"building_id", std::to_string(s.building().id)}}));
    s.answer(Urls::editBuilding, R"({"msg":"ok"})");
    // Both messages are counted after the server's ok, one in Persian and one in English.
    ASSERT_EQ(snackbars.shown.size(), 2u);
    EXPECT_EQ(snackbars.shown[0],
              (std::pair<std::string, std::string>{"موقعیت مکانی", "با موفقیت ثبت شد"}));
    EXPECT_EQ(snackbars.shown[1],
              (std::pair<std::string, std::string>{"Location", "done successfully"}));
}

// A drag moves the chosen point with the map's centre and may pick another province; the
// board's clock reply moves the map only when its location is valid.
TEST(LocationTab, TheMapsMovesAndTheBoardsReplyChooseThePoint) {
    PlaceWorld s;
    QWidget window;
    window.resize(900, 700);
    window.show();
    auto* tab = locationTab(s.open(Language::English, &window, SettingPage::Location));
    ASSERT_NE(tab, nullptr);
    TiledMapView* map = tab->map();
    // The drag is measured in pixels of the widget, so the map needs its real size first.
    ASSERT_TRUE(test::waitUntil([&] { return map->isVisible() && map->width() > 200; }));
    const QPoint middle = map->rect().center();
    QTest::mousePress(map, Qt::LeftButton, {}, middle);
    // Built by hand so that the move carries the left button as held down. As Qt has it for moves,
    // the button that caused the event is NoButton.
    QMouseEvent move(QEvent::MouseMove, QPointF(middle + QPoint(150, 0)),
                     map->mapToGlobal(QPointF(middle + QPoint(150, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(map, &move);
    QTest::mouseRelease(map, Qt::LeftButton, {}, middle + QPoint(150, 0));
    ASSERT_TRUE(tab->chosen());
    // The chosen point is the map's centre, not the place under the mouse.
    EXPECT_EQ(*tab->chosen(), map->centre());
    // The map started at longitude 54.368289. Pulling it 150 pixels to the right brings land
    // further west into the middle, so the number falls.
    EXPECT_LT(map->centre().longitude, 54.368289) << "dragged east, the view goes west";
    EXPECT_EQ(tab->province(), nearestProvince(map->centre()));

    // A copy, so the replies below are compared with the point as the drag left it.
    const GeoPoint dragged = *tab->chosen();
    // "valid" 0 with coordinates in it: the numbers must be ignored, both for the house and for
    // the chosen point.
    Q_EMIT s.boardReplies().boardTimeAnswered(
        Json{{"r", 0}, {"location", {{"valid", 0}, {"lat", 30.0}, {"lng", 50.0}}}});
    EXPECT_EQ(tab->chosen(), dragged);
    EXPECT_FALSE(tab->boardPosition());
    // A valid reply wins even over a point the user has dragged to. It sets the house, the choice
    // and the province, and zooms in to 13.
    Q_EMIT s.boardReplies().boardTimeAnswered(
        Json{{"r", 0}, {"location", {{"valid", 1}, {"lat", 29.6}, {"lng", 52.5}}}});
    EXPECT_EQ(tab->boardPosition(), (GeoPoint{29.6, 52.5}));
    EXPECT_EQ(tab->chosen(), (GeoPoint{29.6, 52.5}));
    EXPECT_EQ(map->zoom(), 13);
    EXPECT_EQ(tab->province(), Provinces::fars);
}

TEST(CameraDialogs, TheChecksOfANewDevice) {
    const struct {
        const char* text;
        bool ip;
    } ips[] = {{"192.168.1.10", true}, {"10.0.0.1", true},   {"0.1.2.3", false},
               {"01.2.3.4", false},    {"256.1.1.1", false}, {"1.2.3", false},
               {"1.2.3.4.5", false},   {"192.168.1.", false}};
    for (const auto& c : ips) {
        EXPECT_EQ(settings::cameraIpValid(QString::fromLatin1(c.text)), c.ip) << c.text;
    }
    const struct {
        const char* text;
        // The ends of the range are tried from both sides: 1 and 65535 pass, 0 and 65536 do not,
        // and neither does a number with a letter in it.
        bool port;
    } ports[] = {{"0", false}, {"65536", false}, {"8a", false}, {"1", true}, {"65535", true}};
    for (const auto& c : ports) {
        EXPECT_EQ(settings::cameraPortValid(QString::fromLatin1(c.text)), c.port) << c.text;
    }
    // Each is tried alone, so a failure names the character at fault.
    for (const QString& refused :
         {QStringLiteral(" "), QStringLiteral("ب"), QStringLiteral(":"), QStringLiteral(";"),
          QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("<"), QStringLiteral(">"),
          QStringLiteral("["), QStringLiteral("]"), QStringLiteral("\\")}) {
        EXPECT_FALSE(settings::cameraPasswordTakes(refused)) << refused.toStdString();
    }
    // All in one text, so a single refused character among them fails the check.
    EXPECT_TRUE(settings::cameraPasswordTakes(QStringLiteral("Ab9!@#$%^&*)(_+|{}~,.`-/?=")));
}

// Failed checks say why under their fields and give false; the password field takes only its
// characters and never shows them.
TEST(CameraDialogs, AddingADeviceChecksFirstThenSends) {
    PlaceWorld s;
    QWidget window;
    std::vector<bool> heard;
    // The callback hears one value for each press of save: false when nothing was sent, true when
    // the request went out.
    auto* form = new settings::AddCameraDialog(s.buildingPtr(), s.parts(Language::Persian),
                                               [&heard](bool sent) { heard.push_back(sent); });
    openDialog(&window, form, s.colors);
    form->saveButton()->click();
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(form->failure("type"), "نوع دستگاه را انتخاب کنید");
    EXPECT_EQ(form->failure("ip"), "آدرس آی پی را صحیح وارد کنید");
    EXPECT_EQ(form->failure("port"), "آدرس پورت را صحیح وارد کنید");
    EXPECT_EQ(form->failure("password"), "کلمه عبور را وارد کنید");
    // All four failures are reported at one press, and none of them lets a request through.
    EXPECT_TRUE(s.waiting(Urls::addCamera).empty());

    QLineEdit* password = form->field("password");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    QTest::keyClicks(password, "a b:c;d\"e<f>g[h]i\\j+k");
    EXPECT_EQ(password->text(), "abcdefghij+k");

    // The password typed above stays in the form, so these fields complete it.
    form->typePicker()->setCurrentIndex(0);
    form->field("name")->setText("Yard");
    form->field("ip")->setText("10.0.0.1");
    form->field("port")->setText("554");
    form->field("username")->setText("viewer");
    form->saveButton()->click();
    // True is heard as soon as the request is sent; the server has not answered, which is why the
    // form is still busy.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(form->busy());
    ASSERT_EQ(s.waiting(Urls::addCamera).size(), 1u);
    EXPECT_EQ(s.waiting(Urls::addCamera)[0].back(),
              (std::pair<std::string, std::string>{"password", "abcdefghij+k"}));
    // Pressed again while the request is out: false, nothing more is sent.
    form->saveButton()->click();
    EXPECT_EQ(heard.back(), false);
    EXPECT_EQ(s.waiting(Urls::addCamera).size(), 1u);
}

// Without the camera right the page and the add-device dialog show only the notice.
TEST(CameraTab, WithoutTheCameraRightOnlyTheNoticeShows) {
    PlaceWorld s;
    // Set after the fixture made the user an administrator and before the page is built, as the
    // page is chosen while opening.
    s.building().isAdmin = false;
    QWidget window;
    window.resize(900, 700);
    BuildingSettingsDialog* dialog = s.open(Language::Persian, &window, SettingPage::Camera);
    EXPECT_EQ(dialog->page()->objectName(), "notAllowed");
    // Built on the stack and never opened: the notice already stands there after construction, in
    // place of the fields and the save button.
    settings::AddCameraDialog form(s.buildingPtr(), s.parts(Language::Persian), {});
    EXPECT_NE(form.findChild<QLabel*>("notAllowed"), nullptr);
    EXPECT_EQ(form.saveButton(), nullptr);
}

// An open device lists its cameras in regions the user may see; removing one asks first and the
// row shows a spinner until the server's list takes the building's place.
TEST(CameraTab, ACameraIsRemovedAfterTheQuestionAndTheServersOk) {
    PlaceWorld s;
    // Link 8 lies in the kitchen, so hiding that region must hide its row, while link 7 in the
    // hall stays.
    s.region(test::BuildingWorld::kKitchen)->allowed = false;
    QWidget window;
    window.resize(900, 700);
    BuildingSettingsDialog* dialog = s.open(Language::Persian, &window, SettingPage::Camera);
    auto* tab = dynamic_cast<settings::CameraTab*>(dialog->selectedTab());
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(dialog->page()->findChild<QWidget*>("link7"), nullptr) << "closed at first";
    // Opens the first device, id 5, which owns both links. Rows are named after the link's id, not
    // the device's.
    tab->toggle(0);
    ASSERT_NE(dialog->page()->findChild<QWidget*>("link7"), nullptr);
    EXPECT_EQ(dialog->page()->findChild<QWidget*>("link8"), nullptr) << "a hidden region";

    // Cancel leaves the row.
    dialog->page()->findChild<QWidget*>("link7")->findChild<QToolButton*>("remove")->click();
    ASSERT_NE(DialogRoute::topmostOver(&window), nullptr);
    // Presses the button with this text in the topmost dialog, which is the question. The text
    // comes from the same localisation as the dialog's own.
    const auto pressAnswer = [&](const QString& text) {
        for (QPushButton* button : DialogRoute::topmostOver(&window)->findChildren<QPushButton*>())
            if (button->text() == text) return button->click();
    };
    pressAnswer(uiText(AppLocalizations(Language::Persian).cancel()));
    // After cancel no request is waiting and the row is not marked as busy.
    EXPECT_TRUE(s.waiting(Urls::removeCameraFromRegion).empty());
    EXPECT_FALSE(tab->linkBusy(7));

    // The row is looked up again rather than kept from before, so the test does not rely on the
    // old widget having stayed.
    dialog->page()->findChild<QWidget*>("link7")->findChild<QToolButton*>("remove")->click();
    pressAnswer(uiText(AppLocalizations(Language::Persian).ok()));
    // Busy from the moment of the yes, before the server has answered.
    EXPECT_TRUE(tab->linkBusy(7));
    ASSERT_EQ(s.waiting(Urls::removeCameraFromRegion).size(), 1u);
    EXPECT_EQ(s.waiting(Urls::removeCameraFromRegion)[0], (ServerGateway::Query{{"id", "7"}}));
    // The answer carries the whole list that remains, here link 8 alone, and this list replaces
    // the building's: two links become one.
    s.answer(Urls::removeCameraFromRegion,
             R"({"msg":"ok","cameraRegions":[{"id":8,"camera_id":5,"region_id":12}]})");
    EXPECT_FALSE(tab->linkBusy(7));
    EXPECT_EQ(s.building().cameraRegions.size(), 1u);
    EXPECT_EQ(dialog->page()->findChild<QWidget*>("link7"), nullptr);
}

// A device type without parameter titles asks for the region alone, and sends both parameters
// without values.
TEST(CameraDialogs, ATypeWithoutTitlesAsksOnlyForTheRegion) {
    PlaceWorld s;
    QWidget window;
    // The second device, id 6, whose type has no parameter titles.
    auto* form = new settings::AddToRegionDialog(s.buildingPtr(), s.building().cameras[1],
                                                 s.parts(Language::Persian));
    openDialog(&window, form, s.colors);
    EXPECT_EQ(form->param(1), nullptr);
    EXPECT_EQ(form->param(2), nullptr);
    EXPECT_EQ(form->regionPicker()->count(), int(s.building().regions.size()));
    // Without parameter fields the region is the one thing left to check, and it alone holds the
    // request back.
    form->saveButton()->click();
    EXPECT_TRUE(s.waiting(Urls::addCameraToRegion).empty()) << "no region chosen";
    form->regionPicker()->setCurrentIndex(0);
    form->saveButton()->click();
    ASSERT_EQ(s.waiting(Urls::addCameraToRegion).size(), 1u);
    // Both parameter keys are sent even though the form never asked for them, each with an empty
    // text.
    EXPECT_EQ(s.waiting(Urls::addCameraToRegion)[0],
              (ServerGateway::Query{{"camera_id", "6"},
                                    {"region_id", std::to_string(s.building().regions[0]->id)},
                                    {"cam_param_1", ""},
                                    {"cam_param_2", ""}}));
}

TEST(PlaceSettings, Screenshots) {
    for (const SettingPage page : {SettingPage::Location, SettingPage::Camera}) {
        PlaceWorld s;
        s.building().location = GeoPoint{35.70, 51.40};
        s.building().locationValid = true;
        const QStringList written = test::ScreenshotGallery::shootDialog(
            page == SettingPage::Location ? QStringLiteral("building-settings-location")
                                          : QStringLiteral("building-settings-camera"),
            QSize(900, 620),
            [&](const AppLocalizations& texts, QWidget* window) {
                BuildingSettingsDialog* dialog = s.open(texts.language(), window, page);
                // The cast gives null on the location page. On the camera page the first device is
                // opened, so that its cameras are in the picture.
                if (auto* tab = dynamic_cast<settings::CameraTab*>(dialog->selectedTab()))
                    tab->toggle(0);
            },
            [&](QWidget* shown, const AppLocalizations&) {
                if (page == SettingPage::Location) {
                    const auto* picker = shown->findChild<QComboBox*>("province");
                    ASSERT_NE(picker, nullptr);
                    EXPECT_EQ(picker->currentText(), "تهران");
                } else {
                    test::expectShows(shown, QStringLiteral("درب ورودی"));
                    // Each title of the device's type is followed by the link's value, "1" and
                    // then "HD".
                    test::expectShows(shown, QStringLiteral("کانال 1 کیفیت HD"));
                }
            });
        EXPECT_EQ(written.size(), 3);
    }
    // One world serves both camera dialogs in all languages; the forms are saved with fields
    // missing, so nothing in it changes.
    PlaceWorld s;
    for (const bool region : {false, true}) {
        const QStringList written = test::ScreenshotGallery::shootDialog(
            region ? QStringLiteral("camera-add-to-region") : QStringLiteral("camera-add-device"),
            QSize(900, 700),
            [&](const AppLocalizations& texts, QWidget* window) {
                settings::CameraForm* form =
                    region
                        ? static_cast<settings::CameraForm*>(new settings::AddToRegionDialog(
                              s.buildingPtr(), s.building().cameras[0], s.parts(texts.language())))
                        : new settings::AddCameraDialog(s.buildingPtr(), s.parts(texts.language()),
                                                        {});
                openDialog(window, form, s.colors);
                // The checks' messages show under their fields.
                form->saveButton()->click();
            },
            [&](QWidget* shown, const AppLocalizations&) {
                // The first device's type has titles, so its empty first parameter is named in the
                // message. The other dialog complains of the missing device name.
                test::expectShows(shown, region ? QStringLiteral("کانال را وارد کنید")
                                                : QStringLiteral("نام دستگاه را وارد کنید"));
            });
        EXPECT_EQ(written.size(), 3);
    }
}

} // namespace halvoro
