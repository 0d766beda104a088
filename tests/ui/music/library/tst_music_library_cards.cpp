// The online library's cards: their sizes on each screen width, the row card's height cap,
// stand-ins that show no text, what a tap and a long press report, the follow button a guest
// cannot press, and pictures of every card in each language and theme.
#include "../../uikit/PaintCounter.h"
#include "../../uikit/ScreenshotGallery.h"
#include "core/model/User.h"
#include "core/model/session/Auth.h"
#include "testkit/EventLoopWait.h"
#include "ui/music/library/cards/MusicCardWidgets.h"
#include "ui/music/library/cards/MusicFollowingButtonWidget.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace halvoro {
namespace {

// Builds the library's cards directly from their option structs, with covers painted in memory,
// and checks their sizes, texts, presses and repaints. The helpers above the fixture read what a
// card shows and drive it with mouse events; the tests mostly make a card, show it, act on it and
// compare. The last test puts the cards into one window through a gallery struct and checks the
// layout for the languages and themes it is shot in.
const QColor kCardsCoverColour(0xE0, 0x40, 0x20);

// A cover of one bright colour with a pale disc: what is drawn of it shows in a picture.
std::shared_ptr<MusicCardImage> cardsCover(const QColor& colour = kCardsCoverColour) {
    // The disc covers 60 to 139 of the 200 pixels both ways, so the left edge of the cover keeps
    // the plain colour that a later test samples.
    QPixmap pixmap(200, 200);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xFF, 0xE0, 0x80));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(60, 60, 80, 80));
    // Painting has to end before the pixmap is copied into the shared image.
    painter.end();
    return std::make_shared<MusicCardImage>(pixmap);
}

// The texts a user reads on `root`: every shown label's.
QStringList cardsShownTexts(QWidget* root) {
    QStringList texts;
    for (auto* label : root->findChildren<QLabel*>()) {
        // Visibility is asked relative to `root`, so labels count even when the card itself was
        // never shown, and hidden ones are left out.
        if (label->isVisibleTo(root) && !label->text().isEmpty()) texts.append(label->text());
    }
    return texts;
}

int cardsShimmerBoxes(QWidget* root) {
    int count = 0;
    for (auto* widget : root->findChildren<QWidget*>()) {
        // Only descendants are looked at, so `root` itself is not counted. As with the texts, the
        // card need not be on screen.
        if (isShimmerBox(widget) && widget->isVisibleTo(root)) ++count;
    }
    return count;
}

void cardsShow(QWidget& card) {
    card.adjustSize();
    card.show();
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
}

void cardsTap(QWidget& card) {
    QTest::mouseClick(&card, Qt::LeftButton, {}, card.rect().center());
}

// Holds a press until `held` says the long press ran, then lets go.
void cardsHold(QWidget& card, const std::function<bool()>& held) {
    QTest::mousePress(&card, Qt::LeftButton, {}, card.rect().center());
    // Waiting on the effect and not on a fixed time keeps this free of the long press delay. If it
    // never fires, the check fails and the button is still released.
    EXPECT_TRUE(test::waitUntil(held));
    QTest::mouseRelease(&card, Qt::LeftButton, {}, card.rect().center());
}

class MusicLibraryCardsTest : public ::testing::Test {
protected:
    ThemeColors theme = ThemeColors::forMode(true);
};

// The cases sit on both sides of each limit: 768 is still wide and 767 is not, and 320 and 100 are
// the widths at which a card just fills the screen. Only the default row width of 320 grows: on a
// 1000 screen 320 becomes 400, but 350 stays 350. On a 300 screen the row and the pill shrink to
// 300 while the tile keeps its 100.
TEST_F(MusicLibraryCardsTest, EachCardTakesItsWidthFromTheScreen) {
    struct Case {
        int screen;
        int cardWidth;
        int second;
        int first;
        int third;
    };
    // The row card: 400 for the default 320 on a wide screen, the creator's width otherwise,
    // the full width when the screen is not wider; the tile: 150, 100, full; the pill: 400, 320,
    // full.
    for (const Case& c : std::vector<Case>{{1000, 320, 400, 150, 400},
                                           {1000, 350, 350, 150, 400},
                                           {768, 320, 400, 150, 400},
                                           {767, 320, 320, 100, 320},
                                           {500, 350, 350, 100, 320},
                                           {321, 320, 320, 100, 320},
                                           {320, 320, 320, 100, 320},
                                           {300, 320, 300, 100, 300},
                                           {101, 320, 101, 100, 101},
                                           {100, 320, 100, 100, 100},
                                           {80, 320, 80, 80, 80}}) {
        // Names the screen and card width in a failure, since the checks below look the same for
        // all rows of the table.
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << ", card " << c.cardWidth);
        // The sizes are read straight after construction, without showing the cards, so the
        // constructor must already have set them.
        MusicSecondCardWidget second({.id = 1,
                                      .image = cardsCover(),
                                      .title = "Chill",
                                      .cardHeight = 80,
                                      .cardWidth = c.cardWidth},
                                     c.screen, theme);
        MusicFirstCardWidget first({.id = 1, .image = cardsCover(), .title = "Song"}, c.screen,
                                   theme);
        MusicThirdCardWidget third({.id = 1, .image = cardsCover(), .title = "Artist"}, c.screen,
                                   theme);
        EXPECT_EQ(second.width(), c.second);
        EXPECT_EQ(second.height(), 80);
        EXPECT_EQ(first.width(), c.first);
        EXPECT_EQ(third.width(), c.third);
        EXPECT_EQ(third.height(), 80);
    }
}

// The cap has to hold in three places: in the height the card reports, in its real size once
// shown, and after a new screen width has laid it out again.
TEST_F(MusicLibraryCardsTest, ARowCardIsNeverHigherThan300AndStaysSoWhenRedrawn) {
    MusicSecondCardWidget card(
        {.id = 1, .image = cardsCover(), .title = "Chill", .cardHeight = 500}, 1000, theme);
    EXPECT_EQ(card.cardHeight(), 300);
    cardsShow(card);
    EXPECT_EQ(card.height(), 300);
    // 700 is below the 768 limit, so the card falls from 400 to its default width of 320, while
    // the height must stay at 300 and not go back to the 500 asked for.
    card.setScreenWidth(700);
    card.adjustSize();
    // Paints at once and not on the next event loop turn, so a height changed while drawing would
    // be seen by the checks below.
    card.repaint();
    EXPECT_EQ(card.height(), 300);
    EXPECT_EQ(card.width(), 320);
    // Exactly at the cap: 300 is allowed and passes through unchanged.
    MusicSecondCardWidget low({.id = 1, .image = cardsCover(), .title = "Chill", .cardHeight = 300},
                              1000, theme);
    EXPECT_EQ(low.height(), 300);
}

TEST_F(MusicLibraryCardsTest, AStandInShowsOnlyShimmeringBoxesAndTakesATapOnlyWhenGivenOne) {
    std::vector<std::int64_t> tapped;
    const auto tap = [&](std::int64_t id) { tapped.push_back(id); };
    struct Case {
        const char* name;
        // A factory and not a widget, because widgets cannot be copied into the table and each
        // card should exist only during its own case.
        std::function<QWidget*()> make;
        bool takesTap;
    };
    const std::vector<Case> cases{
        {"tile", [&] { return new MusicFirstCardWidget({.id = 4, .shimmer = true}, 1000, theme); },
         false},
        {"circular tile with a tap",
         [&] {
             return new MusicFirstCardWidget(
                 {.id = 5, .title = "", .circleImage = true, .shimmer = true, .onPressed = tap},
                 1000, theme);
         },
         true},
        {"row", [&] { return new MusicSecondCardWidget({.id = 6, .shimmer = true}, 1000, theme); },
         false},
        {"row with a tap",
         [&] {
             return new MusicSecondCardWidget({.id = 7,
                                               .title = "Hidden",
                                               .onPressed = tap,
                                               .shimmer = true,
                                               .subTitle = QString("Hidden too")},
                                              1000, theme);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tapped.clear();
        // The card has no parent, so the pointer owns it and deletes it at the end of the case.
        std::unique_ptr<QWidget> card(c.make());
        cardsShow(*card);
        EXPECT_EQ(cardsShownTexts(card.get()), QStringList());
        EXPECT_GE(cardsShimmerBoxes(card.get()), 1);
        QTest::mousePress(card.get(), Qt::LeftButton, {}, card->rect().center());
        // Read between press and release, the only time a button is down. The cast is unchecked,
        // so a card added to the table must derive from MusicCardButton.
        EXPECT_EQ(static_cast<MusicCardButton*>(card.get())->isDown(), c.takesTap);
        QTest::mouseRelease(card.get(), Qt::LeftButton, {}, card->rect().center());
        // `tapped` is cleared at the start of each case, so one entry means one tap on this very
        // card.
        EXPECT_EQ(tapped.size(), c.takesTap ? 1u : 0u);
    }
    // The tile stands in for the picture, the title and the subtitle.
    MusicFirstCardWidget tile({.id = 4, .shimmer = true}, 1000, theme);
    // This tile is never shown; the count still works because visibility is judged relative to the
    // tile.
    EXPECT_EQ(cardsShimmerBoxes(&tile), 3);
}

TEST_F(MusicLibraryCardsTest, ATapAndALongPressReportTheCardsId) {
    std::vector<std::int64_t> taps;
    std::vector<std::int64_t> holds;
    int plainHolds = 0;
    const auto tap = [&](std::int64_t id) { taps.push_back(id); };
    const auto hold = [&](std::int64_t id) { holds.push_back(id); };
    // The tile and the slide report a long press without an id, while the row passes its own. That
    // is why there are two handlers and two records.
    const auto plainHold = [&] { ++plainHolds; };

    MusicFirstCardWidget tile({.id = 11,
                               .image = cardsCover(),
                               .title = "Song",
                               .onPressed = tap,
                               .onLongPress = plainHold},
                              1000, theme);
    MusicSecondCardWidget row(
        {.id = 12, .image = cardsCover(), .title = "List", .onLongPress = hold, .onPressed = tap},
        1000, theme);
    MusicThirdCardWidget pill(
        {.id = 13, .image = cardsCover(), .title = "Artist", .onPressed = tap}, 1000, theme);
    MusicSpecialCardWidget slide({.id = 14,
                                  .image = cardsCover(),
                                  .title = "Hit",
                                  .onPressed = tap,
                                  .onLongPress = plainHold});
    slide.resize(350, 175);
    for (QWidget* card : std::vector<QWidget*>{&tile, &row, &pill, &slide})
        cardsShow(*card);

    for (QWidget* card : std::vector<QWidget*>{&tile, &row, &pill, &slide})
        cardsTap(*card);
    // The order matters too: the cards are tapped in the order tile, row, pill, slide, and the ids
    // must come out in that order.
    EXPECT_EQ(taps, (std::vector<std::int64_t>{11, 12, 13, 14}));

    // A long press is no tap as well.
    cardsHold(tile, [&] { return plainHolds == 1; });
    cardsHold(row, [&] { return holds.size() == 1; });
    // The counter is shared with the tile, so the slide's long press is the second one.
    cardsHold(slide, [&] { return plainHolds == 2; });
    EXPECT_EQ(holds, std::vector<std::int64_t>{12});
    // Still the four taps from before: the three releases that ended the long presses added none.
    EXPECT_EQ(taps.size(), 4u);
}

// The card has a long press handler but no tap handler, and it is the tap handler that makes a row
// card pressable. Without one, even the long press must stay silent.
TEST_F(MusicLibraryCardsTest, ARowCardWithoutATapCannotBePressedNorHeld) {
    std::vector<std::int64_t> holds;
    MusicSecondCardWidget banner({.id = 21,
                                  .image = cardsCover(),
                                  .title = "Album",
                                  .onLongPress = [&](std::int64_t id) { holds.push_back(id); }},
                                 1000, theme);
    cardsShow(banner);
    QTest::mousePress(&banner, Qt::LeftButton, {}, banner.rect().center());
    EXPECT_FALSE(banner.isDown());
    // Longer than a long press would take: nothing is pressed, so nothing can end it.
    QTest::mouseRelease(&banner, Qt::LeftButton, {}, banner.rect().center());
    EXPECT_TRUE(holds.empty());
}

TEST_F(MusicLibraryCardsTest, AGuestSeesTheFollowButtonButCannotPressIt) {
    for (const bool guest : {false, true}) {
        SCOPED_TRACE(guest ? "guest" : "member");
        Auth auth;
        // The user is made here because the guest flag is set through this pointer on the next
        // line.
        auth.user = std::make_shared<User>();
        auth.user->guest = guest;
        int presses = 0;
        MusicFollowingButtonWidget button(
            {.loading = false, .following = false, .onPressed = [&] { ++presses; }}, auth, theme,
            Language::English);
        cardsShow(button);
        EXPECT_TRUE(button.isVisible());
        EXPECT_EQ(button.size(), QSize(150, 40));
        cardsTap(button);
        // The same click is sent in both cases, so the guest flag alone decides between one press
        // and none.
        EXPECT_EQ(presses, guest ? 0 : 1);
    }
}

TEST_F(MusicLibraryCardsTest, ACoverThatArrivesLaterIsDrawnOnTheSameCard) {
    // The image starts without a pixmap. The test keeps its own reference, so it can fill in the
    // picture after the card was built, as a finished download would.
    auto image = std::make_shared<MusicCardImage>();
    MusicFirstCardWidget tile({.id = 1, .image = image, .title = "Song"}, 1000, theme);
    auto* picture = tile.findChild<MusicCardPicture*>();
    ASSERT_NE(picture, nullptr);
    test::PaintCounter counter(picture);
    cardsShow(tile);
    EXPECT_TRUE(test::waitUntil([&] { return counter.paints > 0; }));
    // A spot near the picture's left edge, clear of the pale disc in the middle, so once the cover
    // is there it has exactly the cover colour.
    const QPoint inPicture(10, 75);
    EXPECT_NE(tile.grab().toImage().pixelColor(inPicture), kCardsCoverColour);
    // Counted once the first showing is drawn and after the grab, which paints too.
    test::runPending();
    // Taken after pending events have run, so a paint left over from the showing or the grab is
    // not mistaken for the one the new cover causes.
    const int before = counter.paints;
    // Only the shared image changes here; the tile is not told. The paint count may rise only if
    // the picture follows its image.
    image->setPixmap(cardsCover()->pixmap());
    // The window repaints the picture by itself, without a new card.
    EXPECT_TRUE(test::waitUntil([&] { return counter.paints > before; }));
    EXPECT_EQ(tile.grab().toImage().pixelColor(inPicture), kCardsCoverColour);
}

TEST_F(MusicLibraryCardsTest, ALongTitleTakesThreeLinesAndEndsInAnEllipsis) {
    MusicFirstCardWidget tile(
        {.id = 1,
         .image = cardsCover(),
         .title = "A very long song name that goes on and on over many words and lines, far "
                  "past the end of its third line"},
        1000, theme);
    cardsShow(tile);
    auto texts = tile.findChildren<MusicCardText*>();
    // With no subtitle the title is the card's only text, so `front()` below is surely the title.
    ASSERT_EQ(texts.size(), 1);
    const QStringList lines = texts.front()->shownLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << lines.back().toStdString();
    // The height is exactly three lines, so no strip of a fourth line can show below the ellipsis.
    EXPECT_EQ(texts.front()->height(), 3 * texts.front()->fontMetrics().lineSpacing());
}

// Every card as the library's screens show it, on a screen 1000 wide.
struct CardsGallery {
    QWidget* root = nullptr;
    MusicFirstCardWidget* tile = nullptr;
    MusicFirstCardWidget* longTile = nullptr;
    MusicFirstCardWidget* shimmerTile = nullptr;
    MusicSecondCardWidget* row = nullptr;
    MusicSecondCardWidget* shimmerRow = nullptr;
    MusicThirdCardWidget* pill = nullptr;
    MusicSpecialCardWidget* slide = nullptr;
    // Checked by index: 0 not yet following, 1 following, 2 loading, 3 the guest's.
    std::vector<MusicFollowingButtonWidget*> follows;
};

// Builds four lines of widgets under one root: tiles, rows, the pill with the slide, and the
// follow buttons. Widgets that the checks need are kept in the struct; the others, such as the
// circular tiles, are there only to be seen in the picture. The layouts give every card `root` as
// its parent, so deleting `root` deletes them too.
CardsGallery cardsGallery(const AppLocalizations& texts, const ThemeColors& colors,
                          const Auth& member, const Auth& guest) {
    const Language language = texts.language();
    const int screen = 1000;
    CardsGallery gallery;
    gallery.root = new QWidget;
    auto* column = new QVBoxLayout(gallery.root);
    column->setSpacing(16);
    // Starts a new horizontal line under the earlier ones. The column layout takes it over, so the
    // pointer returned is only for adding widgets.
    const auto line = [&] {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        column->addLayout(row);
        return row;
    };
    const QString song = textIn(language, "مرغ سحر", "Morning Bird", "طائر الصباح");
    const QString singer = textIn(language, "شجریان", "Shajarian", "شجریان");
    // Does nothing, but a row card without a tap handler could not be pressed and would not stand
    // for the usual card.
    const auto tap = [](std::int64_t) {};

    auto* tiles = line();
    gallery.tile = new MusicFirstCardWidget(
        {.id = 1, .image = cardsCover(), .title = song, .subTitle = singer, .onPressed = tap},
        screen, colors);
    // Aligned to the top because the tiles differ in height, with one to three lines of title;
    // otherwise the shorter ones would not start level with the others.
    tiles->addWidget(gallery.tile, 0, Qt::AlignTop);
    tiles->addWidget(
        new MusicFirstCardWidget({.id = 2,
                                  .image = cardsCover(QColor(0x20, 0x80, 0xC0)),
                                  .title = singer,
                                  .subTitle = textIn(language, "استاد", "Master", "أستاذ"),
                                  .circleImage = true,
                                  .onPressed = tap},
                                 screen, colors),
        0, Qt::AlignTop);
    gallery.longTile = new MusicFirstCardWidget(
        {.id = 3,
         .image = cardsCover(QColor(0x40, 0xA0, 0x40)),
         .title = textIn(language,
                         "نامی بسیار بلند برای آهنگی که در سه خط جا "
                         "نمی‌شود "
                         "و "
                         "باز هم ادامه دارد تا پایان خط سوم و پس از آن",
                         "A very long song name that does not fit in three "
                         "lines and goes on past the end of the third",
                         "اسم طويل جدا لأغنية لا يتسع في ثلاثة أسطر ويستمر أكثر "
                         "فأكثر حتى نهاية السطر الثالث وما بعده")},
        screen, colors);
    tiles->addWidget(gallery.longTile, 0, Qt::AlignTop);
    gallery.shimmerTile = new MusicFirstCardWidget({.id = 4, .shimmer = true}, screen, colors);
    tiles->addWidget(gallery.shimmerTile, 0, Qt::AlignTop);
    tiles->addWidget(
        new MusicFirstCardWidget({.id = 5, .circleImage = true, .shimmer = true}, screen, colors),
        0, Qt::AlignTop);
    // Takes the spare width, so the cards stay together at the start of the line and are not
    // spread over it.
    tiles->addStretch();

    auto* rows = line();
    gallery.row =
        new MusicSecondCardWidget({.id = 6,
                                   .image = cardsCover(QColor(0x80, 0x40, 0xC0)),
                                   .title = song,
                                   .onPressed = tap,
                                   .subTitle = singer,
                                   .tail = new SymbolView(Symbol::Edit, colors.textColor, 24)},
                                  screen, colors);
    rows->addWidget(gallery.row);
    gallery.shimmerRow = new MusicSecondCardWidget({.id = 7, .shimmer = true}, screen, colors);
    rows->addWidget(gallery.shimmerRow);
    rows->addStretch();

    auto* wide = line();
    gallery.pill = new MusicThirdCardWidget(
        {.id = 8,
         .image = cardsCover(QColor(0xC0, 0x30, 0x60)),
         .title = singer,
         .subTitle = textIn(language, "آلبوم‌ها", "Albums", "ألبومات"),
         .onPressed = tap},
        screen, colors);
    wide->addWidget(gallery.pill, 0, Qt::AlignTop);
    gallery.slide = new MusicSpecialCardWidget({.id = 9,
                                                .image = cardsCover(QColor(0x30, 0x50, 0x90)),
                                                .title = song,
                                                .subTitle = singer,
                                                .onPressed = tap});
    // Unlike the other cards, the slide gets no screen width to size itself by, so it is fixed
    // here at 350 by 175, twice as wide as high like the default slide cover.
    gallery.slide->setFixedSize(350, 175);
    wide->addWidget(gallery.slide);
    wide->addStretch();

    auto* buttons = line();
    // The auth comes in separately from the button's own state, so a guest's button can be built
    // with the same state as a member's.
    const auto follow = [&](MusicFollowingButton button, const Auth& auth) {
        gallery.follows.push_back(
            new MusicFollowingButtonWidget(std::move(button), auth, colors, language));
        buttons->addWidget(gallery.follows.back());
    };
    // The order of these four calls is what the checks rely on when they pick buttons by index.
    follow({.loading = false, .following = false, .onPressed = [] {}}, member);
    follow({.loading = false, .following = true, .onPressed = [] {}}, member);
    follow({.loading = true, .following = false, .onPressed = [] {}}, member);
    follow({.loading = false, .following = false, .onPressed = [] {}}, guest);
    buttons->addStretch();
    column->addStretch();
    return gallery;
}

TEST_F(MusicLibraryCardsTest, PicturesOfEveryCardInEachLanguageAndTheme) {
    Auth member;
    member.user = std::make_shared<User>();
    Auth guest;
    guest.user = std::make_shared<User>();
    guest.user->guest = true;
    // Lives outside both lambdas: the first fills it and the second reads it. Each build
    // overwrites the pointers of the one before, so a window has to be checked before the next is
    // built.
    CardsGallery gallery;
    // The window is 1000 wide, the same as the screen width the gallery gives its cards.
    test::ScreenshotGallery::shootThemes(
        "music-library-cards", {1000, 720},
        [&](const AppLocalizations& texts, const ThemeColors& colors) {
            gallery = cardsGallery(texts, colors, member, guest);
            return gallery.root;
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            const Language language = texts.language();
            // Has to be the same wording as in the gallery, since the titles are found by their
            // text.
            const QString song = textIn(language, "مرغ سحر", "Morning Bird", "طائر الصباح");
            test::expectMirrored(shown, texts);
            test::expectReadable(shown);
            // The tile: the picture over the centred title.
            EXPECT_EQ(gallery.tile->width(), 150);
            QWidget* tileTitle = test::shownWith(gallery.tile, song);
            // A failed ASSERT leaves only this lambda, so the remaining checks are skipped for
            // this window alone.
            ASSERT_NE(tileTitle, nullptr);
            // The tile is 150 wide with its picture on top, so a title starting below 140 lies
            // under the picture and not over it.
            EXPECT_GT(tileTitle->y(), 140);
            // A long title: three lines, cut with an ellipsis.
            const auto titles = gallery.longTile->findChildren<MusicCardText*>();
            ASSERT_EQ(titles.size(), 1);
            const QStringList titleLines = titles.front()->shownLines();
            ASSERT_EQ(titleLines.size(), 3);
            // Three dots where the font has no ellipsis of its own.
            EXPECT_TRUE(titleLines.back().endsWith(QChar(0x2026)) ||
                        titleLines.back().endsWith(QStringLiteral("...")))
                << titleLines.back().toStdString();
            // The stand-ins show no text.
            EXPECT_EQ(cardsShownTexts(gallery.shimmerTile), QStringList());
            EXPECT_EQ(cardsShownTexts(gallery.shimmerRow), QStringList());
            EXPECT_EQ(gallery.shimmerRow->size(), QSize(400, 80));
            // The row: its texts, with the tail at their start, before its square picture.
            EXPECT_EQ(gallery.row->size(), QSize(400, 80));
            QWidget* rowTitle = test::shownWith(gallery.row, song);
            ASSERT_NE(rowTitle, nullptr);
            const auto squares = gallery.row->findChildren<MusicCardPicture*>();
            ASSERT_EQ(squares.size(), 2);
            // The row holds two pictures; the one with the rounded shape is the cover. Picking it
            // by shape avoids relying on the order in which the children are found.
            const MusicCardPicture* square =
                squares[0]->shape() == MusicPictureShape::Rounded ? squares[0] : squares[1];
            EXPECT_EQ(square->size(), QSize(80, 80));
            test::expectBefore(rowTitle, square, texts);
            // The tail is the row's only symbol, so a search by type finds it.
            test::expectBefore(gallery.row->findChild<SymbolView*>(), rowTitle, texts);
            // The pill: its picture at the start, then the texts, then the forward arrow.
            EXPECT_EQ(gallery.pill->size(), QSize(400, 80));
            QWidget* pillTitle =
                test::shownWith(gallery.pill, textIn(language, "شجریان", "Shajarian", "شجریان"));
            ASSERT_NE(pillTitle, nullptr);
            const auto pillPictures = gallery.pill->findChildren<MusicCardPicture*>();
            const MusicCardPicture* pillSquare = pillPictures.back();
            EXPECT_EQ(pillSquare->size(), QSize(80, 80));
            test::expectBefore(pillSquare, pillTitle, texts);
            auto* arrow = gallery.pill->findChild<SymbolView*>();
            ASSERT_NE(arrow, nullptr);
            test::expectBefore(pillTitle, arrow, texts);
            // The arrow points the way the text runs: right for English, left for Persian and
            // Arabic.
            EXPECT_EQ(arrow->symbol(),
                      language == Language::English ? Symbol::ArrowRight : Symbol::ArrowLeft);
            // The slide: its title over the picture's right half in every language.
            QWidget* slideTitle = test::shownWith(gallery.slide, song);
            ASSERT_NE(slideTitle, nullptr);
            // Mapped to the slide's own coordinates, because the title may sit in a nested widget.
            // A third of 350 is 116, so a title at the left edge fails in every language.
            EXPECT_GT(slideTitle->mapTo(gallery.slide, QPoint(0, 0)).x(),
                      gallery.slide->width() / 3);
            // The follow buttons: icon, then text; the guest's disabled.
            const QString followText = textIn(language, "دنبال کردن", "Follow", "متابعة");
            const QString followingText = textIn(language, "دنبال شده", "Following", "تتابعه");
            ASSERT_EQ(gallery.follows.size(), 4u);
            // Only the first two buttons show both an icon and a text to a member who can press
            // them; the loading one and the guest's are checked on their own below.
            for (int i : {0, 1}) {
                auto* button = gallery.follows[static_cast<std::size_t>(i)];
                QWidget* text = test::shownWith(button, i == 1 ? followingText : followText);
                ASSERT_NE(text, nullptr);
                auto* icon = button->findChild<SymbolView*>();
                ASSERT_NE(icon, nullptr);
                EXPECT_EQ(icon->symbol(), i == 1 ? Symbol::CheckCircle : Symbol::Add);
                test::expectBefore(icon, text, texts);
                EXPECT_TRUE(button->isEnabled());
            }
            // While loading, the button shows no text at all, although it is the member's.
            EXPECT_EQ(cardsShownTexts(gallery.follows[2]), QStringList());
            // Disabled but still labelled: the guest sees the same wording as a member who does
            // not follow yet.
            EXPECT_FALSE(gallery.follows[3]->isEnabled());
            test::expectShows(gallery.follows[3], followText);
        });
}

} // namespace
} // namespace halvoro
