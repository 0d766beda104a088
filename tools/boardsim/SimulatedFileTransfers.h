#pragma once

#include "SimulatedFileStore.h"
#include "core/protocol/CommandTypesFwd.h"
#include "core/support/Json.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace halvoro::boardsim {

// Ways the board's file transfers can misbehave, for tests of the client's recovery.
struct FileFaults {
    // The write chunk arriving at this offset is ignored, or the read chunk at it is not sent;
    // once.
    std::optional<std::uint32_t> dropChunkAt{};
    // The read chunk at this offset goes out with a data byte flipped, under the checksum of the
    // intact bytes, `corruptTimes` times.
    std::optional<std::uint32_t> corruptChunkAt{};
    int corruptTimes = 1;
    // Every COMM_FTP_START is refused with this "r".
    std::optional<std::int64_t> refuseStart{};
    // COMM_FTP_FAILED ("r" 3) ends each transfer after its first window.
    bool failAfterFirstWindow = false;
    // Nothing about transfers is answered, COMM_FTP_START included.
    bool silent = false;
    // COMM_FTP_START is answered, then nothing more about that transfer.
    bool silentAfterStart = false;
    // The chunks of a read window go out last first.
    bool reverseReadWindows = false;
};

struct FileTransferConfig {
    // Where the board's files live on this computer; empty: in memory only.
    QString folder;
    // Chunks per window, as the board names it in its COMM_FTP_START reply.
    int window = 8;
    // Entries per COMM_FTP_SCAN_PATH reply.
    int listingPartSize = 50;
    // Full read chunks carry the STM32 checksum of their 1024 bytes.
    bool chunkChecksums = false;
    // Read chunks go out in the legacy encrypted form, whatever the board speaks otherwise.
    bool encryptedReadChunks = false;
    FileFaults faults;
};

struct FileTransferCounters {
    // Write chunks that arrived for an open transfer, taken or not.
    int chunksReceived = 0;
    // Read chunks sent.
    int chunksSent = 0;
    // Window requests of writes sent.
    int windowRequests = 0;
    // Acknowledgements of reads received.
    int acknowledgements = 0;
};

// The board's side of file transfers (COMM_FTP_START, the file-data frames, COMM_FTP_DONE and
// COMM_FTP_CANCEL) and of the remote file explorer's messages, over a SimulatedFileStore.
// Writes to "/deleteFiles" and "/moveFiles" are not stored: their JSON is applied to the store.
class SimulatedFileTransfers : public QObject {
    Q_OBJECT
public:
    struct Outbox {
        // A message to the client (the board adds its "tick").
        std::function<void(CommandTypes, const Json&)> message;
        // A file-data frame in the plain legacy layout; `legacyEncrypted`: send it in the legacy
        // encrypted form.
        std::function<void(const QByteArray& frame, bool legacyEncrypted)> frame;
    };

    SimulatedFileTransfers(const FileTransferConfig& config, Outbox outbox,
                           QObject* parent = nullptr);
    ~SimulatedFileTransfers() override;

    // Handles a message of group 3 from the client; false for a type that is not its own.
    bool handle(CommandTypes type, const Json& body);
    // Handles a file-data frame from the client, in the plain legacy layout.
    void handleFrame(const QByteArray& frame);
    // Pulls the `size` bytes the client offers under `key` (a song pushed to a player): window
    // requests go out at once, and `pulled` gets the bytes once they all came; nothing is stored.
    // The transfer's tag.
    quint32 pull(std::int64_t key, std::int64_t size,
                 std::function<void(const QByteArray& bytes)> pulled);
    // Chunks per window.
    int window() const { return config_.window; }

    void setFaults(const FileFaults& faults) { faults_ = faults; }
    SimulatedFileStore& store() { return store_; }
    const SimulatedFileStore& store() const { return store_; }
    const FileTransferCounters& counters() const { return counters_; }
    int openTransfers() const { return int(transfers_.size()); }

Q_SIGNALS:
    // A completed write was stored at `path`.
    void fileStored(const QString& path);
    // The transfer `tag` ended: completed (`ok`), failed, given up or cancelled.
    void transferEnded(quint32 tag, bool ok);

private:
    struct Transfer {
        quint32 tag = 0;
        std::int64_t key = 0;
        bool write = true;
        QString path;
        // The file read, or the bytes written so far.
        QByteArray data;
        // A write: the offset needed next and where the current window started.
        std::uint32_t next = 0;
        std::uint32_t windowStart = 0;
        // The client showed a sign since the last tick.
        bool progressed = true;
        int idleTicks = 0;
        // Under the silentAfterStart fault: nothing more is answered.
        bool mute = false;
        // A pulled song: its bytes go here instead of the store.
        std::function<void(const QByteArray& bytes)> pulled = {};
    };

    void start(const Json& request);
    // The client's COMM_FTP_DONE (of a read) or COMM_FTP_CANCEL.
    void finish(CommandTypes type, const Json& body);
    void receiveChunk(Transfer& transfer, std::uint32_t length, std::uint32_t offset,
                      const QByteArray& frame);
    void requestWindow(Transfer& transfer);
    void complete(Transfer& transfer);
    // The bytes of a "/deleteFiles" or "/moveFiles" write, up to the first zero byte: the JSON
    // body of that message.
    bool applyControlFile(CommandTypes type, const QByteArray& bytes);
    // COMM_FTP_DELETE_FILES or COMM_FTP_MOVE_FILES: true when every file was handled.
    bool changeFiles(CommandTypes type, const Json& body);
    void sendWindow(Transfer& transfer, std::uint32_t offset);
    void sendChunk(const Transfer& transfer, std::uint32_t position);
    void fail(const Transfer& transfer);
    void end(quint32 tag, bool ok);
    void tick();
    void scan(const Json& request);
    // Replies with the request's keys and "r" 0 (done) or 1.
    void echo(CommandTypes type, const Json& request, bool ok);
    // The chunk at `offset` is to be dropped; the fault is used up.
    bool dropOnce(std::uint32_t offset);

    FileTransferConfig config_;
    FileFaults faults_;
    Outbox outbox_;
    SimulatedFileStore store_;
    std::map<quint32, Transfer> transfers_;
    quint32 nextTag_ = 1;
    QTimer ticker_;
    FileTransferCounters counters_;
};

} // namespace halvoro::boardsim
