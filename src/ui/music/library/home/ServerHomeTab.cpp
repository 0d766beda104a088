#include "ui/music/library/home/ServerHomeTab.h"

#include "core/model/building/Building.h"
#include "ui/music/library/MusicImages.h"
#include "ui/music/library/cards/MusicCardWidgets.h"
#include "ui/music/page/MusicPlayerPage.h"
#include "ui/music/page/MusicPlayerPageController.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/Carousel.h"
#include "ui/toolkit/controls/ClearScrollArea.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

// Both the spacing homeGrid() sets between cards and a term in its column count, so the two cannot
// drift apart.
constexpr int kHomeCardGap = 13;
// Room at the sides of the sections: at most the room a line of cards leaves, so the count of
// new songs fills whole lines.
constexpr int kHomeSideRoom = 6;
constexpr int kHomeSectionGap = 16;

// The featured carousel's stand-in: a dark slide with a shimmer over it, taking no press.
class HomeFeaturedStandIn : public MusicSpecialCardWidget {
public:
    // The shimmer becomes a child of the slide, so it is deleted with it and is drawn above it.
    HomeFeaturedStandIn() : MusicSpecialCardWidget(standInCard()), shine_(shimmerBox(16)) {
        shine_->setParent(this);
    }

protected:
    // The base class handles the resize first, so that slide() is read for the new size and not
    // the old one.
    void resizeEvent(QResizeEvent* event) override {
        MusicSpecialCardWidget::resizeEvent(event);
        shine_->setGeometry(slide());
    }

private:
    // Two dark pixels at alpha 0x60 (96 of 255) serve as the picture. No onPressed or onLongPress
    // is set, which is what makes the slide take no press.
    static MusicSpecialCard standInCard() {
        QPixmap dark(2, 1);
        dark.fill(QColor(0, 0, 0, 0x60));
        return {.image = std::make_shared<MusicCardImage>(dark)};
    }
    QWidget* shine_;
};

// Lays the cards out row by row in a new widget, which owns them from then on. An empty vector
// gives an empty grid.
QWidget* homeGrid(const std::vector<QWidget*>& cards, int width) {
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kHomeCardGap);
    layout->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    // The cards are of one fixed width each.
    const int cardWidth = cards.empty() ? width : cards.front()->minimumWidth();
    // n cards need n * cardWidth + (n - 1) * gap, so one gap is added to the width before
    // dividing. With a width of 1288 and cards of 150, 1301 / 163 gives 7 columns; an eighth would
    // need 1291. At least one column is kept, since the loop below divides by this number.
    const int columns = std::max(1, (width + kHomeCardGap) / (cardWidth + kHomeCardGap));
    // The quotient is the row and the remainder the column: with 4 columns, card 5 lands in row 1,
    // column 1.
    for (std::size_t index = 0; index < cards.size(); ++index)
        layout->addWidget(cards[index], int(index) / columns, int(index) % columns);
    return grid;
}

} // namespace

// Estimates the columns from a fixed step per card, then multiplies them by a number of lines. A
// width of 400 gives 400 / 113 = 3 columns and 9 songs, 800 gives 800 / 163 = 4 columns and 12
// songs, and 1300 or more gives 7 columns and 7 songs. Below 113 there are no columns and the
// result is 0.
int ServerHomeTab::newSongCount(int width) {
    const int content = std::min(width, kMaxWidth);
    const int columns = content / (content >= kWideFrom ? kWideStep : kNarrowStep);
    // Six lines for one or two columns, three for three or four, two for five or six, and a single
    // line beyond that.
    if (columns == 1 || columns == 2) return 6 * columns;
    if (columns == 3 || columns == 4) return 3 * columns;
    if (columns == 5 || columns == 6) return 2 * columns;
    return columns;
}

// Builds the frame, draws it from whatever the controller already holds, then asks for the home
// lists. The order matters: the sections must be registered before redraw() looks them up, and
// homeChanged must be connected before the request so that its answer is not missed.
ServerHomeTab::ServerHomeTab(MusicPlayerPageController& page, const MusicLibraryParts& library,
                             QWidget* parent)
    : QWidget(parent), page_(page), library_(library) {
    setObjectName(QStringLiteral("serverHomeTab"));
    auto* content = new QWidget;
    auto* lines = new QVBoxLayout(content);
    // Under the page's translucent bars at the top and bottom.
    lines->setContentsMargins(0, MusicPlayerPage::kAppBarHeight + 12, 0, 140);
    lines->setSpacing(kHomeSectionGap);
    // The carousel sits beside column_ and not inside it, so the cap of kMaxWidth does not narrow
    // it.
    carousel_ = new Carousel(kSlideWidth);
    carousel_->setFixedHeight(kCarouselHeight);
    lines->addWidget(carousel_);
    column_ = new QWidget;
    auto* sections = new QVBoxLayout(column_);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->setSpacing(kHomeSectionGap);
    const Language language = library_.language;
    // The last argument is the page tab that "See all" opens. The sections do not follow tab
    // order: playlists are shown second but are tab 3, and artists are shown third but are tab 2.
    sections->addWidget(section(Section::newSongs,
                                textIn(language, "آهنگ های جدید", "New Songs", "أغاني جديدة"), 1));
    sections->addWidget(section(Section::playlists,
                                textIn(language, "لیست های پخش", "Playlists", "قوائم التشغيل"), 3));
    sections->addWidget(
        section(Section::artists, textIn(language, "هنرمندان", "Artists", "الفنانون"), 2));
    // redraw() gives column_ a fixed width, and this alignment centres it once the tab is wider
    // than that.
    lines->addWidget(column_, 0, Qt::AlignHCenter);
    lines->addStretch(1);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(clearScrollArea(content));
    // The width may be the same as before while the lists differ, so this redraws without the
    // width check that resizeEvent() makes.
    connect(&page_, &MusicPlayerPageController::homeChanged, this, [this] {
        drawnWidth_ = -1;
        redraw();
    });
    redraw();
    page_.getServerHomeContent();
}

// Makes the header and an empty flow widget, and records the flow and the button under their
// section for flowOf() and seeAllButton(). The cards come later, from redraw().
QWidget* ServerHomeTab::section(Section which, const QString& title, int tab) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(kHomeSideRoom, 0, kHomeSideRoom, 0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(6, 0, 6, 0);
    auto* name = new QLabel(title);
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPixelSize(18);
    name->setFont(bold);
    name->setStyleSheet(QStringLiteral("color: %1;").arg(library_.theme.textColor.name()));
    header->addWidget(name);
    header->addStretch(1);
    auto* seeAll = new QPushButton(textIn(library_.language, "مشاهده همه", "See all", "عرض الكل"));
    seeAll->setCursor(Qt::PointingHandCursor);
    library_.theme.simpleButtonStyle.applyTo(*seeAll);
    connect(seeAll, &QPushButton::clicked, this, [this, tab] { page_.changeTab(tab); });
    header->addWidget(seeAll);
    column->addLayout(header);
    auto* flow = new QWidget;
    // The layout is set here because redraw() takes from and adds to flow->layout() without
    // checking that there is one.
    flow->setLayout(new QVBoxLayout);
    flow->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(flow);
    flows_.emplace_back(which, flow);
    seeAll_.emplace_back(which, seeAll);
    return box;
}

// Null for a section that was not registered. redraw() uses the result unchecked, so a section
// added to its list must also be made in the constructor.
QWidget* ServerHomeTab::flowOf(Section which) const {
    for (const auto& [shown, flow] : flows_)
        if (shown == which) return flow;
    return nullptr;
}

// The cards sit in a grid inside the flow, so this relies on findChildren() searching through all
// levels.
QList<MusicCardButton*> ServerHomeTab::cards(Section which) const {
    QWidget* flow = flowOf(which);
    return flow ? flow->findChildren<MusicCardButton*>() : QList<MusicCardButton*>{};
}

QPushButton* ServerHomeTab::seeAllButton(Section which) const {
    for (const auto& [shown, button] : seeAll_)
        if (shown == which) return button;
    return nullptr;
}

int ServerHomeTab::contentWidth() const {
    return std::min(width(), kMaxWidth);
}

// A change of height, or of width beyond the cap, keeps the cards: going from 1400 to 1600 leaves
// the content at 1300.
void ServerHomeTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (contentWidth() != drawnWidth_) redraw();
}

// Holds a copy of the song but only a pointer to the list's getter. The list is therefore read at
// the moment of the tap, and playback gets what the controller holds then. Without a building the
// tap does nothing.
std::function<void(std::int64_t)> ServerHomeTab::playing(const Song& song, SongList list) {
    return [this, song, list](std::int64_t) {
        if (const auto& building = page_.building())
            playOnBuildingPlayer(*building, song, (page_.*list)().models);
    };
}

// The opener is optional, so holding a card does nothing when it was not given.
std::function<void()> ServerHomeTab::collecting(const Song& song) {
    return [this, song] {
        if (library_.openSongPlaylists) library_.openSongPlaylists(this, song);
    };
}

void ServerHomeTab::fillFeatured() {
    const auto& featured = page_.featuredSongs().models;
    if (drawnFeatured_ && !featured.empty() && carousel_->slideCount() == int(featured.size()))
        return;
    std::vector<QWidget*> slides;
    if (featured.empty()) {
        slides.push_back(new HomeFeaturedStandIn);
    } else {
        for (const Song& song : featured) {
            slides.push_back(new MusicSpecialCardWidget(
                {.id = song.id,
                 .image = specialImage(song.specialCover, library_.images),
                 .title = QString::fromStdString(song.name),
                 .subTitle = QString::fromStdString(song.artist),
                 .onPressed = playing(song, &MusicPlayerPageController::featuredSongs),
                 .onLongPress = collecting(song)}));
        }
    }
    drawnFeatured_ = !featured.empty();
    carousel_->setSlides(std::move(slides));
}

// Rebuilds the three sections for the current width and lists, and records that width so
// resizeEvent() can tell whether another redraw is needed.
void ServerHomeTab::redraw() {
    fillFeatured();
    const int width = contentWidth();
    drawnWidth_ = width;
    column_->setFixedWidth(std::max(width, 1));
    const auto& theme = library_.theme;
    std::vector<QWidget*> songs;
    const auto& newSongs = page_.newSongs().models;
    const int count = newSongCount(width);
    if (newSongs.empty()) {
        for (int index = 0; index < count; ++index)
            songs.push_back(new MusicFirstCardWidget({.shimmer = true}, width, theme));
    } else {
        // The list may be shorter than the count, and a longer one is cut to it.
        for (std::size_t index = 0; index < std::min(newSongs.size(), std::size_t(count));
             ++index) {
            const Song& song = newSongs[index];
            songs.push_back(new MusicFirstCardWidget(
                {.id = song.id,
                 .image = songImage(song, library_.images),
                 .title = QString::fromStdString(song.name),
                 .subTitle = QString::fromStdString(song.artist),
                 .onPressed = playing(song, &MusicPlayerPageController::newSongs),
                 .onLongPress = collecting(song)},
                width, theme));
        }
    }
    std::vector<QWidget*> playlists;
    const auto& shownPlaylists = page_.playlists().models;
    if (shownPlaylists.empty()) {
        for (int index = 0; index < kPlaylistStandIns; ++index)
            playlists.push_back(new MusicSecondCardWidget({.shimmer = true}, width, theme));
    }
    for (const Playlist& playlist : shownPlaylists) {
        playlists.push_back(new MusicSecondCardWidget(
            {.id = playlist.id,
             .image = recordImage(playlist, library_.images),
             .title = QString::fromStdString(playlist.name),
             .onPressed =
                 [this, playlist](std::int64_t) {
                     // The handler holds its own copy of the playlist but asks the page for the
                     // building at the time of the tap.
                     if (library_.openPlaylist)
                         library_.openPlaylist(this, page_.building(), playlist);
                 },
             .subTitle = QString::fromStdString(playlist.userName)},
            width, theme));
    }
    std::vector<QWidget*> artists;
    const auto& shownArtists = page_.artists().models;
    if (shownArtists.empty()) {
        for (int index = 0; index < kArtistStandIns; ++index)
            artists.push_back(
                new MusicFirstCardWidget({.circleImage = true, .shimmer = true}, width, theme));
    }
    for (const Artist& artist : shownArtists) {
        artists.push_back(new MusicFirstCardWidget(
            {.id = artist.id,
             .image = recordImage(artist, library_.images),
             .title = QString::fromStdString(artist.name),
             .subTitle = QString::fromStdString(artist.faName),
             .circleImage = true,
             .onPressed =
                 [this, artist](std::int64_t) {
                     if (library_.openArtist) library_.openArtist(this, page_.building(), artist);
                 }},
            width, theme));
    }
    for (const auto& [which, made] :
         {std::pair{Section::newSongs, songs}, std::pair{Section::playlists, playlists},
          std::pair{Section::artists, artists}}) {
        QWidget* flow = flowOf(which);
        // takeAt() hands the item over to the caller, and the item does not own its widget, so
        // both are deleted. Deleting the old grid deletes its cards with it.
        while (QLayoutItem* item = flow->layout()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // The section's side margins are taken off first, so 1300 leaves 1288 for the grid.
        flow->layout()->addWidget(homeGrid(made, width - 2 * kHomeSideRoom));
    }
}

} // namespace halvoro
