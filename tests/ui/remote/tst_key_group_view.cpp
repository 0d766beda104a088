// The buttons of the fifteen key group kinds: which key each names, what a press and a long
// press report, which way each row reads, what a preview or a short key list does, and a sheet of
// all kinds in each language.
#include "../toolkit/DialogWindow.h"
#include "../uikit/ScreenshotGallery.h"
#include "core/model/remote/URLayout.h"
#include "core/model/remote/URRow.h"
#include "testkit/EventLoopWait.h"
#include "ui/remote/layouts/KeyDrawing.h"
#include "ui/remote/layouts/KeyGroupView.h"
#include "ui/remote/layouts/RemoteRowLine.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace halvoro {
namespace {

using Reports = std::vector<std::pair<std::size_t, bool>>;

// A group of `kind` drawn `width` wide in `language`, shown so that its cards are placed; what
// it reports goes to `reports` unless it is a preview.
std::unique_ptr<QWidget> drawn(const URLayout& group, Language language, Reports* reports,
                               int width = 360) {
    // Left empty when the caller passes no list, and an empty callback is what makes keyGroupView
    // draw a preview. Tests that check only places, faces or sizes pass nullptr for that reason.
    KeyGroupPress onKey;
    if (reports)
        onKey = [reports](std::size_t position, bool longPress) {
            // The callback keeps the bare pointer, so the caller's Reports has to outlive the
            // view. The tests here declare the list before the view, which destroys the view
            // first.
            reports->emplace_back(position, longPress);
        };
    std::unique_ptr<QWidget> view(keyGroupView(group, test::darkColors(), language, onKey));
    // The width is imposed and the height follows the group's own hint, but never below 60, so a
    // group with a small hint still has room for its keys.
    view->resize(width, std::max(view->sizeHint().height(), 60));
    view->show();
    return view;
}

// Draws the kind's standard record. That record is a temporary which ends with this call, so a
// test that changes the keys or reads them afterwards builds its own URLayout and uses the
// overload above.
std::unique_ptr<QWidget> drawn(URLayouts kind, Language language, Reports* reports,
                               int width = 360) {
    return drawn(URLayout::fromType(kind), language, reports, width);
}

// Finds a key by its "keyPosition" property and returns null if there is none. The search goes on
// after a match so that a second button with the same position fails the test. A KeyButton without
// the property would read as 0, since an invalid QVariant converts to 0, and would clash with the
// real key there.
KeyButton* keyAt(QWidget* view, int position) {
    KeyButton* found = nullptr;
    for (KeyButton* button : view->findChildren<KeyButton*>())
        if (button->property("keyPosition").toInt() == position) {
            EXPECT_EQ(found, nullptr) << "one button per position " << position;
            found = button;
        }
    return found;
}

// Looks at every QAbstractButton, not just KeyButton, so a button of another class that carries a
// position is counted too. Sorting removes the dependence on the order of the widget tree, and
// duplicates are kept, so two buttons for one position break the comparison with the expected
// list.
std::vector<int> positionsDrawn(QWidget* view) {
    std::vector<int> positions;
    for (QAbstractButton* button : view->findChildren<QAbstractButton*>())
        if (button->property("keyPosition").isValid())
            positions.push_back(button->property("keyPosition").toInt());
    std::sort(positions.begin(), positions.end());
    return positions;
}

// The centre of the key's face in the group's coordinates.
QPoint centreOf(QWidget* view, KeyButton* button) {
    // A button can be wider than the face drawn in it, so the centre is taken from the face and
    // then mapped from the button's coordinates to the view's.
    return button->mapTo(view, button->face().center());
}

// Returns the first key with exactly this text. If there is none it records a failure and returns
// null without ending the test, so callers assert the pointer before they use it. For a caption
// that stands in two groups only one of the keys is found.
KeyButton* keyShowing(QWidget* view, const QString& caption) {
    for (KeyButton* button : view->findChildren<KeyButton*>())
        if (button->text() == caption) return button;
    ADD_FAILURE() << "no key shows " << caption.toStdString();
    return nullptr;
}

// Lists the positions from 0 up to but not including count: upTo(3) gives 0, 1, 2. The count must
// not be negative, because it is cast to an unsigned size.
std::vector<int> upTo(int count) {
    std::vector<int> positions(std::size_t(count), 0);
    for (int i = 0; i < count; ++i)
        positions[std::size_t(i)] = i;
    return positions;
}

TEST(KeyGroupView, EveryKindHasItsDrawingAndAButtonPerShownKeyPosition) {
// Keeps the first argument of each entry in HALVORO_UR_LAYOUTS and drops the rest, so the list
// expands to every kind. A kind added there reaches this test without an edit here, and then fails
// the size checks until its buttons are entered below.
#define HALVORO_TEST_KIND(name, ...) URLayouts::name,
    const std::vector<URLayouts> everyKind = {HALVORO_UR_LAYOUTS(HALVORO_TEST_KIND)};
#undef HALVORO_TEST_KIND
    const std::map<URLayouts, std::vector<int>> buttons = {
        {URLayouts::Power, {0}},
        {URLayouts::Input, {0}},
        {URLayouts::Volume, {0, 1}},
        {URLayouts::Page, {0, 1}},
        {URLayouts::Navigator, upTo(5)},
        // 11 keys, 10 buttons: the key of ten has none.
        {URLayouts::Keypad, upTo(10)},
        {URLayouts::KeypadFour, upTo(4)},
        {URLayouts::Alphabet, upTo(4)},
        {URLayouts::Mute, {0}},
        {URLayouts::UpDownDoorWithPause, upTo(3)},
        {URLayouts::LeftRightWithPause, upTo(3)},
        {URLayouts::OpenCloseWithPause, upTo(3)},
        {URLayouts::OpenClose, upTo(2)},
        {URLayouts::EnableDisable, upTo(2)},
        {URLayouts::OnOff, upTo(2)},
    };
    ASSERT_EQ(everyKind.size(), 15u);
    // Equal sizes alone do not show that the map names the same kinds. The loop does the rest,
    // because at() throws for a kind that has no entry.
    ASSERT_EQ(buttons.size(), everyKind.size());
    for (const URLayouts kind : everyKind) {
        SCOPED_TRACE(std::string(urLayoutsName(kind)));
        EXPECT_NE(keyGroupDrawing(kind), nullptr);
        Reports reports;
        const auto view = drawn(kind, Language::English, &reports);
        EXPECT_EQ(positionsDrawn(view.get()), buttons.at(kind));
        for (const int position : buttons.at(kind))
            EXPECT_TRUE(keyAt(view.get(), position)->isEnabled());
    }
    // Shows that the standard keypad record really holds eleven keys, so the ten buttons expected
    // above come from the drawing and not from a shorter record.
    EXPECT_EQ(URLayout::fromType(URLayouts::Keypad).keys.size(), 11u);
}

// Each case compares the whole list of reports, so a long press that also sent a short one on
// release, or a click reported twice, would fail just as a wrong position would.
TEST(KeyGroupView, APressReportsItsKeyAndALongPressOnlyTheLongOne) {
    const struct {
        URLayouts kind;
        QString caption;
        bool longPress;
        Reports reported;
    } cases[] = {
        {URLayouts::OpenCloseWithPause, QStringLiteral("close"), true, {{2, true}}},
        {URLayouts::Navigator, QStringLiteral("OK"), false, {{4, false}}},
        {URLayouts::OnOff, QStringLiteral("off"), false, {{1, false}}},
        {URLayouts::Keypad, QStringLiteral("0"), true, {{0, true}}},
        {URLayouts::KeypadFour, QStringLiteral("1"), false, {{0, false}}},
        {URLayouts::Alphabet, QStringLiteral("D"), false, {{3, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        Reports reports;
        const auto view = drawn(c.kind, Language::English, &reports);
        KeyButton* button = keyShowing(view.get(), c.caption);
        ASSERT_TRUE(button);
        // QTest takes the point in the button's own coordinates, so it is not mapped to the view
        // as centreOf does.
        const QPoint centre = button->face().center();
        if (c.longPress) {
            QTest::mousePress(button, Qt::LeftButton, {}, centre);
            // The button is still held while this waits, so the long press has to be reported
            // before the release. The release then follows to show that it adds nothing.
            ASSERT_TRUE(test::waitUntil([&] { return !reports.empty(); }));
            QTest::mouseRelease(button, Qt::LeftButton, {}, centre);
        } else {
            QTest::mouseClick(button, Qt::LeftButton, {}, centre);
        }
        // Lets queued events run before the comparison, so that a late second report is seen too.
        test::runPending();
        EXPECT_EQ(reports, c.reported);
    }
}

TEST(KeyGroupView, APressOutsideARoundKeysDiscIsNoPressNorLongPress) {
    Reports reports;
    const auto view = drawn(URLayouts::Power, Language::English, &reports);
    KeyButton* power = keyAt(view.get(), 0);
    // Guards the point chosen next. A round key is at most 50 across, so in a button more than 70
    // wide a centred disc leaves over 10 free on each side, and x = 2 lies outside it.
    ASSERT_GT(power->width(), 50 + 20);
    const QPoint outside(2, power->height() / 2);
    QTest::mousePress(power, Qt::LeftButton, {}, outside);
    // Held until the long press's hold has run out.
    auto* hold = power->findChild<QTimer*>();
    // The hold timer runs even for a press outside the disc. Without this check a timer that had
    // never started would end the wait below at once, and the test would prove nothing about long
    // presses.
    ASSERT_TRUE(hold && hold->isActive());
    ASSERT_TRUE(test::waitUntil([&] { return !hold->isActive(); }));
    QTest::mouseRelease(power, Qt::LeftButton, {}, outside);
    test::runPending();
    EXPECT_TRUE(reports.empty());
    // The same button answers a click on its disc, so the silence before came from the place of
    // the press and not from a key that reports nothing at all.
    QTest::mouseClick(power, Qt::LeftButton, {}, power->face().center());
    EXPECT_EQ(reports, (Reports{{0, false}}));
}

// A preview lets a tap through to what holds it (the layout selector's tile); a live group takes
// it. The tap arrives as the window system gives it, at the key's place in the window.
TEST(KeyGroupView, APreviewTakesNoPressOrLongPressAndLetsItThrough) {
    for (const bool live : {false, true}) {
        SCOPED_TRACE(live ? "live" : "preview");
        Reports reports;
        // Owns the layout and, through it, the view, so neither is deleted by hand. It is declared
        // after reports and so destroyed first, which keeps the list alive as long as the callback
        // that refers to it.
        QPushButton tile;
        auto* inside = new QVBoxLayout(&tile);
        KeyGroupPress onKey;
        if (live)
            onKey = [&reports](std::size_t position, bool longPress) {
                reports.emplace_back(position, longPress);
            };
        const URLayout group = URLayout::fromType(URLayouts::OpenCloseWithPause);
        inside->addWidget(keyGroupView(group, test::darkColors(), Language::English, onKey));
        int tileTaps = 0;
        QObject::connect(&tile, &QPushButton::clicked, [&tileTaps] { ++tileTaps; });
        tile.resize(400, 100);
        tile.show();
        // The press below goes to the native window, so the window has to be on screen before its
        // handle can be used.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tile));
        KeyButton* close = keyAt(&tile, 2);
        const QPoint at = close->mapTo(&tile, close->rect().center());
        // Sent to the window and not to the key, because QTest would hand an event for a widget
        // straight to that widget. This way Qt itself looks for the widget under the point, and
        // that search is where the transparency for mouse events counts.
        QTest::mousePress(tile.windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_EQ(close->isDown(), live);
        if (live) {
            // Only the live group is held until its long press arrives, which gives the single
            // report {2, true}. The preview is released at once, so its press and release make one
            // click on the tile.
            ASSERT_TRUE(test::waitUntil([&] { return !reports.empty(); }));
        }
        QTest::mouseRelease(tile.windowHandle(), Qt::LeftButton, {}, at);
        test::runPending();
        EXPECT_EQ(reports, (live ? Reports{{2, true}} : Reports{}));
        EXPECT_EQ(tileTaps, live ? 0 : 1);
        for (KeyButton* button : tile.findChildren<KeyButton*>())
            EXPECT_EQ(button->testAttribute(Qt::WA_TransparentForMouseEvents), !live);
    }
}

// The screen reads the key at the reported position, so a record's order decides what a button
// sends.
TEST(KeyGroupView, AButtonNamesItsKeyByPositionInTheRecordsOrder) {
    URLayout volume = URLayout::fromType(URLayouts::Volume);
    // Position 0 now holds VolumeDown, while the drawing still puts the plus there. A press on the
    // plus therefore reports 0, and looking that up in this record gives VolumeDown: the face
    // comes from the position, the command from the record.
    std::swap(volume.keys[0], volume.keys[1]);
    Reports reports;
    const auto view = drawn(volume, Language::English, &reports);
    KeyButton* plus = keyAt(view.get(), 0);
    ASSERT_EQ(plus->symbol(), Symbol::Add);
    QTest::mouseClick(plus, Qt::LeftButton, {}, plus->face().center());
    ASSERT_EQ(reports, (Reports{{0, false}}));
    EXPECT_EQ(volume.keys[reports[0].first].tag, URKeyType::VolumeDown);
}

// A record may hold fewer keys than its kind draws: the buttons past its keys are shown
// disabled and report nothing.
TEST(KeyGroupView, AButtonWithoutAKeyIsDisabledAndReportsNothing) {
    const struct {
        URLayouts kind;
        std::size_t keys;
    } cases[] = {{URLayouts::Navigator, 2}, {URLayouts::Keypad, 0}, {URLayouts::OnOff, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(urLayoutsName(c.kind)));
        URLayout group = URLayout::fromType(c.kind);
        // Each count is smaller than the number of keys the kind starts with, so this only cuts
        // the list; the fill value would be copied only if the list grew. Taking front() needs a
        // standard record that is not empty.
        group.keys.resize(c.keys, group.keys.front());
        Reports reports;
        const auto view = drawn(group, Language::English, &reports);
        for (KeyButton* button : view->findChildren<KeyButton*>()) {
            const auto position = std::size_t(button->property("keyPosition").toInt());
            // With two keys the navigator's positions 0 and 1 are enabled and 2 to 4 are not. With
            // none, every keypad button is disabled.
            EXPECT_EQ(button->isEnabled(), position < c.keys) << position;
            QTest::mouseClick(button, Qt::LeftButton, {}, button->face().center());
        }
        test::runPending();
        // Every button was clicked once, the disabled ones too, so one report per key means that
        // only the enabled buttons answered.
        EXPECT_EQ(reports.size(), c.keys);
    }
}

// Where one key stands against another, by the buttons' places, in each language: the pads read
// left to right everywhere, the other rows in the language's direction, and the navigator's
// arrows stand on the side they point to.
TEST(KeyGroupView, RowsReadInTheLanguagesDirectionExceptThePadsAndTheCross) {
    enum Where { leftOf, rightOf, above, under };
    // A row reads as "first stands where from second". In Persian, for example, position 0 of the
    // on and off row stands to the right of position 1, while position 0 of the four-key pad stays
    // to the left of position 3.
    const struct {
        URLayouts kind;
        Language language;
        int first;
        Where where;
        int second;
    } cases[] = {
        {URLayouts::OnOff, Language::Persian, 0, rightOf, 1},
        {URLayouts::OnOff, Language::English, 0, leftOf, 1},
        {URLayouts::OnOff, Language::Arabic, 0, rightOf, 1},
        {URLayouts::OpenCloseWithPause, Language::Persian, 0, rightOf, 1},
        {URLayouts::OpenCloseWithPause, Language::Persian, 1, rightOf, 2},
        {URLayouts::UpDownDoorWithPause, Language::Arabic, 0, rightOf, 2},
        {URLayouts::UpDownDoorWithPause, Language::English, 0, leftOf, 2},
        {URLayouts::LeftRightWithPause, Language::Persian, 0, rightOf, 2},
        {URLayouts::LeftRightWithPause, Language::English, 0, leftOf, 2},
        {URLayouts::EnableDisable, Language::Arabic, 0, rightOf, 1},
        {URLayouts::KeypadFour, Language::Persian, 0, leftOf, 3},
        {URLayouts::Alphabet, Language::Arabic, 0, leftOf, 3},
        {URLayouts::Keypad, Language::Persian, 1, leftOf, 3},
        {URLayouts::Keypad, Language::Arabic, 7, leftOf, 9},
        {URLayouts::Keypad, Language::Persian, 0, under, 8},
        {URLayouts::Keypad, Language::English, 1, above, 4},
        {URLayouts::Navigator, Language::Persian, 3, rightOf, 2},
        {URLayouts::Navigator, Language::English, 3, rightOf, 2},
        {URLayouts::Navigator, Language::Arabic, 3, rightOf, 2},
        {URLayouts::Navigator, Language::English, 0, above, 4},
        {URLayouts::Navigator, Language::Persian, 1, under, 4},
        {URLayouts::Volume, Language::Persian, 0, above, 1},
        {URLayouts::Page, Language::English, 0, above, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(urLayoutsName(c.kind)) + " " +
                     std::string(languageCode(c.language)) + " " + std::to_string(c.first) + " " +
                     std::to_string(c.second));
        const auto view = drawn(c.kind, c.language, nullptr, 480);
        const QPoint first = centreOf(view.get(), keyAt(view.get(), c.first));
        const QPoint second = centreOf(view.get(), keyAt(view.get(), c.second));
        // Keys side by side must also share their height, and keys one above the other their x.
        // The comparison is exact, so a key that is one pixel out of line fails.
        switch (c.where) {
        case leftOf:
            EXPECT_LT(first.x(), second.x());
            EXPECT_EQ(first.y(), second.y());
            break;
        case rightOf:
            EXPECT_GT(first.x(), second.x());
            EXPECT_EQ(first.y(), second.y());
            break;
        case above:
        case under:
            EXPECT_EQ(first.x(), second.x());
            // One comparison serves both cases. For "above" it has to be true that the first key
            // has the smaller y, and for "under" it has to be false, since y grows downwards.
            EXPECT_EQ(c.where == above, first.y() < second.y());
            break;
        }
    }
}

TEST(KeyGroupView, WordsFollowTheLanguageAndSymbolsTheKeys) {
    using Faces = std::vector<std::variant<Symbol, const char*>>;
    // The faces are listed by key position, not by their place on screen. The Persian row with
    // pause thus has ArrowRight at 0 and ArrowLeft at 2, although position 0 is drawn on the
    // right.
    const struct {
        URLayouts kind;
        Language language;
        Faces faces;
    } cases[] = {
        {URLayouts::OnOff, Language::Persian, {"روشن", "خاموش"}},
        {URLayouts::OnOff, Language::English, {"on", "off"}},
        {URLayouts::OnOff, Language::Arabic, {"على", "ايقاف"}},
        {URLayouts::OpenClose, Language::Persian, {"باز کردن", "بستن"}},
        {URLayouts::OpenClose, Language::Arabic, {"open", "close"}},
        {URLayouts::OpenCloseWithPause, Language::English, {"open", Symbol::Pause, "close"}},
        {URLayouts::EnableDisable, Language::Persian, {"فعال کردن", "غیر فعال کردن"}},
        {URLayouts::EnableDisable, Language::Arabic, {"Activate", "Deactivate"}},
        {URLayouts::Alphabet, Language::Persian, {"A", "B", "C", "D"}},
        {URLayouts::KeypadFour, Language::Arabic, {"1", "2", "3", "4"}},
        {URLayouts::Keypad, Language::Persian, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {URLayouts::Navigator,
         Language::Arabic,
         {Symbol::ArrowUp, Symbol::ArrowDown, Symbol::ArrowLeft, Symbol::ArrowRight, "OK"}},
        {URLayouts::Volume, Language::English, {Symbol::Add, Symbol::Remove}},
        {URLayouts::Page, Language::English, {Symbol::ArrowUp, Symbol::ArrowDown}},
        {URLayouts::Power, Language::Arabic, {Symbol::Power}},
        {URLayouts::Input, Language::Arabic, {Symbol::Input}},
        {URLayouts::Mute, Language::Arabic, {Symbol::VolumeOff}},
        {URLayouts::UpDownDoorWithPause,
         Language::Arabic,
         {Symbol::ArrowUp, Symbol::Pause, Symbol::ArrowDown}},
        // Back points to where the line starts.
        {URLayouts::LeftRightWithPause,
         Language::Persian,
         {Symbol::ArrowRight, Symbol::Pause, Symbol::ArrowLeft}},
        {URLayouts::LeftRightWithPause,
         Language::English,
         {Symbol::ArrowLeft, Symbol::Pause, Symbol::ArrowRight}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(urLayoutsName(c.kind)) + " " +
                     std::string(languageCode(c.language)));
        const auto view = drawn(c.kind, c.language, nullptr);
        // Only the listed positions are looked up here; that no further buttons exist is checked
        // by the test of every kind.
        for (std::size_t position = 0; position < c.faces.size(); ++position) {
            KeyButton* button = keyAt(view.get(), int(position));
            ASSERT_TRUE(button) << position;
            // A face is either a symbol or a word. A word key must also have no symbol, so that
            // one showing both would fail.
            if (const auto* symbol = std::get_if<Symbol>(&c.faces[position])) {
                EXPECT_EQ(button->symbol(), *symbol) << position;
            } else {
                EXPECT_EQ(button->symbol(), std::nullopt) << position;
                EXPECT_EQ(button->text(),
                          QString::fromUtf8(std::get<const char*>(c.faces[position])))
                    << position;
            }
        }
    }
    // The column's names are no keys.
    for (const auto& [kind, name] : {std::pair{URLayouts::Volume, "VOL"}, {URLayouts::Page, "P"}}) {
        // Drawn in Persian, which has its own script, to show that these two names keep their
        // Latin letters there.
        const auto view = drawn(kind, Language::Persian, nullptr);
        test::expectShows(view.get(), QString::fromLatin1(name));
    }
}

// Round keys are as wide as they may be up to 50 and the Volume and Page columns up to 70; the
// red, green, deep orange and blue keys are coloured, the others in the theme's menu colour.
TEST(KeyGroupView, RoundKeysAndColumnsTakeTheirWidthUpToTheirSizeAndTheirColours) {
    // In the last case four keys share 100 with three gaps of 8 between them, which leaves 76 and
    // so 19 for each. At 600 the same sum would give 144, and the limit of 50 applies.
    const struct {
        URLayouts kind;
        int width;
        int diameter;
    } discs[] = {{URLayouts::Power, 200, 50},
                 {URLayouts::Power, 30, 30},
                 {URLayouts::Mute, 49, 49},
                 {URLayouts::KeypadFour, 600, 50},
                 {URLayouts::KeypadFour, 100, (100 - 3 * 8) / 4}};
    for (const auto& c : discs) {
        SCOPED_TRACE(std::string(urLayoutsName(c.kind)) + " " + std::to_string(c.width));
        const auto view = drawn(c.kind, Language::English, nullptr, c.width);
        EXPECT_EQ(keyAt(view.get(), 0)->diameter(), c.diameter);
    }
    // The column takes 70 of 200, exactly fills 70, and shrinks to 50 when there is no more.
    for (const auto& [width, column] : {std::pair{200, 70}, {70, 70}, {50, 50}}) {
        const auto view = drawn(URLayouts::Volume, Language::English, nullptr, width);
        const auto* card = view->findChild<CentredKeyCard*>();
        ASSERT_TRUE(card);
        EXPECT_EQ(card->card()->width(), column) << width;
        // geometry() is relative to the card's parent, so this also relies on that parent starting
        // at the view's left edge.
        EXPECT_EQ(card->card()->geometry().center().x(), view->rect().center().x()) << width;
    }
    for (const bool dark : {true, false}) {
        const ThemeColors theme = ThemeColors::forMode(dark);
        // Builds a live group for each colour asked for and does not show it, since no place or
        // size is read. The lambda returns the colour by value, so it outlasts the view, which is
        // destroyed on return.
        const auto fillOf = [&theme](URLayouts kind, int position) {
            const std::unique_ptr<QWidget> view(keyGroupView(
                URLayout::fromType(kind), theme, Language::Persian, [](std::size_t, bool) {}));
            return keyAt(view.get(), position)->fill();
        };
        EXPECT_EQ(fillOf(URLayouts::Power, 0), kKeyRed);
        EXPECT_EQ(fillOf(URLayouts::Alphabet, 0), kKeyRed);
        EXPECT_EQ(fillOf(URLayouts::Alphabet, 1), kKeyGreen);
        EXPECT_EQ(fillOf(URLayouts::Alphabet, 2), kKeyDeepOrange);
        EXPECT_EQ(fillOf(URLayouts::Alphabet, 3), kKeyBlue);
        // These expect the colour of the theme being tested, while the coloured keys above expect
        // the same constants in the dark and the light theme.
        for (const URLayouts kind : {URLayouts::Input, URLayouts::Mute, URLayouts::KeypadFour,
                                     URLayouts::OnOff, URLayouts::Keypad})
            EXPECT_EQ(fillOf(kind, 0), theme.flowMenuColor) << urLayoutsName(kind);
    }
}

// Every kind as the control screen shows it, each row on twelve shares: one row of the small
// groups, then the navigator, the keypad and the wide rows.
QWidget* sheetOfEveryKind(const ThemeColors& theme, Language language) {
    // Has no parent, so it belongs to the caller.
    auto* sheet = new QWidget;
    // A plain QWidget inside another one does not paint its own background. With this flag it
    // fills itself with the palette's Window colour, which is set to the dialog background below.
    sheet->setAutoFillBackground(true);
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, theme.dialogBackground);
    sheet->setPalette(palette);
    auto* rows = new QVBoxLayout(sheet);
    rows->setSpacing(10);
    // Each inner list becomes one row. Every one of the fifteen kinds stands in exactly one of
    // them, and the caption counts in the screenshot test depend on that.
    const std::vector<std::vector<URLayouts>> lines = {
        {URLayouts::Power, URLayouts::Input, URLayouts::Mute, URLayouts::Volume, URLayouts::Page},
        {URLayouts::Navigator},
        {URLayouts::Keypad},
        {URLayouts::KeypadFour},
        {URLayouts::Alphabet},
        {URLayouts::UpDownDoorWithPause},
        {URLayouts::LeftRightWithPause},
        {URLayouts::OpenCloseWithPause},
        {URLayouts::OpenClose},
        {URLayouts::EnableDisable},
        {URLayouts::OnOff},
    };
    for (const auto& kinds : lines) {
        URRow row;
        row.align = URRowAlign::center;
        for (const URLayouts kind : kinds)
            row.layouts.push_back(URLayout::fromType(kind));
        // The sheet owns the rows' records while it lives.
        auto* kept = new URRow(std::move(row));
        // The empty callback makes these groups previews. Their keys are still drawn as enabled,
        // which the last check of the screenshot test asks for.
        QWidget* line = remoteRowLine(
            *kept, [&](const URLayout& group) { return keyGroupView(group, theme, language, {}); });
        // Adding the line to the sheet's layout makes it a child of the sheet, so deleting the
        // sheet destroys the lines, and each line frees its own record.
        QObject::connect(line, &QObject::destroyed, [kept] { delete kept; });
        rows->addWidget(line);
    }
    // Takes up the spare height at the bottom, so the rows stay together at the top and are not
    // spread over the sheet.
    rows->addStretch(1);
    return sheet;
}

TEST(Screenshots, KeyGroupsOfEveryKind) {
    test::ScreenshotGallery::shootThemes(
        "remote-key-groups", {420, 1140},
        [](const AppLocalizations& texts, const ThemeColors& theme) {
            return sheetOfEveryKind(theme, texts.language());
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            // The digits are ones that only the full keypad has. 1 to 4 are also on the four-key
            // pad and would not tell which of the two was drawn.
            for (const char* caption : {"VOL", "P", "OK", "A", "D", "0", "9"})
                test::expectShows(shown, QString::fromLatin1(caption));
            // The word for "open" is expected twice, once from the row with pause and once from
            // the row without; the others belong to a single row. Arabic uses the English words
            // for open and deactivate, so those two captions differ only in Persian.
            for (const QString& caption :
                 {textIn(language, "روشن", "on", "على"), textIn(language, "خاموش", "off", "ايقاف"),
                  textIn(language, "باز کردن", "open", "open"),
                  textIn(language, "غیر فعال کردن", "Deactivate", "Deactivate")})
                EXPECT_EQ(test::widgetsShowing(shown, caption).size(),
                          caption == textIn(language, "باز کردن", "open", "open") ? 2 : 1)
                    << caption.toStdString();
            // The pads read left to right, the words in the language's direction.
            test::expectBefore(test::shownWith(shown, textIn(language, "روشن", "on", "على")),
                               test::shownWith(shown, textIn(language, "خاموش", "off", "ايقاف")),
                               texts);
            // The positions are mapped to the sheet because each key's own x is relative to its
            // parent. ASSERT_TRUE returns from this lambda only, so a missing key skips its
            // comparison and the checks after it still run.
            const auto leftOf = [shown](const char* left, const char* right) {
                const QWidget* a = keyShowing(shown, QString::fromLatin1(left));
                const QWidget* b = keyShowing(shown, QString::fromLatin1(right));
                ASSERT_TRUE(a && b);
                EXPECT_LT(a->mapTo(shown, QPoint()).x(), b->mapTo(shown, QPoint()).x());
            };
            leftOf("A", "D");
            leftOf("7", "9");
            // Covers the word keys as well as the round ones: a diameter of 0 would mean that the
            // row left a key no room.
            for (KeyButton* button : shown->findChildren<KeyButton*>())
                EXPECT_TRUE(button->isVisible() && button->isEnabled() && button->diameter() > 0);
        });
}

} // namespace
} // namespace halvoro
