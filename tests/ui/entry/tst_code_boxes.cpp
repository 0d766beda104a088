// The one-time code's boxes: what keys, a paste and the input method leave in them.
#include "ui/entry/CodeBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// Writes the row as one string with "_" for an empty box, so a gap shows where it is: digits in
// the first two of five boxes give "12___".
QString shown(const CodeBoxes& code) {
    QString text;
    for (const QLineEdit* box : code.boxes())
        text += box->text().isEmpty() ? QStringLiteral("_") : box->text();
    return text;
}

// Gives the index from 0. With no focus, or the focus on something other than a line edit, the
// cast yields null and the index is -1, which matches no expected value.
int focusedBox(const CodeBoxes& code) {
    return int(code.boxes().indexOf(qobject_cast<QLineEdit*>(QApplication::focusWidget())));
}

} // namespace

TEST(CodeBoxes, KeysFillFromTheFirstBoxAndBackspaceTakesTheLastBack) {
    const struct {
        const char* name;
        std::function<void(QWidget* box)> keys;
        QString shown;
        int focus;
    } cases[] = {
        {"digits advance", [](QWidget* b) { QTest::keyClicks(b, "12"); }, "12___", 2},
        {"letters dropped", [](QWidget* b) { QTest::keyClicks(b, "1a-2 "); }, "12___", 2},
        {"a sixth digit dropped", [](QWidget* b) { QTest::keyClicks(b, "123456"); }, "12345", 4},
        {"backspace goes back",
         [](QWidget* b) {
             // After "123" the focus is on the empty fourth box, so Backspace has to step back and
             // empty the third: "12___" with the focus on index 2.
             QTest::keyClicks(b, "123");
             QTest::keyClick(b, Qt::Key_Backspace);
         },
         "12___", 2},
        {"backspace on empty boxes does nothing",
         [](QWidget* b) { QTest::keyClick(b, Qt::Key_Backspace); }, "_____", 0},
        {"backspace on a full row empties the last box",
         [](QWidget* b) {
             // With five digits there is no next box, so the focus stays on index 4. Backspace
             // empties that box in place, without stepping back to index 3.
             QTest::keyClicks(b, "12345");
             QTest::keyClick(b, Qt::Key_Backspace);
         },
         "1234_", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CodeBoxes code(5);
        code.show();
        code.activateWindow();
        // Qt reports a focus widget only for an active window, so without this wait focusedBox
        // could give -1 whatever the row did.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&code));
        code.focusNext();
        QStringList edits;
        QObject::connect(&code, &CodeBoxes::textEdited, [&](const QString& t) { edits << t; });
        // Keys go to whichever box has the focus; the row puts them in the next empty one.
        c.keys(code.boxes().front());
        EXPECT_EQ(shown(code), c.shown);
        // text() closes up the empty boxes, so "12___" reads back as "12".
        EXPECT_EQ(code.text(), QString(c.shown).remove(QLatin1Char('_')));
        EXPECT_EQ(focusedBox(code), c.focus);
        // A case may signal no edit, as Backspace on empty boxes has nothing to change. Where
        // edits are signalled, the last must carry the final text.
        if (!edits.isEmpty()) {
            EXPECT_EQ(edits.back(), code.text());
        }
    }
}

TEST(CodeBoxes, APasteFillsTheNextBoxesWithItsDigits) {
    CodeBoxes code(5);
    code.show();
    code.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&code));
    // One digit goes in first, so the paste has to continue from the second box and not overwrite
    // the row.
    QTest::keyClicks(code.boxes().front(), "9");
    QApplication::clipboard()->setText(QStringLiteral("Your code: 12-34 56"));
    QTest::keySequence(code.boxes().front(), QKeySequence::Paste);
    // The pasted text holds the digits 123456, but four boxes are free after the 9: 1234 goes in
    // and 56 is dropped.
    EXPECT_EQ(shown(code), QStringLiteral("91234"));
    EXPECT_EQ(focusedBox(code), 4);

    // An input method commits text without key events, so this reaches the boxes by another way
    // than keyClicks does.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("7"));
    code.clear();
    // Sent to the fourth box of a cleared row, to show that the digit lands in the first empty box
    // and not in the one that received it.
    QApplication::sendEvent(code.boxes()[3], &composed);
    EXPECT_EQ(shown(code), QStringLiteral("7____")) << "an input method's digit goes first too";
}

TEST(CodeBoxes, FiveBoxesOfFiftySixInARowFourHundredWideReadingLeftToRight) {
    // A right-to-left parent would normally mirror its children, but a code is read left to right
    // in both directions.
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QWidget page;
        page.setLayoutDirection(direction);
        auto* code = new CodeBoxes(5, &page);
        page.show();
        EXPECT_EQ(code->width(), 400);
        ASSERT_EQ(code->boxes().size(), 5);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(code->boxes()[i]->size(), QSize(56, 56));
            if (i > 0) {
                EXPECT_GT(code->boxes()[i]->x(), code->boxes()[i - 1]->x());
            }
        }
        // QRect::right() is left + width - 1, so 399 means the last box ends flush with the row's
        // 400. The boxes take 5 × 56 = 280 of it, leaving 120 for spacing.
        EXPECT_EQ(code->boxes().back()->geometry().right(), 399);
    }
}
