/*
 * Shows what a player is playing as a bar: cover and name form one button that opens the
 * now-playing view, with previous, play and next beside it. The constructor builds the widgets
 * once, and `redraw` then fills them from the player's current state. Clicks on the controls only
 * send commands to the player; the bar changes when `redraw` next runs. The card behind it all is
 * drawn in `paintEvent`.
 */
#include "ui/music/playbar/MusicPlayBarWidget.h"

#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/protocol/audio/AudioCommands.h"
#include "ui/music/MusicNotice.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

namespace halvoro {
namespace {

// Sources whose playback the player is not driven in from here.
constexpr std::int64_t kPlayBarBluetoothSource = 3;
constexpr std::int64_t kPlayBarLiveStreamSource = 6;
constexpr int kPlayBarIconSide = 28;

// The button is made without a parent; the layout it is added to hands it to `controls_`, which
// then owns it.
QToolButton* playBarButton(const QColor& ink) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumWidth(MusicPlayBarWidget::kButtonMinimumWidth);
    button->setIconSize(QSize(kPlayBarIconSide, kPlayBarIconSide));
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; color: %1; }").arg(ink.name()));
    return button;
}

QPixmap playBarCover(const MusicPlayer& player, const ThemeColors& theme) {
    const int side = MusicPlayBarWidget::kCoverSide;
    // The pixmap has twice the side in device pixels and a ratio of 2, so it stays sharp on dense
    // screens while the drawing below still counts from 0 to `side`. The ratio has to be set
    // before the painter opens.
    QPixmap pixmap(side * 2, side * 2);
    pixmap.setDevicePixelRatio(2);
    // A new pixmap holds undefined pixels; clearing it keeps the corners outside the rounded shape
    // see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, side, side), MusicPlayBarWidget::kCornerRadius,
                         MusicPlayBarWidget::kCornerRadius);
    painter.fillPath(shape, theme.accent);
    const Symbol symbol = player.coverImage.kind == PlayerCover::Kind::bluetooth
                              ? Symbol::Bluetooth
                              : Symbol::MusicNote;
    // Taking 14 off the side and starting at 7 leaves an even margin of 7 around the symbol.
    symbolIcon(symbol, Qt::white, side - 14).paint(&painter, QRect(7, 7, side - 14, side - 14));
    return pixmap;
}

} // namespace

// `player` must not be null: it is dereferenced here and in each handler without a check.
MusicPlayBarWidget::MusicPlayBarWidget(bool narrow, std::shared_ptr<MusicPlayer> player,
                                       const MusicPlayBarParts& parts, QWidget* parent)
    : FollowsItems<QFrame>(parent), player_(std::move(player)), parts_(parts), narrow_(narrow),
      song_(new QPushButton), cover_(new QLabel), name_(new QLabel), controls_(new QWidget),
      previous_(playBarButton(parts.theme.textColor)), play_(playBarButton(parts.theme.textColor)),
      next_(playBarButton(parts.theme.textColor)) {
    setObjectName(QStringLiteral("musicPlayBar"));
    // Previous stays at the left, next at the right, as on every player.
    setLayoutDirection(Qt::LeftToRight);
    // Nothing is painted behind the bar by the system, so what lies under it shows through the
    // card of `paintEvent` and around its corners.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(0);

    song_->setObjectName(QStringLiteral("playingName"));
    song_->setCursor(Qt::PointingHandCursor);
    song_->setFlat(true);
    song_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    // A QPushButton sizes itself by its own text and icon, not by a layout placed inside it, so
    // the height for the cover has to be set by hand.
    song_->setMinimumHeight(kCoverSide + 8);
    auto* songRow = new QHBoxLayout(song_);
    songRow->setContentsMargins(0, 0, 0, 0);
    songRow->setSpacing(10);
    cover_->setObjectName(QStringLiteral("playingImage"));
    cover_->setFixedSize(kCoverSide, kCoverSide);
    songRow->addWidget(cover_);
    QFont font = name_->font();
    // Integer arithmetic: 11 * 4 is 44, and 44 / 3 gives 14 pixels. The order matters, as 4 / 3
    // taken first would give 1 and leave 11.
    font.setPixelSize(11 * 4 / 3);
    name_->setFont(font);
    name_->setStyleSheet(QStringLiteral("color: %1;").arg(parts_.theme.textColor.name()));
    // The width of the text is ignored, so a long song name cannot push the controls out or widen
    // the bar; the label gets whatever room is left.
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The labels lie on top of the button and let the mouse through, so that a click on the name
    // or cover counts as a click on `song_`.
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover_->setAttribute(Qt::WA_TransparentForMouseEvents);
    songRow->addWidget(name_, 1);
    row->addWidget(song_, 1);

    auto* controlRow = new QHBoxLayout(controls_);
    controlRow->setContentsMargins(0, 0, 0, 0);
    controlRow->setSpacing(0);
    previous_->setObjectName(QStringLiteral("prevButton"));
    play_->setObjectName(QStringLiteral("playButton"));
    next_->setObjectName(QStringLiteral("nextButton"));
    previous_->setIcon(symbolIcon(Symbol::SkipPrevious, parts_.theme.textColor, kPlayBarIconSide));
    next_->setIcon(symbolIcon(Symbol::SkipNext, parts_.theme.textColor, kPlayBarIconSide));
    controlRow->addWidget(previous_);
    controlRow->addWidget(play_);
    controlRow->addWidget(next_);
    row->addWidget(controls_);

    connect(song_, &QPushButton::clicked, this, &MusicPlayBarWidget::openNowPlaying);
    // The first argument gives the direction, 0 for previous and 1 for next. `on` is read at the
    // click, not when the bar is built.
    connect(previous_, &QToolButton::clicked, this,
            [this] { player_->sendCommand(COMM_AUDIO_NEXT(0, player_->on)); });
    connect(next_, &QToolButton::clicked, this,
            [this] { player_->sendCommand(COMM_AUDIO_NEXT(1, player_->on)); });
    connect(play_, &QToolButton::clicked, this, &MusicPlayBarWidget::playOrPause);
    follow(*player_);
    // Fills the bar at once instead of waiting for the player's first change.
    redraw();
}

// Only the corner radius depends on the width mode, so a repaint is enough and no layout changes.
void MusicPlayBarWidget::setNarrow(bool narrow) {
    if (narrow_ == narrow) return;
    narrow_ = narrow;
    update();
}

void MusicPlayBarWidget::redraw() {
    const Building* building = player_->getBuilding();
    // The song button is off only while the player's building is in scenario mode; a player
    // without a building keeps it on.
    song_->setEnabled(!(building && building->scenarioMode));
    cover_->setPixmap(playBarCover(*player_, parts_.theme));
    name_->setText(QString::fromStdString(player_->songName));
    // For these two sources the controls vanish altogether, whereas a `syncedItem` other than -1
    // leaves them visible but disabled.
    controls_->setVisible(player_->source != kPlayBarBluetoothSource &&
                          player_->source != kPlayBarLiveStreamSource);
    controls_->setEnabled(player_->syncedItem == -1);
    showsPause_ = player_->playing;
    play_->setIcon(symbolIcon(showsPause_ ? Symbol::Pause : Symbol::PlayArrow,
                              parts_.theme.textColor, kPlayBarIconSide));
}

// The choice follows the player's state at the click, not the icon last drawn. `playing` is not
// touched here, so the icon stays until the player's state changes and the bar is redrawn.
void MusicPlayBarWidget::playOrPause() const {
    if (player_->playing) {
        COMM_AUDIO_PAUSE pause;
        pause.port = player_->on;
        player_->sendCommand(pause);
        return;
    }
    COMM_AUDIO_RESUME resume;
    resume.id = 0;
    resume.port = player_->on;
    player_->sendCommand(resume);
}

void MusicPlayBarWidget::openNowPlaying() {
    // Without an opener from the window, a notice under the song's name appears instead.
    if (parts_.openNowPlaying) return parts_.openNowPlaying(this, player_);
    openMusicNotYetNotice(this, QString::fromStdString(player_->songName), parts_.language,
                          parts_.theme);
}

void MusicPlayBarWidget::paintEvent(QPaintEvent*) {
    // A translucent card over what lies under the bar.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A copy of the theme's colour, so making it 85 percent opaque leaves the shared theme as it
    // is.
    QColor fill = parts_.theme.flowMenuColor;
    fill.setAlphaF(0.85);
    // A radius of 0 makes the shape a plain rectangle, giving a narrow page's bar square corners.
    const qreal radius = narrow_ ? 0 : kCornerRadius;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(shape, fill);
}

} // namespace halvoro
