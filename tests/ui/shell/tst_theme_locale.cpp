/*
 * Checks the application's look and language against a settings store kept in a test folder: the
 * stored dark flag, the palette, style sheet and fonts, the contrast of text on its background,
 * and the switch of language. A stored flag takes effect only some time after a ThemeManager is
 * built, so the test of it waits for themeChanged. The tests that restyle the running QApplication
 * save its old look first and put it back at the end, because the tests of one process share that
 * one object. The contrast checks need no widgets and work on colour values alone.
 */
#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "testkit/EventLoopWait.h"
#include "testkit/StoreTestFolder.h"
#include "ui/shell/Contrast.h"
#include "ui/shell/LocaleController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace halvoro {
namespace {

// The folder is declared first, so it exists before the store is opened in it and is removed only
// after the store is gone.
struct Store {
    test::StoreTestFolder folder;
    StorageManager store;
    Store() { store.init(folder.storeFolder()); }
};

TEST(ThemeManager, OnlyAStoredFalseSwitchesTheOwnColoursToLight) {
    // A missing key is nullopt. Only the exact lower-case text "false" gives the light colours;
    // "False" and the empty string both leave the theme dark.
    const struct {
        std::optional<const char*> stored;
        bool dark;
    } cases[] = {
        {std::nullopt, true}, {"true", true}, {"False", true}, {"", true}, {"false", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        Store s;
        // The value has to be in place before the ThemeManager is built, which picks it up without
        // any further call.
        if (c.stored) s.store.writeString(storeKeys::isDark, *c.stored);
        ThemeManager theme(s.store);
        // Dark at once, whatever the store says.
        EXPECT_EQ(theme.colors().dialogBackground, QColor(0x2C, 0x2C, 0x2C));
        // The signal comes even when the stored value leaves the mode dark, so the same wait
        // serves all five rows.
        QSignalSpy changed(&theme, &ThemeManager::themeChanged);
        ASSERT_TRUE(test::waitUntil([&] { return changed.count() > 0; }));
        EXPECT_EQ(theme.isDark(), c.dark);
        EXPECT_EQ(theme.colors().dialogBackground,
                  c.dark ? QColor(0x2C, 0x2C, 0x2C) : QColor(0xE8, 0xE8, 0xE8));
        // The light text is translucent, with an alpha of 192 out of 255, so the colour seen on
        // screen also depends on what lies under it.
        EXPECT_EQ(theme.colors().textColor,
                  c.dark ? QColor(0xF5, 0xF5, 0xF5) : QColor(0x15, 0x15, 0x15, 192));
    }
}

// The button gets its style once, in the dark mode. initTheme(false) must then change the fill of
// the button that already exists, without a second applyTo.
TEST(ThemeManager, TheWindowAndTheButtonsFollowTheMode) {
    Store s;
    ThemeManager theme(s.store);
    auto& app = *qobject_cast<QApplication*>(QCoreApplication::instance());
    const QString sheetBefore = app.styleSheet();
    const QFont fontBefore = QApplication::font();
    const QPalette paletteBefore = QApplication::palette();
    theme.install(app, Language::Persian);
    QPushButton button(QStringLiteral("Ok"));
    theme.colors().simpleButtonStyle.applyTo(button);
    button.resize(120, 50);
    // Beside the text, inside the rounded corners.
    const auto fill = [&] { return button.grab().toImage().pixelColor(6, 25); };
    const QColor darkFill = fill();
    theme.initTheme(false);
    const QColor lightFill = fill();
    // Lightness runs from 0 to 255. The wide gap between the two limits lets a shade be adjusted
    // without breaking the test, while a fill that ignores the mode still fails one of them.
    EXPECT_LT(darkFill.lightness(), 80);
    EXPECT_GT(lightFill.lightness(), 180);
    // The application's dark text needs a light window under it.
    EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 180);
    // Drops every connection from the theme's signals to the application, so the theme cannot
    // restyle it once the old look is back.
    theme.disconnect(&app);
    app.setStyleSheet(sheetBefore);
    QApplication::setFont(fontBefore);
    QApplication::setPalette(paletteBefore);
}

TEST(ThemeContrast, TheFormulaMatchesKnownPairs) {
    // Published WCAG figures: #777777 on white just misses AA, black on white is the maximum.
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    // White has a luminance of 1 and black of 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.001);
    // One step darker than #777777 is enough to pass 4.5, so the two greys lie on either side of
    // the limit.
    EXPECT_NEAR(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
}

// Text on a coloured fill takes the ink that reads on it, at 4.5:1 or more on the fills the
// screens use.
TEST(ThemeContrast, TextOnAFillTakesTheInkThatReads) {
    // The dark ink is #212121, not pure black. On the grey #9E9E9E it reaches about 6:1, where
    // white would reach only about 2.7:1.
    const struct {
        QColor fill;
        QColor ink;
    } cases[] = {{Qt::white, QColor(0x21, 0x21, 0x21)},
                 {Qt::black, Qt::white},
                 {QColor(0x9E, 0x9E, 0x9E), QColor(0x21, 0x21, 0x21)}, // grey
                 {QColor(0x00, 0xBC, 0xD4), QColor(0x21, 0x21, 0x21)}, // cyan
                 {kIndigo, Qt::white}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill.name().toStdString());
        EXPECT_EQ(inkOn(c.fill), c.ink);
        EXPECT_GE(contrastRatio(inkOn(c.fill), c.fill), 4.5);
    }
}

// Inks can be translucent, so each is first blended over its surface and the ratio is taken from
// the resulting colour. Every ink is tried on every surface, 6 x 6 = 36 pairs in each mode, so a
// colour changed in one table has to read against the whole of the other.
TEST(ThemeContrast, EveryTextOnEveryBackgroundReadsAtFourAndAHalfToOne) {
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const ThemeColors c = ThemeColors::forMode(dark);
        const QPalette palette = ThemeManager::palette(c);
        const struct {
            const char* surface;
            QColor colour;
        } surfaces[] = {{"dialog", c.dialogBackground},
                        {"building", c.buildingBackground},
                        {"app bar", c.appBarColor},
                        {"menu", c.flowMenuColor},
                        {"window", palette.color(QPalette::Window)},
                        {"field", c.fieldBackground}};
        for (const auto& surface : surfaces) {
            const struct {
                const char* text;
                QColor colour;
            } inks[] = {{"text", c.textColor},
                        {"secondary", c.secondaryText},
                        {"accent", c.accent},
                        {"error", c.errorText},
                        {"window text", palette.color(QPalette::WindowText)},
                        {"placeholder", palette.color(QPalette::PlaceholderText)}};
            for (const auto& ink : inks)
                EXPECT_GE(contrastRatio(over(ink.colour, surface.colour), surface.colour), 4.5)
                    << ink.text << " on " << surface.surface;
        }
        for (const ButtonStyle* style :
             {&c.simpleButtonStyle, &c.zeroPaddingButtonStyle, &c.groupButtonStyle,
              &c.accentButtonStyle, &c.deleteButtonStyle, &c.infoButtonStyle}) {
            // Two blends in this order: the button's background over the dialog's gives the fill,
            // and the text over that fill gives the ink. Buttons are checked on the dialog
            // background only.
            const QColor fill = over(style->background, c.dialogBackground);
            EXPECT_GE(contrastRatio(over(style->foreground, fill), fill), 4.5) << style->name;
        }
    }
}

// The standard widgets the screens use take the theme's look in both modes: scroll bars
// without arrow buttons, a flat combo box, an unticked box that stands out from its background.
TEST(ThemeManager, StandardWidgetsTakeTheThemesLook) {
    auto& app = *qobject_cast<QApplication*>(QCoreApplication::instance());
    const QString sheetBefore = app.styleSheet();
    const QPalette paletteBefore = QApplication::palette();
    for (const bool dark : {true, false}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const ThemeColors colors = ThemeColors::forMode(dark);
        // Both values are computed from the colours alone, so no store or ThemeManager is needed
        // here. They are set before the widgets are made, which then take the look of the mode
        // under test from the start.
        QApplication::setPalette(ThemeManager::palette(colors));
        app.setStyleSheet(ThemeManager::styleSheet(colors));
        QWidget page;
        page.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&page);
        auto* bar = new QScrollBar(Qt::Vertical);
        bar->setRange(0, 100);
        bar->setFixedHeight(120);
        auto* combo = new QComboBox;
        combo->addItems({QStringLiteral("Kitchen"), QStringLiteral("Hall")});
        combo->setFixedSize(200, 40);
        auto* box = new QCheckBox;
        for (QWidget* w : std::initializer_list<QWidget*>{bar, combo, box})
            column->addWidget(w);
        page.resize(240, 260);
        page.show();
        // Lets the layout place the widgets; the pixel positions read below depend on it.
        QCoreApplication::processEvents();

        // Asks the style, through an option filled in by hand, where the bar's arrow button would
        // lie. An empty rectangle means that it takes no room.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = 0;
        option.maximum = 100;
        EXPECT_TRUE(
            bar->style()
                ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar)
                .isEmpty())
            << "no arrow buttons";
        EXPECT_LE(bar->sizeHint().width(), 12);

        // Flat: the fill just inside the top of the box is the fill just inside its bottom.
        const QImage comboPicture = combo->grab().toImage();
        // The rows of a box 40 high run from 0 to 39, so 4 and 35 are equally far from its edges.
        // A gradient from top to bottom would make them differ.
        EXPECT_EQ(comboPicture.pixelColor(40, 4), comboPicture.pixelColor(40, 35));

        // The empty square's outline against the page: 3:1 at least, as for any control.
        const QImage page_ = page.grab().toImage();
        const QRect square(box->mapTo(&page, QPoint()), box->size());
        // The check box has no text, so 80 pixels in, well past the square, there is only the
        // page's own colour.
        const QColor ground = page_.pixelColor(square.left() + 80, square.center().y());
        // Walks 24 pixels along the middle row and keeps the highest ratio, so the exact place and
        // width of the outline do not matter. It starts from 1, the ratio of two equal colours.
        double strongest = 1;
        for (int x = square.left(); x < square.left() + 24; ++x)
            strongest = std::max(strongest,
                                 contrastRatio(page_.pixelColor(x, square.center().y()), ground));
        EXPECT_GE(strongest, 3.0);
    }
    app.setStyleSheet(sheetBefore);
    QApplication::setPalette(paletteBefore);
}

// The families form an ordered list: Qt takes a letter from a later family when the earlier one
// lacks it, so the language's own family has to come first.
TEST(ThemeManager, TheFontIsTheLanguagesFamilyThenOneWithArabicLetters) {
    EXPECT_EQ(ThemeManager::applicationFont(Language::Persian).families(),
              QStringList({QStringLiteral("IranYekan"), QStringLiteral("Noto Sans Arabic")}));
    EXPECT_EQ(ThemeManager::applicationFont(Language::English).families().first(),
              QStringLiteral("IranYekanEnglish"));
    EXPECT_EQ(ThemeManager::applicationFont(Language::Arabic).families().first(),
              QStringLiteral("IranYekan"));
}

TEST(LocaleController, ASwitchIsStoredAndTurnsOpenPagesAtOnce) {
    Store s;
    // The controller is given this variable and writes the chosen language back into it, which the
    // loop below checks after each switch.
    Language current = Language::Persian;
    LocaleController locale(s.store, current);
    locale.apply();
    QWidget page;
    auto* row = new QHBoxLayout(&page);
    auto* first = new QLabel(QStringLiteral("first"));
    row->addWidget(first);
    row->addWidget(new QLabel(QStringLiteral("second")));
    page.resize(300, 40);
    page.show();
    QString shownText;
    // The slot reads the texts while the signal is being sent, so the test fails if
    // languageChanged comes before the new texts are in place.
    QObject::connect(&locale, &LocaleController::languageChanged, &page,
                     [&] { shownText = QString::fromUtf8(locale.texts().cancel().data()); });
    EXPECT_EQ(page.layoutDirection(), Qt::RightToLeft);
    const struct {
        Language language;
        const char* code;
        Qt::LayoutDirection direction;
        const char* cancel;
    } cases[] = {{Language::English, "en", Qt::LeftToRight, "Cancel"},
                 {Language::Arabic, "ar", Qt::RightToLeft, "إلغاء"},
                 {Language::Persian, "fa", Qt::RightToLeft, "انصراف"}};
    // Persian comes last although the controller starts in it, so each row is a real change from
    // the language before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        locale.setLanguage(c.language);
        EXPECT_EQ(current, c.language);
        EXPECT_EQ(s.store.readString(storeKeys::locale), c.code);
        EXPECT_EQ(page.layoutDirection(), c.direction);
        EXPECT_EQ(shownText, QString::fromUtf8(c.cancel));
        // Lays the row out now instead of on a later event, so the position read next is the new
        // one. The page is 300 wide, so a centre below 150 means the left half.
        page.layout()->activate();
        // The first widget of the row sits at the reading start.
        EXPECT_EQ(first->geometry().center().x() < 150, c.direction == Qt::LeftToRight);
    }
}

} // namespace
} // namespace halvoro
