/*
 * Records microphone chunks into a raw PCM file and brings that recording to a music player. A
 * chunk goes to the file and, in live mode, also to the selected player's session. Playback
 * afterwards hands a local board the file's path, or uploads the recording to the building's
 * storage and plays it from there. For the SD card the recording is read into memory and a name is
 * asked for; the same bytes and path then serve a second send that replaces an existing file.
 */
#include "core/services/music/microphone/MicrophoneStreamingController.h"

#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/FTP.h"
#include "core/model/building/Building.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/protocol/audio/AudioCommands.h"
#include "core/protocol/audio/COMM_AUDIO_PLAY.h"
#include "core/protocol/file/FtpExplorerCommands.h"
#include "core/services/api/ApiManager.h"
#include "core/services/music/MusicManager.h"
#include "core/services/music/microphone/RecordingWav.h"
#include "core/support/AppLogger.h"

#include <QDateTime>
#include <QPointer>

namespace halvoro {

namespace {

// The recording as a one-song list of the kind `type`.
SongFile murelda(FileType type) {
    // udpPort, path and serverFolder are left alone here; the caller fills the one its kind needs.
    SongFile song;
    song.fileType = type;
    song.name = MicrophoneStreamingController::kRecordingFileName;
    song.sampleRate = MicrophoneStreamingController::kSampleRate;
    song.channels = MicrophoneStreamingController::kChannels;
    song.bitPerSample = MicrophoneStreamingController::kBitsPerSample;
    return song;
}

} // namespace

MicrophoneStreamingController::MicrophoneStreamingController(std::shared_ptr<Building> building,
                                                             MicrophoneStreamingParts parts,
                                                             QObject* parent)
    : QObject(parent), building_(std::move(building)), parts_(std::move(parts)),
      stream_(parts_.stream) {
    recordTimer_.setInterval(1000);
    connect(&recordTimer_, &QTimer::timeout, this, [this] {
        ++recordSeconds;
        Q_EMIT changed();
    });
    if (parts_.preview) {
        connect(parts_.preview.get(), &AudioPreview::finished, this,
                &MicrophoneStreamingController::changed);
        isPlayerReady = parts_.preview->open();
    }
    // Without a player in the building player_ stays null: recording and preview still work here,
    // and the methods that need a player return early.
    const auto players = building_->getMusicPlayers();
    if (!players.empty()) player_ = players.front();
    openRecorder();
    stream_.asyncInit();
}

// Both devices stop while the controller's members still exist, as a last signal from them may
// still reach its slots.
MicrophoneStreamingController::~MicrophoneStreamingController() {
    if (parts_.capture) parts_.capture->stop();
    if (parts_.preview) parts_.preview->stop();
}

bool MicrophoneStreamingController::recording() const {
    return parts_.capture && parts_.capture->recording();
}

bool MicrophoneStreamingController::previewPlaying() const {
    return parts_.preview && parts_.preview->playing();
}

BoardSession* MicrophoneStreamingController::playerSession() const {
    KnxDevice* board = player_ ? player_->getDevice() : nullptr;
    return board ? &parts_.sessions.of(*board) : nullptr;
}

// A player without a board counts as not local, which sends playBackOnDevice through the
// building's storage.
bool MicrophoneStreamingController::playerIsLocal() const {
    const BoardSession* session = playerSession();
    return session && session->connectionMode() == ConnectionMode::Local;
}

void MicrophoneStreamingController::openRecorder() {
    if (!parts_.capture || !parts_.capture->open()) return;
    isRecorderReady = true;
    Q_EMIT changed();
}

void MicrophoneStreamingController::toggleRecording() {
    // openRecorder sets this flag after it has found a capture and opened it, so the code below
    // uses parts_.capture without a null test.
    if (!isRecorderReady) return;
    if (recording())
        stopRecorder();
    else
        startRecording();
}

void MicrophoneStreamingController::startRecording() {
    recordSeconds = 0;
    recordTimer_.start();
    recordedFilePath = parts_.tempPath + QLatin1String(kRecordingFileName);
    // Closed before its file is removed and renamed: some platforms do not delete an open file,
    // and QFile::setFileName must not be called on one.
    sink_.close();
    QFile::remove(recordedFilePath);
    sink_.setFileName(recordedFilePath);
    // A file that does not open is logged and the recording goes on: takeChunk skips the write,
    // while live streaming still works.
    if (!sink_.open(QIODevice::WriteOnly))
        AppLogger::e(
            QStringLiteral("recording file %1: %2").arg(recordedFilePath, sink_.errorString()));
    // An earlier subscription goes first, or each chunk would be written twice. The new one is
    // made before start, so that the first chunk is not missed.
    QObject::disconnect(recordingSubscription_);
    recordingSubscription_ = connect(parts_.capture.get(), &AudioCapture::chunk, this,
                                     &MicrophoneStreamingController::takeChunk);
    if (!parts_.capture->start()) {
        AppLogger::e(QStringLiteral("the recorder did not start"));
        QObject::disconnect(recordingSubscription_);
        recordingSubscription_ = {};
        sink_.close();
        recordTimer_.stop();
        Q_EMIT changed();
        return;
    }
    // The stored upload belongs to the previous recording; left true, playBackOnDevice would play
    // that one.
    isUploaded = false;
    // Called with the value it already has, to send the command that fits a running recording: a
    // stream start in live mode, a stream stop otherwise.
    liveModeChange(liveMode);
}

void MicrophoneStreamingController::takeChunk(const QByteArray& pcm) {
    if (sink_.isOpen() && sink_.write(pcm) != pcm.size())
        AppLogger::e(QStringLiteral("recording file: %1").arg(sink_.errorString()));
    if (!liveMode) return;
    if (BoardSession* session = playerSession()) stream_.send(pcm, *session);
}

void MicrophoneStreamingController::stopRecorder() {
    // Stopped first, so that recording() is false when liveModeChange runs below: the player gets
    // the stream stop, while liveMode keeps its value for the next recording.
    parts_.capture->stop();
    if (recordingSubscription_) {
        QObject::disconnect(recordingSubscription_);
        recordingSubscription_ = {};
        liveModeChange(liveMode);
    }
    hasRecording = true;
    isSavingToSd = false;
    sink_.close();
    recordTimer_.stop();
    Q_EMIT changed();
}

void MicrophoneStreamingController::liveModeChange(bool value) {
    liveMode = value;
    if (value && recording())
        sendStreamStart();
    else
        sendStreamStop();
    Q_EMIT changed();
}

void MicrophoneStreamingController::play(const SongFile& file) const {
    if (!player_) return;
    Song song;
    // Assigns just the SongFile part of the Song; its other fields keep their defaults.
    static_cast<SongFile&>(song) = file;
    MusicManager::playAudio(*player_, song, {song});
}

void MicrophoneStreamingController::sendStreamStart() const {
    SongFile song = murelda(FileType::wav_stream);
    song.udpPort = kStreamPort;
    play(song);
}

void MicrophoneStreamingController::sendStreamStop() const {
    if (!player_) return;
    COMM_AUDIO_STOP_STREAM stop;
    stop.id = player_->id;
    stop.port = player_->on;
    player_->sendCommand(stop);
}

void MicrophoneStreamingController::togglePlayBack() {
    if (!parts_.preview) return;
    if (parts_.preview->playing())
        parts_.preview->stop();
    else if (!parts_.preview->play(recordedFilePath))
        AppLogger::d(QStringLiteral("the recording does not play here"));
    Q_EMIT changed();
}

void MicrophoneStreamingController::playBackOnDevice() {
    if (!player_) return;
    if (playerIsLocal()) {
        Song song;
        static_cast<SongFile&>(song) = murelda(FileType::wav_pcm);
        // The local kind carries the path of the raw file on this computer, so nothing is uploaded
        // first.
        song.path = recordedFilePath.toStdString();
        MusicManager::playAudio(*player_, song, {song});
        return;
    }
    if (isUploaded) {
        playOnlineWave();
        return;
    }
    uploadThenPlay();
}

void MicrophoneStreamingController::playOnlineWave() const {
    if (!isUploaded) return;
    SongFile song = murelda(FileType::wav_online);
    song.serverFolder = kStorageFolder;
    play(song);
}

QByteArray MicrophoneStreamingController::recordingAsWav() const {
    QFile file(recordedFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        AppLogger::e(
            QStringLiteral("recording file %1: %2").arg(recordedFilePath, file.errorString()));
        return {};
    }
    // The header makes even an empty recording 44 bytes long, so an empty result tells the callers
    // that the file could not be read.
    return recordingWav(file.readAll());
}

void MicrophoneStreamingController::uploadThenPlay() {
    const QByteArray wav = recordingAsWav();
    // A recording that cannot be read is not sent as an empty file.
    if (wav.isEmpty()) return;
    isUploading = true;
    Q_EMIT changed();
    Json parameters{{"building_id", std::to_string(building_->id)},
                    {"folder_name", kStorageFolder},
                    {"history_file_count", "1"}};
    ApiManager api(parts_.api, Urls::saveToApiStorage, true, std::move(parameters), {}, "file");
    api.uploadFile("file", wav, [self = QPointer(this)](bool uploaded) {
        if (!self) return;
        if (uploaded) {
            // Set before playOnlineWave, which does nothing while it is false; a later playback of
            // the same recording then skips the upload.
            self->isUploaded = true;
            self->playOnlineWave();
        }
        self->isUploading = false;
        Q_EMIT self->changed();
    });
}

void MicrophoneStreamingController::uploadToSDCard() {
    if (!player_) return;
    // Held in memory from here on, so the name and replace questions that follow do not depend on
    // the file.
    sdBytes_ = recordingAsWav();
    if (sdBytes_.isEmpty()) return;
    player_->sendCommand(COMM_FTP_NEW_FOLDER(std::string("/1:/") + kSdFolder + "/"));
    Q_EMIT sdFileNameAsked(recordingNameAt(QDateTime::currentDateTime()));
}

void MicrophoneStreamingController::saveToSd(const QString& name) {
    // The name "Hall" gives "/1:/Murelda/Hall.wav".
    sdPath_ = std::string("/1:/") + kSdFolder + "/" + name.toStdString() + ".wav";
    sendToSd(false);
}

// Repeats the last send with the replace flag: the path and the bytes are still in sdPath_ and
// sdBytes_.
void MicrophoneStreamingController::replaceOnSd() {
    sendToSd(true);
}

void MicrophoneStreamingController::sendToSd(bool replace) {
    KnxDevice* board = player_ ? player_->getDevice() : nullptr;
    if (!board || sdBytes_.isEmpty() || sdPath_.empty()) return;
    const QPointer<MicrophoneStreamingController> self(this);
    FTP(parts_.transfers, *board)
        .send(
            replace, sdPath_, sdBytes_,
            [self](std::int64_t result) {
                if (!self) return;
                if (result == 0)
                    self->sdProgress = -1;
                else if (result == kFileExists)
                    Q_EMIT self->sdReplaceAsked();
                else
                    self->isSavingToSd = false;
                Q_EMIT self->changed();
            },
            [self](std::int64_t percent) {
                if (!self) return;
                self->isSavingToSd = true;
                self->sdProgress = int(percent);
                Q_EMIT self->changed();
            },
            false, false);
}

void MicrophoneStreamingController::musicPlayerChanged(const std::shared_ptr<MusicPlayer>& player) {
    player_ = player;
    Q_EMIT changed();
}

void MicrophoneStreamingController::musicPlayerVolumChanged(double value) {
    if (!player_) return;
    player_->volume.setMasterLog(value);
    player_->sendSetOptionCommand();
    Q_EMIT changed();
}

void MicrophoneStreamingController::resetRecorder() {
    sink_.close();
    if (existRecordedFile()) QFile::remove(recordedFilePath);
    recordTimer_.stop();
    recordSeconds = -1;
    sdProgress = -1;
    liveMode = false;
    isSavingToSd = false;
    isUploading = false;
    isUploaded = false;
    // Disconnected before the capture stops, so a last chunk does not reach takeChunk.
    if (recordingSubscription_) {
        QObject::disconnect(recordingSubscription_);
        recordingSubscription_ = {};
    }
    if (parts_.capture) parts_.capture->stop();
    Q_EMIT changed();
}

// The path is empty until the first recording starts.
bool MicrophoneStreamingController::existRecordedFile() const {
    return !recordedFilePath.isEmpty() && QFile::exists(recordedFilePath);
}

} // namespace halvoro
