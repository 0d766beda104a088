/*
 * Runs short scripts of keys against a digit pad, once through the keyboard and once through
 * clicks on its own buttons, and expects the same text, completeness and handed-over results from
 * both. The pad starts from its prefix, takes digits up to a length and shows its check key only
 * when complete. A script is fed one character at a time, and the state is compared after the
 * last.
 */
#include "../DialogWindow.h"
#include "ui/toolkit/controls/Keypad.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Keys of a script: a digit, '<' backspace, '>' delete, '!' enter or the check key, 'x' a
// letter.
enum class Input { Keyboard, Pad };

// Sends one script character as a key event or as a click.
void press(Keypad& pad, QChar key, Input input) {
    if (input == Input::Keyboard) {
        switch (key.unicode()) {
        case '<':
            return QTest::keyClick(&pad, Qt::Key_Backspace);
        case '>':
            return QTest::keyClick(&pad, Qt::Key_Delete);
        case '!':
            return QTest::keyClick(&pad, Qt::Key_Return);
        default:
            return QTest::keyClick(&pad, key.toLatin1());
        }
    }
    // The pad has one erasing key, so both erasing characters click it; on the keyboard they are
    // two different keys.
    if (key == QLatin1Char('<') || key == QLatin1Char('>'))
        return QTest::mouseClick(pad.backspaceKey(), Qt::LeftButton);
    if (key == QLatin1Char('!')) {
        // The check key can only be pressed while it shows.
        if (pad.checkKey()->isVisible()) QTest::mouseClick(pad.checkKey(), Qt::LeftButton);
        return;
    }
    // The pad has no key for a letter, so the null pointer makes an 'x' do nothing here, as the
    // letter cases expect.
    if (KeypadButton* button = pad.key(key)) QTest::mouseClick(button, Qt::LeftButton);
}

TEST(Keypad, EntersDigitsUpToItsLengthAndNeverErasesThePrefix) {
    const struct {
        const char* name;
        const char* prefix;
        // Counts the prefix too: "09" and nine typed digits make 11.
        int maxLength;
        // The text before any key. An empty prefix starts as one blank, which the first digit
        // replaces and which does not count as an entry even at a length of 1.
        const char* start;
        const char* script;
        const char* text;
        bool complete;
        QStringList results;
    } cases[] = {
        {"mobile prefix completes", "09", 11, "09", "123456789", "09123456789", true, {}},
        {"a digit past the length is dropped",
         "09",
         11,
         "09",
         "1234567890",
         "09123456789",
         true,
         {}},
        {"backspace stops at the prefix", "09", 11, "09", "12<<<<", "09", false, {}},
        {"the first digit replaces the blank", "", 4, " ", "7", "7", false, {}},
        {"enter hands over a complete code", "", 4, " ", "1234!", "1234", true, {"1234"}},
        {"everything can be erased without a prefix", "", 4, " ", "12<<<<", "", false, {}},
        {"delete erases too", "", 4, " ", "12>", "1", false, {}},
        {"a blank prefix keeps one digit", " ", 4, " ", "5<<", "5", false, {}},
        {"enter before completion does nothing", "", 4, " ", "123!", "123", false, {}},
        {"letters do nothing", "", 4, " ", "1x2", "12", false, {}},
        {"the lone blank is no entry", "", 1, " ", "!", " ", false, {}},
    };
    for (Input input : {Input::Keyboard, Input::Pad}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (input == Input::Pad ? " (pad)" : " (keyboard)"));
            QStringList results;
            Keypad pad({.onResult = [&](const QString& text) { results << text; },
                        .maxLength = c.maxLength,
                        .prefix = c.prefix});
            pad.resize(300, 400);
            // Shown before any key is pressed: isVisible() is false for a child of a hidden
            // window, and press() asks it before clicking the check key.
            pad.show();
            EXPECT_EQ(pad.text(), c.start);
            for (QChar key : QString::fromLatin1(c.script))
                press(pad, key, input);
            EXPECT_EQ(pad.text(), c.text);
            EXPECT_EQ(pad.complete(), c.complete);
            EXPECT_EQ(pad.checkKey()->isVisible(), c.complete);
            EXPECT_EQ(results, c.results);
        }
    }
}

TEST(Screenshots, Keypad) {
    using test::ScreenshotGallery;
    ScreenshotGallery::shoot(
        "keypad", {320, 460},
        [](const AppLocalizations&) {
            auto* pad = new Keypad({.maxLength = 4, .prefix = "09"});
            // Two digits after the two of the prefix reach the length of 4, so the pad is pictured
            // complete.
            pad->setOnClickListener("1");
            pad->setOnClickListener("2");
            return pad;
        },
        [](QWidget* shown, const AppLocalizations&) {
            // A phone pad reads 1 2 3 from left to right in every language.
            test::expectShows(shown, QStringLiteral("0912"));
            const auto key = [shown](const QString& digit) -> QWidget* {
                for (auto* button : shown->findChildren<KeypadButton*>())
                    if (button->text() == digit && button->isVisibleTo(shown)) return button;
                return nullptr;
            };
            // English is passed whatever language the picture is in, so the order expected is left
            // to right.
            test::expectBefore(key(QStringLiteral("1")), key(QStringLiteral("3")),
                               AppLocalizations(Language::English));
        });
}

} // namespace
} // namespace halvoro
