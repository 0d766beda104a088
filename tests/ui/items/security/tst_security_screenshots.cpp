/*
 * Puts the alarm panel's tile and dialogs into chosen states, has the gallery picture them, and
 * checks the visible texts on the same widgets. A dialog shoot takes an opening step, which
 * usually sets the world's language before anything is built, and a checking step, which receives
 * the shown widget. The full panel dialog is reached through openOver, so those tests also pass
 * through the code prompt, while the smaller dialogs are opened directly on the window. Panel
 * state comes from JSON reports given to the world before the dialog opens.
 */
#include "SecurityWorld.h"
#include "ui/items/security/LoginDialog.h"
#include "ui/items/security/NumbersTab.h"
#include "ui/items/security/RegionsTab.h"
#include "ui/items/security/RemotesTab.h"
#include "ui/items/security/SecurityRecoverPasswordDialog.h"
#include "ui/items/security/SecurityView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using test::SecurityWorld;

constexpr QSize kWindow{900, 800};

// Opens the panel dialog over `window` as a user does, through the code.
SecurityDialog* openOver(SecurityWorld& w, QWidget* window) {
    // Pending events run after the start and again after the confirm, because each lookup of the
    // topmost route must see the dialog that the step before it brought up.
    SecurityEntry::start(w.screens, w.buildingPtr(), window, w.panel);
    test::runPending();
    DialogRoute* top = DialogRoute::topmostOver(window);
    // The cast doubles as a check: with no route, or with other content on top, the result is null
    // and no key is pressed.
    auto* login = top ? dynamic_cast<LoginDialog*>(top->content()) : nullptr;
    if (!login) return nullptr;
    // The digits go in one key at a time, giving 1234, and nothing is submitted until confirm.
    for (const char* digit : {"1", "2", "3", "4"})
        login->keypad()->setOnClickListener(QString::fromLatin1(digit));
    login->keypad()->confirm();
    test::runPending();
    top = DialogRoute::topmostOver(window);
    // A code that is not accepted leaves something other than the panel dialog on top, so the
    // caller gets null. Callers must check before using the result.
    return top ? dynamic_cast<SecurityDialog*>(top->content()) : nullptr;
}

} // namespace

// One panel object serves all three states, its status being overwritten before each shoot. The
// unknown status is expected to look like the disarmed one: only 1 gives the green shield.
TEST(SecurityScreenshots, TileStates) {
    Security panel{Item()};
    for (const auto& [name, status] :
         {std::pair{"unknown", Security::kStatusUnknown}, std::pair{"disarmed", std::int64_t(0)},
          std::pair{"armed", std::int64_t(1)}}) {
        panel.status = status;
        test::ScreenshotGallery::shoot(
            QStringLiteral("security-tile-%1").arg(QString::fromLatin1(name)), {120, 120},
            [&panel](const AppLocalizations&) { return new SecurityView(panel); },
            [armed = status == 1](QWidget* shown, const AppLocalizations&) {
                EXPECT_EQ(static_cast<SecurityView*>(shown)->picture(),
                          armed ? ImagesList::GreenShield : ImagesList::RedShield);
            });
    }
}

// Stops at the code prompt: no digit is entered, so the checks see the prompt itself and its
// change password text.
TEST(SecurityScreenshots, EntryFlow) {
    SecurityWorld w;
    test::ScreenshotGallery::shootDialog(
        "security-entry-code", kWindow,
        [&w](const AppLocalizations& texts, QWidget* window) {
            w.dialogs.language = texts.language();
            SecurityEntry::start(w.screens, w.buildingPtr(), window, w.panel);
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            test::expectShows(shown, textIn(language, "رمز امنیتی را وارد کنید",
                                            "Enter Security Password", "أدخل كلمة المرور الأمنية"));
            test::expectShows(shown, uiText(texts.changePassword()));
        });
}

// The dialog on each of its five pages, and armed.
TEST(SecurityScreenshots, DialogAndEveryTab) {
    // The first five entries are in tab order, since the loop index is also passed to
    // setCurrentIndex. Index 5 is no tab but the armed case, so a new tab needs its name here, its
    // row in the titles and the limits 5 and 6 moved.
    const char* pages[] = {"zones", "settings", "remotes", "users", "numbers", "armed"};
    for (int page = 0; page < 6; ++page) {
        // A fresh world for each page keeps one page's status and selected tab from reaching the
        // next.
        SecurityWorld w;
        w.building().isAdmin = true;
        w.building().users.front()->name = "Sara";
        w.report(R"({"status": 0, "enableDelay": 30, "alarmOff": 300, "voice": "bell.wav",
            "zones": [{"id": 1008, "status": 1}, {"id": 1001, "status": 0}], "faults": [9],
            "remotes": [{"index": 1, "code": 500, "enableKey": 1, "disableKey": 2}]})");
        test::ScreenshotGallery::shootDialog(
            QStringLiteral("security-dialog-%1").arg(QString::fromLatin1(pages[page])), kWindow,
            [&w, page](const AppLocalizations& texts, QWidget* window) {
                w.dialogs.language = texts.language();
                // The status is reported before the dialog opens, so the dialog is built for it:
                // page 5 gets 1, the others 0. This also sets it anew whenever the opening step is
                // repeated.
                w.report(page == 5 ? R"({"status": 1})" : R"({"status": 0})");
                SecurityDialog* dialog = openOver(w, window);
                // A fatal assertion returns only from this lambda. It protects the tab selection
                // below but does not end the test body.
                ASSERT_NE(dialog, nullptr);
                if (page < 5) dialog->tabs()->setCurrentIndex(page);
            },
            [page](QWidget* shown, const AppLocalizations& texts) {
                const Language language = texts.language();
                auto* dialog = dynamic_cast<SecurityDialog*>(shown);
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->statusLabel()->text(),
                          page == 5 ? textIn(language, "فعال است", "Activated", "مفعل")
                                    : textIn(language, "غیر فعال است", "Deactivated", "معطل"));
                // Rows are indexed by page and columns follow textIn's order: Persian, English,
                // Arabic. Row 5 repeats row 0 because the armed dialog shows zones too. Rows 3 and
                // 4 hold one text three times, so those titles are expected unchanged in every
                // language.
                const char* titles[][3] = {
                    {"ناحیه های امنیتی", "Securiy Zones", "مناطق أمنية"},
                    {"تنظیمات امنیتی", "Security settings", "إعدادات الأمان"},
                    {"ریموت ها", "Remotes", "أجهزة التحكم عن بعد"},
                    {"مدیریت کاربران", "مدیریت کاربران", "مدیریت کاربران"},
                    {"مدیریت شماره ها", "مدیریت شماره ها", "مدیریت شماره ها"},
                    {"ناحیه های امنیتی", "Securiy Zones", "مناطق أمنية"}};
                test::expectShows(
                    shown, textIn(language, titles[page][0], titles[page][1], titles[page][2]));
                // The activation text is expected on all six pages, the armed one included.
                test::expectShows(shown, textIn(language, "فعال سازی", "Activation", "التنشيط"));
            });
    }
}

// The zones' switches, on and off, and the rows' texts and marks read on either theme's
// dialog: on is a filled track in the text colour, off an outline.
TEST(SecurityScreenshots, TheZoneSwitchesReadInEitherTheme) {
    SecurityWorld w;
    // Two zones with opposite statuses give one switch of each kind, so a single picture holds
    // both looks.
    w.report(R"({"status": 0, "zones": [{"id": 1008, "status": 1}, {"id": 1001, "status": 0}],
        "faults": [9]})");
    test::ScreenshotGallery::shootDialogThemes(
        "security-zones", kWindow,
        [&w](const AppLocalizations& texts, const ThemeColors& colors, QWidget* window) {
            // Language and colours must both be in the world before openOver, which builds the
            // dialogs from it.
            w.dialogs.language = texts.language();
            w.dialogs.colors = colors;
            ASSERT_NE(openOver(w, window), nullptr);
        },
        [](QWidget* shown, const AppLocalizations&) {
            // The tabs' zones; the armed panel's own list is hidden.
            RegionsTab* zones = nullptr;
            // Both lists have the same type, so visibility tells them apart. If none is visible
            // the pointer stays null and the assertion below stops the check.
            for (RegionsTab* tab : shown->findChildren<RegionsTab*>())
                if (tab->isVisible()) zones = tab;
            ASSERT_NE(zones, nullptr);
            const auto switches = zones->findChildren<ToggleSwitch*>();
            ASSERT_EQ(switches.size(), 2);
            // Comparing the two switches with each other, and not with fixed values, keeps the
            // check free of the order in which the zones are listed.
            EXPECT_NE(switches[0]->isChecked(), switches[1]->isChecked()) << "one on, one off";
            test::expectReadable(zones);
        });
    w.dialogs.colors = test::darkColors();
}

// These dialogs are opened without the code prompt. One world serves all three shoots, and the
// panel's id is taken from it where a dialog needs one.
TEST(SecurityScreenshots, SmallerDialogs) {
    SecurityWorld w;
    test::ScreenshotGallery::shootDialog(
        "security-recover-password", kWindow,
        [&w](const AppLocalizations& texts, QWidget* window) {
            w.dialogs.language = texts.language();
            DialogRoute::open(window,
                              new SecurityRecoverPasswordDialog(w.screens, 10, w.panel->id));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            test::expectShows(shown, textIn(language, "کد ارسال شده را وارد کنید",
                                            "Enter sent code", "أدخل الرمز المرسل"));
            // The step counter must read the first of three, which shows the dialog opened at its
            // beginning.
            test::expectShows(shown, textIn(language, "1 از 3", "1 of 3", "1 من 3"));
        });
    test::ScreenshotGallery::shootDialog(
        "security-add-number", kWindow,
        [](const AppLocalizations&, QWidget* window) {
            // This dialog is given its colours directly and takes nothing from the world, so the
            // opening step sets no language and the check expects the same Persian text each time.
            DialogRoute::open(window, new AddNumberDialog({}, test::darkColors()));
        },
        [](QWidget* shown, const AppLocalizations&) {
            test::expectShows(shown, QStringLiteral("دریافت کننده تماس"));
        });
    test::ScreenshotGallery::shootDialog(
        "security-add-remote", kWindow,
        [&w](const AppLocalizations& texts, QWidget* window) {
            w.dialogs.language = texts.language();
            DialogRoute::open(window, new RemoteAddDialog(w.screens, 10, w.panel->id));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectShows(shown, textIn(texts.language(),
                                            "کلید مد نظر برای فعال سازی امنیتی را فشار دهید",
                                            "Press the desired key for security activation",
                                            "اضغط على المفتاح المطلوب لتفعيل الأمان"));
        });
}

} // namespace halvoro
