/*
 * Plays the board's end of chunked file transfers and of file management requests, with faults
 * that can be injected. Requests enter through handle(), which answers through the outbox and, for
 * an accepted start, opens a Transfer under a fresh tag. Frames then drive it: an acknowledgement
 * of a read sends a window of chunks, while write chunks are gathered in order until the last byte
 * is in and the result goes to the store, a control list or a pull callback. Each ending passes
 * through end(), which erases the Transfer. One timer, running only while transfers are open,
 * repeats window requests and gives up idle transfers.
 */
#include "SimulatedFileTransfers.h"

#include "core/protocol/CommandTypes.h"
#include "core/protocol/wire/FtpFrame.h"
#include "core/protocol/wire/LittleEndian.h"
#include "core/protocol/wire/STM32CRC.h"
#include "core/support/JsonRead.h"

#include <algorithm>

namespace halvoro::boardsim {
namespace {

// A write without progress for this long is asked for its window again.
constexpr int kTickMs = 200;
// Ticks without a sign of the client after which a transfer is given up: about as long as the
// client waits for the board.
constexpr int kGiveUpTicks = 100;
// Larger writes are refused.
constexpr std::int64_t kMaxFileSize = 64 << 20;
// The start answer for a file that exists and is not to be replaced.
constexpr std::int64_t kFileExistsRefusal = 13;
constexpr qsizetype kChunkSize = FtpFrame::kChunkSize;

QString text(const Json& body, std::string_view key) {
    return QString::fromStdString(json::text(body, key));
}

// A missing list gives an empty result, and elements that are not strings are skipped: ["a.mp3",
// 5] gives just "a.mp3".
QStringList texts(const Json& body, std::string_view key) {
    QStringList out;
    if (const Json* list = json::optionalList(body, key))
        for (const Json& element : *list)
            if (element.is_string())
                out.push_back(QString::fromStdString(element.get<std::string>()));
    return out;
}

// Written "files" lists are applied to the store instead of being stored.
std::optional<CommandTypes> controlFileType(const QString& path) {
    // The match is on the exact path as sent. Neither path names a drive, so the store would
    // refuse both; start() therefore asks here before it asks normalise().
    if (path == u"/deleteFiles") return CommandTypes::COMM_FTP_DELETE_FILES;
    if (path == u"/moveFiles") return CommandTypes::COMM_FTP_MOVE_FILES;
    return std::nullopt;
}

std::uint32_t checksumOf(const QByteArray& bytes) {
    STM32CRC checksum;
    checksum.update(bytes);
    return checksum.crc;
}

// A write chunk's checksum, when it carries one, matches its data. Carriers may pad a frame with
// zero bytes, so a zero checksum reads as none.
bool checksumHolds(const QByteArray& frame, std::uint32_t length) {
    // The checksum follows the data directly: with 1024 data bytes it sits 1024 bytes after the
    // header. A frame too short to hold all four checksum bytes carries none and is accepted. The
    // caller has already made sure that the frame holds `length` data bytes, which sliced() below
    // relies on.
    const qsizetype at = FtpFrame::kHeaderSize + length;
    if (frame.size() < at + 4) return true;
    const std::uint32_t carried = readUint32Le(frame, at);
    return carried == 0 || checksumOf(frame.sliced(FtpFrame::kHeaderSize, length)) == carried;
}

// Replies echo the request so that the client can match them. "tick" must go because the board
// adds its own when it sends.
Json withoutBaseKeys(const Json& request) {
    Json reply = request;
    reply.erase("tick");
    reply.erase("user");
    return reply;
}

} // namespace

SimulatedFileTransfers::SimulatedFileTransfers(const FileTransferConfig& config, Outbox outbox,
                                               QObject* parent)
    : QObject(parent), config_(config), faults_(config.faults), outbox_(std::move(outbox)),
      store_(config.folder) {
    // A window of 0 would make `window - 1` wrap in receiveChunk(), so that no chunk would ever
    // reach the end of a window. A part size of 0 would divide by zero in scan().
    config_.window = std::max(1, config_.window);
    config_.listingPartSize = std::max(1, config_.listingPartSize);
    ticker_.setInterval(kTickMs);
    connect(&ticker_, &QTimer::timeout, this, &SimulatedFileTransfers::tick);
}

SimulatedFileTransfers::~SimulatedFileTransfers() = default;

// The result tells whether the type belongs here, not whether the request succeeded; success
// travels in the reply's "r". A malformed message of a known type therefore still returns true.
bool SimulatedFileTransfers::handle(CommandTypes type, const Json& body) {
    try {
        switch (type) {
        case CommandTypes::COMM_FTP_START:
            start(body);
            break;
        case CommandTypes::COMM_FTP_DONE:
        case CommandTypes::COMM_FTP_CANCEL:
            finish(type, body);
            break;
        case CommandTypes::COMM_FTP_SCAN_PATH:
            scan(body);
            break;
        case CommandTypes::COMM_FTP_NEW_FOLDER:
            echo(type, body, store_.makeFolder(text(body, "path")));
            break;
        case CommandTypes::COMM_FTP_RENAME:
            echo(type, body, store_.rename(text(body, "old_name"), text(body, "new_name")));
            break;
        case CommandTypes::COMM_FTP_DELETE_FOLDER:
            echo(type, body, store_.removeFolder(text(body, "dir")));
            break;
        case CommandTypes::COMM_FTP_DELETE_FILES:
        case CommandTypes::COMM_FTP_MOVE_FILES:
            echo(type, body, changeFiles(type, body));
            break;
        default:
            return false;
        }
    } catch (const json::JsonReadError&) {
        // A malformed message goes unanswered.
    }
    return true;
}

// Reads all it needs from the request before a Transfer is stored, so a JsonReadError thrown on
// the way leaves nothing open. For an accepted read only the reply goes out here; the data waits
// for the client's first acknowledgement. For an accepted write the reply itself opens the first
// window.
void SimulatedFileTransfers::start(const Json& request) {
    if (faults_.silent) return;
    Transfer transfer{.tag = 0,
                      .key = json::integer(request, "key"),
                      .write = json::integer(request, "rw") == 1,
                      .path = text(request, "path"),
                      .data = {},
                      .next = 0,
                      .windowStart = 0,
                      .progressed = true,
                      .idleTicks = 0,
                      .mute = faults_.silentAfterStart};
    bool ok = false;
    if (transfer.write) {
        const std::int64_t size = json::integer(request, "size");
        // get() has a value only for a file, so "replace" can never put a file in place of a
        // folder.
        const bool replaceable = !store_.exists(transfer.path) ||
                                 (json::boolean(request, "replace") && store_.get(transfer.path));
        ok = size >= 0 && size <= kMaxFileSize &&
             (controlFileType(transfer.path) ||
              (SimulatedFileStore::normalise(transfer.path) && replaceable));
        // The buffer has its full size from the start. How much has arrived is told by `next`, not
        // by the size of `data`.
        if (ok) transfer.data = QByteArray(qsizetype(size), '\0');
    } else if (auto file = store_.get(transfer.path)) {
        ok = true;
        transfer.data = std::move(*file);
    }
    Json reply = withoutBaseKeys(request);
    const std::int64_t refusal = faults_.refuseStart.value_or(0);
    if (!ok || refusal != 0) {
        // A file kept where one was to be written is told apart, so that the user can be
        // asked whether to replace it.
        const bool kept =
            transfer.write && store_.exists(transfer.path) && !json::boolean(request, "replace");
        // The injected refusal wins over the real reason. Otherwise 13 is sent only when "replace"
        // is not set, and other failures get 1, such as a missing file to read.
        reply["r"] = refusal != 0 ? refusal : kept ? kFileExistsRefusal : 1;
        outbox_.message(CommandTypes::COMM_FTP_START, reply);
        return;
    }
    transfer.tag = nextTag_++;
    reply["buff"] = config_.window;
    reply["tag"] = transfer.tag;
    reply["size"] = transfer.data.size();
    reply["r"] = 0;
    outbox_.message(CommandTypes::COMM_FTP_START, reply);
    Transfer& opened = transfers_.emplace(transfer.tag, std::move(transfer)).first->second;
    if (!ticker_.isActive()) ticker_.start();
    // An empty write has no chunk that could finish it, so it completes at once, after the reply
    // that told the client its tag. A muted one stays open until tick() gives it up.
    if (opened.write && opened.data.isEmpty() && !opened.mute) complete(opened);
}

// Neither message is answered; only transferEnded tells of the end. An unknown tag is ignored, as
// when a cancel crosses the end of its transfer. COMM_FTP_DONE for a write is ignored too, because
// complete() decides when a write is over.
void SimulatedFileTransfers::finish(CommandTypes type, const Json& body) {
    const auto found = transfers_.find(quint32(json::integer(body, "tag")));
    if (found == transfers_.end()) return;
    // The client ends a read when it has every byte; it may cancel either kind.
    if (type == CommandTypes::COMM_FTP_DONE && !found->second.write)
        end(found->first, true);
    else if (type == CommandTypes::COMM_FTP_CANCEL &&
             json::integer(body, "key") == found->second.key)
        end(found->first, false);
}

void SimulatedFileTransfers::handleFrame(const QByteArray& frame) {
    const auto header = FtpFrame::parse(frame);
    const auto found = header ? transfers_.find(header->tag) : transfers_.end();
    if (found == transfers_.end() || faults_.silent) return;
    Transfer& transfer = found->second;
    // In a write frame the header's key field holds the chunk's data length, so only the tag
    // identifies the transfer. A read's acknowledgement carries the real key, which must match.
    // Both counters rise even for a muted transfer.
    if (header->direction == FtpFrame::Write && transfer.write) {
        ++counters_.chunksReceived;
        if (!transfer.mute) receiveChunk(transfer, header->key, header->offset, frame);
    } else if (header->direction == FtpFrame::Read && !transfer.write &&
               header->key == transfer.key) {
        ++counters_.acknowledgements;
        if (!transfer.mute) sendWindow(transfer, header->offset);
    }
}

void SimulatedFileTransfers::receiveChunk(Transfer& transfer, std::uint32_t length,
                                          std::uint32_t offset, const QByteArray& frame) {
    // Only the next contiguous chunk is taken: the window request names it again.
    if (length == 0 || length > kChunkSize || frame.size() < FtpFrame::kHeaderSize + length ||
        offset != transfer.next || dropOnce(offset) || !checksumHolds(frame, length))
        return;
    // A last chunk may be padded to full length, so only what the file still needs is taken. With
    // 1500 bytes expected, a 1024-byte chunk at offset 1024 adds 476, and `next` becomes 1500.
    const qsizetype count = std::min<qsizetype>(length, transfer.data.size() - offset);
    transfer.data.replace(offset, count, frame.constData() + FtpFrame::kHeaderSize, count);
    transfer.next += std::uint32_t(count);
    transfer.progressed = true;
    // Completion is tested first, since a finished file needs no further window. With a window of
    // 8 starting at 0, the chunk at 7 * 1024 = 7168 is the window's last, and the next request
    // names 8192.
    if (transfer.next == transfer.data.size())
        complete(transfer);
    else if (offset >= transfer.windowStart + std::uint32_t(config_.window - 1) * kChunkSize)
        requestWindow(transfer);
}

// Used both to move on and to recover: it names `next`, the first byte still needed, so a lost
// chunk is sent again along with those after it. Restarting the window there keeps the
// end-of-window test in receiveChunk() in step with what the client now sends.
void SimulatedFileTransfers::requestWindow(Transfer& transfer) {
    if (faults_.failAfterFirstWindow) return fail(transfer);
    transfer.windowStart = transfer.next;
    ++counters_.windowRequests;
    QByteArray request =
        FtpFrame::acknowledgement(transfer.tag, std::uint32_t(transfer.key), transfer.next);
    // Byte 3 is the direction, which turns a read's acknowledgement into a write's window request.
    request[3] = char(FtpFrame::Write);
    outbox_.frame(request, false);
}

quint32 SimulatedFileTransfers::pull(std::int64_t key, std::int64_t size,
                                     std::function<void(const QByteArray& bytes)> pulled) {
    // `write` keeps its default of true, so the song's chunks go through receiveChunk() like those
    // of a written file.
    Transfer transfer;
    transfer.tag = nextTag_++;
    transfer.key = key;
    // Sizes outside the range are clamped here, where start() would refuse them.
    transfer.data = QByteArray(qsizetype(std::clamp<std::int64_t>(size, 0, kMaxFileSize)), '\0');
    transfer.pulled = std::move(pulled);
    Transfer& opened = transfers_.emplace(transfer.tag, std::move(transfer)).first->second;
    if (!ticker_.isActive()) ticker_.start();
    if (opened.data.isEmpty())
        complete(opened);
    else
        requestWindow(opened);
    return opened.tag;
}

void SimulatedFileTransfers::complete(Transfer& transfer) {
    // A file that fits into one window completes without any window request, so the fault has to
    // be tested here as well.
    if (faults_.failAfterFirstWindow) return fail(transfer);
    if (transfer.pulled) {
        // Callback and bytes are taken out first because end() erases the Transfer that holds
        // them. The callback runs last, when the transfer no longer counts as open.
        const auto pulled = std::move(transfer.pulled);
        const QByteArray bytes = transfer.data;
        outbox_.message(CommandTypes::COMM_FTP_DONE,
                        Json{{"tag", transfer.tag}, {"key", transfer.key}, {"r", 0}});
        end(transfer.tag, true);
        pulled(bytes);
        return;
    }
    const auto control = controlFileType(transfer.path);
    const bool ok = control ? applyControlFile(*control, transfer.data)
                            : store_.put(transfer.path, transfer.data);
    if (ok && !control) Q_EMIT fileStored(transfer.path);
    outbox_.message(CommandTypes::COMM_FTP_DONE,
                    Json{{"tag", transfer.tag}, {"key", transfer.key}, {"r", ok ? 0 : 1}});
    end(transfer.tag, ok);
}

bool SimulatedFileTransfers::applyControlFile(CommandTypes type, const QByteArray& bytes) {
    // The list may be followed by zero bytes up to the announced size; the parser must not see
    // them.
    const qsizetype end = bytes.indexOf('\0');
    const QByteArray text = end < 0 ? bytes : bytes.first(end);
    const Json body = parseJsonOrDiscarded(std::string_view(text.constData(), text.size()));
    try {
        // Text that does not parse is no object and fails like a list that could not be applied.
        // Catching the read error here lets complete() still answer with "r" 1 and end the
        // transfer.
        return body.is_object() && changeFiles(type, body);
    } catch (const json::JsonReadError&) {
        return false;
    }
}

bool SimulatedFileTransfers::changeFiles(CommandTypes type, const Json& body) {
    if (type == CommandTypes::COMM_FTP_DELETE_FILES)
        return store_.removeFiles(text(body, "path"), texts(body, "files"));
    return store_.moveFiles(text(body, "src"), texts(body, "files"), text(body, "dest"));
}

// No read position is kept: the offset comes from the client, so acknowledging an earlier one
// sends those chunks again.
void SimulatedFileTransfers::sendWindow(Transfer& transfer, std::uint32_t offset) {
    transfer.progressed = true;
    auto positions = FtpFrame::windowPositions(transfer.data.size(), offset, config_.window);
    if (faults_.reverseReadWindows) std::reverse(positions.begin(), positions.end());
    for (const std::uint32_t position : positions)
        sendChunk(transfer, position);
    if (faults_.failAfterFirstWindow) fail(transfer);
}

void SimulatedFileTransfers::sendChunk(const Transfer& transfer, std::uint32_t position) {
    if (dropOnce(position)) return;
    QByteArray bytes = transfer.data.sliced(
        position, std::min<qsizetype>(kChunkSize, transfer.data.size() - position));
    // Only full chunks get a checksum. Of a 2500-byte file the chunks at 0 and 1024 have one,
    // while the last, 452 bytes at 2048, goes without. It is computed before the corruption below,
    // so that the client can notice the flipped bit.
    const bool withChecksum = config_.chunkChecksums && bytes.size() == kChunkSize;
    const std::uint32_t checksum = withChecksum ? checksumOf(bytes) : 0;
    if (faults_.corruptChunkAt == position && faults_.corruptTimes > 0) {
        bytes[0] = char(bytes[0] ^ 0x01);
        if (--faults_.corruptTimes == 0) faults_.corruptChunkAt.reset();
    }
    QByteArray frame =
        FtpFrame::acknowledgement(transfer.tag, std::uint32_t(transfer.key), position);
    frame.append(bytes);
    if (withChecksum) appendUint32Le(frame, checksum);
    ++counters_.chunksSent;
    outbox_.frame(frame, config_.encryptedReadChunks);
}

void SimulatedFileTransfers::fail(const Transfer& transfer) {
    outbox_.message(CommandTypes::COMM_FTP_FAILED,
                    Json{{"tag", transfer.tag}, {"key", transfer.key}, {"r", 3}});
    end(transfer.tag, false);
}

void SimulatedFileTransfers::end(quint32 tag, bool ok) {
    transfers_.erase(tag);
    if (transfers_.empty()) ticker_.stop();
    Q_EMIT transferEnded(tag, ok);
}

bool SimulatedFileTransfers::dropOnce(std::uint32_t offset) {
    // An empty optional differs from every offset, so without the fault nothing is dropped.
    // Clearing it lets the repeated chunk through.
    if (faults_.dropChunkAt != offset) return false;
    faults_.dropChunkAt.reset();
    return true;
}

void SimulatedFileTransfers::tick() {
    std::vector<quint32> tags;
    for (const auto& [tag, transfer] : transfers_)
        tags.push_back(tag);
    // Works from a copy of the tags because end() and requestWindow() can erase transfers, which
    // would break a loop over the map itself. Each tag is looked up again, as handling an earlier
    // one may have ended it.
    for (const quint32 tag : tags) {
        const auto found = transfers_.find(tag);
        if (found == transfers_.end()) continue;
        Transfer& transfer = found->second;
        // Reading the flag also clears it, so each tick asks about the time since the one before.
        // A transfer ends at its 100th idle tick in a row, about 20 seconds at 200 ms. Reads are
        // only counted here, since the client has to ask for their chunks again.
        if (std::exchange(transfer.progressed, false))
            transfer.idleTicks = 0;
        else if (++transfer.idleTicks >= kGiveUpTicks)
            end(tag, false);
        else if (transfer.write && !transfer.mute && !faults_.silent)
            requestWindow(transfer);
    }
}

void SimulatedFileTransfers::scan(const Json& request) {
    const QString path = text(request, "path");
    const auto entries = store_.list(path);
    if (!entries) {
        outbox_.message(CommandTypes::COMM_FTP_SCAN_PATH,
                        Json{{"path", path.toStdString()}, {"list", Json::array()}, {"r", 1}});
        return;
    }
    // A long listing goes in parts: the first starts it, the last ("done" 1) completes it.
    const std::size_t partSize = std::size_t(config_.listingPartSize);
    // Rounds up: 120 entries in parts of 50 give 3 parts of 50, 50 and 20. An empty folder still
    // gets one reply, with an empty list.
    const std::size_t parts = std::max<std::size_t>(1, (entries->size() + partSize - 1) / partSize);
    for (std::size_t part = 0; part < parts; ++part) {
        Json list = Json::array();
        for (std::size_t i = part * partSize; i < std::min(entries->size(), (part + 1) * partSize);
             ++i) {
            const auto& entry = (*entries)[i];
            list.push_back(Json{{"name", entry.name.toStdString()},
                                {"folder", entry.folder},
                                {"index", entry.index}});
        }
        Json reply{{"path", path.toStdString()}, {"append", part == 0 ? 0 : 1}};
        // A listing that fits into one reply carries no "done" at all.
        if (parts > 1) reply["done"] = part + 1 == parts ? 1 : 0;
        reply["list"] = std::move(list);
        reply["r"] = 0;
        outbox_.message(CommandTypes::COMM_FTP_SCAN_PATH, reply);
    }
}

void SimulatedFileTransfers::echo(CommandTypes type, const Json& request, bool ok) {
    Json reply = withoutBaseKeys(request);
    reply["r"] = ok ? 0 : 1;
    outbox_.message(type, reply);
}

} // namespace halvoro::boardsim
