/*
 * Builds and refreshes the large view of one music player. The constructor makes the widgets once
 * and wires them to the shared controller; from then on each changed signal of the controller runs
 * redraw, which reads the player and the controller's song anew and sets visibility, icons, texts
 * and slider positions. The cover and the genre chips are the exceptions: they are made again, but
 * only when what they show has changed. openNowPlaying gives the controller its player before the
 * dialog exists, because the constructor already draws from it.
 */
#include "ui/music/nowplaying/MusicPlayingDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/items/musicplayer/PlayModeSymbol.h"
#include "ui/items/musicplayer/volume/VolumeSheet.h"
#include "ui/music/nowplaying/MusicPlayingDialogController.h"
#include "ui/music/nowplaying/SyncPlayingItemsDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadialGradient>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kNowPlayingIcon = 30;
constexpr int kNowPlayingCover = 220;
constexpr int kNowPlayingControlsWidth = 300;
constexpr int kNowPlayingVolumeWidth = 200;
// Player sources whose playback is not steered from here: redraw hides the seek slider, the artist
// and the control row for both.
constexpr std::int64_t kNowPlayingBluetooth = 3;
constexpr std::int64_t kNowPlayingStream = 6;

QLabel* nowPlayingLabel(const ThemeColors& theme, int pointSize) {
    auto* label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(theme.textColor.name()));
    return label;
}

QPushButton* nowPlayingChipButton(const QString& text, const ThemeColors& theme) {
    auto* chip = new QPushButton(text);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %2; "
                                       "border-radius: 12px; padding: 4px 12px; }")
                            .arg(theme.textColor.name(), theme.outline.name()));
    return chip;
}

// The name of the building's music player `id` follows, "Unknown" when the building has none.
QString nowPlayingLeaderName(const MusicPlayer& player, Language language) {
    // Ids are compared within the player's own building only, so a leader that has left it also
    // ends in the fallback below.
    if (const Building* building = player.getBuilding())
        for (const std::shared_ptr<MusicPlayer>& other : building->getMusicPlayers())
            if (other->id == player.syncedItem) return QString::fromStdString(other->name());
    return textIn(language, "نامشخص", "Unknown", "Unknown");
}

} // namespace

// The title is read from `player` while the base is set up, before the pointer is moved into
// player_. parts_ is a copy, but its theme, language and controller are references, so those three
// must outlive the dialog's use of them.
MusicPlayingDialog::MusicPlayingDialog(std::shared_ptr<MusicPlayer> player,
                                       const NowPlayingParts& parts)
    : BaseDialogStructure(new QWidget, {.title = QString::fromStdString(player->name())},
                          parts.theme),
      player_(std::move(player)), parts_(parts), controller_(&parts.controller) {
    const ThemeColors& theme = parts.theme;
    const Language language = parts.language;
    // The button actions capture this reference by reference, which binds them to the controller
    // itself and not to a local of the constructor; they stay valid after it returns.
    MusicPlayingDialogController& controller = parts.controller;
    const auto button = [&](Symbol symbol, std::function<void()> action) {
        return symbolButton(symbol, theme.textColor, kNowPlayingIcon, std::move(action));
    };

    // Both halves get the same stretch, so they share the space equally whether resizeEvent stacks
    // them or sets them side by side.
    halves_ = new QBoxLayout(QBoxLayout::TopToBottom, content());
    halves_->setContentsMargins(16, 8, 16, 16);
    auto* upper = new QVBoxLayout;
    auto* lower = new QVBoxLayout;
    upper->addStretch(1);
    halves_->addLayout(upper, 1);
    halves_->addLayout(lower, 1);

    syncBanner_ = nowPlayingLabel(theme, 11);
    syncBanner_->setStyleSheet(syncBanner_->styleSheet() +
                               QStringLiteral("border: 1px solid %1; border-radius: 8px; "
                                              "padding: 4px;")
                                   .arg(theme.accent.name()));
    upper->addWidget(syncBanner_);
    syncSettings_ =
        nowPlayingChipButton(textIn(language, "تنظیمات پخش همزمان", "Simultaneous play settings",
                                    "Simultaneous play settings"),
                             theme);
    connect(syncSettings_, &QPushButton::clicked, this, [this] {
        DialogRoute::open(this, new SyncPlayingItemsDialog(player_, parts_.theme, parts_.language));
    });
    upper->addWidget(syncSettings_, 0, Qt::AlignHCenter);
    // The fixed size keeps the rest of the layout still while showCover swaps the picture. The box
    // starts empty, which showCover takes as the sign that nothing has been drawn yet.
    coverBox_ = new QWidget;
    coverBox_->setFixedSize(kNowPlayingCover, kNowPlayingCover);
    new QVBoxLayout(coverBox_);
    coverBox_->layout()->setContentsMargins(0, 0, 0, 0);
    upper->addWidget(coverBox_, 0, Qt::AlignCenter);
    chipRow_ = new QHBoxLayout;
    // Two stretches centre the chips between them. showChips inserts in front of the last one, so
    // both must be here before the first redraw.
    chipRow_->addStretch(1);
    chipRow_->addStretch(1);
    upper->addLayout(chipRow_);

    auto* songActions = new QHBoxLayout;
    songActions->addStretch(1);
    download_ = button(Symbol::Download, [&controller] { controller.download(); });
    like_ = button(Symbol::FavoriteBorder, [&controller] { controller.likeSong(); });
    playlist_ = button(Symbol::PlaylistAdd, [this] {
        const auto& song = parts_.controller.song();
        // Without a song the click does nothing; a song without a library record, or a missing
        // opener, leads to the notice.
        if (!song) return;
        if (!parts_.openSongPlaylists || !song->record)
            return notAvailable(textIn(parts_.language, "افزودن به لیست پخش", "Add to playlist",
                                       "Add to playlist"));
        parts_.openSongPlaylists(this, *song->record);
    });
    for (QToolButton* action : {download_, like_, playlist_})
        songActions->addWidget(action);
    songActions->addStretch(1);
    upper->addLayout(songActions);
    downloadBar_ = new QProgressBar;
    downloadBar_->setRange(0, 100);
    downloadBar_->setTextVisible(false);
    downloadBar_->setFixedHeight(6);
    upper->addWidget(downloadBar_);
    upper->addStretch(1);

    auto* title = new QHBoxLayout;
    title->addStretch(1);
    songName_ = nowPlayingLabel(theme, 14);
    songName_->setWordWrap(false);
    title->addWidget(songName_);
    artist_ = new QPushButton;
    artist_->setFlat(true);
    artist_->setCursor(Qt::PointingHandCursor);
    artist_->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; }").arg(theme.accent.name()));
    artist_->setFont(songName_->font());
    connect(artist_, &QPushButton::clicked, this, [this] {
        if (!parts_.openArtist) return notAvailable(artist_->text());
        // The artist's dialog takes this one's place once the artist is found.
        parts_.controller.onArtistClicked(
            [dialog = QPointer<MusicPlayingDialog>(this), open = parts_.openArtist,
             over = QPointer<QWidget>(window())](const Artist& artist) {
                if (!dialog || !over) return;
                // The inner action runs after the dialog has closed, so it carries its own copies
                // and uses nothing of `this`. The window is checked once more because it can go
                // away during the closing.
                DialogRoute::closeThen(dialog, [open, over, artist] {
                    if (over) open(over, artist);
                });
            });
    });
    title->addWidget(artist_);
    title->addStretch(1);
    lower->addStretch(1);
    lower->addLayout(title);

    seek_ = new QSlider(Qt::Horizontal);
    seek_->setRange(0, kSeekMax);
    // The song runs forwards in every language.
    seek_->setLayoutDirection(Qt::LeftToRight);
    // Dragging only changes the local position; the command goes out on release. A drag from 200
    // to 500 writes each position passed to the player's progress but sends a single seek(500).
    connect(seek_, &QSlider::sliderMoved, this,
            [this](int position) { player_->progress = position; });
    connect(seek_, &QSlider::sliderReleased, this,
            [this] { parts_.controller.seek(seek_->value()); });
    // A click beside the handle or a key moves it at once, as a drag let go would.
    connect(seek_, &QSlider::actionTriggered, this, [this](int action) {
        // A drag also raises SliderMove, and the two connections above already handle it; passing
        // it on would send a seek for each step. For the other actions Qt emits this signal before
        // value() changes, so the new position is read from sliderPosition().
        if (action == QAbstractSlider::SliderMove) return;
        player_->progress = seek_->sliderPosition();
        parts_.controller.seek(seek_->sliderPosition());
    });
    lower->addWidget(seek_);

    controls_ = new QWidget;
    controls_->setMaximumWidth(kNowPlayingControlsWidth);
    auto* row = new QHBoxLayout(controls_);
    row->setContentsMargins(0, 0, 0, 0);
    playMode_ = button(Symbol::Repeat, [&controller] { controller.cyclePlayMode(); });
    previous_ = button(Symbol::SkipPrevious, [&controller] { controller.skip(false); });
    playPause_ = button(Symbol::PlayArrow, [&controller] { controller.playPause(); });
    next_ = button(Symbol::SkipNext, [&controller] { controller.skip(true); });
    // Shared by the two equaliser buttons, of which redraw shows at most one at a time.
    const auto openEqualizer = [this] {
        openVolumeSheet(this, player_, parts_.theme, parts_.language);
    };
    equalizer_ = button(Symbol::Equalizer, openEqualizer);
    // Previous and next keep their places whatever the reading direction.
    controls_->setLayoutDirection(Qt::LeftToRight);
    for (QToolButton* control : {playMode_, previous_, playPause_, next_, equalizer_})
        row->addWidget(control);
    lower->addWidget(controls_, 0, Qt::AlignHCenter);

    auto* volume = new QWidget;
    volume->setFixedWidth(kNowPlayingVolumeWidth);
    // A level fills from the left in every language, as on the volume sheet.
    volume->setLayoutDirection(Qt::LeftToRight);
    auto* volumeRow = new QHBoxLayout(volume);
    volumeRow->setContentsMargins(0, 0, 0, 0);
    volumeRow->addWidget(new SymbolView(Symbol::VolumeUp, theme.textColor, 24));
    master_ = new QSlider(Qt::Horizontal);
    master_->setRange(0, kMasterMax);
    // valueChanged also fires when the code sets the value, so redraw has to block the slider's
    // signals, or each report from the player would go back to it as a command.
    connect(master_, &QSlider::valueChanged, this,
            [&controller](int linear) { controller.setMaster(linear); });
    volumeRow->addWidget(master_, 1);
    volumeEqualizer_ = button(Symbol::Equalizer, openEqualizer);
    volumeRow->addWidget(volumeEqualizer_);
    lower->addWidget(volume, 0, Qt::AlignHCenter);
    lower->addStretch(1);

    // This comes last because redraw uses the widget pointers, which have no value until the lines
    // above set them. The direct call at the end fills the dialog without waiting for the
    // controller's next signal.
    connect(&controller, &MusicPlayingDialogController::changed, this, &MusicPlayingDialog::redraw);
    controller.setOpen(true);
    redraw();
}

MusicPlayingDialog::~MusicPlayingDialog() {
    // The QPointer is null if the controller was destroyed first, whereas the reference in parts_
    // would dangle.
    if (controller_) controller_->setOpen(false);
}

QRect MusicPlayingDialog::placement(QSize area) const {
    // Each side is limited on its own: an area of 1280 by 720 gives a size of 1000 by 720, and one
    // of 800 by 600 is used whole.
    return placed(area, QSizeF(area.boundedTo(kMaxSize)));
}

void MusicPlayingDialog::resizeEvent(QResizeEvent* event) {
    BaseDialogStructure::resizeEvent(event);
    // The upper and the lower part side by side on a wide screen.
    halves_->setDirection(width() > height() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void MusicPlayingDialog::redraw() {
    const MusicPlayer& player = *player_;
    const MusicPlayingDialogController& controller = parts_.controller;
    const Language language = parts_.language;
    const ThemeColors& theme = parts_.theme;
    const std::optional<NowPlayingSong>& song = controller.song();
    // A syncedItem of -1 means that the player follows no other. A follower keeps its volume and
    // equaliser, but its song, position and play mode are not changed from here.
    const bool alone = player.syncedItem == -1;
    const bool controllable =
        player.source != kNowPlayingBluetooth && player.source != kNowPlayingStream;
    // Download, like and playlist belong to songs of the online library, and only on a player that
    // is not following another.
    const bool online = alone && player.source == MusicPlayingDialogController::kOnlineSource;

    syncBanner_->setVisible(!alone);
    if (!alone)
        syncBanner_->setText(
            textIn(language, "پخش همزمان در", "Simultaneous play in", "Simultaneous play in") +
            QLatin1Char(' ') + nowPlayingLeaderName(player, language));
    syncSettings_->setVisible(!player.syncSupportItems.empty());
    showCover();
    showChips();

    download_->setVisible(online);
    download_->setEnabled(controller.downloadIdle());
    // A negative progress hides the bar, 45 shows it partly filled beside the download symbol, and
    // 100 shows it full beside the done symbol.
    download_->setIcon(
        symbolIcon(controller.downloadProgress() == 100 ? Symbol::DownloadDone : Symbol::Download,
                   theme.textColor, kNowPlayingIcon));
    const bool member = online && !parts_.guest;
    like_->setVisible(member);
    like_->setEnabled(!controller.likeBusy());
    // The song can still be missing here, in which case the heart is drawn empty.
    like_->setIcon(symbolIcon(song && song->likedByUser ? Symbol::Favorite : Symbol::FavoriteBorder,
                              theme.textColor, kNowPlayingIcon));
    playlist_->setVisible(member);
    downloadBar_->setVisible(controller.downloadProgress() >= 0);
    downloadBar_->setValue(int(std::clamp<std::int64_t>(controller.downloadProgress(), 0, 100)));

    songName_->setText(QString::fromStdString(player.songName));
    artist_->setVisible(song && controllable && alone);
    // While the artist loads the button waits in its place.
    artist_->setEnabled(!controller.artistLoading());
    if (song)
        artist_->setText(QStringLiteral(" - ") + (controller.artistLoading()
                                                      ? QStringLiteral("…")
                                                      : QString::fromStdString(song->artist)));
    seek_->setVisible(controllable && alone);
    // While the user holds the handle, reports from the player must not pull it away. The position
    // is clamped as a 64-bit number before it is narrowed, so 1200 shows as 1000 and -5 as 0.
    if (!seek_->isSliderDown()) {
        const QSignalBlocker quiet(seek_);
        seek_->setValue(int(std::clamp<std::int64_t>(player.progress, 0, kSeekMax)));
    }

    controls_->setVisible(controllable);
    // The equaliser is left out on purpose of this list: it stays usable while the player follows
    // another.
    for (QToolButton* control : {playMode_, previous_, playPause_, next_})
        control->setEnabled(alone);
    playMode_->setIcon(
        symbolIcon(playModeSymbol(player.playMode), theme.textColor, kNowPlayingIcon));
    playPause_->setIcon(symbolIcon(player.playing ? Symbol::Pause : Symbol::PlayArrow,
                                   theme.textColor, kNowPlayingIcon));
    // The control row with its own equaliser is hidden for Bluetooth, so this one stands in for
    // it. A stream shows neither.
    volumeEqualizer_->setVisible(player.source == kNowPlayingBluetooth);
    // As with the seek slider, a held handle is left alone. Blocking the signals keeps setValue
    // from reaching the controller's setMaster.
    if (!master_->isSliderDown()) {
        const QSignalBlocker quiet(master_);
        master_->setValue(
            int(std::clamp<std::int64_t>(player.volume.masterLinear(), 0, kMasterMax)));
    }
}

void MusicPlayingDialog::showCover() {
    const PlayerCover& cover = player_->coverImage;
    // An online cover needs the image client; without one it falls through to the disc.
    const bool network = cover.kind == PlayerCover::Kind::online && parts_.images;
    QPixmap tagged;
    // The picture is decoded before the case is chosen, so a local song whose picture is missing
    // or unreadable gets the disc instead of an empty label.
    const bool local = cover.kind == PlayerCover::Kind::localSong && player_->localSong &&
                       tagged.loadFromData(player_->localSong->attachedPicture);
    // This key names what is on show: the address of an online cover, "file:" and the path for a
    // local song, or nothing for the disc. The prefix keeps a path apart from an address.
    const QString shown =
        network ? QString::fromStdString(cover.url)
        : local ? QStringLiteral("file:") + QString::fromStdString(player_->localSong->path)
                : QString();
    // The count matters on the first call: coverShown_ starts empty, which is also the disc's key,
    // so comparing keys alone would leave the box without a picture.
    if (coverBox_->layout()->count() > 0 && shown == coverShown_) return;
    coverShown_ = shown;
    // takeAt hands over the layout item but not its widget, so both are deleted. Deleting an old
    // NetworkImage also ends its loaded connection, and a cover that arrives late cannot become
    // the background of the next song.
    while (QLayoutItem* old = coverBox_->layout()->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    // The cover also lies dimmed behind the whole dialog, once there is one.
    setBackground(local ? tagged : QPixmap());
    const QSize size(kNowPlayingCover, kNowPlayingCover);
    QWidget* picture = nullptr;
    if (network) {
        const QPixmap disc = QIcon(imagePath(ImagesList::Music)).pixmap(size);
        NetworkImage* image = parts_.images->getImage(shown, disc, ImageFit::Cover);
        // A song of the online library fades out towards its cover's edge.
        auto* fade = new QGraphicsOpacityEffect(image);
        // Only the mask's alpha counts, so black means fully visible. With a cover of 220 the
        // radius is 110: the picture is solid up to 66 pixels from the centre and fades to nothing
        // at 110.
        QRadialGradient edge(QPointF(size.width() / 2.0, size.height() / 2.0), size.width() / 2.0);
        edge.setColorAt(0.6, Qt::black);
        edge.setColorAt(1.0, Qt::transparent);
        fade->setOpacityMask(edge);
        image->setGraphicsEffect(fade);
        connect(image, &NetworkImage::loaded, this, [this, image] {
            // The placeholder disc is never spread behind the dialog, only a real cover.
            if (image->shown() && !image->showsDefault()) setBackground(*image->shown());
        });
        picture = image;
    } else if (local) {
        auto* label = new QLabel;
        label->setPixmap(
            tagged.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        label->setScaledContents(true);
        picture = label;
    } else {
        picture = new AssetImage(ImagesList::Music, size);
    }
    coverBox_->layout()->addWidget(picture);
}

void MusicPlayingDialog::showChips() {
    std::vector<std::string> names;
    if (const auto& song = parts_.controller.song()) names = song->categories;
    // redraw comes here on each change, so chips are rebuilt only for a different list of genres.
    // With no song the list is empty and the old chips are removed.
    if (names == chipNames_) return;
    chipNames_ = names;
    for (QPushButton* chip : chips_)
        delete chip;
    chips_.clear();
    for (const std::string& name : names) {
        QPushButton* chip =
            nowPlayingChipButton(QString::fromStdString(name) + QStringLiteral(" #"), parts_.theme);
        connect(chip, &QPushButton::clicked, this, [this, name] {
            if (!parts_.search) return notAvailable(QString::fromStdString(name));
            // The search runs after this dialog has closed, so it is copied out of parts_ first;
            // reaching it through `this` would then be too late.
            const auto search = parts_.search;
            DialogRoute::closeThen(this, [search, name] { search(name); });
        });
        // The last item is the closing stretch. With two stretches and no chips the first chip
        // goes to index 1, the next to index 2, which keeps the genres in order.
        chipRow_->insertWidget(chipRow_->count() - 1, chip);
        chips_.push_back(chip);
    }
}

void MusicPlayingDialog::notAvailable(const QString& title) {
    const AppLocalizations texts(parts_.language);
    DialogRoute::open(
        this, new DetailsDialog(title, uiText(texts.notAvailableYet()), {}, texts, parts_.theme));
}

MusicPlayingDialog* openNowPlaying(QWidget* from, std::shared_ptr<MusicPlayer> player,
                                   const NowPlayingParts& parts) {
    // init comes first because the constructor draws from the controller at once and would
    // otherwise show the song of the player before. `player` is passed on here and moved only on
    // the next line.
    parts.controller.init(player);
    auto* dialog = new MusicPlayingDialog(std::move(player), parts);
    DialogRoute::open(from, dialog);
    return dialog;
}

} // namespace halvoro
