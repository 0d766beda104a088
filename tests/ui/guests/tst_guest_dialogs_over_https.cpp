// The guest dialogs against the local API server and a real broker: the guest list, a guest's
// settings, its link drawn as a QR code that a reader decodes back, the dynamic code's 170 s
// refresh and the pushed code, and a signed-in guest's session ended from the dialog.
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/services/buildingsettings/GuestService.h"
#include "core/support/JsonRead.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApiApp.h"
#include "testkit/MosquittoBroker.h"
#include "testkit/MqttProbe.h"
#include "testkit/StoreTestFolder.h"
#include "ui/guests/GuestManagerDialog.h"
#include "ui/guests/GuestQrCodeDialog.h"
#include "ui/guests/GuestSettingsDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/QrCodeView.h"
#include "ui/uikit/DialogOver.h"
#include "ui/uikit/QrCodeReading.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Goes into the app's settings as the address that guest links are built on. The tests spell the
// expected links out in full, so a change here has to be made in them too.
constexpr const char* kGuestWebApp = "https://web.example";

// The order of the members matters: they are destroyed in reverse, so the window goes first, then
// the app, and the API server and the broker only after the app that talks to them.
struct GuestWorld {
    test::MosquittoBroker broker;
    std::unique_ptr<test::FakeApi> api;
    test::StoreTestFolder folder;
    std::unique_ptr<test::TestApp> app;
    ThemeColors theme = ThemeColors::forMode(true);
    QWidget window;

    GuestWorld() {
        // Throws because gtest's fatal assertions contain a return, which a constructor does not
        // allow. The broker comes first, since the API server's options and the app's trust store
        // are both read from it.
        if (!broker.start()) throw std::runtime_error(broker.error().toStdString());
        test::FakeApi::Options options;
        options.brokerHost = broker.host();
        options.brokerPort = broker.port();
        api = std::make_unique<test::FakeApi>(options);
        test::TestApp::Options appOptions = test::againstFakeApi(*api, folder.keyFolder());
        appOptions.settings.trustStorePath = broker.caFile();
        appOptions.settings.webApplication = QString::fromLatin1(kGuestWebApp);
        app = std::make_unique<test::TestApp>(appOptions);
        app->app.store().init(folder.storeFolder());
        window.resize(480, 800);
        window.show();
    }
    Application& application() { return app->app; }
    // Needs a signed-in user: the user and the building are dereferenced unchecked, so call it
    // only after signIn(). Building 10 is also the one whose topic pushCode() publishes on.
    std::shared_ptr<Building> villa() {
        return application().auth().user->findBuilding(10)->shared_from_this();
    }
    // Takes the theme as it stands at the call, so a test that changes the world's theme does so
    // before asking for the parts. The two callbacks stay empty, as no test here adds a guest
    // through the manager.
    GuestScreensParts parts(Language language = Language::English) {
        return {.service = application().guests(),
                .users = application().usersService(),
                .clock = app->clock,
                .snackbar = application().snackbar(),
                .theme = theme,
                .language = language,
                .holdPage = {},
                .openCreateGuest = {}};
    }
    void signIn() { ASSERT_TRUE(test::signInThroughFakeApi(*app, *api, "09120000001")); }
    void signInAndListen() {
        signIn();
        app->clock.advance(1000);
        // Waits until the broker itself holds the subscription. A message published earlier would
        // not be delivered to the app, and a test waiting for its push would time out.
        ASSERT_TRUE(test::waitUntil(
            [&] { return broker.subscriptions().contains(QStringLiteral("server/building/10")); }));
    }
    // Counts the code requests logged since the last clearRequests() whose "newQrCode" is exactly
    // `fresh`: "1" asks for a new code, "0" for the present one. A request without that parameter
    // counts for neither.
    int codeRequests(const char* fresh) {
        int count = 0;
        // Each comparison adds 0 or 1. The path is compared first, so the query is looked into
        // only for requests to this endpoint.
        for (const Json& request : api->requests())
            count += request.value("path", "") == "/api/building/guest/getQrCode" &&
                     request["query"].value("newQrCode", "") == fresh;
        return count;
    }
    // Plays the server with an MQTT client of its own, so the push takes the whole way through the
    // broker to the app's subscription.
    void pushCode(std::int64_t buildingUserId, const std::string& uuid) {
        test::MqttProbe server({broker.host(), broker.port(), broker.caFile(), {}, {}});
        ASSERT_TRUE(server.connect()) << server.error().toStdString();
        const Json value{{"building_user_id", buildingUserId}, {"uuid", uuid}};
        // The value travels as JSON text inside the JSON message, not as a nested object. For
        // guest 190 the payload is
        // {"command":21,"value":"{\"building_user_id\":190,\"uuid\":\"pushed-uuid\"}"}.
        const Json message{{"command", 21}, {"value", value.dump()}};
        ASSERT_TRUE(server.publish(QStringLiteral("server/building/10"),
                                   QByteArray::fromStdString(message.dump()), 1));
    }
    // The code the dialog shows, as a reader decodes it from the screen.
    QStringList shownCodes(GuestQrCodeDialog& dialog) {
        // A code drawn anew shows on the loop's next turn.
        test::waitUntil([&] { return dialog.code() && dialog.code()->isVisible(); });
        // Climbs from the dialog's content to the structure that frames it, so that the picture
        // given to the reader is of the whole framed dialog.
        QWidget* frame = &dialog;
        while (frame && !qobject_cast<BaseDialogStructure*>(frame))
            frame = frame->parentWidget();
        // Without a frame the result is an empty list, which fails the callers' comparison with a
        // one-link list instead of dereferencing null.
        if (!frame) return {};
        // The reader is told whether the theme is dark because the modules are then light on a
        // dark fill. The world's theme must therefore be the one the dialog was drawn with.
        return test::qrCodesRead(frame->grab().toImage(), theme.dark);
    }
};

// Builds the record a dialog opens on, without loading the guest list first. A `dynamicQr` of 1
// makes the code dynamic and 0 static; `buildingUserId` is what a push has to name to reach this
// guest.
std::shared_ptr<Json> guestRecord(std::int64_t buildingUserId, int dynamicQr) {
    return std::make_shared<Json>(Json{{"id", buildingUserId},
                                       {"name", "Guests"},
                                       {"building_user_id", buildingUserId},
                                       {"dynamic_qr", dynamicQr}});
}

} // namespace

// A dynamic code: asked new at once, then every 170 s while the dialog is open; the server's push
// for this guest replaces it, a push for another guest does not.
TEST(GuestQrCodeDialog, ADynamicCodeIsRenewedEvery170SecondsAndFollowsThePush) {
    GuestWorld world;
    world.signInAndListen();
    // Drops what signing in logged, so the counts below start at zero with the dialog's opening.
    world.api->clearRequests();
    auto* dialog =
        GuestQrCodeDialog::open(&world.window, world.villa(), guestRecord(190, 1), world.parts());
    // There is no code until the server's answer has come, so the link is read only after this
    // wait.
    ASSERT_TRUE(test::waitUntil([&] { return dialog->code() != nullptr; }));
    EXPECT_EQ(world.codeRequests("1"), 1);
    const QString first = dialog->link();
    EXPECT_TRUE(first.startsWith(QStringLiteral("https://web.example?guest=")));
    EXPECT_EQ(world.shownCodes(*dialog), QStringList{first});

    // Stops one millisecond short of the period. Pending events are then run, so that a timer
    // firing too early would have had its chance to ask before the count is checked.
    world.app->clock.advance(170000 - 1);
    test::runPending();
    EXPECT_EQ(world.codeRequests("1"), 1);
    // This last millisecond completes the 170000. The renewal is recognised by its link, which
    // differs from the first because a new code was asked.
    world.app->clock.advance(1);
    ASSERT_TRUE(test::waitUntil([&] { return dialog->link() != first; }));
    EXPECT_EQ(world.codeRequests("1"), 2);
    world.app->clock.advance(170000);
    ASSERT_TRUE(test::waitUntil([&] { return world.codeRequests("1") == 3; }));

    world.pushCode(191, "other-guest");
    world.pushCode(190, "pushed-uuid");
    // The comparison is exact, and the pushed link has a slash before its query, while the link of
    // a code the dialog asked for has none.
    const QString pushed = QStringLiteral("https://web.example/?guest=pushed-uuid");
    ASSERT_TRUE(test::waitUntil([&] { return dialog->link() == pushed; }));
    EXPECT_EQ(world.shownCodes(*dialog), QStringList{pushed});

    // Emptied first, so the text found afterwards can only come from the click. It has to be the
    // pushed link, not one shown earlier.
    QGuiApplication::clipboard()->clear();
    dialog->shareButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), pushed);

    // Closed, the dialog asks nothing more and takes no push.
    QPointer<GuestQrCodeDialog> open(dialog);
    DialogRoute::closeEnclosing(dialog);
    // A QPointer turns null when its object is destroyed, so this waits for the deletion itself
    // and not just for the dialog to hide. The raw `dialog` pointer must not be used from here on.
    ASSERT_TRUE(test::waitUntil([&] { return open.isNull(); }));
    // A whole further period: a timer still running would make a fourth request.
    world.app->clock.advance(170000);
    test::runPending();
    EXPECT_EQ(world.codeRequests("1"), 3);
}

// A static code is asked as it is, no timer runs, and a push does not change it.
TEST(GuestQrCodeDialog, AStaticCodeIsAskedAsItIsAndNeverRenewedByItself) {
    GuestWorld world;
    world.signInAndListen();
    world.api->clearRequests();
    auto* dialog =
        GuestQrCodeDialog::open(&world.window, world.villa(), guestRecord(190, 0), world.parts());
    ASSERT_TRUE(test::waitUntil([&] { return dialog->code() != nullptr; }));
    EXPECT_EQ(dialog->link(), QStringLiteral("https://web.example?guest=GUEST-VILLA"));
    EXPECT_EQ(world.shownCodes(*dialog), QStringList{dialog->link()});
    world.pushCode(190, "pushed-uuid");
    world.app->clock.advance(170000);
    test::runPending();
    // The push went through the broker to the service before the check.
    std::optional<QString> heard;
    QObject::connect(&world.application().guests(), &GuestService::linkPushed,
                     [&](std::int64_t, const QString& link) { heard = link; });
    // The listener was connected after the first push, so a second one is needed to set `heard`.
    // Once it is set, the service has announced a push for this very guest, and an unchanged link
    // means that the dialog passed it over.
    world.pushCode(190, "second-push");
    ASSERT_TRUE(test::waitUntil([&] { return heard.has_value(); }));
    EXPECT_EQ(dialog->link(), QStringLiteral("https://web.example?guest=GUEST-VILLA"));
    EXPECT_EQ(world.codeRequests("1"), 0);
    EXPECT_EQ(world.codeRequests("0"), 1);
}

// A guest signs in with the code; the administrator sees the session and ends it.
TEST(GuestQrCodeDialog, AGuestsSessionIsListedAndEnded) {
    GuestWorld world;
    world.signIn();
    auto* dialog =
        GuestQrCodeDialog::open(&world.window, world.villa(), guestRecord(190, 0), world.parts());
    ASSERT_TRUE(test::waitUntil([&] { return dialog->code() != nullptr; }));
    EXPECT_EQ(dialog->sessions().size(), 0u);
    EXPECT_EQ(dialog->deleteAllButton(), nullptr);

    // The logins go straight to the API server, so the dialog learns of them only by its refresh.
    // Two are made so that deleting one leaves another for the delete-all button: 2, then 1, then
    // 0.
    for (int i = 0; i < 2; ++i) {
        test::FakeApi::Request login;
        login.path = QStringLiteral("/api/guest/login");
        login.query.addQueryItem(QStringLiteral("uuid"), QStringLiteral("GUEST-VILLA"));
        ASSERT_EQ(world.api->send(login).status, 200);
    }
    dialog->showPage(GuestQrCodeDialog::Page::Sessions);
    dialog->refreshButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return dialog->sessions().size() == 2; }));
    // The button exists only while sessions are listed: null before the refresh, present now, null
    // again once the list is empty.
    ASSERT_NE(dialog->deleteAllButton(), nullptr);
    dialog->sessionDeleteButton(0)->click();
    ASSERT_TRUE(test::waitUntil([&] { return dialog->sessions().size() == 1; }));
    dialog->deleteAllButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return dialog->sessions().empty(); }));
    EXPECT_EQ(dialog->deleteAllButton(), nullptr);
}

// The manager lists the building's guests; a guest's settings are saved and the list reloads.
TEST(GuestManagerDialog, GuestsAreListedAndTheirSettingsSaved) {
    GuestWorld world;
    world.signIn();
    auto* manager = GuestManagerDialog::open(&world.window, world.villa(), world.parts());
    ASSERT_TRUE(test::waitUntil([&] { return manager->tiles().size() == 2; }));
    EXPECT_EQ(json::text(*manager->guests()[0], "name"), "Guests");

    GuestView* tile = manager->tiles()[0];
    ASSERT_TRUE(test::waitUntil([&] { return tile->isVisible(); }));
    // The settings button is drawn on the tile and is no widget of its own, so the click goes to
    // the tile at the centre of that part's area. The tile has to be visible first.
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->partArea(GuestView::Part::Settings).center());
    auto* settings = test::waitForDialogWidget<GuestSettingsDialog>(&world.window);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->title(), QStringLiteral("Guests settings"));
    // No "active_mode" reads as "Deactive"; no "dynamic_qr" chooses no QR type.
    EXPECT_EQ(settings->statusChosen(), 1);
    EXPECT_EQ(settings->qrTypeChosen(), -1);
    settings->statusSegment(2)->click();
    settings->qrTypeSegment(1)->click();
    // 1 day, 2 hours and 30 minutes.
    settings->setMaximumActivity((24 * 60 + 2 * 60 + 30) * 60000LL);
    EXPECT_EQ(settings->timeoutButton()->text(), QStringLiteral("1590 Minute"));
    settings->doneButton()->click();
    // Saving is over when the reloaded list carries the new mode and the settings dialog is gone.
    // The check for an empty list comes first because the first guest is read right after it.
    ASSERT_TRUE(test::waitUntil([&] {
        return !manager->guests().empty() &&
               json::text(*manager->guests()[0], "active_mode") == "with_confirm" &&
               !DialogRoute::topmostOver(&world.window)->findChild<GuestSettingsDialog*>();
    }));
    EXPECT_EQ(json::integer(*manager->guests()[0], "token_timeout"), 1590);
    EXPECT_EQ(json::integer(*manager->guests()[0], "dynamic_qr"), 1);
}

// In both themes the code reads back: light modules on the dark fill, dark ones on the light.
TEST(GuestDialogs, Screenshots) {
    GuestWorld world;
    world.signIn();
    const QStringList manager = test::ScreenshotGallery::shootDialogThemes(
        QStringLiteral("guest-manager"), QSize(480, 720),
        [&](const AppLocalizations& texts, const ThemeColors& theme, QWidget* window) {
            // Set before parts() is called, so the dialog gets the theme of the shot being made.
            world.theme = theme;
            auto* dialog =
                GuestManagerDialog::open(window, world.villa(), world.parts(texts.language()));
            test::waitUntil([&] { return dialog->tiles().size() == 2; });
        },
        [&](QWidget* shown, const AppLocalizations&) {
            test::expectShows(shown, QStringLiteral("Guests"));
            test::expectShows(shown, QStringLiteral("Visitors"));
        });
    // Three languages, each in two themes.
    EXPECT_EQ(manager.size(), 6);
    const QStringList code = test::ScreenshotGallery::shootDialogThemes(
        QStringLiteral("guest-qr-code"), QSize(480, 720),
        [&](const AppLocalizations& texts, const ThemeColors& theme, QWidget* window) {
            // Kept in the world as well for the check below, where shownCodes() tells the reader
            // whether to expect a dark theme.
            world.theme = theme;
            auto* dialog = GuestQrCodeDialog::open(window, world.villa(), guestRecord(190, 0),
                                                   world.parts(texts.language()));
            test::waitUntil([&] { return dialog->code() != nullptr; });
        },
        [&](QWidget* shown, const AppLocalizations&) {
            auto* dialog = qobject_cast<GuestQrCodeDialog*>(shown);
            // The widget handed over may be the dialog itself or one that contains it, so both are
            // tried.
            if (!dialog) dialog = shown->findChild<GuestQrCodeDialog*>();
            ASSERT_TRUE(dialog);
            EXPECT_EQ(world.shownCodes(*dialog), QStringList{dialog->link()});
        });
    EXPECT_EQ(code.size(), 6);
}

} // namespace halvoro
