/*
 * Runs the song list behind the album, artist and playlist dialogs, under a header that carries
 * the banner, follow button and sections. songs_ calls back into fetchSongs(), which asks the
 * manager or parks the request while held_ is set; the first answer calls firstPageCame(), and
 * setLoaded() then swaps the spinner for the list. Follow presses run a loop of their own:
 * showFollow() rebuilds the button from following_ and followBusy_ before and after each request.
 * Answers reach the dialog through a QPointer, since they may come after it is gone.
 */
#include "ui/music/library/dialogs/MusicEntryDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/music/library/MusicImages.h"
#include "ui/music/library/cards/MusicCardWidgets.h"
#include "ui/music/library/cards/MusicFollowingButtonWidget.h"
#include "ui/music/playbar/MusicPlayBarWidget.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

namespace halvoro {
namespace {

// A song card of the dialogs' lists and the cell it sits in.
constexpr int kEntrySongCardWidth = 320;
constexpr int kEntrySongCardHeight = 80;
constexpr QSize kEntrySongCell{kEntrySongCardWidth + 8, kEntrySongCardHeight + 8};
// The banner: as high as a part of its width, at the banner's own text size.
constexpr double kEntryBannerRatio = 2.3;
// Wider than any screen: the banner takes the list's width.
constexpr int kEntryBannerWidth = 1 << 16;
constexpr int kEntryBannerFont = 20;

// Measures the primary screen, not the dialog: a width of 1920 gives 1920 / 2.3, cut to 834.
// Without a screen the cards' maximum of 300 is used.
int entryBannerHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? int(screen->size().width() / kEntryBannerRatio)
                  : MusicSecondCardWidget::kMaxHeight;
}

std::shared_ptr<MusicPlayer> entryPlayer(const std::shared_ptr<Building>& building) {
    return building ? building->musicPlayer : nullptr;
}

QString entryTitle(const std::shared_ptr<Building>& building) {
    const auto player = entryPlayer(building);
    return player ? QString::fromStdString(player->name()) : QString();
}

} // namespace

QLabel* musicEntryHeading(const QString& text, const ThemeColors& theme) {
    auto* heading = new QLabel(text);
    QFont font = heading->font();
    font.setPointSize(16);
    font.setBold(true);
    heading->setFont(font);
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
    heading->setContentsMargins(12, 8, 12, 4);
    return heading;
}

// The base reads the title from `building` before building_ takes it over by move, so player_ has
// to be read from building_, which is declared ahead of it.
MusicEntryDialog::MusicEntryDialog(std::shared_ptr<Building> building,
                                   const MusicLibraryParts& parts, SongsQuery query,
                                   const Banner& banner, QWidget* parent)
    : BaseDialogStructure(new QWidget, Options{.title = entryTitle(building)}, parts.theme, parent),
      building_(std::move(building)), parts_(parts), query_(std::move(query)),
      player_(entryPlayer(building_)), texts_(parts.language),
      songs_(
          texts_, kEntrySongCell, [this](const Song& song, int) { return songCard(song); },
          [this](const auto& pages, auto done) { fetchSongs(pages, std::move(done)); }),
      header_(nullptr), sections_(new QVBoxLayout), songsHeading_(nullptr),
      loading_(new CircularProgress(40, parts.theme.accent)) {
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(8, 4, 8, 8);
    // Both take the stretch, but setLoaded() shows one at a time and a hidden widget takes no
    // room, so the spinner sits in the middle of the free space.
    column->addWidget(loading_, 1, Qt::AlignCenter);
    column->addWidget(songs_.view(), 1);
    songs_.view()->hide();

    auto* header = new QWidget;
    header_ = new QVBoxLayout(header);
    header_->setContentsMargins(0, 0, 0, 0);
    // The width given here is a start value; eventFilter() sets the viewport's real width on each
    // resize.
    banner_ = new MusicSecondCardWidget({.image = banner.cover,
                                         .title = banner.title,
                                         .cardHeight = entryBannerHeight(),
                                         .cardWidth = kEntryBannerWidth,
                                         .fontSize = kEntryBannerFont,
                                         .subTitle = banner.subTitle},
                                        MusicSecondCardWidget::kMaxHeight, parts_.theme);
    header_->addWidget(banner_);
    header_->addLayout(sections_);
    songsHeading_ = musicEntryHeading(
        textIn(parts_.language, "آهنگ‌ها", "Songs", "الأغاني"), parts_.theme);
    header_->addWidget(songsHeading_);
    songs_.view()->setHeader(header);
    songs_.view()->viewport()->installEventFilter(this);

    if (player_) {
        playBar_ = new MusicPlayBarWidget(false, player_,
                                          {parts_.theme, parts_.language, parts_.openNowPlaying});
        column->addWidget(playBar_);
        // The dialog is the context: a closed dialog hears no report.
        connect(player_.get(), &MusicPlayer::playingInfoReported, this, [this] { showPlayBar(); });
        showPlayBar();
    }
    // Comes last, so the header and play bar exist when the list asks for songs. A derived
    // firstPageCame() is reached by answers that arrive after construction; until then C++ would
    // call this class's version.
    songs_.reset();
}

void MusicEntryDialog::addFollowButton(bool following, FollowRequest request) {
    following_ = following;
    followRequest_ = std::move(request);
    showFollow();
}

// Replaces the whole button on each change. From not following, a press shows the spinner, an
// answer of true then shows the tick, and an answer without a value brings back the plus.
void MusicEntryDialog::showFollow() {
    auto* button = new MusicFollowingButtonWidget(
        {.loading = followBusy_,
         .following = following_,
         .onPressed =
             [this] {
                 // The spinner button still has this press action, so a press during a request has
                 // to be dropped here.
                 if (followBusy_) return;
                 followBusy_ = true;
                 showFollow();
                 QPointer<MusicEntryDialog> self = this;
                 followRequest_(parts_.manager(), [self](std::optional<bool> following) {
                     if (!self) return;
                     if (following) self->following_ = *following;
                     self->followBusy_ = false;
                     self->showFollow();
                 });
             }},
        parts_.auth, parts_.theme, parts_.language);
    if (followButton_) {
        // replaceWidget() hands back the old layout item, which the caller owns; deleting it
        // leaves the old button itself alive.
        delete header_->replaceWidget(followButton_, button);
        // Its own press may be running this.
        followButton_->hide();
        followButton_->deleteLater();
    } else {
        // Index 1 is right after the banner and before the sections.
        header_->insertWidget(1, button, 0, Qt::AlignHCenter);
    }
    followButton_ = button;
}

void MusicEntryDialog::showPlayBar() {
    playBar_->setVisible(!player_->songName.empty());
}

QWidget* MusicEntryDialog::songCard(const Song& song) {
    const std::int64_t id = song.id;
    auto* card = new MusicSecondCardWidget({.id = id,
                                            .image = songImage(song, parts_.images),
                                            .title = QString::fromStdString(song.name),
                                            .cardHeight = kEntrySongCardHeight,
                                            .cardWidth = kEntrySongCardWidth,
                                            .onLongPress =
                                                [this](std::int64_t songId) {
                                                    // Looked up by id at the time of the hold, since the
                                                    // list may have been emptied or reloaded after the
                                                    // card was made.
                                                    if (const Song* held = songs_.find(songId))
                                                        songHeld(*held, lastPress_);
                                                },
                                            .onPressed =
                                                [this](std::int64_t songId) {
                                                    const Song* tapped = songs_.find(songId);
                                                    if (tapped && player_)
                                                        MusicManager::playAudio(*player_, *tapped,
                                                                                songs_.records());
                                                },
                                            .subTitle = QString::fromStdString(song.artist)},
                                           kEntrySongCardWidth, parts_.theme);
    // The filter sees the press before the card does, so lastPress_ is set by the time a hold is
    // reported.
    card->installEventFilter(this);
    return card;
}

bool MusicEntryDialog::eventFilter(QObject* watched, QEvent* event) {
    // Where the pointer went down on a song card: a menu for the song opens there.
    if (watched == songs_.view()->viewport() && event->type() == QEvent::Resize)
        banner_->setScreenWidth(songs_.view()->viewport()->width());
    else if (event->type() == QEvent::MouseButtonPress)
        lastPress_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    return BaseDialogStructure::eventFilter(watched, event);
}

void MusicEntryDialog::songHeld(const Song& song, QPoint) {
    if (parts_.openSongPlaylists) parts_.openSongPlaylists(this, song);
}

// Wraps the request in `ask`, so it can run now or later. The records go to `done` first, so the
// list is handed them before firstPageCame() runs; that call is made once per load, and later
// pages find firstPageCame_ already true.
void MusicEntryDialog::fetchSongs(const std::shared_ptr<LibraryList<Song>::Model>& pages,
                                  MusicManager::Done<Song> done) {
    QPointer<MusicEntryDialog> self = this;
    auto ask = [this, self, pages, done = std::move(done)] {
        parts_.manager().getSongs(query_, pages,
                                  MusicManager::Builder<Song, bool>(&LibraryList<Song>::recordOnly),
                                  [self, pages, done](std::vector<Song> records) {
                                      done(records);
                                      // Not for a list emptied since it was asked.
                                      if (self && &self->songs_.pages() == pages.get() &&
                                          !std::exchange(self->firstPageCame_, true))
                                          self->firstPageCame();
                                  });
    };
    if (held_)
        heldFetch_ = std::move(ask);
    else
        ask();
}

void MusicEntryDialog::setLoaded(bool loaded) {
    loaded_ = loaded;
    loading_->setVisible(!loaded);
    songs_.view()->setVisible(loaded);
}

// The flags change before reset(), because the fetch it sets off reads held_. Clearing heldFetch_
// drops a request parked for the old list, and clearing firstPageCame_ lets the next answer count
// as the first again.
void MusicEntryDialog::reloadSongs(bool hold) {
    held_ = hold;
    heldFetch_ = {};
    firstPageCame_ = false;
    setLoaded(false);
    songs_.reset();
}

// held_ falls first so that later pages are fetched at once. The exchange empties the slot before
// the call, so a second release sends nothing.
void MusicEntryDialog::releaseSongs() {
    held_ = false;
    if (auto fetch = std::exchange(heldFetch_, {})) fetch();
}

} // namespace halvoro
