// A guest made and ended through the application's window, against the local API server over
// HTTPS and a real broker: the building menu's "Guest" opens the guest manager, its Add names a
// new guest access, the new guest's tile shows its link as a QR code that a reader decodes, a
// second device signs in with the decoded link, and the administrator ends that device's session
// from the sessions page.
#include "app/AppWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/services/session/AppRoutes.h"
#include "core/support/JsonRead.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApiApp.h"
#include "testkit/MosquittoBroker.h"
#include "testkit/StoreTestFolder.h"
#include "ui/buildingsettings/users/CreateUserDialog.h"
#include "ui/guests/GuestManagerDialog.h"
#include "ui/guests/GuestQrCodeDialog.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/Navigator.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/QrCodeView.h"
#include "ui/uikit/BuildingMenu.h"
#include "ui/uikit/DialogOver.h"
#include "ui/uikit/QrCodeReading.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

constexpr std::int64_t kWindowGuestVilla = 10;

// The administrator's application and window against the API server, on the Villa's page.
struct GuestWindowWorld {
    test::MosquittoBroker broker;
    std::unique_ptr<test::FakeApi> api;
    test::StoreTestFolder folder;
    std::unique_ptr<test::TestApp> admin;
    std::unique_ptr<ThemeManager> theme;
    std::unique_ptr<LocaleController> locale;
    std::unique_ptr<AppWindow> window;

    GuestWindowWorld() {
        if (!broker.start()) throw std::runtime_error(broker.error().toStdString());
        test::FakeApi::Options options;
        options.brokerHost = broker.host();
        options.brokerPort = broker.port();
        api = std::make_unique<test::FakeApi>(options);
        admin = std::make_unique<test::TestApp>(appOptions(folder));
        admin->app.store().init(folder.storeFolder());
        admin->app.language() = Language::English;
    }
    test::TestApp::Options appOptions(const test::StoreTestFolder& in) const {
        test::TestApp::Options options = test::againstFakeApi(*api, in.keyFolder());
        options.settings.trustStorePath = broker.caFile();
        options.settings.webApplication = QStringLiteral("https://web.example");
        return options;
    }
    Application& app() { return admin->app; }
    std::shared_ptr<Building> villa() {
        return app().auth().user->findBuilding(kWindowGuestVilla)->shared_from_this();
    }

    // Signed in as the Villa's administrator, the window on the Villa's page.
    void openVilla() {
        ASSERT_TRUE(test::signInThroughFakeApi(*admin, *api, "09120000001"));
        theme = std::make_unique<ThemeManager>(app().store());
        locale = std::make_unique<LocaleController>(app().store(), app().language());
        window = std::make_unique<AppWindow>(app(), *theme, *locale);
        window->resize(1000, 800);
        window->show();
        app().auth().selectedBuildingId = kWindowGuestVilla;
        app().routes().replaceAll("/building");
        ASSERT_TRUE(
            test::waitUntil([&] { return window->navigator().currentRoute() == "/building"; }));
    }

    // The building menu's "Guest": the guest manager, once its list came.
    GuestManagerDialog* openGuests() {
        auto* menu = test::openBuildingMenu(*window, app().routes());
        if (!menu || !menu->entryButton(BuildingFeature::Guest)) return nullptr;
        QTest::mouseClick(menu->entryButton(BuildingFeature::Guest), Qt::LeftButton);
        auto* manager = test::waitForDialogWidget<GuestManagerDialog>(window.get());
        if (!manager || !test::waitUntil([&] { return !manager->tiles().empty(); })) return nullptr;
        return manager;
    }
};

// The tile of the guest named `name`, once it shows.
GuestView* guestTile(GuestManagerDialog& manager, const QString& name) {
    GuestView* found = nullptr;
    test::waitUntil([&] {
        for (GuestView* tile : manager.tiles())
            if (tile->text() == name && tile->isVisible()) found = tile;
        return found != nullptr;
    });
    return found;
}

// The link the dialog's code shows, as a reader decodes it from the screen.
QStringList codesShown(GuestQrCodeDialog& dialog, bool dark) {
    QWidget* frame = &dialog;
    while (frame && !qobject_cast<BaseDialogStructure*>(frame))
        frame = frame->parentWidget();
    return frame ? test::qrCodesRead(frame->grab().toImage(), dark) : QStringList{};
}

} // namespace

TEST(GuestWindowEndToEnd, AGuestAddedInTheWindowSignsInWithItsCodeAndItsSessionIsEnded) {
    GuestWindowWorld world;
    ASSERT_NO_FATAL_FAILURE(world.openVilla());
    CapturedSnackbars snackbars(world.app().snackbar());

    // Add: the user dialog in its guest mode names the access; saved, it closes with the manager.
    QPointer<GuestManagerDialog> manager = world.openGuests();
    ASSERT_TRUE(manager);
    const std::size_t before = manager->guests().size();
    QTest::mouseClick(manager->addButton(), Qt::LeftButton);
    auto* create = test::waitForDialogWidget<settings::CreateUserDialog>(world.window.get());
    ASSERT_TRUE(create);
    QTest::keyClicks(create->nameField(), QStringLiteral("Courier"));
    auto* route = DialogRoute::topmostOver(world.window.get());
    ASSERT_TRUE(route);
    auto* done = route->findChild<QAbstractButton*>(QStringLiteral("done"));
    ASSERT_TRUE(done);
    QTest::mouseClick(done, Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return manager.isNull(); }));
    EXPECT_EQ(snackbars.shown.back(),
              (std::pair<std::string, std::string>{"", "User added successfully"}));

    // The new guest's tile opens its code: a dynamic code, asked new, read back as its link.
    manager = world.openGuests();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(test::waitUntil([&] { return manager->guests().size() == before + 1; }));
    GuestView* tile = guestTile(*manager, QStringLiteral("Courier"));
    ASSERT_TRUE(tile);
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center() - QPoint(0, 20));
    auto* code = test::waitForDialogWidget<GuestQrCodeDialog>(world.window.get());
    ASSERT_TRUE(code);
    EXPECT_TRUE(code->dynamicCode()) << "a guest made in the window has a dynamic code";
    ASSERT_TRUE(test::waitUntil([&] { return code->code() && code->code()->isVisible(); }));
    const QString link = code->link();
    ASSERT_TRUE(link.startsWith(QStringLiteral("https://web.example?guest=")))
        << link.toStdString();
    ASSERT_EQ(codesShown(*code, world.theme->colors().dark), QStringList{link});

    // A second device opens the decoded link: the guest's sign-in takes the link's "guest".
    const std::string uuid =
        QUrlQuery(QUrl(link).query()).queryItemValue(QStringLiteral("guest")).toStdString();
    ASSERT_FALSE(uuid.empty());
    test::StoreTestFolder phoneFolder;
    test::TestApp phone(world.appOptions(phoneFolder));
    phone.app.store().init(phoneFolder.storeFolder());
    phone.app.authFlows().authGuest(uuid);
    ASSERT_TRUE(
        test::waitUntil([&] { return phone.app.auth().user && phone.app.auth().user->guest; }));

    // The sessions page lists the device after a refresh; its card's delete ends it.
    QTest::mouseClick(code->pageDot(GuestQrCodeDialog::Page::Sessions), Qt::LeftButton);
    EXPECT_EQ(code->page(), GuestQrCodeDialog::Page::Sessions);
    QTest::mouseClick(code->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return code->sessions().size() == 1; }));
    ASSERT_TRUE(code->sessionDeleteButton(0));
    QTest::mouseClick(code->sessionDeleteButton(0), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return code->sessions().empty(); }));
    EXPECT_EQ(code->deleteAllButton(), nullptr);
    bool ended = false;
    for (const Json& request : world.api->requests())
        ended = ended || request.value("path", "") == "/api/building/guest/removeSession";
    EXPECT_TRUE(ended);

    // The guest's sessions page, with a device signed in again, in each language.
    test::FakeApi::Request login;
    login.path = QStringLiteral("/api/guest/login");
    login.query.addQueryItem(QStringLiteral("uuid"), QString::fromStdString(uuid));
    ASSERT_EQ(world.api->send(login).status, 200);
    std::shared_ptr<Json> guest;
    for (const auto& each : manager->guests())
        if (json::text(*each, "name") == "Courier") guest = each;
    ASSERT_TRUE(guest);
    const QStringList shots = test::ScreenshotGallery::shootDialog(
        QStringLiteral("guest-sessions"), QSize(480, 720),
        [&](const AppLocalizations& texts, QWidget* over) {
            GuestScreensParts parts{.service = world.app().guests(),
                                    .users = world.app().usersService(),
                                    .clock = world.admin->clock,
                                    .snackbar = world.app().snackbar(),
                                    .theme = world.theme->colors(),
                                    .language = texts.language(),
                                    .holdPage = {},
                                    .openCreateGuest = {}};
            auto* dialog = GuestQrCodeDialog::open(over, world.villa(), guest, parts);
            dialog->showPage(GuestQrCodeDialog::Page::Sessions);
            test::waitUntil([&] { return dialog->sessions().size() == 1; });
        },
        [&](QWidget* shown, const AppLocalizations&) {
            auto* dialog = qobject_cast<GuestQrCodeDialog*>(shown);
            if (!dialog) dialog = shown->findChild<GuestQrCodeDialog*>();
            ASSERT_TRUE(dialog);
            ASSERT_EQ(dialog->sessions().size(), 1u);
            test::expectShows(shown, json::text(dialog->sessions()[0], "name"));
            EXPECT_NE(dialog->deleteAllButton(), nullptr);
        });
    EXPECT_EQ(shots.size(), 3);
}

} // namespace halvoro
