/*
 * Lists the user's playlists with a button on each that adds the song to it or takes it out.
 * getMyPlayLists() shows the progress ring and asks the manager, and showPlaylists() builds the
 * cards from the reply and swaps the ring for the list. A tail button made by configTail() sends
 * the change and, once answered, starts the same round again. Membership is thus read from a fresh
 * reply and not worked out locally. Replies hold a QPointer, since the dialog may be closed before
 * they arrive.
 */
#include "ui/music/library/playlists/MusicSongPlaylistsDialog.h"

#include "ui/music/library/MusicImages.h"
#include "ui/music/library/MusicLibraryParts.h"
#include "ui/music/library/cards/MusicCardWidgets.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace {

// The song's name goes between two translated pieces, whose inner spaces keep the words apart.
BaseDialogStructure::Options songPlaylistsFrame(const Song& song, Language language) {
    BaseDialogStructure::Options options;
    options.title = textIn(language, "افزودن ", "Add ", "إضافة ") +
                    QString::fromStdString(song.name) +
                    textIn(language, " به پلی لیست", " to playlist", " إلى قائمة التشغيل");
    return options;
}

const QColor kSongPlaylistsRemove{0xF4, 0x43, 0x36};
const QColor kSongPlaylistsAdd{0x4C, 0xAF, 0x50};

} // namespace

// The base class is built before the members, so the title reads `song` before it is moved into
// song_.
MusicSongPlaylistsDialog::MusicSongPlaylistsDialog(const MusicLibraryParts& parts, Song song,
                                                   int screenWidth)
    : BaseDialogStructure(new QWidget, songPlaylistsFrame(song, parts.language), parts.theme),
      parts_(parts), song_(std::move(song)), screenWidth_(screenWidth),
      progress_(new CircularProgress(40, parts.theme.accent)),
      scroll_(clearScrollArea(new QWidget)) {
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(8, 0, 8, 8);
    // The ring and the list share the column, and one of them is hidden at a time.
    column->addWidget(progress_, 1, Qt::AlignCenter);
    column->addWidget(scroll_, 1);
    scroll_->hide();
    // Comes last because it shows and hides both widgets, and a reply could lead straight to
    // showPlaylists(), which fills scroll_.
    getMyPlayLists();
}

// A window of 400 by 900 gives 360 by 500, and one of 1000 by 500 gives 450 by 450.
QSizeF MusicSongPlaylistsDialog::dialogSize(QSizeF window) {
    return QSizeF(qMin(0.9 * window.width(), 450.0), qMin(0.9 * window.height(), 500.0));
}

QRect MusicSongPlaylistsDialog::placement(QSize area) const {
    return placed(area, dialogSize(area));
}

// Used for the first load and after each answered change. Until the reply comes, playlists_ and
// tails_ keep their former contents, and loaded_ is false to say so.
void MusicSongPlaylistsDialog::getMyPlayLists() {
    loaded_ = false;
    scroll_->hide();
    progress_->show();
    QPointer<MusicSongPlaylistsDialog> self = this;
    // The query names the song by its uuid, while the add or remove call in configTail() takes its
    // id. The two must not be swapped.
    parts_.manager().getPlayLists(
        PlaylistsQuery{
            .sort = MusicSortType::mine, .limitation = 24, .name = {}, .songId = song_.uuid},
        [self](std::vector<Playlist> playlists) {
            if (!self) return;
            self->playlists_ = std::move(playlists);
            self->showPlaylists();
        });
}

// Builds a whole new list and puts it in place of the old one. An empty reply is valid: it shows
// an empty list and still counts as loaded.
void MusicSongPlaylistsDialog::showPlaylists() {
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The buttons of the former list are replaced along with it, so their pointers are dropped
    // before new ones are collected.
    tails_.clear();
    // Inside the dialog's own width, not the screen's.
    const int width = qMin(screenWidth_, 400);
    for (const Playlist& playlist : playlists_) {
        QToolButton* tail = configTail(playlist);
        // One button for each playlist in the same order, which lets tail(index) match
        // playlists()[index].
        tails_.push_back(tail);
        column->addWidget(
            new MusicSecondCardWidget({.id = playlist.id,
                                       .image = recordImage(playlist, parts_.images),
                                       .title = QString::fromStdString(playlist.name),
                                       .cardHeight = 80,
                                       .cardWidth = width,
                                       .fontSize = std::nullopt,
                                       .onLongPress = {},
                                       .onPressed = {},
                                       .shimmer = false,
                                       .subTitle = QString::fromStdString(playlist.userName),
                                       .tail = tail},
                                      width, parts_.theme));
    }
    // Takes up the spare height, so a few cards stay together at the top.
    column->addStretch(1);
    setClearContent(*scroll_, list);
    progress_->hide();
    scroll_->show();
    // Set before the signal, so a listener finds loaded(), playlists() and tail() all describing
    // the new list.
    loaded_ = true;
    Q_EMIT playlistsShown();
}

// Symbol, colour and object name follow from inPlaylist as it was when the card was drawn. The
// button is not changed afterwards; the next reply brings a new one.
QToolButton* MusicSongPlaylistsDialog::configTail(const Playlist& playlist) {
    const bool holds = playlist.inPlaylist;
    auto* button = symbolButton(holds ? Symbol::PlaylistRemove : Symbol::PlaylistAdd,
                                holds ? kSongPlaylistsRemove : kSongPlaylistsAdd, 28, {});
    button->setObjectName(holds ? QStringLiteral("remove") : QStringLiteral("add"));
    // The radius of 22 in the style below is half of this side, which makes the button round, so
    // change them together.
    button->setFixedSize(44, 44);
    button->setStyleSheet(QStringLiteral("QToolButton { border-radius: 22px; background: "
                                         "rgba(255, 255, 255, 30); }"));
    // Held by both the click handler and the reply, which check it separately because the dialog
    // may close between the two.
    QPointer<MusicSongPlaylistsDialog> self = this;
    connect(button, &QToolButton::clicked, this, [self, playlist] {
        if (!self) return;
        // Adding and removing go through the same call, which gets the playlist as it was drawn.
        self->parts_.manager().addRemoveFromPlaylistAnswered(playlist, self->song_.id,
                                                             [self](std::optional<bool> answered) {
                                                                 // Without an answer nothing is
                                                                 // known to have changed.
                                                                 if (!self || !answered) return;
                                                                 // The value of the answer is not used, just the fact
                                                                 // that one came. The new list shows what the service
                                                                 // now holds.
                                                                 self->getMyPlayLists();
                                                             });
    });
    return button;
}

MusicSongPlaylistsDialog* openMusicSongPlaylistsDialog(QWidget* from, const Song& song,
                                                       const MusicLibraryParts& parts) {
    // Without a widget to take the window from, 450 is assumed, which showPlaylists() then limits
    // to cards 400 wide.
    auto* dialog = new MusicSongPlaylistsDialog(parts, song, from ? from->window()->width() : 450);
    DialogRoute::open(from, dialog);
    return dialog;
}

} // namespace halvoro
