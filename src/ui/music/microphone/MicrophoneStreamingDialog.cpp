/*
 * Records through a MicrophoneStreamingController and then offers to save the recording, play it
 * on the device or preview it. The constructor builds the widgets once and wires the clicks to the
 * controller; the changed signal then runs redraw(), which derives visibility, icons and enabled
 * states from the controller's state. The controller also asks for a file name or a replacement by
 * signal, and the answer returns to it from a second dialog. The display is held awake from
 * construction until shut(), which is reached on closing and from the destructor but acts once.
 */
#include "ui/music/microphone/MicrophoneStreamingDialog.h"

#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/support/DisplayAwake.h"
#include "core/support/PublicFunction.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/controls/SegmentedSwitch.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace halvoro {
namespace {

const char* const kMicLive = "پخش همزمان";
const char* const kMicSave = "ذخیره";
const char* const kMicPlayOnDevice = "پخش توسط دستگاه";
const char* const kMicPlay = "پخش";
const char* const kMicSdNameTitle = "نام فایل ضبط شده را وارد کنید";
const char* const kMicReplace = "فایلی با این نام موجود است آیا مایلید فایل جایگزین شود؟";
constexpr int kMicRecordSide = 80;
constexpr int kMicRecordBorder = 7;
const QColor kMicRed{0xE5, 0x39, 0x35};
const QColor kMicGreen{0x43, 0xA0, 0x47};
const QColor kMicGrey{0x9E, 0x9E, 0x9E};

QPushButton* micActionButton(const QIcon& icon, const char* text, const ThemeColors& theme) {
    auto* button = new IconTextButton(icon, QString::fromUtf8(text));
    theme.simpleButtonStyle.applyTo(*button);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The content widget is created here, still empty, so that the private constructor can hand it to
// the base first and lay it out afterwards.
MicrophoneStreamingDialog::MicrophoneStreamingDialog(std::shared_ptr<Building> building,
                                                     const MicrophoneStreamingScreens& screens)
    : MicrophoneStreamingDialog(std::move(building), screens, new QWidget) {}

// onClose captures this while the base is still being built. It must not run before the members
// are set, because shut() uses controller_ and screens_.
MicrophoneStreamingDialog::MicrophoneStreamingDialog(std::shared_ptr<Building> building,
                                                     const MicrophoneStreamingScreens& screens,
                                                     QWidget* content)
    : BaseDialogStructure(content, Options{.onClose = [this] { shut(); }}, screens.theme),
      screens_(screens), controller_(std::make_unique<MicrophoneStreamingController>(
                             std::move(building), screens.parts())) {
    // Registers the dialog itself as the holder; shut() releases the hold with the same pointer.
    screens_.displayAwake.keepAwake(this, true);
    const ThemeColors& theme = screens_.theme;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(8);
    // buildTop() reads screens_ and controller_, so it can run only after the initialisers. The
    // stretch of 3 here against 2 for the middle part shares the spare height 3 to 2.
    column->addWidget(buildTop(), 3, Qt::AlignHCenter);

    record_ = new QPushButton;
    record_->setObjectName(QStringLiteral("microphoneRecord"));
    // The side is 80 + 2 * 7 = 94, and redraw() sets a radius of 80 / 2 + 7 = 47, half of it,
    // which makes the button a circle. Both must keep using the same constants.
    record_->setFixedSize(kMicRecordSide + 2 * kMicRecordBorder,
                          kMicRecordSide + 2 * kMicRecordBorder);
    record_->setIconSize(QSize(kMicRecordSide / 2, kMicRecordSide / 2));
    record_->setCursor(Qt::PointingHandCursor);
    connect(record_, &QPushButton::clicked, controller_.get(),
            &MicrophoneStreamingController::toggleRecording);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(record_, 0, Qt::AlignHCenter);
    time_ = new QLabel;
    time_->setAlignment(Qt::AlignCenter);
    time_->setStyleSheet(QStringLiteral("color: %1; font-size: 18px;").arg(theme.textColor.name()));
    middle->addWidget(time_, 0, Qt::AlignHCenter);
    middle->addStretch(1);
    column->addLayout(middle, 2);

    uploading_ = new CircularProgress(36, theme.accent);
    column->addWidget(uploading_, 0, Qt::AlignHCenter);
    actions_ = new QWidget;
    auto* row = new QHBoxLayout(actions_);
    row->setContentsMargins(0, 0, 0, 0);
    save_ = micActionButton(symbolIcon(Symbol::Backup, theme.textColor, 22), kMicSave, theme);
    playOnDevice_ = micActionButton(QIcon(imagePath(ImagesList::Upload)), kMicPlayOnDevice, theme);
    // No icon yet: redraw() sets play or stop according to the preview.
    play_ = micActionButton({}, kMicPlay, theme);
    row->addWidget(save_);
    row->addWidget(playOnDevice_);
    row->addWidget(play_);
    column->addWidget(actions_);
    // The three buttons only pass the click on. Their look changes when the controller answers
    // with changed.
    connect(save_, &QPushButton::clicked, controller_.get(),
            &MicrophoneStreamingController::uploadToSDCard);
    connect(playOnDevice_, &QPushButton::clicked, controller_.get(),
            &MicrophoneStreamingController::playBackOnDevice);
    connect(play_, &QPushButton::clicked, controller_.get(),
            &MicrophoneStreamingController::togglePlayBack);

    sdProgress_ = new QProgressBar;
    sdProgress_->setRange(0, 100);
    sdProgress_->setTextVisible(false);
    sdProgress_->setFixedHeight(4);
    column->addWidget(sdProgress_);

    connect(controller_.get(), &MicrophoneStreamingController::changed, this,
            &MicrophoneStreamingDialog::redraw);
    connect(controller_.get(), &MicrophoneStreamingController::sdFileNameAsked, this,
            &MicrophoneStreamingDialog::askSdName);
    connect(controller_.get(), &MicrophoneStreamingController::sdReplaceAsked, this,
            &MicrophoneStreamingDialog::askReplace);
    // Comes last because it touches the widgets created above, and gives them their first state
    // without waiting for a signal.
    redraw();
}

// Covers a dialog destroyed without being closed. controller_ can still be used here, as members
// are destroyed after this body.
MicrophoneStreamingDialog::~MicrophoneStreamingDialog() {
    shut();
}

void MicrophoneStreamingDialog::open(QWidget* from, std::shared_ptr<Building> building,
                                     const MicrophoneStreamingScreens& screens) {
    DialogRoute::open(from, new MicrophoneStreamingDialog(std::move(building), screens));
}

QWidget* MicrophoneStreamingDialog::buildTop() {
    const ThemeColors& theme = screens_.theme;
    auto* top = new QWidget;
    auto* column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    // Position 0 stands for live mode and 1 for off. The start position, onChanged and redraw()
    // must agree on this.
    live_ = new SegmentedSwitch(SegmentedSwitch::Options{
        .labels = {QString::fromUtf8(kMicLive), QString()},
        .position = controller_->liveMode ? 0 : 1,
        .accent = theme.accent,
        .text = theme.textColor,
        .onChanged = [this](int position) { controller_->liveModeChange(position == 0); }});
    // At least 100: the label is never cut.
    live_->segment(0)->setMinimumWidth(100);
    live_->segment(1)->setFixedWidth(45);
    live_->segment(1)->setIcon(QIcon(imagePath(ImagesList::Cancel)));
    column->addWidget(live_, 0, Qt::AlignHCenter);

    players_ = new QComboBox;
    players_->setFixedWidth(250);
    // Items are added in the order of getMusicPlayers(), so that an item's index is also the
    // player's index; the handler below and redraw() both build on that.
    for (const auto& player : controller_->building().getMusicPlayers())
        players_->addItem(QIcon(imagePath(ImagesList::Music)),
                          QString::fromStdString(player->name()));
    // activated fires for the user's choice only, so setCurrentIndex() in redraw() does not come
    // back as a change of player. The list is fetched again on each choice, hence the check of the
    // index against its present size.
    connect(players_, &QComboBox::activated, this, [this](int index) {
        const auto all = controller_->building().getMusicPlayers();
        if (index >= 0 && std::size_t(index) < all.size())
            controller_->musicPlayerChanged(all[std::size_t(index)]);
    });
    column->addWidget(players_, 0, Qt::AlignHCenter);

    auto* volumeRow = new QHBoxLayout;
    auto* speaker = new QLabel;
    speaker->setPixmap(QIcon(imagePath(ImagesList::AmplifierOn)).pixmap(24, 24));
    volume_ = new QSlider(Qt::Horizontal);
    volume_->setRange(0, 60);
    volume_->setPageStep(1);
    // valueChanged fires for setValue() from code too, which is why redraw() blocks the slider's
    // signals.
    connect(volume_, &QSlider::valueChanged, this,
            [this](int value) { controller_->musicPlayerVolumChanged(value); });
    equaliser_ = new QToolButton;
    equaliser_->setIcon(symbolIcon(Symbol::Equalizer, theme.textColor, 22));
    equaliser_->setAutoRaise(true);
    equaliser_->setCursor(Qt::PointingHandCursor);
    connect(equaliser_, &QToolButton::clicked, this, [this] {
        // When openVolumeSheet is set it takes over the button entirely: with no player selected a
        // click does nothing. The "not available" message appears only when it is not set.
        if (screens_.openVolumeSheet) {
            if (const auto& player = controller_->selectedMusicPlayer())
                screens_.openVolumeSheet(player, this);
            return;
        }
        const AppLocalizations texts(screens_.language);
        DialogRoute::open(this, new DetailsDialog(QString(), uiText(texts.notAvailableYet()), {},
                                                  texts, screens_.theme));
    });
    volumeRow->addWidget(speaker);
    volumeRow->addWidget(volume_, 1);
    volumeRow->addWidget(equaliser_);
    auto* volumeBox = new QWidget;
    volumeBox->setFixedWidth(250);
    volumeBox->setLayout(volumeRow);
    column->addWidget(volumeBox, 0, Qt::AlignHCenter);
    return top;
}

// Reads the state anew on each call and remembers nothing between calls, so it can be repeated
// after any change.
void MicrophoneStreamingDialog::redraw() {
    const MicrophoneStreamingController& c = *controller_;
    const auto& player = c.selectedMusicPlayer();
    live_->setVisible(c.playerIsLocal());
    live_->setPosition(c.liveMode ? 0 : 1);
    const auto players = c.building().getMusicPlayers();
    // Players are matched by pointer. With no match the box keeps its present item.
    for (std::size_t n = 0; n < players.size(); ++n)
        if (players[n] == player) players_->setCurrentIndex(int(n));
    if (player) {
        // Without the blocker, setValue() would send the player's own volume back to it as a new
        // setting. It could even alter it: int() drops a fraction, so 37.8 would return as 37, and
        // the slider cuts anything above 60 down to 60.
        const QSignalBlocker quiet(volume_);
        volume_->setValue(int(player->volume.masterLinear()));
    }

    // A running preview blocks recording, as does a recorder that is not ready. The stop icon
    // needs canRecord as well, so a disabled button shows the start icon in a grey ring.
    const bool canRecord = c.isRecorderReady && !c.previewPlaying();
    record_->setEnabled(canRecord);
    const bool recording = c.recording();
    record_->setIcon(QIcon(
        imagePath(canRecord && recording ? ImagesList::RecordStop : ImagesList::RecordStart)));
    const QColor ring = canRecord ? kMicRed : kMicGrey;
    record_->setStyleSheet(
        QStringLiteral("QPushButton { border: %1px solid %2; border-radius: %3px;"
                       " background: transparent; }")
            .arg(kMicRecordBorder)
            .arg(ring.name())
            .arg(kMicRecordSide / 2 + kMicRecordBorder));

    // A negative recordSeconds means there is no time to show; 0 already shows the timer.
    time_->setVisible(c.recordSeconds >= 0);
    time_->setText(QString::fromStdString(PublicFunction::secondToTimerString(c.recordSeconds)));

    uploading_->setVisible(c.isUploading);
    // The actions need a finished recording whose file exists. While a new recording or an upload
    // runs they are hidden, even if an earlier file is still there.
    actions_->setVisible(!c.isUploading && c.isPlayerReady && c.hasRecording && !recording &&
                         c.existRecordedFile());
    // Saving to the card disables this button alone; the other two stay usable.
    save_->setEnabled(!c.isSavingToSd);
    const bool previewing = c.previewPlaying();
    play_->setIcon(previewing ? symbolIcon(Symbol::Stop, kMicRed, 22)
                              : symbolIcon(Symbol::PlayArrow, kMicGreen, 22));

    // A negative sdProgress hides the bar. QProgressBar ignores values outside its range, so
    // passing -1 on would leave the old value standing; max() turns it into 0 and the bar starts
    // empty next time.
    sdProgress_->setVisible(c.sdProgress >= 0);
    sdProgress_->setValue(std::max(0, c.sdProgress));
}

// The callback holds a QPointer because the name may be submitted after this dialog, and
// controller_ with it, is gone. The pointer is null by then and the name is dropped.
void MicrophoneStreamingDialog::askSdName(const QString& initial) {
    auto* rename = new RenameDialog(
        RenameDialog::Options{.text = initial,
                              .title = QString::fromUtf8(kMicSdNameTitle),
                              .minLength = 0,
                              .onSubmit =
                                  [controller = QPointer(controller_.get())](const QString& name) {
                                      if (controller) controller->saveToSd(name);
                                  }},
        screens_.snackbar, screens_.theme);
    DialogRoute::open(this, rename);
}

// Only a yes reaches the controller; a no calls nothing. The QPointer guards against a late answer
// as in askSdName().
void MicrophoneStreamingDialog::askReplace() {
    const AppLocalizations texts(screens_.language);
    DialogRoute::open(this, new ConfirmationDialog(
                                QString::fromUtf8(kMicReplace),
                                [controller = QPointer(controller_.get())](bool yes) {
                                    if (yes && controller) controller->replaceOnSd();
                                },
                                texts, screens_.theme));
}

// shut_ is set before the calls, so that a second entry, from the destructor or from within
// resetRecorder(), returns at once. The recorder is reset first, then the hold on the display is
// released.
void MicrophoneStreamingDialog::shut() {
    if (shut_) return;
    shut_ = true;
    controller_->resetRecorder();
    screens_.displayAwake.keepAwake(this, false);
}

} // namespace halvoro
