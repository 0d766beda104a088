// The entry pages in the window: the splash's timers and Retry, the phone sign-in driven by keys
// and clicks, and the window following the session's page.
#include "app/AppWindow.h"
#include "testkit/EventLoopWait.h"
#include "testkit/TestApp.h"
#include "ui/entry/CheckPhonePage.h"
#include "ui/entry/CodeBoxes.h"
#include "ui/entry/SplashPage.h"
#include "ui/shell/ApplicationSettingsDialog.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/SnackbarToast.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/uikit/ScreenshotGallery.h"
#include "ui/uikit/ShownAppWindow.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// Kept at file scope so that it outlives the pages built with it, including those handed over to
// the screenshot gallery.
const ThemeColors kDark = ThemeColors::forMode(true);

// Returns the first match, or null when nothing matches, so callers assert before using it. Hidden
// widgets are found too: finding one does not show that the user can see it.
template <typename T> T* child(QWidget& page, const std::function<bool(T*)>& which) {
    for (T* each : page.findChildren<T*>())
        if (which(each)) return each;
    return nullptr;
}

QLineEdit* fieldWithHint(QWidget& page, const QString& hint) {
    return child<QLineEdit>(page, [&](QLineEdit* e) { return e->placeholderText() == hint; });
}

// Looks up by the present text. A button whose text changes with the step has to be looked up by
// its new text, or kept as a pointer from before.
QPushButton* entryPagesButtonNamed(QWidget& page, const QString& text) {
    return child<QPushButton>(page, [&](QPushButton* b) { return b->text() == text; });
}

// Jumps the page's running fades to their end.
void finishAnimations(QWidget& page) {
    // These animations run on Qt's own timer, which advancing the test clock does not move.
    // Setting the time to the full duration applies the end value at once.
    for (QPropertyAnimation* animation : page.findChildren<QPropertyAnimation*>())
        animation->setCurrentTime(animation->duration());
}

} // namespace

TEST(SplashPage, ShowsAfterASecondAndOffersRetryAfterTwentyWithoutAnAnswer) {
    test::TestApp app;
    int started = 0;
    int retried = 0;
    auto page = std::make_unique<SplashPage>(
        AppLocalizations(Language::Persian), kDark, QStringLiteral("1.0"), app.clock,
        SplashPage::Actions{[&] { ++started; }, [&] { ++retried; }});
    EXPECT_EQ(started, 0) << "not before its first frame is drawn";
    page->show();
    // The start follows the first drawing, which needs the event loop, so it is waited for in real
    // time while the test clock stands still.
    ASSERT_TRUE(test::waitUntil([&] { return started == 1; }));
    EXPECT_FALSE(page->contentShown());
    // Collected once, before the fades: the same effect objects are read again afterwards to see
    // them go from 0 to 1.
    const auto fades = page->findChildren<QGraphicsOpacityEffect*>();
    EXPECT_EQ(fades.size(), 5) << "logo, name, name in the language's script, version, waiting";
    for (const QGraphicsOpacityEffect* fade : fades)
        EXPECT_EQ(fade->opacity(), 0.0);
    app.clock.advance(1000);
    EXPECT_TRUE(page->contentShown());
    // The second on the clock starts the fades; they are ended by hand so that the opacity can be
    // checked without waiting.
    finishAnimations(*page);
    for (const QGraphicsOpacityEffect* fade : fades)
        EXPECT_EQ(fade->opacity(), 1.0);
    EXPECT_FALSE(page->retryOffered());
    // Together with the second already passed this makes twenty, the moment at which Retry is due.
    app.clock.advance(19'000);
    ASSERT_TRUE(page->retryOffered());
    QTest::mouseClick(entryPagesButtonNamed(*page, QStringLiteral("تلاش مجدد")), Qt::LeftButton);
    EXPECT_EQ(retried, 1);

    // Lets the time of the fallback start go by on a page that was drawn, so that both ways of
    // starting have had their chance and the count must still be 1.
    app.clock.advance(SplashPage::kStartUnpaintedAfterMs);
    EXPECT_EQ(started, 1) << "started once";

    // Never drawn: started all the same.
    int unpaintedStarted = 0;
    // Not shown, so no drawing can start it and the clock is the one way left. The empty second
    // action is the Retry, which is not clicked here.
    SplashPage unpainted(AppLocalizations(Language::English), kDark, QStringLiteral("1.0"),
                         app.clock, SplashPage::Actions{[&] { ++unpaintedStarted; }, {}});
    app.clock.advance(SplashPage::kStartUnpaintedAfterMs);
    EXPECT_EQ(unpaintedStarted, 1);

    // Closed before its timers: they find it gone.
    auto early =
        std::make_unique<SplashPage>(AppLocalizations(Language::English), kDark,
                                     QStringLiteral("1.0"), app.clock, SplashPage::Actions{});
    // Destroyed with its timers still pending on the clock. Advancing past the second and the
    // twenty seconds makes them fall due, and a callback that still used the page would touch
    // freed memory.
    early.reset();
    app.clock.advance(20'000);
}

TEST(CheckPhonePage, ANumberTypedThenACodeSignsIn) {
    test::TestApp app;
    CheckPhonePage page(AppLocalizations(Language::Persian), kDark, app.app.auth(),
                        app.app.authFlows(), app.clock, QStringLiteral("1.0"));
    page.resize(420, 700);
    page.show();
    QLineEdit* mobile = fieldWithHint(page, QStringLiteral("09xxxxxxxxx"));
    ASSERT_TRUE(mobile);
    // A number has to begin with 0, so the 9 is dropped and the next keys start on an empty field.
    QTest::keyClicks(mobile, QStringLiteral("9"));
    EXPECT_EQ(mobile->text(), QString());
    // Ten digits, one short of a full number, so the button must still be hidden.
    QTest::keyClicks(mobile, QStringLiteral("0912345678"));
    QPushButton* next = entryPagesButtonNamed(page, QStringLiteral("ادامه"));
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->isHidden());
    // The 9 is the eleventh digit and brings the button out; the 0 would be a twelfth and is
    // dropped.
    QTest::keyClicks(mobile, QStringLiteral("90"));
    EXPECT_EQ(mobile->text(), QStringLiteral("09123456789"));
    EXPECT_FALSE(next->isHidden());
    QTest::mouseClick(next, Qt::LeftButton);
    ASSERT_EQ(app.server.waiting.size(), 1u);
    app.server.reply(R"({"response": "sent", "content": {"user_id": 3, "email": "abcdefg@x.io"}})");
    // The number is locked while its code is awaited, and the button that sent it now offers to
    // change it. The pointer stays good across that change of text.
    EXPECT_TRUE(mobile->isReadOnly());
    EXPECT_EQ(next->text(), QStringLiteral("تغییر"));

    CodeBoxes* code = &page.codeBoxes();
    ASSERT_TRUE(code->isVisible() && code->isEnabled());
    // No button is pressed for the code: the fifth digit sends it. The sixth must neither enter
    // the row nor send a second request, hence exactly one waiting below.
    QTest::keyClicks(code->boxes().front(), QStringLiteral("123456"));
    EXPECT_EQ(code->text(), QStringLiteral("12345"));
    ASSERT_EQ(app.server.waiting.size(), 1u);
    EXPECT_EQ(app.server.waiting.front().endpoint, Urls::login);

    // No token in the reply, so the code counts as refused: the boxes empty for another try and
    // the red line appears.
    app.server.reply(R"({"msg": "wrong"})");
    EXPECT_EQ(code->text(), QString());
    // Compares the start of the sentence, so the rest of its wording may change. The visibility
    // test is needed because the search also returns hidden labels.
    EXPECT_TRUE(child<QLabel>(page, [](QLabel* l) {
        return l->text().startsWith(QStringLiteral("کد وارد شده")) && l->isVisible();
    }));
    // Change: back to the number, the countdown gone.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_FALSE(mobile->isReadOnly());
    EXPECT_FALSE(code->isVisible());
}

TEST(AppWindow, ShowsThePageTheSessionChooses) {
    test::TestApp app;
    // The theme and the locale are handed to the window, so they are declared before it and
    // destroyed after it.
    ThemeManager theme(app.app.store());
    LocaleController locale(app.app.store(), app.app.language());
    AppWindow window(app.app, theme, locale);
    window.show();
    app.app.routes().replaceAll("/checkPhone");
    // The route is changed on the application and not on the window. The window follows it from
    // the event loop, so its navigator is polled until it has caught up.
    ASSERT_TRUE(test::waitUntil(
        [&] { return window.navigator().currentRoute() == QStringLiteral("/checkPhone"); }));
    EXPECT_TRUE(window.findChild<CheckPhonePage*>());
    app.app.snackbar().displaySnackbar("", "Please Wait");
    ASSERT_TRUE(test::waitUntil(
        [&] { return window.toast().text().contains(QStringLiteral("Please Wait")); }));
}

// Panel mode from a board's word that could not be verified is the user's to accept.
TEST(AppWindow, AsksBeforeTakingPanelModeFromAnUnverifiedBoard) {
    // Both answers are tried, with a new app for each, so that accepting cannot leave its mode
    // behind for another round.
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted);
        test::TestApp app;
        test::ShownAppWindow shown(app.app, {420, 720});
        AppWindow& window = shown.window;
        // Raises the offer directly, as the manager's signal, so no board or message is needed to
        // reach the question.
        Q_EMIT app.app.touchPanelManager().panelModeOffered();
        ConfirmationDialog* question = nullptr;
        // The assignment inside the condition is meant: it keeps the dialog that was found, and
        // the comparison with null tells whether to go on waiting.
        ASSERT_TRUE(test::waitUntil(
            [&] { return (question = window.findChild<ConfirmationDialog*>()) != nullptr; }));
        EXPECT_TRUE(child<QLabel>(*question, [](QLabel* l) {
            return l->text() == uiText(AppLocalizations(Language::Persian).becomePanelQuestion());
        }));
        // Read while the question is open: asking must change nothing, and the mode may follow
        // from the answer alone.
        EXPECT_FALSE(app.app.auth().touchPanelMode);
        const AppLocalizations texts = shown.locale.texts();
        QPushButton* answer = entryPagesButtonNamed(
            *question, QString::fromUtf8(accepted ? texts.ok() : texts.cancel()));
        ASSERT_TRUE(answer);
        QTest::mouseClick(answer, Qt::LeftButton);
        // The flag should equal the answer: OK turns the mode on, Cancel leaves it off.
        EXPECT_EQ(app.app.auth().touchPanelMode, accepted);
    }
}

TEST(EntryPages, PicturesTakeHalfTheWindowUpToTheirLargestSide) {
    // A 300 × 600 window halves to 150 × 300. The update picture stops at 200 high, while the
    // expired one, whose limit is 400, keeps 300. A 1200 × 900 window halves to 600 × 450, so both
    // pictures reach their limits of 200 and 400.
    const struct {
        QSize window;
        QSize update, expired;
    } cases[] = {
        {{300, 600}, {150, 200}, {150, 300}},
        {{1200, 900}, {200, 200}, {400, 400}},
    };
    for (const auto& c : cases) {
        UpdatePage update(kDark, {}, {});
        GuestExpirePage expired;
        update.resize(c.window);
        expired.resize(c.window);
        // Qt holds back the resize event of a hidden widget until it is shown, so the picture
        // sizes are read after show().
        update.show();
        expired.show();
        EXPECT_EQ(update.image().size(), c.update);
        EXPECT_EQ(expired.image().size(), c.expired);
    }
}

// A code taken whose account did not arrive: the page says so, keeps the code field shut and
// offers a retry, which finishes the sign-in.
TEST(CheckPhonePage, AnAccountThatDidNotArriveIsOfferedAgain) {
    test::TestApp app;
    CheckPhonePage page(AppLocalizations(Language::Persian), kDark, app.app.auth(),
                        app.app.authFlows(), app.clock, QStringLiteral("1.0"));
    page.resize(420, 720);
    page.show();
    QTest::keyClicks(fieldWithHint(page, QStringLiteral("09xxxxxxxxx")),
                     QStringLiteral("09123456789"));
    QTest::mouseClick(entryPagesButtonNamed(page, QStringLiteral("ادامه")), Qt::LeftButton);
    app.server.reply(R"({"response": "sent", "content": {"user_id": 3}})");
    CodeBoxes* code = &page.codeBoxes();
    // Five digits send the login by themselves, so the next reply answers that request.
    QTest::keyClicks(code->boxes().front(), QStringLiteral("12345"));
    app.server.reply(R"({"token": "T"})");
    // The token above set off the account's download; this leaves that second request without an
    // answer.
    app.server.reply(std::nullopt);

    // Found by object name, so the checks do not depend on the wording or the language.
    QLabel* failed = page.findChild<QLabel*>(QStringLiteral("notSynchronised"));
    QPushButton* retry = page.findChild<QPushButton*>(QStringLiteral("retrySignIn"));
    ASSERT_TRUE(failed && retry);
    EXPECT_TRUE(failed->isVisible());
    EXPECT_TRUE(retry->isVisible() && retry->isEnabled());
    // Shut because the code has already been taken: what is left to repeat is the download, not
    // the typing.
    EXPECT_FALSE(code->isEnabled());
    EXPECT_FALSE(child<QLabel>(page, [](QLabel* l) {
        return l->text().startsWith(QStringLiteral("کد وارد شده")) && l->isVisible();
    })) << "the code was not refused";

    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_EQ(app.server.waiting.size(), 1u);
    // The endpoint shows that the retry asks for the account alone and does not send the used code
    // again.
    EXPECT_EQ(app.server.waiting.front().endpoint, Urls::synchronization);
    // An account with an empty list of buildings is enough to finish. Json::array() spells out the
    // list, as empty braces would give null.
    app.server.reply(QByteArray::fromStdString(
        Json{{"user", {{"id", 3}, {"buildings", Json::array()}}}}.dump()));
    EXPECT_FALSE(failed->isVisible());
    EXPECT_TRUE(app.auth().user);
}

TEST(EntryPages, Screenshots) {
    using test::ScreenshotGallery;
    // Static so that it outlives the pages built from it, and so that the lambdas below can use it
    // without a capture.
    static test::TestApp app;
    const QSize phone(420, 720);
    ScreenshotGallery::shoot("splash", phone, [](const AppLocalizations& texts) {
        auto* page = new SplashPage(texts, kDark, QStringLiteral("11.1.6"), app.clock, {});
        // Passes the first second, at which the contents appear; with the fades also ended, the
        // picture shows them at full opacity and not an empty page.
        app.clock.advance(1000);
        finishAnimations(*page);
        return page;
    });
    ScreenshotGallery::shoot("check-phone", phone, [](const AppLocalizations& texts) {
        auto* page = new CheckPhonePage(texts, kDark, app.app.auth(), app.app.authFlows(),
                                        app.clock, QStringLiteral("11.1.6"));
        QTest::keyClicks(fieldWithHint(*page, QStringLiteral("09xxxxxxxxx")),
                         QStringLiteral("09123456789"));
        return page;
    });
    ScreenshotGallery::shoot(
        "check-phone-not-synchronised", phone, [](const AppLocalizations& texts) {
            auto* page = new CheckPhonePage(texts, kDark, app.app.auth(), app.app.authFlows(),
                                            app.clock, QStringLiteral("11.1.6"));
            QTest::keyClicks(fieldWithHint(*page, QStringLiteral("09xxxxxxxxx")),
                             QStringLiteral("09123456789"));
            // From here the steps run in the order the server sees them: the code's request, its
            // answer, five digits that send the login, a token, and then a download left
            // unanswered. Each reply needs the request before it to be waiting.
            QTest::mouseClick(entryPagesButtonNamed(*page, QStringLiteral("ادامه")),
                              Qt::LeftButton);
            app.server.reply(R"({"response": "sent", "content": {"user_id": 3}})");
            QTest::keyClicks(page->codeBoxes().boxes().front(), QStringLiteral("12345"));
            app.server.reply(R"({"token": "T"})");
            app.server.reply(std::nullopt);
            // What the picture must show: the failure said and the retry offered.
            EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("notSynchronised"))->isHidden());
            EXPECT_FALSE(page->findChild<QPushButton*>(QStringLiteral("retrySignIn"))->isHidden());
            return page;
        });
    // A dialog needs a window to lie over, so this one is opened on the window the gallery passes
    // in and not returned as a page.
    ScreenshotGallery::shootDialog(
        "panel-mode-question", {420, 720}, [](const AppLocalizations& texts, QWidget* window) {
            DialogRoute::open(window, new ConfirmationDialog(uiText(texts.becomePanelQuestion()),
                                                             {}, texts, kDark));
        });
    ScreenshotGallery::shoot("guest-waiting", phone,
                             [](const AppLocalizations&) { return new GuestWaitingPage; });
    ScreenshotGallery::shoot("guest-expired", phone,
                             [](const AppLocalizations&) { return new GuestExpirePage; });
    ScreenshotGallery::shoot("update", phone,
                             [](const AppLocalizations&) { return new UpdatePage(kDark, {}, {}); });
}

TEST(CheckPhonePage, TheLanguageButtonNamesTheLanguageAndOpensTheSettings) {
    test::TestApp app;
    LocaleController locale(app.app.store(), app.app.language());
    QWidget window;
    window.resize(420, 720);
    // Belongs to the window, which deletes it, so there is no delete here. The locale and the
    // store passed in are what the language button and its settings work with.
    auto* page = new CheckPhonePage(AppLocalizations(Language::Persian), kDark, app.app.auth(),
                                    app.app.authFlows(), app.clock, QStringLiteral("11.1.6"),
                                    &locale, &app.app.store(), &window);
    // The window has no layout, so the page would not take its size by itself.
    page->resize(window.size());
    window.show();
    ASSERT_TRUE(page->languageButton());
    EXPECT_EQ(page->languageButton()->text(), QStringLiteral("فارسی"));
    EXPECT_FALSE(page->languageButton()->icon().isNull()) << "the globe beside it";
    QTest::mouseClick(page->languageButton(), Qt::LeftButton);
    ApplicationSettingsDialog* settings = nullptr;
    // Searched through the application's top-level widgets, so the dialog is found in whichever of
    // them it was opened. The first one found is kept.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (!settings) settings = top->findChild<ApplicationSettingsDialog*>();
    ASSERT_TRUE(settings);
    EXPECT_FALSE(settings->logoutRow()) << "normal mode";
    // Changed on the controller with the page open: the button has to follow at once, without the
    // page being rebuilt.
    locale.setLanguage(Language::English);
    EXPECT_EQ(page->languageButton()->text(), QStringLiteral("English"));
    locale.setLanguage(Language::Persian);
    // Closes the dialog through its route before the window and the locale go out of scope.
    DialogRoute::closeEnclosing(settings);
}

// The countdown and a refused code's red line come without moving the code boxes, and a toast
// shown at the same time leaves the red line readable.
TEST(CheckPhonePage, TheCodeStepHoldsStillAndItsErrorStaysClearOfTheToast) {
    test::TestApp app;
    QWidget window;
    window.resize(420, 720);
    auto* page = new CheckPhonePage(AppLocalizations(Language::Persian), kDark, app.app.auth(),
                                    app.app.authFlows(), app.clock, QStringLiteral("1.0"), nullptr,
                                    nullptr, &window);
    page->resize(window.size());
    SnackbarToast toast(window);
    window.show();
    QTest::keyClicks(fieldWithHint(*page, QStringLiteral("09xxxxxxxxx")),
                     QStringLiteral("09123456789"));
    QTest::mouseClick(entryPagesButtonNamed(*page, QStringLiteral("ادامه")), Qt::LeftButton);
    // "message" 0: the code step opens without a countdown, which comes with the next code.
    app.server.reply(R"({"response": "no", "message": 0, "content": {"user_id": 3}})");
    // The count is 0, so the first tick would return to the number. The clock is not advanced in
    // this test, which keeps the step open for measuring.
    ASSERT_EQ(page->controller().step(), LoginStates::authenticate);
    const QRect boxes = page->codeBoxes().geometry();
    // geometry() is relative to the direct parent and would miss a container that moved. Mapping
    // to the page catches that too.
    const QPoint boxesAt = page->codeBoxes().mapTo(page, QPoint());

    // One button under two names: it reads "تغییر" during the code step and "ادامه" again once the
    // number can be edited.
    QTest::mouseClick(entryPagesButtonNamed(*page, QStringLiteral("تغییر")), Qt::LeftButton);
    QTest::mouseClick(entryPagesButtonNamed(*page, QStringLiteral("ادامه")), Qt::LeftButton);
    // This time the code comes with a countdown, so the boxes are now compared with the time and,
    // after the refusal, the red line both present.
    app.server.reply(R"({"response": "sent", "content": {"user_id": 3}})");
    QTest::keyClicks(page->codeBoxes().boxes().front(), QStringLiteral("12345"));
    app.server.reply(R"({"msg": "wrong"})");
    toast.showMessage(QStringLiteral("The code is not valid"));
    // The toast has to be on screen before it is measured, as its place matters once it is
    // visible.
    ASSERT_TRUE(test::waitUntil([&] { return toast.isVisible(); }));
    ASSERT_TRUE(page->rejectedLine().isVisible());
    // Still the full 120, as the clock has not moved: the countdown is running while the positions
    // are compared.
    EXPECT_EQ(page->controller().secondsLeft(), 120);
    EXPECT_EQ(page->codeBoxes().geometry().size(), boxes.size());
    EXPECT_EQ(page->codeBoxes().mapTo(page, QPoint()), boxesAt) << "nothing moved";
    const QRect red(page->rejectedLine().mapToGlobal(QPoint()), page->rejectedLine().size());
    EXPECT_FALSE(red.intersects(toast.geometry()));
}

// The sign-in's steps as a user sees them, in both themes: the number, the code's five boxes
// (reading left to right in every language, the page around them mirrored), and a refused code.
TEST(EntryPages, SignInStepsInBothThemes) {
    using test::ScreenshotGallery;
    static test::TestApp app;
    static LocaleController locale(app.app.store(), app.app.language());
    enum class Step { number, code, refused };
    // Holds a copy of the colours passed in, so that the page is built from storage that remains
    // after the call returns. The next picture overwrites it.
    static ThemeColors colours;
    // Builds a page and drives it to the wanted step, reusing one app for every picture. The steps
    // build on each other: a code needs the number sent, and a refusal needs a full code.
    const auto page = [](const AppLocalizations& texts, const ThemeColors& colors, Step step) {
        colours = colors;
        auto* shown =
            new CheckPhonePage(texts, colours, app.app.auth(), app.app.authFlows(), app.clock,
                               QStringLiteral("11.1.6"), &locale, &app.app.store());
        QTest::keyClicks(fieldWithHint(*shown, QStringLiteral("09xxxxxxxxx")),
                         QStringLiteral("09123456789"));
        // Leaves before the button is clicked, so this picture sends no request that a later reply
        // could answer by mistake.
        if (step == Step::number) return shown;
        QTest::mouseClick(entryPagesButtonNamed(*shown, QStringLiteral("ادامه")), Qt::LeftButton);
        app.server.reply(R"({"response": "sent", "content": {"user_id": 3, "email": "ab@x.io"}})");
        if (step == Step::refused) {
            // All five digits are needed here, since it is the fifth that sends the login which
            // the next reply refuses.
            QTest::keyClicks(shown->codeBoxes().boxes().front(), QStringLiteral("12345"));
            app.server.reply(R"({"msg": "wrong"})");
        } else {
            // Two digits show a half-filled row and send nothing, so no request is left waiting
            // for the next picture.
            QTest::keyClicks(shown->codeBoxes().boxes().front(), QStringLiteral("12"));
        }
        return shown;
    };
    const auto check = [](Step step) {
        // Captures the step by value because the lambda outlives the call to check() that made it.
        return [step](QWidget* shown, const AppLocalizations& texts) {
            auto* phone = qobject_cast<CheckPhonePage*>(shown);
            // On failure this leaves the lambda before the page is used through a null pointer.
            ASSERT_TRUE(phone);
            test::expectLeading(shown, phone->languageButton(), texts);
            test::expectReadable(shown);
            const CodeBoxes& code = phone->codeBoxes();
            EXPECT_EQ(code.isVisible(), step != Step::number);
            // The remaining checks concern the code row, which is hidden in the number step.
            if (step == Step::number) return;
            ASSERT_EQ(code.boxes().size(), 5u);
            EXPECT_EQ(code.width(), 400);
            for (int i = 0; i < code.boxes().size(); ++i) {
                EXPECT_EQ(code.boxes()[i]->size(), QSize(56, 56));
                if (i > 0) {
                    EXPECT_GT(code.boxes()[i]->x(), code.boxes()[i - 1]->x());
                }
            }
            // A refusal empties the boxes, so that picture expects no text, while the unfinished
            // code keeps its "12".
            EXPECT_EQ(code.text(), step == Step::code ? QStringLiteral("12") : QString());
            EXPECT_EQ(phone->rejectedLine().isVisible(), step == Step::refused);
        };
    };
    // The first element is written as a pair and fixes the type; the braces after it are converted
    // to that type.
    for (const auto& [name, step] : {std::pair{"sign-in-number", Step::number},
                                     {"sign-in-code", Step::code},
                                     {"sign-in-code-refused", Step::refused}})
        ScreenshotGallery::shootThemes(
            name, {420, 720},
            [&page, step = step](const AppLocalizations& texts, const ThemeColors& colors) {
                // Uses a copy named step made in the capture, because a structured binding cannot
                // be captured directly in C++17.
                return page(texts, colors, step);
            },
            check(step));
}
