/*
 * Checks the small dialogs that ask, tell or rename: their sizes, what each button answers and in
 * which order closing and answering happen. MessageBoxesOpened opens one dialog over a window and
 * presses buttons by their text, while the test's callback reports to called(), which notes
 * whether the dialog was still showing. Closing by Escape must call nothing. The rename tests also
 * watch a Snackbar, where refused or unchanged input is reported. Screenshots of the four dialogs
 * end the file.
 */
#include "../DialogWindow.h"
#include "core/support/Snackbar.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/frames/TwoButtonsDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoro {
namespace {

const ThemeColors kMessageBoxesDark = ThemeColors::forMode(true);
const AppLocalizations kMessageBoxesEnglish(Language::English);

// A window with one dialog open over it, and whether the dialog was still open when its
// callback ran.
struct MessageBoxesOpened : test::DialogOverWindow {
    int calls = 0;
    // Stays false when no callback runs, so it says something only together with calls.
    bool openDuringCallback = false;

    MessageBoxesOpened() : DialogOverWindow({1000, 700}) {}
    // Counts a callback and notes whether the dialog was still there.
    void called() {
        // Asked at the very moment of the callback; afterwards the dialog is closed either way and
        // the order could not be told.
        ++calls;
        openDuringCallback = routeShowing();
    }
    // Gives the first button with exactly this text, or null. The route must still be open.
    QPushButton* button(const QString& text) const {
        for (auto* button : route->findChildren<QPushButton*>())
            if (button->text() == text) return button;
        return nullptr;
    }
    void press(const QString& text) {
        QPushButton* target = button(text);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on to
        // fail on its own expectations.
        ASSERT_NE(target, nullptr) << text.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
    }
};

// The rules are plain functions of the window's size, so no dialog is built. A confirmation takes
// 90% of a narrow window, 300 giving 270, but at most 400; details follow the same share, 400
// giving 360, up to 500. The card's height fits a third of the window's: 300 gives 100, while 600
// would give 200 and is held to 150.
TEST(MessageBoxes, TheirSizesInTheWindow) {
    const struct {
        const char* name;
        std::function<QSizeF(QSizeF)> rule;
        QSizeF window;
        QSizeF size;
    } cases[] = {
        {"confirmation, capped", ConfirmationDialog::dialogSize, {1000, 700}, {400, 200}},
        {"confirmation, narrow", ConfirmationDialog::dialogSize, {300, 700}, {270, 200}},
        {"details, capped", DetailsDialog::dialogSize, {1000, 700}, {500, 200}},
        {"details, narrow", DetailsDialog::dialogSize, {400, 800}, {360, 200}},
        {"rename", RenameDialog::dialogSize, {1000, 700}, {500, 120}},
        {"two buttons' card, capped", TwoButtonsDialog::cardSize, {1000, 600}, {960, 150}},
        {"two buttons' card", TwoButtonsDialog::cardSize, {1000, 300}, {960, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rule(c.window), c.size);
    }
}

TEST(ConfirmationDialog, EachButtonClosesThenAnswers) {
    const struct {
        const char* button;
        bool answer;
    } cases[] = {{"Cancel", false}, {"Ok", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        MessageBoxesOpened o;
        // Empty until answered, so that a Cancel that says false differs from no answer at all.
        std::optional<bool> answer;
        o.open(new ConfirmationDialog(
            "Delete?",
            [&](bool yes) {
                o.called();
                answer = yes;
            },
            kMessageBoxesEnglish, kMessageBoxesDark));
        EXPECT_EQ(o.route->content()->geometry().size(), QSize(400, 200));
        o.press(c.button);
        EXPECT_EQ(o.calls, 1);
        EXPECT_EQ(answer, c.answer);
        // The dialog is gone from view before the answer is given, so the receiver can open the
        // next one.
        EXPECT_FALSE(o.openDuringCallback);
        EXPECT_TRUE(o.closed());
    }
}

// The callback belongs to the caller and may throw. The exception must not travel out of the click
// into Qt's event handling, and the dialog has to close all the same.
TEST(DetailsDialog, UnderstandClosesThenRunsOnCloseAndSwallowsItsFailure) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws);
        MessageBoxesOpened o;
        o.open(new DetailsDialog(
            "Title", "Text",
            [&o, throws] {
                // Counted before the throw, so both rounds expect one call.
                o.called();
                if (throws) throw std::runtime_error("caller failed");
            },
            kMessageBoxesEnglish, kMessageBoxesDark));
        o.press("Understand");
        EXPECT_EQ(o.calls, 1);
        EXPECT_FALSE(o.openDuringCallback);
        EXPECT_TRUE(o.closed());
    }
}

TEST(MessageBoxes, ClosedOtherwiseTheyCallNothing) {
    int calls = 0;
    // Each entry builds a new dialog, since the one opened before it is gone after Escape.
    const std::function<QWidget*()> dialogs[] = {
        [&] {
            return new ConfirmationDialog(
                "?", [&](bool) { ++calls; }, kMessageBoxesEnglish, kMessageBoxesDark);
        },
        [&] {
            return new DetailsDialog(
                "T", "x", [&] { ++calls; }, kMessageBoxesEnglish, kMessageBoxesDark);
        },
        [&] {
            // Static because the dialog lives on after this lambda returns; a local snackbar would
            // already be destroyed.
            static Snackbar snackbar;
            return new RenameDialog(
                {.text = "a", .title = "T", .onSubmit = [&](const QString&) { ++calls; }}, snackbar,
                kMessageBoxesDark);
        },
    };
    for (const auto& make : dialogs) {
        MessageBoxesOpened o;
        o.open(make());
        // Escape goes to the route and passes by the buttons, so it counts neither as a refusal
        // nor as an answer of false.
        QTest::keyClick(o.route, Qt::Key_Escape);
        EXPECT_TRUE(o.closed());
    }
    EXPECT_EQ(calls, 0);
}

// One row of the table: what the dialog starts with, what is typed after it and what must come of
// it.
struct RenameCase {
    const char* name;
    QString initial;
    int minLength;
    // Searched for within the text, not matched against the whole of it; anchors in the pattern
    // make it strict.
    std::optional<QRegularExpression> pattern;
    QString typed;
    // Only the length decides this. Text that fails the pattern leaves the button enabled and is
    // refused on pressing.
    bool enabled;
    // The text submitted; none: the dialog stays with the error snackbar.
    std::optional<QString> submitted;
};

// Two checks at two moments. Length works while typing: "ab" has 2 of 3 characters and disables
// the button, while " ab " counts 4 with its spaces and is submitted with them. The pattern is
// tried on pressing: "12a" fails ^\d+$ and brings up the snackbar, whereas "room 2" passes \d by
// its one digit.
TEST(RenameDialog, LengthAndPatternDecideWhatIsSubmitted) {
    const RenameCase cases[] = {
        {"empty with no minimum", "", 0, {}, "", true, QString()},
        {"too short", "", 3, {}, "ab", false, {}},
        {"long enough, not trimmed", "", 3, {}, " ab ", true, QString(" ab ")},
        {"edits the initial text", "Hall", 1, {}, "way", true, QString("Hallway")},
        {"no match", "", 1, QRegularExpression("^\\d+$"), "12a", true, {}},
        {"a match inside is enough", "", 1, QRegularExpression("\\d"), "room 2", true,
         QString("room 2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Snackbar snackbar;
        // Collects what the snackbar is asked to show, as pairs of title and text.
        CapturedSnackbars shown(snackbar);
        MessageBoxesOpened o;
        std::optional<QString> submitted;
        auto* dialog = new RenameDialog({.text = c.initial,
                                         .title = "Rename",
                                         .minLength = c.minLength,
                                         .onSubmit =
                                             [&](const QString& text) {
                                                 o.called();
                                                 submitted = text;
                                             },
                                         .regExp = c.pattern},
                                        snackbar, kMessageBoxesDark);
        o.open(dialog);
        dialog->field()->setFocus();
        // Moves the cursor to the end and drops the selection, so the typed text is added: "Hall"
        // and "way" give "Hallway". With the text still selected it would be replaced.
        dialog->field()->end(false);
        QTest::keyClicks(dialog->field(), c.typed);
        EXPECT_EQ(dialog->confirmButton()->isEnabled(), c.enabled);
        if (!c.enabled) continue;
        // Runs only for refused text. The second press proves that the dialog stays usable after
        // an error and reports it again.
        for (int press = 1; press <= 2 && !c.submitted; ++press) {
            QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
            ASSERT_EQ(shown.shown.size(), size_t(press));
            // The title says "Error" and the text that the input was not entered correctly. The
            // dialog is given no localizations, so these words are Persian in every language.
            EXPECT_EQ(shown.shown.back().first, "خطا");
            EXPECT_EQ(shown.shown.back().second, "ورودی بصورت صحیح وارد نشده است");
            EXPECT_TRUE(o.route->isVisible());
        }
        if (!c.submitted) continue;
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        // For the empty case the expected QString() is null and the submitted text may be merely
        // empty; Qt compares the two as equal.
        EXPECT_EQ(submitted, c.submitted);
        EXPECT_FALSE(o.openDuringCallback);
        EXPECT_TRUE(shown.shown.empty());
        EXPECT_TRUE(o.closed());
    }
}

// Typed as a user types: into whatever has the keyboard.
void typeAsAUser(const QString& text) {
    // Without a focused widget the keys would have no target, so this fails first with a clear
    // message.
    ASSERT_TRUE(QApplication::focusWidget()) << "nothing takes the keys";
    QTest::keyClicks(static_cast<QWidget*>(nullptr), text);
}

TEST(RenameDialog, TheFieldTakesTheKeysOnceItOpensWithItsTextSelectedAndEnterConfirms) {
    Snackbar snackbar;
    MessageBoxesOpened o;
    std::optional<QString> submitted;
    auto* dialog = new RenameDialog({.text = "Hall",
                                     .title = "Rename",
                                     .onSubmit =
                                         [&](const QString& text) {
                                             o.called();
                                             submitted = text;
                                         }},
                                    snackbar, kMessageBoxesDark);
    o.open(dialog);
    // Focus counts only in the active window; typing earlier could find no focus widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(o.route));
    // The name it opened with is selected: typing replaces it.
    typeAsAUser("Porch");
    EXPECT_EQ(dialog->field()->text(), "Porch");
    // Sent to the focused widget as well, so Enter has to work from inside the field without a
    // move to the button.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    EXPECT_EQ(submitted, QString("Porch"));
    EXPECT_EQ(o.calls, 1);
    EXPECT_TRUE(o.closed());
}

// With a notice set, confirming "Hall" unchanged shows the notice and submits nothing, while
// "Hallway" is submitted silently. An empty notice asks for no change, so "Hall" itself is handed
// on. Unlike a refused pattern, an unchanged text still closes the dialog.
TEST(RenameDialog, AnUnchangedTextSaysSoInsteadOfBeingHandedOnWhenAChangeIsAsked) {
    const struct {
        const char* name;
        QString notice;
        QString typed;
        std::optional<QString> submitted;
    } cases[] = {{"unchanged", "Nothing changed", "", std::nullopt},
                 {"changed", "Nothing changed", "way", QString("Hallway")},
                 {"no change asked", "", "", QString("Hall")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Snackbar snackbar;
        CapturedSnackbars shown(snackbar);
        MessageBoxesOpened o;
        std::optional<QString> submitted;
        auto* dialog = new RenameDialog({.text = "Hall",
                                         .title = "Rename",
                                         .onSubmit = [&](const QString& text) { submitted = text; },
                                         .unchangedNotice = c.notice},
                                        snackbar, kMessageBoxesDark);
        o.open(dialog);
        // The cursor goes behind "Hall" without a selection; otherwise "way" would replace the
        // name.
        dialog->field()->end(false);
        QTest::keyClicks(dialog->field(), c.typed);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        EXPECT_EQ(submitted, c.submitted);
        using Shown = std::vector<std::pair<std::string, std::string>>;
        // The notice comes without a title, hence the empty first string.
        EXPECT_EQ(shown.shown, (c.submitted ? Shown{} : Shown{{"", "Nothing changed"}}));
        EXPECT_TRUE(o.closed());
    }
}

// The direction is a property of the text being edited, so it is an option of its own; names in a
// left-to-right script must ask for it.
TEST(RenameDialog, TheFieldIsRightToLeftUnlessTold) {
    Snackbar snackbar;
    RenameDialog plain({.text = "x", .title = "T"}, snackbar, kMessageBoxesDark);
    RenameDialog english({.text = "x", .title = "T", .textDirection = Qt::LeftToRight}, snackbar,
                         kMessageBoxesDark);
    EXPECT_EQ(plain.field()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(english.field()->layoutDirection(), Qt::LeftToRight);
}

// The card itself is no answer: a click on it closes the dialog and leaves the callback alone.
// Both buttons close first and then say which one was pressed.
TEST(TwoButtonsDialog, AButtonClosesThenAnswersATapElsewhereOnlyCloses) {
    const struct {
        const char* name;
        // Null stands for a click on the card instead of a button.
        const char* button;
        std::optional<TwoButtons> answer;
    } cases[] = {{"first", "Save", TwoButtons::Button1},
                 {"second", "Continue", TwoButtons::Button2},
                 {"the card beside the buttons", nullptr, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxesOpened o;
        std::optional<TwoButtons> answer;
        auto* dialog = new TwoButtonsDialog({"Save or continue?", "Save", "Continue",
                                             [&](TwoButtons pressed) {
                                                 o.called();
                                                 answer = pressed;
                                             }},
                                            kMessageBoxesDark);
        o.open(dialog, {TwoButtonsDialog::kBlurSigma, true, false});
        EXPECT_EQ(dialog->layoutDirection(), Qt::RightToLeft);
        // The point (3, 3) lies just inside the card's corner, clear of the buttons.
        if (c.button)
            o.press(c.button);
        else
            QTest::mouseClick(dialog->card(), Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(answer, c.answer);
        // The count proves that nothing was called for the card; openDuringCallback would be false
        // there in any case.
        EXPECT_EQ(o.calls, c.answer ? 1 : 0);
        EXPECT_FALSE(o.openDuringCallback);
        EXPECT_TRUE(o.closed());
    }
}

TEST(MessageBoxes, Screenshots) {
    // Static storage lets the lambda below use it without a capture, and keeps it alive for the
    // dialogs that are given it.
    static Snackbar snackbar;
    const QSize window(900, 600);
    using test::ScreenshotGallery;
    ScreenshotGallery::shootDialog(
        "confirmation-dialog", window,
        [](const AppLocalizations& texts, QWidget* w) {
            // The callback is left empty, as no button is pressed for the picture.
            DialogRoute::open(w, new ConfirmationDialog(uiText(texts.passwordIsNotCorrect()), {},
                                                        texts, kMessageBoxesDark));
        },
        // The question, then cancel before ok in reading order.
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectShows(shown, texts.passwordIsNotCorrect());
            QWidget* cancel = test::shownWith(shown, texts.cancel());
            QWidget* ok = test::shownWith(shown, texts.ok());
            // The order checks below use both widgets, so a missing one stops this check here.
            ASSERT_TRUE(cancel && ok);
            test::expectLeading(shown, cancel, texts);
            test::expectBefore(cancel, ok, texts);
        });
    ScreenshotGallery::shootDialog(
        "details-dialog", window,
        [](const AppLocalizations& texts, QWidget* w) {
            DialogRoute::open(w, new DetailsDialog(uiText(texts.warning()),
                                                   uiText(texts.passwordIsNotCorrect()), {}, texts,
                                                   kMessageBoxesDark));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, uiText(texts.warning()));
            test::expectShows(shown, texts.passwordIsNotCorrect());
            test::expectShows(shown, texts.understand());
        });
    ScreenshotGallery::shootDialog(
        "rename-dialog", window,
        [](const AppLocalizations& texts, QWidget* w) {
            DialogRoute::open(w, new RenameDialog({.text = uiText(texts.changePassword()),
                                                   .title = uiText(texts.changePassword()),
                                                   .minLength = 1},
                                                  snackbar, kMessageBoxesDark));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, uiText(texts.changePassword()));
            // The field and the confirm button belong to RenameDialog, so the shown widget has to
            // be one before they can be asked for.
            auto* rename = qobject_cast<RenameDialog*>(shown);
            ASSERT_TRUE(rename);
            EXPECT_EQ(rename->field()->text(), uiText(texts.changePassword()));
            EXPECT_TRUE(rename->field()->hasFocus()) << "the keys go elsewhere";
            EXPECT_TRUE(rename->confirmButton()->isVisibleTo(shown));
            // The confirm button sits in the header row after the title, in reading order, so its
            // side changes with the language's direction.
            test::expectBefore(rename->header()->title(), rename->confirmButton(), texts);
        });
    ScreenshotGallery::shootDialog(
        "two-buttons-dialog", window,
        [](const AppLocalizations& texts, QWidget* w) {
            // The question and the first answer are Persian in each language shot; only the second
            // answer is taken from the texts.
            DialogRoute::open(
                w,
                new TwoButtonsDialog({.message = QString::fromUtf8(
                                          "آیا همین مرحله را ذخیره می کنید یا ادامه می دهید؟"),
                                      .button1Text = QString::fromUtf8("ذخیره"),
                                      .button2Text = uiText(texts.continueText())},
                                     kMessageBoxesDark),
                {TwoButtonsDialog::kBlurSigma, true, false});
        },
        // The question over its two answers, the second in the language.
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectShows(shown, QString::fromUtf8("ذخیره می کنید"));
            test::expectShows(shown, QString::fromUtf8("ذخیره"));
            test::expectShows(shown, texts.continueText());
        });
}

} // namespace
} // namespace halvoro
