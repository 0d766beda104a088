// The application's settings: the language switched at once and stored, the sign-out row of the
// advanced mode.
#include "core/model/store/StoreKeys.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"
#include "ui/shell/ApplicationSettingsDialog.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

const ThemeColors kApplicationSettingsDialogDark = ThemeColors::forMode(true);

// The controller is built on the application's own store and language, so `app` must be declared
// before it. The store gets its folder before the language is set, and the temporary folder
// outlives both because it is declared first.
struct SettingsWorld {
    test::StoreTestFolder folder;
    test::TestApp app;
    LocaleController locale{app.app.store(), app.app.language()};
    SettingsWorld() {
        app.app.store().init(folder.storeFolder());
        locale.setLanguage(Language::English);
    }
    // Puts Persian back so that a later test in the same process does not start in English. The
    // members are still alive while this body runs, so the controller and its store can be used.
    ~SettingsWorld() { locale.setLanguage(Language::Persian); }
};

} // namespace

TEST(ApplicationSettingsDialog, NormalModeOffersOnlyTheLanguageAndAdvancedTheSignOutRow) {
    // One world serves both dialogs: only the last constructor argument differs, so it alone
    // decides the title and the sign-out row.
    SettingsWorld world;
    ApplicationSettingsDialog normal(world.locale, world.app.app.store(),
                                     kApplicationSettingsDialogDark, false);
    EXPECT_EQ(normal.title(), QStringLiteral("Settings"));
    // The row is not merely hidden in normal mode, its pointer is null, so a caller has to test it
    // before use.
    EXPECT_FALSE(normal.logoutRow());
    EXPECT_EQ(normal.languageButton()->text(), QStringLiteral("Language : English"));

    ApplicationSettingsDialog advanced(world.locale, world.app.app.store(),
                                       kApplicationSettingsDialogDark, true);
    EXPECT_EQ(advanced.title(), QStringLiteral("Advanced Settings"));
    ASSERT_TRUE(advanced.logoutRow());
    EXPECT_TRUE(advanced.logoutBox()->isChecked()) << "absent means shown";
    // The click goes to the row and not to the box, so the whole row must toggle it. The store is
    // read right after, which requires each toggle to be written at once: first "false", then
    // "true".
    QTest::mouseClick(advanced.logoutRow(), Qt::LeftButton);
    EXPECT_EQ(world.app.app.store().readString(storeKeys::showLogout), "false");
    EXPECT_FALSE(advanced.logoutBox()->isChecked());
    QTest::mouseClick(advanced.logoutRow(), Qt::LeftButton);
    EXPECT_EQ(world.app.app.store().readString(storeKeys::showLogout), "true");
    EXPECT_TRUE(advanced.logoutBox()->isChecked());
}

TEST(ApplicationSettingsDialog, PickingPersianStoresItAndRedrawsTheDialogAtOnce) {
    SettingsWorld world;
    QWidget window;
    window.resize(900, 600);
    window.show();
    ApplicationSettingsDialog::open(&window, world.locale, world.app.app.store(),
                                    kApplicationSettingsDialogDark, false);
    ApplicationSettingsDialog* settings = nullptr;
    // The static `open` is used here without a returned pointer, so the dialog is searched for
    // below the top-level widgets, and the first match is kept.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (!settings) settings = top->findChild<ApplicationSettingsDialog*>();
    ASSERT_TRUE(settings);
    QTest::mouseClick(settings->languageButton(), Qt::LeftButton);
    // The list is no Q_OBJECT of its own: looked for by its type.
    PickerList* picker = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QWidget* each : top->findChildren<QWidget*>())
            if (!picker) picker = dynamic_cast<PickerList*>(each);
    ASSERT_TRUE(picker);
    // Asserted before the index below: entry 0 is English and entry 1 Persian, so a shorter list
    // must end the test here.
    ASSERT_EQ(picker->entries().size(), 2u) << "English and Persian only";
    QTest::mouseClick(picker->entries()[1], Qt::LeftButton);
    EXPECT_EQ(world.app.app.store().readString(storeKeys::locale), "fa");
    // Read through the pointer found before the pick, so the open dialog has to change its own
    // texts and not be replaced by a new one.
    EXPECT_EQ(settings->title(), QStringLiteral("تنظیمات"));
    EXPECT_EQ(settings->languageButton()->text(), QStringLiteral("زبان : فارسی"));
    // Closes the dialog together with the route around it while the window still exists.
    DialogRoute::closeEnclosing(settings);
}

TEST(ApplicationSettingsDialog, Screenshots) {
    // Being static lets the lambdas below use the world without capturing it.
    static SettingsWorld world;
    test::ScreenshotGallery::shootDialog(
        "app-settings", {900, 600},
        [](const AppLocalizations& texts, QWidget* window) {
            // The language is written straight into the application, bypassing the controller's
            // `setLanguage`, as the picture only needs the dialog to be built in it.
            world.app.app.language() = texts.language();
            ApplicationSettingsDialog::open(window, world.locale, world.app.app.store(),
                                            kApplicationSettingsDialogDark, true);
        },
        // The language row and the logout row, whose box comes before its words.
        [](QWidget* shown, const AppLocalizations& texts) {
            // What is shown is a widget around the dialog, so the dialog has to be looked up
            // inside it.
            auto* settings = shown->findChild<ApplicationSettingsDialog*>();
            ASSERT_TRUE(settings && settings->logoutRow());
            test::expectHeader(shown, texts, settings->title());
            test::expectShows(settings->languageButton(),
                              ApplicationSettingsDialog::languageName(texts.language()));
            EXPECT_TRUE(settings->logoutRow()->isVisibleTo(shown));
            auto* words = settings->logoutRow()->findChild<QLabel*>();
            ASSERT_TRUE(words);
            test::expectBefore(settings->logoutBox(), words, texts);
        });
}
