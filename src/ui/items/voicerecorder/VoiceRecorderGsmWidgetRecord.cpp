/*
 * Drives a recording from the microphone to the board. The flow is startRecording(),
 * stopRecording(), the backend's answer in lastRecording_, then playback, upload or discard of
 * that one recording. Handlers change the state fields and call redraw(), which derives the
 * recording controls from them; the board's list is built separately by redrawBoardList() when the
 * recorder changes. Answers that come later, from the conversion, the name dialog and the save, go
 * through a guarded pointer because the widget may be gone by then.
 */
#include "ui/items/voicerecorder/VoiceRecorderGsmWidgetRecord.h"

#include "core/model/items/voicerecorder/VoiceRecorder.h"
#include "core/support/Snackbar.h"
#include "ui/items/common/Card.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/frames/TwoButtonsDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QAudioOutput>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace halvoro {
namespace {

constexpr int kIcon = 28;
constexpr int kBusy = 28;

// Made without a parent; adding it to a layout gives it to the widget that owns the layout.
QLabel* boldTitle(const QString& text) {
    auto* title = new QLabel(text);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    title->setWordWrap(true);
    return title;
}

QToolButton* roundButton(const QIcon& icon) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setIconSize(QSize(kIcon, kIcon));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void showTitle(const ItemDialogContext& context, const QString& title, const QString& message) {
    context.snackbar.displaySnackbar(title.toStdString(), message.toStdString());
}

// The board file's suffix: that of the local recording, ".wav" when it has none.
QString boardSuffix(const QString& recordingName) {
    // The dot stays in the result: "rec_17.mp3" gives ".mp3".
    const qsizetype dot = recordingName.lastIndexOf(u'.');
    return dot < 0 ? QStringLiteral(".wav") : recordingName.mid(dot);
}

} // namespace

VoiceRecorderGsmWidgetRecord::VoiceRecorderGsmWidgetRecord(std::shared_ptr<VoiceRecorder> recorder,
                                                           std::unique_ptr<RecorderBackend> backend,
                                                           const ItemDialogContext& context,
                                                           int tickMs, QWidget* parent)
    : FollowsItems(parent), recorder_(std::move(recorder)), backend_(std::move(backend)),
      context_(context), tick_(new QTimer(this)) {
    // The page is Persian whatever the language.
    setLayoutDirection(Qt::RightToLeft);
    const ThemeColors& theme = context_.theme;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(10);

    auto* recordCard = new Card(theme);
    auto* recordColumn = new QVBoxLayout(recordCard);
    recordColumn->addWidget(boldTitle(QStringLiteral("ضبط صدای جدید (حداکثر 15 ثانیه)")));
    auto* recordRow = new QHBoxLayout;
    recordRow->addStretch();
    record_ = new QPushButton;
    record_->setIconSize(QSize(kIcon, kIcon));
    record_->setCursor(Qt::PointingHandCursor);
    connect(record_, &QPushButton::clicked, this, &VoiceRecorderGsmWidgetRecord::toggleRecording);
    recordRow->addWidget(record_);
    converting_ = new CircularProgress(kBusy, theme.textColor);
    recordRow->addWidget(converting_);
    counter_ = new QLabel;
    counter_->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(kRed)));
    recordRow->addWidget(counter_);
    recordRow->addStretch();
    recordColumn->addLayout(recordRow);
    column->addWidget(recordCard);

    // This card stays hidden until lastRecording_ holds a recording; redraw() decides that.
    recordedCard_ = new Card(theme);
    auto* recordedColumn = new QVBoxLayout(recordedCard_);
    recordedColumn->addWidget(boldTitle(QStringLiteral("ضبط شده - آماده آپلود")));
    auto* recordedRow = new QHBoxLayout;
    play_ = roundButton({});
    upload_ = roundButton(QIcon(imagePath(ImagesList::Upload)));
    uploadBusy_ = new CircularProgress(kBusy, theme.textColor);
    discard_ = roundButton(symbolIcon(Symbol::Delete, kRed, kIcon));
    connect(play_, &QToolButton::clicked, this, &VoiceRecorderGsmWidgetRecord::togglePlayback);
    connect(upload_, &QToolButton::clicked, this, &VoiceRecorderGsmWidgetRecord::upload);
    connect(discard_, &QToolButton::clicked, this, &VoiceRecorderGsmWidgetRecord::discard);
    recordedRow->addStretch();
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* control : {static_cast<QWidget*>(play_), static_cast<QWidget*>(upload_),
                             static_cast<QWidget*>(uploadBusy_), static_cast<QWidget*>(discard_)})
        recordedRow->addWidget(control);
    recordedRow->addStretch();
    recordedColumn->addLayout(recordedRow);
    column->addWidget(recordedCard_);

    column->addWidget(boldTitle(QStringLiteral("لیست صداهای ضبط شده دستگاه:")));
    list_ = new QWidget;
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list_);
    column->addStretch();

    tick_->setInterval(tickMs);
    // Each tick counts as one second whatever the period, so the limit is really a number of
    // ticks: at 1000 ms the recording ends by itself after 15 seconds, at 10 ms after 150 ms.
    connect(tick_, &QTimer::timeout, this, [this] {
        ++seconds_;
        redraw();
        if (seconds_ >= kMaxSeconds) stopRecording();
    });
    // The record button and the busy sign change places when a conversion begins or ends.
    connect(backend_.get(), &RecorderBackend::convertingChanged, this, [this] { redraw(); });
    // Set before the redraw() below, which enables the record button from it.
    ready_ = true;
    recorder_->fullStateRequest();
    follow(*recorder_);
    // Shows what the recorder holds already; later changes arrive through itemChanged().
    redrawBoardList();
    redraw();
}

// The timer and the player are child objects, deleted only by the base class's destructor, after
// this class's own members are gone. Stopping them here happens while the fields their handlers
// use still exist.
VoiceRecorderGsmWidgetRecord::~VoiceRecorderGsmWidgetRecord() {
    tick_->stop();
    if (player_) player_->stop();
}

void VoiceRecorderGsmWidgetRecord::toggleRecording() {
    if (!ready_) return;
    if (recording_) return stopRecording();
    startRecording();
}

void VoiceRecorderGsmWidgetRecord::startRecording() {
    const std::optional<QString> error = backend_->start();
    if (!error) return recordingStarted();
    showStartError(*error);
}

// Shared by the first attempt and by the retry in showStartError(). The previous recording is only
// forgotten, which hides its card; its file is not deleted here.
void VoiceRecorderGsmWidgetRecord::recordingStarted() {
    recording_ = true;
    lastRecording_.reset();
    seconds_ = 0;
    tick_->start();
    redraw();
}

// Chooses the message by searching the error text for known words, with case respected. The first
// match wins, and a text that matches nothing is shown as it is behind a general heading.
void VoiceRecorderGsmWidgetRecord::showStartError(const QString& error) {
    const auto say = [this](const QString& message) { showTitle(context_, {}, message); };
    // This is the exact text MicrophoneCapture returns when there is no input device, so a change
    // to one needs the same change to the other.
    if (error.contains(QStringLiteral("No audio recording device was found."))) {
        say(QStringLiteral("هیچ دستگاه ضبط صدایی یافت نشد. لطفاً مطمئن شوید که میکروفون به درستی "
                           "متصل و پیکربندی شده است."));
    } else if (error.contains(QStringLiteral("NotAllowedError")) ||
               error.contains(QStringLiteral("Permission"))) {
        say(QStringLiteral(
            "دسترسی به میکروفون رد شد. لطفاً دسترسی را در تنظیمات مرورگر فعال کنید."));
    } else if (error.contains(QStringLiteral("NotFoundError")) ||
               error.contains(QStringLiteral("DevicesNotFoundError"))) {
        say(QStringLiteral("میکروفونی یافت نشد. لطفاً میکروفون را وصل کنید و صفحه را رفرش کنید."));
    } else if (error.contains(QStringLiteral("OverconstrainedError"))) {
        say(QStringLiteral("خطا در انتخاب میکروفون. از میکروفون پیشفرض استفاده میشود..."));
        // MicrophoneCapture reports this error when the device refuses 16 kHz mono. The start is
        // tried once more; a second failure is shown with its own text and does not come back
        // through this method, so the retry cannot loop.
        if (const std::optional<QString> again = backend_->start())
            say(QStringLiteral("خطا در شروع ضبط با میکروفون پیشفرض: ") + *again);
        else
            recordingStarted();
    } else {
        say(QStringLiteral("خطا در شروع ضبط: ") + error);
    }
}

// Reached from the button and from the timer's limit. The guard keeps the backend from being
// stopped when no recording runs.
void VoiceRecorderGsmWidgetRecord::stopRecording() {
    if (!recording_) return;
    tick_->stop();
    recording_ = false;
    seconds_ = 0;
    QPointer<VoiceRecorderGsmWidgetRecord> self(this);
    // The backend may answer at once, before stop() returns, or later when the conversion ends, so
    // the state above is already settled before the call.
    backend_->stop([self](const std::variant<RecordingItem, QString>& answer) {
        if (!self) return;
        // After an error lastRecording_ stays empty, since recordingStarted() cleared it, and the
        // card stays hidden.
        if (const auto* error = std::get_if<QString>(&answer))
            showTitle(self->context_, QStringLiteral("خطا در توقف ضبط: "), *error);
        else
            self->lastRecording_ = std::get<RecordingItem>(answer);
        self->redraw();
    });
    // Shows the stopped state without waiting for the answer.
    redraw();
}

// Later calls keep the first player, so its signals are connected only once. The widget owns the
// player and the player owns its audio output.
void VoiceRecorderGsmWidgetRecord::preparePlayer() {
    if (player_) return;
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(player_);
    player_->setAudioOutput(output_);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                // Playback that runs to its end clears the same fields as a stop by the user; the
                // other statuses change nothing.
                if (status != QMediaPlayer::EndOfMedia) return;
                playing_ = false;
                playingName_.reset();
                redraw();
            });
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& error) {
                // The first error of a playback clears the flag, so further errors from it, or
                // errors after a stop, show no message.
                if (!playing_) return;
                playing_ = false;
                playingName_.reset();
                redraw();
                const QString path =
                    lastRecording_ && lastRecording_->path ? *lastRecording_->path : QString();
                // The message adds the file's state to the player's text: a missing file gives
                // "unknown" as its size and no header bytes, an existing one its length and up to
                // 64 bytes in hex.
                const RecordingFileInfo info = RecorderBackend::fileInfo(path);
                showTitle(
                    context_, QStringLiteral("خطا هنگام پخش: "),
                    error + u'\n' + QStringLiteral("فایل: ") +
                        (info.exists ? QStringLiteral("وجود دارد") : QStringLiteral("وجود ندارد")) +
                        QStringLiteral("، اندازه: ") +
                        (info.exists ? QString::number(info.length) : QStringLiteral("unknown")) +
                        QStringLiteral(" bytes") + u'\n' + QStringLiteral("هدر: ") +
                        info.firstBytesHex);
            });
}

void VoiceRecorderGsmWidgetRecord::togglePlayback() {
    // A playback in progress is stopped whichever recording it belongs to. The fields are cleared
    // here because the status handler reacts only to the end of the media.
    if (playing_) {
        if (player_) player_->stop();
        playing_ = false;
        playingName_.reset();
        return redraw();
    }
    if (!lastRecording_ || !lastRecording_->path) return;
    preparePlayer();
    player_->setSource(QUrl::fromLocalFile(*lastRecording_->path));
    player_->play();
    playing_ = true;
    // redraw() compares this name with the last recording's to choose between the stop and play
    // pictures.
    playingName_ = lastRecording_->name;
    redraw();
}

void VoiceRecorderGsmWidgetRecord::upload() {
    if (!lastRecording_) return;
    // The suggested name counts on from the board's list: with three recordings there it ends in
    // 4. The dialog asks for at least one character, but uploadAs() trims the name and checks it
    // again.
    DialogRoute::open(this,
                      new RenameDialog({.text = QStringLiteral("صدا ") +
                                                QString::number(recorder_->recordings.size() + 1),
                                        .title = QStringLiteral("نام صدا را وارد کنید"),
                                        .minLength = 1,
                                        .onSubmit =
                                            [self = QPointer(this)](const QString& name) {
                                                if (self) self->uploadAs(name);
                                            }},
                                       context_.snackbar, context_.theme));
}

// Sends the bytes of the local file to the recorder. The uploading state lasts until saved() hears
// the answer or the catch below ends it.
void VoiceRecorderGsmWidgetRecord::uploadAs(const QString& typed) {
    const QString name = typed.trimmed();
    // The recording is checked again because it may have been discarded, or a new one started,
    // while the name dialog was open.
    if (name.isEmpty() || !lastRecording_) return;
    uploading_ = true;
    redraw();
    // A copy, since saved() clears lastRecording_ and could run while this method is still
    // working.
    const RecordingItem recording = *lastRecording_;
    // A recording without a path, a file that cannot be opened and an empty file all end in the
    // one catch, which shows the reason and brings the upload button back. The recording is kept,
    // so the upload can be tried again.
    try {
        if (!recording.path) throw std::runtime_error("فایل صوتی یافت نشد");
        QFile file(*recording.path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(file.errorString().toStdString());
        const QByteArray bytes = file.readAll();
        if (bytes.isEmpty()) throw std::runtime_error("فایل صوتی خالی است");
        QPointer<VoiceRecorderGsmWidgetRecord> self(this);
        // The typed name gets the local file's suffix: "door" for "rec_17.mp3" is sent as
        // "door.mp3". The callback keeps the name without the suffix for its message.
        recorder_->saveRecording(QString(name + boardSuffix(recording.name)).toStdString(), bytes,
                                 [self, name](bool saved) {
                                     if (self) self->saved(saved, name);
                                 });
    } catch (const std::exception& error) {
        showTitle(context_, QStringLiteral("خطا در ذخیره: "), QString::fromStdString(error.what()));
        uploading_ = false;
        redraw();
    }
}

// Only a successful save forgets the recording. After a refused one the card stays and the upload
// button returns.
void VoiceRecorderGsmWidgetRecord::saved(bool saved, const QString& name) {
    if (saved) {
        showTitle(context_, QStringLiteral("صدای \"") + name + QStringLiteral("\" ذخیره شد"), {});
        // The local file stays on disk.
        lastRecording_.reset();
    }
    uploading_ = false;
    redraw();
}

void VoiceRecorderGsmWidgetRecord::discard() {
    if (!lastRecording_) return;
    // The file goes first, because lastRecording_ is what holds its path.
    RecorderBackend::deleteRecording(*lastRecording_);
    lastRecording_.reset();
    redraw();
}

// Sets every recording control from the fields alone, so it can be called after any change and in
// any state.
void VoiceRecorderGsmWidgetRecord::redraw() {
    const bool converting = backend_->converting();
    record_->setVisible(!converting);
    converting_->setVisible(converting);
    record_->setEnabled(ready_);
    record_->setText(recording_ ? QStringLiteral("توقف") : QStringLiteral("شروع ضبط"));
    record_->setIcon(
        QIcon(imagePath(recording_ ? ImagesList::RecordStop : ImagesList::RecordMicrophone)));
    record_->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border-radius: 10px; "
                       "padding: 8px 16px; }")
            .arg(cssColor(recording_ ? kRed : kIndigo)));
    counter_->setVisible(recording_);
    counter_->setText(QStringLiteral("زمان: ") + QString::number(seconds_) +
                      QStringLiteral(" ثانیه"));

    recordedCard_->setVisible(lastRecording_.has_value());
    // The name is compared as well, so a playback of an earlier recording does not turn the new
    // one's button into a stop button.
    const bool playingThis = playing_ && lastRecording_ && playingName_ == lastRecording_->name;
    play_->setIcon(QIcon(imagePath(playingThis ? ImagesList::RecordStop : ImagesList::Play)));
    upload_->setVisible(!uploading_);
    uploadBusy_->setVisible(uploading_);
}

// Builds the list anew at each change instead of matching old cards to new records.
void VoiceRecorderGsmWidgetRecord::redrawBoardList() {
    while (QLayoutItem* item = listLayout_->takeAt(0)) {
        // Deleting a layout item leaves its widget alive, so the card is deleted first and the
        // item after it.
        delete item->widget();
        delete item;
    }
    // The buttons died with their cards, so the old pointers must go as well.
    deletes_.clear();
    if (recorder_->recordings.empty()) {
        auto* none = new QLabel(QStringLiteral("هیچ صدایی در دستگاه ذخیره نشده است."));
        none->setAlignment(Qt::AlignCenter);
        listLayout_->addWidget(none);
        return;
    }
    for (const VoiceRecord& record : recorder_->recordings) {
        auto* card = new Card(context_.theme);
        auto* row = new QHBoxLayout(card);
        auto* name = new QLabel(QString::fromStdString(record.name));
        row->addWidget(name, 1);
        auto* remove = roundButton(symbolIcon(Symbol::Delete, kRed, kIcon));
        // The name is captured by value: the record belongs to the recorder's list, which may
        // change before the button is pressed.
        connect(remove, &QToolButton::clicked, this, [this, file = record.name] {
            DialogRoute::open(
                this,
                new TwoButtonsDialog(
                    {.message = QStringLiteral("حذف صدا") + u'\n' +
                                QStringLiteral("آیا از حذف این صدا از دستگاه مطمئن هستید؟"),
                     .button1Text = QStringLiteral("خیر"),
                     .button2Text = QStringLiteral("بله"),
                     .onResult =
                         [recorder = recorder_, file](TwoButtons answer) {
                             // Only the second button, "بله", deletes. The handler holds the
                             // recorder itself and not this widget or the card, so rebuilding the
                             // list while the dialog is open does not affect it.
                             if (answer == TwoButtons::Button2) recorder->deleteRecording(file);
                         }},
                    context_.theme),
                {.blurSigma = TwoButtonsDialog::kBlurSigma});
        });
        row->addWidget(remove);
        // Added in the loop's order, which keeps deleteButtons() in step with the cards.
        deletes_.append(remove);
        listLayout_->addWidget(card);
    }
}

} // namespace halvoro
