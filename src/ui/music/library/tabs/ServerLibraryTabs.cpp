/*
 * Builds the library's songs, artists and playlists tabs, each a paged list under a carousel of
 * specials. The base class lays out the bar, the carousel and the view; each derived constructor
 * creates its `list_` with a card builder and a page request, passes the view to setUpView(),
 * resets the list and then asks for its specials separately. A change of sort or kind is stored
 * first and the list reset after, because the page requests read the stored value when they run.
 * Answers may arrive after a tab is gone, so their callbacks hold a QPointer to it.
 */
#include "ui/music/library/tabs/ServerLibraryTabs.h"

#include "core/model/building/Building.h"
#include "ui/music/library/MusicImages.h"
#include "ui/music/library/cards/MusicCardWidgets.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/Carousel.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

// Room around each card of the grids.
constexpr int kLibraryTabsCardGap = 12;

// The cell is wider than its tile by the gap and taller by a fixed 80: a tile of 150 gives a cell
// of 162 by 230.
QSize libraryTabsFirstCell(int screenWidth) {
    const int tile = musicFirstCardWidth(screenWidth);
    // The square picture, up to three lines of title and the second line.
    return {tile + kLibraryTabsCardGap, tile + 80};
}

// The height does not depend on the screen: 80 for the card and 12 for the gap, 92 in all.
QSize libraryTabsSecondCell(int screenWidth) {
    return {musicSecondCardWidth(screenWidth, 320) + kLibraryTabsCardGap, 80 + kLibraryTabsCardGap};
}

// A shimmering stand-in of a song or artist tile.
QWidget* libraryTabsFirstStandIn(int screenWidth, bool circle, const ThemeColors& theme) {
    return new MusicFirstCardWidget(MusicFirstCard{.circleImage = circle, .shimmer = true},
                                    screenWidth, theme);
}

// The button comes without text; sortTitleRow() writes the first sort's title on it and setSort()
// the later ones.
QPushButton* libraryTabsSortButton() {
    auto* button = new QPushButton;
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The order here is the order handed to the sort dialog. Songs offer `userStyle` as well, which
// the artists' choices below leave out.
std::vector<MusicSortType> libraryTabsSongSorts() {
    return {MusicSortType::top, MusicSortType::newest, MusicSortType::popular,
            MusicSortType::userStyle};
}

std::vector<MusicSortType> libraryTabsArtistSorts() {
    return {MusicSortType::top, MusicSortType::newest, MusicSortType::popular};
}

} // namespace

// Titles serve the sort buttons, the sort dialog and the two kind buttons of the playlists tab, so
// a changed wording shows in all of them. A value that no case names gets an empty title.
QString musicSortTitle(MusicSortType sort, Language language) {
    switch (sort) {
    case MusicSortType::top:
        return textIn(language, "برترین ها", "Best", "الأفضل");
    case MusicSortType::newest:
        return textIn(language, "جدیدترین ها", "Newest ones", "الأحدث");
    case MusicSortType::popular:
        return textIn(language, "محبوب ترین ها", "Most popular", "الأكثر شعبية");
    case MusicSortType::mine:
        return textIn(language, "مال من", "Mine", "لي");
    case MusicSortType::userStyle:
        return textIn(language, "لیست های من", "My Lists", "قوائمي");
    case MusicSortType::exclusive:
        return textIn(language, "اختصاصی", "Exclusive", "حصري");
    }
    return {};
}

// The carousel is created here but has no place in the layout yet: setUpView(), called by the
// derived constructor, puts it in the list's header. Until the specials arrive it shows the
// shimmer that showSlides() substitutes for an empty set.
ServerLibraryTab::ServerLibraryTab(QWidget* parent, std::shared_ptr<Building> building,
                                   const MusicLibraryParts& parts)
    : QWidget(parent), building_(std::move(building)), parts_(parts), texts_(parts.language),
      carousel_(new Carousel(kSlideWidth)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar_ = new QHBoxLayout;
    bar_->setContentsMargins(10, 4, 10, 4);
    column->addLayout(bar_);
    carousel_->setFixedHeight(kCarouselHeight);
    showSlides({});
}

// Without a primary screen 800 stands in for its width, and the cap applies to that too. On a
// screen wider than kMaxContentWidth the cap is the result, so cards stop growing there.
int ServerLibraryTab::contentWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return std::min(kMaxContentWidth, screen ? screen->availableGeometry().width() : 800);
}

// Meant to be called once, from the derived constructor, after its list exists. The carousel goes
// above the title row in the header; a null `titleRow` leaves the carousel alone there, as the
// playlists tab wants, whose buttons sit in `bar_`.
void ServerLibraryTab::setUpView(PagedListView* view, QWidget* titleRow,
                                 std::function<QWidget*()> standIn, bool trailingRoom) {
    view_ = view;
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 8, 0, 0);
    column->addWidget(carousel_);
    if (titleRow) column->addWidget(titleRow);
    view->setHeader(header);
    view->setPlaceholders(kPlaceholders, std::move(standIn));
    if (trailingRoom) view->setTrailingSpace(kTrailingRoom);
    view->setFrameShape(QFrame::NoFrame);
    view->setMaximumWidth(kMaxContentWidth);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Centred: the margins take only what is left beyond the widest content.
    auto* centred = new QHBoxLayout;
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addStretch(1);
    // The shares are 1, 1000 and 1, so below its maximum width the view gets about 99.8 percent of
    // the row. Once it reaches that width, the two stretches split the surplus evenly.
    centred->addWidget(view, 1000);
    centred->addStretch(1);
    // The cast relies on the QVBoxLayout that the base constructor installs; another kind of
    // layout there would make it invalid. The stretch of 1 gives the list the height the bar
    // leaves.
    static_cast<QVBoxLayout*>(layout())->addLayout(centred, 1);
}

// An empty set becomes one shimmering box, so the carousel has at least one slide both before the
// specials arrive and when the answer holds none. The slides replace the earlier ones as a whole.
void ServerLibraryTab::showSlides(std::vector<QWidget*> slides) {
    if (slides.empty()) slides.push_back(shimmerBox(12));
    carousel_->setSlides(std::move(slides));
}

// `shown` only sets the first label; afterwards the caller's `picked` must update the button. The
// click handler keeps `choices` and `picked` for as long as the connection lasts and copies them
// into a new dialog at each click, so the button can be used again and again.
QWidget* ServerLibraryTab::sortTitleRow(const QString& title, QPushButton* button,
                                        MusicSortType shown, std::vector<MusicSortType> choices,
                                        std::function<void(MusicSortType)> picked) {
    button->setText(musicSortTitle(shown, parts_.language));
    connect(button, &QPushButton::clicked, this,
            [this, choices = std::move(choices), picked = std::move(picked)] {
                const Language language = parts_.language;
                QPointer<ServerLibraryTab> alive(this);
                openDialog(this,
                           new PickerDialog<MusicSortType>(
                               textIn(language, "مرتب سازی بر اساس", "Sort by", "ترتيب حسب"),
                               choices,
                               [language](const MusicSortType& sort) {
                                   return musicSortTitle(sort, language);
                               },
                               [alive, picked](const MusicSortType& sort) {
                                   // `picked` holds a bare pointer to the derived tab, so it may
                                   // run only while the tab exists.
                                   if (alive) picked(sort);
                               }),
                           parts_.theme);
            });
    return titleRow(title, button);
}

// The stretch between label and action pushes them to opposite ends. Adding `action` to the layout
// makes it a child of the row, which then deletes it.
QWidget* ServerLibraryTab::titleRow(const QString& title, QWidget* action) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    auto* label = new QLabel(title);
    QFont font = label->font();
    font.setPixelSize(20);
    font.setBold(true);
    label->setFont(font);
    layout->addWidget(label);
    layout->addStretch();
    layout->addWidget(action);
    return row;
}

// ---- Songs

ServerMusicsTab::ServerMusicsTab(QWidget* parent, std::shared_ptr<Building> building,
                                 const MusicLibraryParts& parts)
    : ServerLibraryTab(parent, std::move(building), parts), sortButton_(libraryTabsSortButton()),
      specials_(std::make_shared<LibraryList<Song>::Model>()) {
    const int width = contentWidth();
    list_ = std::make_unique<LibraryList<Song>>(
        texts_, libraryTabsFirstCell(width), [this](const Song& song, int) { return card(song); },
        [this](const std::shared_ptr<LibraryList<Song>::Model>& pages,
               MusicManager::Done<Song> done) {
            // A fresh query is built for each page from the current `sort_`; that is why setSort()
            // needs no more than to store the sort and reset the list.
            SongsQuery query;
            query.sort = sort_;
            query.onlyNewMusics = true;
            parts_.manager().getSongs<bool>(query, pages, LibraryList<Song>::recordOnly,
                                            std::move(done));
        });
    setUpView(
        list_->view(),
        sortTitleRow(textIn(parts_.language, "آهنگ ها", "Songs", "الأغاني"), sortButton_, sort_,
                     libraryTabsSongSorts(), [this](MusicSortType sort) { setSort(sort); }),
        [width, &theme = parts_.theme] { return libraryTabsFirstStandIn(width, false, theme); },
        true);
    list_->reset();
    SongsQuery specials;
    specials.onlySpecials = true;
    // The specials have their own model, apart from the list's pages, so a change of sort leaves
    // them alone. The callback ignores the records it is given: showSpecials() reads them from
    // `specials_`.
    parts_.manager().getSongs<bool>(
        specials, specials_, LibraryList<Song>::recordOnly,
        [alive = QPointer<ServerMusicsTab>(this)](const std::vector<Song>&) {
            if (alive) alive->showSpecials();
        });
}

// The new sort must be stored before the reset, or the first page would be asked for in the old
// order.
void ServerMusicsTab::setSort(MusicSortType sort) {
    sort_ = sort;
    sortButton_->setText(musicSortTitle(sort_, parts_.language));
    list_->reset();
}

// The card keeps its own copy of the song, but the records are read from the list when it is
// pressed: with two pages loaded by then, the player gets the songs of both, even from a card
// built with the first. A long press does nothing if no `openSongPlaylists` was supplied.
QWidget* ServerMusicsTab::card(const Song& song) {
    MusicFirstCard card{.id = song.id,
                        .image = songImage(song, parts_.images),
                        .title = QString::fromStdString(song.name),
                        .subTitle = QString::fromStdString(song.artist)};
    card.onPressed = [this, song](std::int64_t) {
        playOnBuildingPlayer(*building_, song, list_->records());
    };
    card.onLongPress = [this, song] {
        if (parts_.openSongPlaylists) parts_.openSongPlaylists(this, song);
    };
    return new MusicFirstCardWidget(std::move(card), contentWidth(), parts_.theme);
}

// Works from the specials model, not the list: a pressed slide hands the player the specials as
// the songs around it, whatever the list below shows.
void ServerMusicsTab::showSpecials() {
    std::vector<QWidget*> slides;
    for (const Song& song : specials_->models) {
        MusicSpecialCard card{.id = song.id,
                              .image = specialImage(song.specialCover, parts_.images),
                              .title = QString::fromStdString(song.name),
                              .subTitle = QString::fromStdString(song.artist)};
        card.onPressed = [this, song](std::int64_t) {
            playOnBuildingPlayer(*building_, song, specials_->models);
        };
        card.onLongPress = [this, song] {
            if (parts_.openSongPlaylists) parts_.openSongPlaylists(this, song);
        };
        slides.push_back(new MusicSpecialCardWidget(std::move(card)));
    }
    showSlides(std::move(slides));
}

// ---- Artists

ServerArtistsTab::ServerArtistsTab(QWidget* parent, std::shared_ptr<Building> building,
                                   const MusicLibraryParts& parts)
    : ServerLibraryTab(parent, std::move(building), parts), sortButton_(libraryTabsSortButton()),
      specials_(std::make_shared<LibraryList<Artist>::Model>()) {
    const int width = contentWidth();
    list_ = std::make_unique<LibraryList<Artist>>(
        texts_, libraryTabsFirstCell(width),
        [this, width](const Artist& artist, int) -> QWidget* {
            MusicFirstCard card{.id = artist.id,
                                .image = recordImage(artist, parts_.images),
                                .title = QString::fromStdString(artist.name),
                                .subTitle = QString::fromStdString(artist.faName),
                                .circleImage = true};
            // Only the id comes back from the card, and the artist is looked up in the list at
            // that moment. If the list no longer holds it, or no `openArtist` was supplied, the
            // press does nothing.
            card.onPressed = [this](std::int64_t id) {
                if (const Artist* found = list_->find(id); found && parts_.openArtist)
                    parts_.openArtist(this, building_, *found);
            };
            return new MusicFirstCardWidget(std::move(card), width, parts_.theme);
        },
        [this](const std::shared_ptr<LibraryList<Artist>::Model>& pages,
               MusicManager::Done<Artist> done) {
            ArtistsQuery query;
            query.sort = sort_;
            parts_.manager().getArtists<bool>(query, pages, LibraryList<Artist>::recordOnly,
                                              std::move(done));
        });
    setUpView(
        list_->view(),
        sortTitleRow(textIn(parts_.language, "هنرمندان", "Artists", "الفنانون"), sortButton_, sort_,
                     libraryTabsArtistSorts(), [this](MusicSortType sort) { setSort(sort); }),
        [width, &theme = parts_.theme] { return libraryTabsFirstStandIn(width, true, theme); },
        false);
    list_->reset();
    ArtistsQuery specials;
    specials.onlySpecials = true;
    parts_.manager().getArtists<bool>(
        specials, specials_, LibraryList<Artist>::recordOnly,
        [alive = QPointer<ServerArtistsTab>(this)](const std::vector<Artist>&) {
            if (alive) alive->showSpecials();
        });
}

// As in the songs tab, the sort is stored before the reset because the page request reads it. The
// specials in the carousel are not asked for again.
void ServerArtistsTab::setSort(MusicSortType sort) {
    sort_ = sort;
    sortButton_->setText(musicSortTitle(sort_, parts_.language));
    list_->reset();
}

// A slide's press looks its id up in `specials_`, since a special artist need not be among the
// list's loaded pages.
void ServerArtistsTab::showSpecials() {
    std::vector<QWidget*> slides;
    for (const Artist& artist : specials_->models) {
        MusicSpecialCard card{.id = artist.id,
                              .image = specialImage(artist.specialCover, parts_.images),
                              .title = QString::fromStdString(artist.name),
                              .subTitle = QString::fromStdString(artist.faName)};
        card.onPressed = [this](std::int64_t id) {
            const auto found = std::find_if(specials_->models.begin(), specials_->models.end(),
                                            [id](const Artist& each) { return each.id == id; });
            if (found != specials_->models.end() && parts_.openArtist)
                parts_.openArtist(this, building_, *found);
        };
        slides.push_back(new MusicSpecialCardWidget(std::move(card)));
    }
    showSlides(std::move(slides));
}

// ---- Playlists

ServerPlaylistsTab::ServerPlaylistsTab(QWidget* parent, std::shared_ptr<Building> building,
                                       const MusicLibraryParts& parts,
                                       EditPlaylistOpener openEditPlaylist)
    : ServerLibraryTab(parent, std::move(building), parts),
      openEditPlaylist_(std::move(openEditPlaylist)),
      best_(new QPushButton(musicSortTitle(MusicSortType::top, parts.language))),
      mine_(new QPushButton(musicSortTitle(MusicSortType::userStyle, parts.language))),
      add_(new IconTextButton(symbolIcon(Symbol::Add, parts.theme.textColor, 20),
                              textIn(parts.language, "افزودن", "Add", "إضافة"))),
      specials_(std::make_shared<LibraryList<Playlist>::Model>()) {
    const int width = contentWidth();
    // The two buttons are checkable but in no exclusive group, so showKind() has to set both
    // states itself after each click.
    for (QPushButton* kindButton : {best_, mine_}) {
        kindButton->setCheckable(true);
        // The selected kind stands out in the accent.
        kindButton->setStyleSheet(
            QStringLiteral("QPushButton { padding: 6px 14px; border-radius: 14px; border: none; }"
                           "QPushButton:checked { background: %1; color: white; }")
                .arg(parts.theme.accent.name()));
        bar_->addWidget(kindButton);
    }
    best_->setChecked(true);
    bar_->addStretch();
    // Room around the icon and text, which the plain style leaves touching the edges.
    add_->setMinimumWidth(add_->sizeHint().width() + 16);
    bar_->addWidget(add_);
    connect(best_, &QPushButton::clicked, this, [this] { showKind(MusicSortType::top); });
    // The button bears the title of `userStyle` ("My Lists"), while the request it leads to is
    // sorted by `mine`.
    connect(mine_, &QPushButton::clicked, this, [this] { showKind(MusicSortType::mine); });
    connect(add_, &QPushButton::clicked, this, [this] { addPlaylist(); });

    list_ = std::make_unique<LibraryList<Playlist>>(
        texts_, libraryTabsSecondCell(width),
        [this, width](const Playlist& playlist, int) -> QWidget* {
            MusicSecondCard card{.id = playlist.id,
                                 .image = recordImage(playlist, parts_.images),
                                 .title = QString::fromStdString(playlist.name)};
            card.subTitle = QString::fromStdString(playlist.userName);
            card.tail = configTail(playlist);
            card.onPressed = [this](std::int64_t id) {
                if (const Playlist* found = list_->find(id); found && parts_.openPlaylist)
                    parts_.openPlaylist(this, building_, *found);
            };
            return new MusicSecondCardWidget(std::move(card), width, parts_.theme);
        },
        [this](const std::shared_ptr<LibraryList<Playlist>::Model>& pages,
               MusicManager::Done<Playlist> done) {
            // The request is wrapped so that it can be sent now or kept for later. It reads
            // `kind_` when it runs, and it can run only once, because `done` is moved out of it.
            auto ask = [this, pages, done = std::move(done)]() mutable {
                PlaylistsQuery query;
                query.sort = kind_;
                // Favourites are asked for with page 1 alone, so pages 2 and on do not request
                // them again.
                query.withFavorites = pages->page == 1;
                query.favoritesName =
                    textIn(parts_.language, "مورد علاقه های من", "My Favorites", "المفضلة لدي")
                        .toStdString();
                QPointer<ServerPlaylistsTab> alive(this);
                parts_.manager().getPlayLists<bool>(
                    query, pages, LibraryList<Playlist>::recordOnly,
                    [alive, done = std::move(done)](std::vector<Playlist> records) {
                        // `done` runs before refreshBusy(), so that busy() judges the list after
                        // it has taken the page, and it runs even if the tab is gone.
                        done(std::move(records));
                        if (alive) alive->refreshBusy();
                    });
            };
            // A further page waits while the tab is busy.
            if (pages->page > 1 && busy()) {
                // One request at most is kept here; refreshBusy() sends it once nothing keeps the
                // tab busy, and resetPlaylists() drops it.
                heldPage_ = std::move(ask);
                return;
            }
            ask();
            // With page 1 now on its way, this turns the add button off until the answer comes
            // back.
            refreshBusy();
        });
    setUpView(
        list_->view(), nullptr,
        [width, &theme = parts_.theme] {
            return new MusicSecondCardWidget(MusicSecondCard{.shimmer = true}, width, theme);
        },
        true);
    list_->reset();
    PlaylistsQuery specials;
    specials.onlySpecials = true;
    parts_.manager().getPlayLists<bool>(
        specials, specials_, LibraryList<Playlist>::recordOnly,
        [alive = QPointer<ServerPlaylistsTab>(this)](const std::vector<Playlist>&) {
            if (!alive) return;
            // Cleared before refreshBusy(), which reads it through busy(): in the other order the
            // add button would stay off and a held page would go on waiting.
            alive->specialsLoading_ = false;
            alive->showSpecials();
            alive->refreshBusy();
        });
    refreshBusy();
}

// Busy means that the specials, a deletion or the list's first page is under way. Loading page 2
// or later does not count, so scrolling on leaves the add button enabled.
bool ServerPlaylistsTab::busy() const {
    const bool firstPageLoading = list_->view()->loading() && list_->pages().page == 1;
    return specialsLoading_ || deleting_ || firstPageLoading;
}

// To be called after each change to what busy() reads, as nothing else enables the button or sends
// a held page.
void ServerPlaylistsTab::refreshBusy() {
    add_->setEnabled(!busy());
    // The exchange empties `heldPage_` before the request runs, so a refreshBusy() reached from
    // inside that request cannot send it a second time.
    if (!busy() && heldPage_) std::exchange(heldPage_, {})();
}

// A click toggles a checkable button first, so clicking the kind already shown unchecks it;
// setting both states here checks it again. That click also loads the list anew.
void ServerPlaylistsTab::showKind(MusicSortType kind) {
    kind_ = kind;
    best_->setChecked(kind == MusicSortType::top);
    mine_->setChecked(kind != MusicSortType::top);
    resetPlaylists();
}

void ServerPlaylistsTab::resetPlaylists() {
    // A held page belongs to the list being emptied. Left in place, it would be sent by the next
    // refreshBusy() that finds the tab idle, and ask for a further page of a list that has started
    // over.
    heldPage_ = {};
    list_->reset();
    refreshBusy();
}

// Gives the edit and delete buttons to the playlist's owner and null, meaning no tail, to others:
// user 7 gets them on a playlist of owner 7, user 9 does not.
QWidget* ServerPlaylistsTab::configTail(const Playlist& playlist) {
    // The favourites playlist is nobody's (owner 0), so a guest owns none either.
    if (playlist.userId == 0 || playlist.userId != parts_.userId()) return nullptr;
    auto* tail = new QWidget;
    auto* column = new QVBoxLayout(tail);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(4);
    // Adds a button to the column at each call, so edit stands above delete. The radius of 15 is
    // half the fixed side of 30, which makes the button a circle.
    const auto round = [column](Symbol symbol, QColor color) {
        auto* button = new QToolButton;
        button->setIcon(symbolIcon(symbol, color, 18));
        button->setFixedSize(30, 30);
        button->setStyleSheet(QStringLiteral("QToolButton { border-radius: 15px; border: none; "
                                             "background: rgba(255,255,255,40); }"));
        column->addWidget(button);
        return button;
    };
    QToolButton* edit = round(Symbol::Edit, QColor(0x4c, 0xaf, 0x50));
    QToolButton* remove = round(Symbol::Delete, QColor(0xf4, 0x43, 0x36));
    edit->setObjectName(QStringLiteral("editPlaylist"));
    remove->setObjectName(QStringLiteral("deletePlaylist"));
    // Editing needs the whole record, so the handler keeps a copy of it; deleting needs only the
    // id.
    connect(edit, &QToolButton::clicked, this, [this, playlist] { addPlaylist(playlist); });
    connect(remove, &QToolButton::clicked, this, [this, id = playlist.id] { deletePlaylist(id); });
    return tail;
}

// Serves both buttons: the add button passes no playlist, the edit button passes the one to
// change. Without an opener the call does nothing, and a dialog closed without saving leaves the
// list as it is.
void ServerPlaylistsTab::addPlaylist(std::optional<Playlist> playlist) {
    if (!openEditPlaylist_) return;
    openEditPlaylist_(this, std::move(playlist),
                      [alive = QPointer<ServerPlaylistsTab>(this)](bool saved) {
                          if (saved && alive) alive->resetPlaylists();
                      });
}

// Two waits follow each other, the user's answer and then the server's, and the tab may go during
// either, so `alive` is checked after both.
void ServerPlaylistsTab::deletePlaylist(std::int64_t id) {
    QPointer<ServerPlaylistsTab> alive(this);
    DialogRoute::open(
        this,
        new ConfirmationDialog(
            textIn(parts_.language, "آیا از حذف لیست پخش اطمینان دارید؟",
                   "Are you sure to delete the playlist?", "هل أنت متأكد من حذف قائمة التشغيل؟"),
            [alive, id](bool ok) {
                if (!ok || !alive) return;
                // Set before the request goes out, so that meanwhile the add button is off and
                // further pages are held.
                alive->deleting_ = true;
                alive->refreshBusy();
                alive->parts_.manager().deletePlaylist(id, [alive](bool deleted) {
                    if (!alive) return;
                    alive->deleting_ = false;
                    // The flag is already cleared here, so the reset does not count the deletion
                    // as still running. After a failed deletion the list stays, and the
                    // refreshBusy() below enables the add button and sends a page held meanwhile.
                    if (deleted) alive->resetPlaylists();
                    alive->refreshBusy();
                });
            },
            texts_, parts_.theme));
}

// Special playlists get no edit or delete buttons here, even for their owner. A press finds the
// record by id in `specials_` and does nothing if it is absent or no `openPlaylist` was supplied.
void ServerPlaylistsTab::showSpecials() {
    std::vector<QWidget*> slides;
    for (const Playlist& playlist : specials_->models) {
        MusicSpecialCard card{.id = playlist.id,
                              .image = specialImage(playlist.specialCover, parts_.images),
                              .title = QString::fromStdString(playlist.name),
                              .subTitle = QString::fromStdString(playlist.userName)};
        card.onPressed = [this](std::int64_t id) {
            const auto found = std::find_if(specials_->models.begin(), specials_->models.end(),
                                            [id](const Playlist& each) { return each.id == id; });
            if (found != specials_->models.end() && parts_.openPlaylist)
                parts_.openPlaylist(this, building_, *found);
        };
        slides.push_back(new MusicSpecialCardWidget(std::move(card)));
    }
    showSlides(std::move(slides));
}

} // namespace halvoro
