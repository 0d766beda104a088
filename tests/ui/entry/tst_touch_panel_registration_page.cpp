// A wall panel's registration page: its QR link, its identity or "waiting for data", and the
// installer's messages answered only while it is open.
#include "core/protocol/wire/Cipher.h"
#include "core/services/TouchPanelManager.h"
#include "core/support/JsonCodec.h"
#include "testkit/TestApp.h"
#include "ui/entry/TouchPanelRegistrationPage.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pictures/QrCodeView.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// Compares the whole text of a label. isHidden() is used so that it also works on a page that has
// not been put on screen, where isVisible() would be false.
bool showsText(QWidget& page, const QString& text) {
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->text() == text && !label->isHidden()) return true;
    return false;
}

// Gathers the four services of one application that the page's registration works with, so that
// the page and the test act on the same state.
TouchPanelRegistrationProtocol::Parts partsOf(Application& app) {
    return {app.auth(), app.secrets(), app.communicationManager(), app.touchPanelManager()};
}

} // namespace

TEST(QrCode, HasTheStandardsFinderPatternsAndSize) {
    const QrModules code =
        QrModules::encode(QStringLiteral("https://halvoro.com/deviceRegister/SN00000000000042"));
    // 21 modules is the side of version 1, the smallest QR code. Checked first because the pattern
    // positions below count back from the far edge.
    ASSERT_GE(code.size, 21);
    EXPECT_EQ((code.size - 17) % 4, 0) << "a QR version's side is 17 + 4 × version";
    // Each finder pattern: a dark 7 × 7 ring, a light ring inside it, a dark 3 × 3 centre.
    for (const auto& [left, top] : {std::pair{0, 0}, {code.size - 7, 0}, {0, code.size - 7}}) {
        // Samples the diagonal of a 7 × 7 pattern, with steps 0 and 6 on the outer ring, 1 and 5
        // on the light ring, 2 and 3 in the centre. The fourth corner is left out as it has no
        // finder pattern.
        EXPECT_TRUE(code.at(left, top) && code.at(left + 6, top + 6));
        EXPECT_FALSE(code.at(left + 1, top + 1) || code.at(left + 5, top + 5));
        EXPECT_TRUE(code.at(left + 2, top + 2) && code.at(left + 3, top + 3));
    }
}

TEST(TouchPanelRegistrationPage, WaitsForAUidThenShowsTheIdentityAndAWriteRedrawsIt) {
    test::TestApp app;
    Application& application = app.app;
    int registered = 0;
    auto page = std::make_unique<TouchPanelRegistrationPage>(
        AppLocalizations(Language::English), partsOf(application), QStringLiteral("halvoro.com"),
        [&registered] { ++registered; });
    page->resize(800, 480);
    // The registration has no uid yet, so there is nothing to encode and the page shows the
    // waiting text instead of a QR code.
    EXPECT_TRUE(showsText(*page, QStringLiteral("waiting for data")));
    EXPECT_FALSE(page->findChild<QrCodeView*>());

    // The installer's write names the panel; the page shows it at once.
    TouchPanelRegistration& registration = application.auth().registration;
    // Set before the message is put together, as both its envelope and its data read the uid from
    // here.
    registration.uid = "HV-AND01SN00000000000042";
    const Json data{{"pk", "fedcba9876543210"},
                    {"qrCode", "SN00000000000042"},
                    {"uid", registration.uid},
                    {"deviceCode", 1},
                    {"deviceId", 55}};
    // Builds an installer's message: the command and uid stay in plain form, while the fields are
    // turned into JSON text and encrypted with the same serial that the data carries as "qrCode".
    const auto write = [&](const Json& fields) {
        application.touchPanelManager().handleRegistrationCommand(
            {{"command", 1},
             {"uid", registration.uid},
             {"data", Cipher("SN00000000000042").encryptStringWithZeroPadding(fields.dump())}},
            QHostAddress(QHostAddress::LocalHost));
    };
    write(data);
    // The write goes to the application's manager, not to the page. That it arrives shows the open
    // page is listening.
    EXPECT_EQ(registration.deviceId, 55);
    EXPECT_EQ(registered, 1) << "a board id lets the start-up go on";
    EXPECT_TRUE(showsText(*page, QStringLiteral("HV-AND01SN00000000000042")));
    EXPECT_FALSE(showsText(*page, QStringLiteral("waiting for data")));
    EXPECT_TRUE(page->findChild<QrCodeView*>());

    // A closed page hears no more writes.
    page.reset();
    Json later = data;
    // A different id from a copy of the same data, so an accepted write would show as 56. Reading
    // 55 proves it was ignored.
    later["deviceId"] = 56;
    write(later);
    EXPECT_EQ(registration.deviceId, 55);
}

TEST(TouchPanelRegistrationPage, Screenshots) {
    static test::TestApp app;
    // Set before the pages are made, so they show the identity and not the waiting text.
    app.app.auth().registration.setUid("SN00000000000042");
    test::ScreenshotGallery::shoot(
        "tp-registration", {800, 480},
        [](const AppLocalizations& texts) {
            return new TouchPanelRegistrationPage(texts, partsOf(app.app),
                                                  QStringLiteral("halvoro.com"), {});
        },
        // Each card names its value first, then shows it.
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectMirrored(shown, texts);
            // The caption is looked up in the language of the picture, while the serial is the
            // same in all of them.
            QWidget* name = test::shownWith(
                shown, textIn(texts.language(), "شناسه دستگاه", "Device ID", "معرف الجهاز"));
            QWidget* value = test::shownWith(shown, QStringLiteral("SN00000000000042"));
            // Both must be found before their order is compared; the order is judged with the
            // language's texts, as left and right swap in a mirrored page.
            ASSERT_TRUE(name && value);
            test::expectBefore(name, value, texts);
        });
}
