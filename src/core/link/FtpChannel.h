#pragma once

#include <QByteArray>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace halvoro {

class Communication;
class KnxDevice;
struct LinkContext;

// The file-transfer path of one transport (local UDP or the broker): a transfer's chunks and
// acknowledgements go back on the transport that carried the board's answer, whatever the
// board's link says later. Writes go out in windows, one frame every millisecond.
class FtpChannel {
public:
    static constexpr std::int64_t kFramePauseMs = 1;

    // `transport` owns this path; `link` outlives it.
    FtpChannel(Communication& transport, const LinkContext& link);
    ~FtpChannel() = default;
    FtpChannel(const FtpChannel&) = delete;
    FtpChannel& operator=(const FtpChannel&) = delete;

    // Sends the window of a write that starts at `offset`, in the background: at most `buff`
    // chunks, none at or past the end of `data`. A transfer has one window in flight: a new
    // request of the board for it stops the one before, which the board no longer waits for.
    void writeData(std::int64_t offset, std::int64_t tag, std::int64_t buff, const QByteArray& data,
                   const KnxDevice& board, bool crc, bool encrypted);
    // Acknowledges a read: asks for `offset` next.
    void sendFtpData(std::int64_t offset, std::int64_t tag, std::int64_t key, KnxDevice& board);
    // Tells the board a read is complete.
    void sendReadDone(std::int64_t tag, KnxDevice& board);

    // Expires with this path: transfers and windows check it before they use the path.
    std::weak_ptr<const bool> lifetime() const { return alive_; }

private:
    struct Window {
        std::vector<std::uint32_t> positions;
        std::size_t next = 0;
        std::uint32_t tag = 0;
        QByteArray data;
        std::string boardUid;
        bool crc = false;
        bool encrypted = false;
        bool stopped = false;
    };
    using TransferId = std::pair<std::string, std::uint32_t>;
    void sendNextChunk(const std::shared_ptr<Window>& window);
    void ended(const std::shared_ptr<Window>& window);

    Communication& transport_;
    const LinkContext& link_;
    // The window in flight of each transfer, by board uid and tag.
    std::map<TransferId, std::shared_ptr<Window>> inFlight_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

} // namespace halvoro
