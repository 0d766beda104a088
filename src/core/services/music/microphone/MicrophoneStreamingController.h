#pragma once

#include "core/link/StreamUDP.h"
#include "core/services/music/microphone/AudioCapture.h"
#include "core/services/music/microphone/AudioPreview.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

namespace halvoro {

class BoardSession;
class BoardSessions;
class Building;
class FtpTransfers;
class MusicPlayer;
struct ApiContext;
struct SongFile;

// What the controller reaches: the boards' sessions (a player's address and how it is
// reached), the file transfers (the SD card), the server (the building's storage), the stream
// socket's ports, the platform's recorder and player, and the folder of the recording file.
struct MicrophoneStreamingParts {
    BoardSessions& sessions;
    FtpTransfers& transfers;
    ApiContext& api;
    StreamUDP::Config stream;
    std::unique_ptr<AudioCapture> capture;
    std::unique_ptr<AudioPreview> preview;
    // Ends in "/".
    QString tempPath;
};

// The voice announcement of a building: records this computer's microphone into a file and,
// in live mode, streams each chunk to the selected music player as it arrives; then plays the
// recording here, on the player (pushed, or from the building's storage) or saves it on the
// player's SD card. Lives as long as its dialog.
class MicrophoneStreamingController : public QObject {
    Q_OBJECT
public:
    static constexpr int kSampleRate = 16000;
    static constexpr int kChannels = 1;
    static constexpr int kBitsPerSample = 16;
    static constexpr int kStreamPort = 50124;
    static constexpr char kRecordingFileName[] = "Murelda.wav";
    static constexpr char kSdFolder[] = "Murelda";
    static constexpr char kStorageFolder[] = "Recorder";
    // The answer of a transfer to a file that exists and is not to be replaced.
    static constexpr std::int64_t kFileExists = 13;

    // Selects the building's first player, opens the preview player and the recorder and binds
    // the stream socket.
    MicrophoneStreamingController(std::shared_ptr<Building> building,
                                  MicrophoneStreamingParts parts, QObject* parent = nullptr);
    ~MicrophoneStreamingController() override;

    const Building& building() const { return *building_; }
    const std::shared_ptr<MusicPlayer>& selectedMusicPlayer() const { return player_; }
    // Whether the selected player's board is reached on the local network.
    bool playerIsLocal() const;
    bool recording() const;
    bool previewPlaying() const;

    // Plain state the dialog shows.
    QString recordedFilePath;
    int recordSeconds = -1;
    bool isPlayerReady = false;
    bool isRecorderReady = false;
    bool hasRecording = false;
    bool liveMode = false;
    bool isSavingToSd = false;
    int sdProgress = -1;
    bool isUploading = false;
    bool isUploaded = false;

    void toggleRecording();
    void liveModeChange(bool value);
    void togglePlayBack();
    void playBackOnDevice();
    // Makes the SD folder and asks for the file's name (`sdFileNameAsked`); `saveToSd` goes on.
    void uploadToSDCard();
    // Sends the recording as "<name>.wav" in the SD folder; a file of that name is kept and
    // `sdReplaceAsked` asks whether to replace it (`replaceOnSd`).
    void saveToSd(const QString& name);
    void replaceOnSd();
    void musicPlayerChanged(const std::shared_ptr<MusicPlayer>& player);
    void musicPlayerVolumChanged(double value);
    // Clears everything as the dialog closes: the file is deleted, the recorder stopped. The
    // player is not told to stop listening.
    void resetRecorder();
    bool existRecordedFile() const;

Q_SIGNALS:
    // The state changed: redraw.
    void changed();
    // The SD save wants the file's name, `initial` proposed.
    void sdFileNameAsked(const QString& initial);
    // The SD card holds a file of the name given: replace it?
    void sdReplaceAsked();

private:
    void openRecorder();
    void startRecording();
    void stopRecorder();
    void takeChunk(const QByteArray& pcm);
    BoardSession* playerSession() const;
    // Has the selected player play `song`, a one-song list.
    void play(const SongFile& song) const;
    void sendStreamStart() const;
    void sendStreamStop() const;
    void playOnlineWave() const;
    void uploadThenPlay();
    void sendToSd(bool replace);
    QByteArray recordingAsWav() const;

    std::shared_ptr<Building> building_;
    MicrophoneStreamingParts parts_;
    std::shared_ptr<MusicPlayer> player_;
    StreamUDP stream_;
    QFile sink_;
    QMetaObject::Connection recordingSubscription_;
    QTimer recordTimer_;
    // The recording as the SD card is sent it, and where.
    QByteArray sdBytes_;
    std::string sdPath_;
};

} // namespace halvoro
