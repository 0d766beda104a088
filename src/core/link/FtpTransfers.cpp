/*
 * Keeps the list of running file transfers and moves them on as board messages come in. Routes
 * registered in the constructor lead start replies to started, data frames through readFtpData to
 * received, and closing replies to onBoardReply. A write sends from its held data at the offset
 * the board names; a read requests a window of chunks, copies them into a buffer sized by the
 * start reply and requests the next window. The endings complete, completeRead and fail go through
 * take, which unlists the transfer before its callback runs, so a callback finds the list already
 * up to date.
 */
#include "core/link/FtpTransfers.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/link/Communication.h"
#include "core/link/FtpChannel.h"
#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/session/Auth.h"
#include "core/protocol/file/COMM_FTP_START.h"
#include "core/protocol/file/FtpTransferCommand.h"
#include "core/protocol/wire/Cipher.h"
#include "core/protocol/wire/FtpFrame.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace halvoro {
namespace {

// A board's read is held in memory whole; a size past this is no file of a board.
constexpr std::int64_t kLargestRead = std::int64_t(256) << 20;
// Damaged copies of one chunk before the read is given up.
constexpr int kDamagedCopiesToFail = 3;
// The board path of its database.
constexpr char kDatabasePath[] = "/0:/db.json";

} // namespace

FtpTransfers::FtpTransfers(const Auth& auth, Clock& clock, CommandRouter& router,
                           BoardMessageRouter& messages, std::string_view boardKeySuffix)
    : auth_(auth), clock_(clock), router_(router), boardKeySuffix_(boardKeySuffix) {
    registerRoutes(messages);
}

void FtpTransfers::registerRoutes(BoardMessageRouter& messages) {
    using T = CommandTypes;
    // A transfer goes on on the transport that carried the board's answer.
    const auto onChannel = [](void (FtpTransfers::*step)(const BoardMessage&, FtpChannel&),
                              FtpTransfers* self) {
        return [step, self](const BoardMessage& message) {
            // A transfer step answers on the channel it is given, so a message without a
            // transport, or from one without a file channel, throws instead of reaching the step.
            FtpChannel* channel = message.via() ? message.via()->fileChannel() : nullptr;
            if (!channel) throw std::logic_error("a file message from no transport");
            (self->*step)(message, *channel);
        };
    };
    const BoardMessageRouter::Route chunks{.reachesItems = false};
    messages.handle(T::COMM_FTP_START, chunks, onChannel(&FtpTransfers::startFtp, this));
    messages.handle(T::COMM_FTP_FILE_DATA, chunks, onChannel(&FtpTransfers::readFtpData, this));
    // A board that gives a transfer up says so by COMM_FTP_FAILED; its cancel echo means
    // nothing here.
    messages.handle(T::COMM_FTP_CANCEL, {.reachesItems = false, .needsBoard = false},
                    [](const BoardMessage&) {});
    for (const T type : {T::COMM_FTP_DONE, T::COMM_FTP_FAILED, T::COMM_FTP_ALREADY_EXIST})
        messages.handle(type, {}, [this](const BoardMessage& message) {
            onBoardReply(*message.board(), message.type(), message.json());
        });
}

FtpTransfers::~FtpTransfers() {
    // Transfers are shared pointers and were given this list, so one held elsewhere could outlive
    // it; its timers must not fire then.
    for (const auto& transfer : list_)
        transfer->stopTimers();
}

std::optional<std::int64_t> FtpTransfers::drawKey() const {
    constexpr std::int64_t kKeys = kLastKey - kFirstKey + 1;
    // The range holds 9998 - 1000 + 1 = 8999 keys. With all of them taken, the loop below would
    // never end.
    if (std::int64_t(list_.size()) >= kKeys) return std::nullopt;
    const auto taken = [this](std::int64_t key) {
        return std::any_of(list_.begin(), list_.end(),
                           [key](const auto& transfer) { return transfer->key == key; });
    };
    // With at most a handful running, a free key comes at the first or second draw.
    for (;;) {
        // The upper bound of bounded is exclusive: it yields 0 to 8998, so keys run from 1000 to
        // 9998.
        const std::int64_t key = kFirstKey + QRandomGenerator::global()->bounded(qint64(kKeys));
        if (!taken(key)) return key;
    }
}

bool FtpTransfers::existsBefore(const std::string& path, const std::string& boardUid) const {
    return std::any_of(list_.begin(), list_.end(), [&](const auto& transfer) {
        return transfer->path == path && transfer->boardUid == boardUid;
    });
}

void FtpTransfers::startFtp(const BoardMessage& message, FtpChannel& channel) {
    started(COMM_FTP_START::fromJson(message.json()), *message.board(), channel);
}

void FtpTransfers::readFtpData(const BoardMessage& message, FtpChannel& channel) {
    const QByteArray& frame = message.frame();
    KnxDevice& board = *message.board();
    // A first byte of 1 marks the enciphered form; any other frame is parsed as it came. The
    // emptiness test comes first so that an empty frame is not indexed.
    const QByteArray plain =
        !frame.isEmpty() && frame[0] == 1
            ? FtpFrame::decipherLegacy(frame, Cipher(board.generateEncryptionKey(boardKeySuffix_)))
            : frame;
    const auto header = FtpFrame::parse(plain);
    if (!header) throw std::invalid_argument("a frame shorter than its header");
    received(*header, plain, board, channel);
}

FtpData& FtpTransfers::add(FtpData::Setup setup) {
    // The list holds pointers, so the returned reference survives growth of the list; it is good
    // only while something still holds the transfer.
    list_.push_back(std::make_shared<FtpData>(*this, std::move(setup)));
    return *list_.back();
}

FtpData* FtpTransfers::find(std::int64_t key, const std::string& boardUid) const {
    const auto found = std::find_if(list_.begin(), list_.end(), [&](const auto& transfer) {
        return transfer->key == key && transfer->boardUid == boardUid;
    });
    return found == list_.end() ? nullptr : found->get();
}

KnxDevice* FtpTransfers::board(const std::string& uid) const {
    return auth_.findDevice(uid);
}

void FtpTransfers::sendTo(const std::string& boardUid, const Command& command) {
    // A command for a board the account no longer has is dropped without notice.
    if (KnxDevice* target = board(boardUid)) sendTo(*target, command);
}

void FtpTransfers::sendTo(KnxDevice& target, const Command& command) {
    router_.send(command, &target);
}

void FtpTransfers::started(const COMM_FTP_START& reply, KnxDevice& board, FtpChannel& channel) {
    FtpData* transfer = find(reply.key, board.uid);
    // A late reply to a transfer that has ended or been removed finds nothing and is ignored.
    if (!transfer) return;
    // A refusal reaches the caller now rather than after the watchdog's 20 s.
    if (reply.r != 0) return fail(*transfer, reply.r);
    transfer->carriedBy(channel);
    transfer->buff = reply.buff;
    transfer->tag = reply.tag;
    if (transfer->rw == 1) {
        // The first window goes out at once from offset 0; later ones follow when the board's
        // write frames reach received.
        channel.writeData(0, transfer->tag, transfer->buff, transfer->data, board, reply.crc,
                          transfer->encrypted);
        return;
    }
    // Checked before the allocation below, because the board's number decides how much memory is
    // taken: 268435456 bytes still pass, one more fails.
    if (reply.size < 0 || reply.size > kLargestRead) return fail(*transfer, FtpResult::tooLarge);
    transfer->size = reply.size;
    transfer->data = QByteArray(qsizetype(reply.size), '\0');
    transfer->offset = 0;
    transfer->windowCount = 0;
    transfer->heard();
    // An empty file has no chunk to wait for.
    if (reply.size == 0) return completeRead(*transfer);
    transfer->restartAckTimer();
    channel.sendFtpData(0, transfer->tag, transfer->key, board);
}

void FtpTransfers::received(const FtpFrame& header, const QByteArray& frame, KnxDevice& board,
                            FtpChannel& channel) {
    FtpData* transfer = find(header.key, board.uid);
    if (!transfer) return;
    transfer->heard();
    transfer->carriedBy(channel);
    // Empty data would make the divisor zero. The percentage counts from the frame's offset, not
    // its end: offset 512 of 2048 bytes gives 25. The endings set 100 themselves.
    if (!transfer->data.isEmpty())
        transfer->setPercent(
            std::llround(double(header.offset) / double(transfer->data.size()) * 100.0));
    // The frame's direction must agree with the transfer's own rw (1 writes, 0 reads). A frame
    // that disagrees moves no data, though it has already counted as heard.
    if (header.direction == FtpFrame::Write && transfer->rw == 1)
        channel.writeData(header.offset, header.tag, transfer->buff, transfer->data, board,
                          transfer->crc, transfer->encrypted);
    else if (header.direction == FtpFrame::Read && transfer->rw == 0)
        acceptReadChunk(*transfer, header, frame, board, channel);
}

void FtpTransfers::acceptReadChunk(FtpData& transfer, const FtpFrame& header,
                                   const QByteArray& frame, KnxDevice& board, FtpChannel& channel) {
    // Only the chunk at the expected position moves the read; the re-request timer asks for it.
    if (header.offset != transfer.offset) return;
    // A damaged chunk leaves the offset alone and is requested again. The third damaged copy
    // without a good one in between ends the read; a good chunk sets the count back to 0.
    if (FtpFrame::readChunkChecksumMatches(frame) == false) {
        if (++transfer.damagedCopies >= kDamagedCopiesToFail) {
            // Must precede fail, which unlists the transfer and may free it.
            transfer.cancel();
            return fail(transfer, FtpResult::corrupted);
        }
        // The count runs per request. The repeated request starts a new window at this offset, so
        // the chunks counted before it must not shorten that window.
        transfer.windowCount = 0;
        transfer.restartAckTimer();
        channel.sendFtpData(transfer.offset, transfer.tag, transfer.key, board);
        return;
    }
    transfer.damagedCopies = 0;
    transfer.restartAckTimer();
    const qsizetype end = std::min({frame.size(), FtpFrame::kHeaderSize + FtpFrame::kChunkSize,
                                    transfer.data.size() + FtpFrame::kHeaderSize});
    // Copies no more than the buffer has left, and nothing when the frame has no payload or the
    // offset lies past the buffer. If chunks were 512 bytes and the file 700, a full second chunk
    // at offset 512 would give min(512, 700 - 512) = 188 bytes.
    const qsizetype count =
        std::max<qsizetype>(0, std::min(end - FtpFrame::kHeaderSize,
                                        transfer.data.size() - qsizetype(transfer.offset)));
    if (count > 0)
        std::copy_n(frame.constData() + FtpFrame::kHeaderSize, count,
                    transfer.data.data() + transfer.offset);
    // Advances by a whole chunk even when the last one is short, so the end test below takes
    // kChunkSize off again and adds what this frame carried.
    transfer.offset += FtpFrame::kChunkSize;
    // With a buff of 4, the fourth chunk in a row triggers the request for the one after it.
    if (++transfer.windowCount == transfer.buff) {
        transfer.windowCount = 0;
        channel.sendFtpData(transfer.offset, transfer.tag, transfer.key, board);
    }
    // In the same example the first chunk gives 0 + 512, below 700, and a second chunk carrying
    // 188 bytes gives 512 + 188 = 700, which ends the read. This stays the last step, since
    // completeRead may free the transfer.
    if (transfer.offset - FtpFrame::kChunkSize + (end - FtpFrame::kHeaderSize) >= transfer.size)
        completeRead(transfer);
}

void FtpTransfers::onBoardReply(const KnxDevice& board, CommandTypes type, const Json& body) {
    // Matched by the key as a number and by the board that sent it: no other board, and no text
    // that merely contains the key, ends a transfer.
    const auto matching = [&](std::int64_t key) { return find(key, board.uid); };
    switch (type) {
    case CommandTypes::COMM_FTP_DONE: {
        const COMM_FTP_DONE done = COMM_FTP_DONE::fromJson(body);
        if (FtpData* transfer = matching(done.key)) complete(*transfer, done.r);
        break;
    }
    case CommandTypes::COMM_FTP_FAILED: {
        const COMM_FTP_FAILED failed = COMM_FTP_FAILED::fromJson(body);
        if (FtpData* transfer = matching(failed.key)) {
            transfer->cancel();
            fail(*transfer, failed.r);
        }
        break;
    }
    case CommandTypes::COMM_FTP_ALREADY_EXIST: {
        const std::int64_t key = json::requiredInteger(body, "key");
        // Only the key is read from this message; the caller gets the fixed result 1.
        if (FtpData* transfer = matching(key)) fail(*transfer, 1);
        break;
    }
    default:
        break;
    }
}

// Returns null for a transfer that is no longer listed, so of two endings only the first reaches
// the caller. The returned pointer keeps the transfer alive after the erase, when the caller's
// reference alone could dangle.
std::shared_ptr<FtpData> FtpTransfers::take(FtpData& transfer) {
    transfer.stopTimers();
    const auto found = std::find_if(list_.begin(), list_.end(),
                                    [&](const auto& listed) { return listed.get() == &transfer; });
    if (found == list_.end()) return nullptr;
    std::shared_ptr<FtpData> held = *found;
    list_.erase(found);
    return held;
}

void FtpTransfers::complete(FtpData& transfer, std::int64_t result) {
    if (transfer.rw == 0) return; // a read ends when its last chunk arrived
    const std::shared_ptr<FtpData> held = take(transfer);
    if (!held) return;
    // Other results also go to onDone, but leave the percentage where it was.
    if (result == FtpResult::ok) held->setPercent(100);
    if (held->callbacks.onDone) held->callbacks.onDone(result);
}

void FtpTransfers::completeRead(FtpData& transfer) {
    const std::shared_ptr<FtpData> held = take(transfer);
    if (!held) return;
    // If the board has left the account or no channel is known, only the notice to the board is
    // skipped; the caller still gets its bytes.
    if (KnxDevice* target = board(held->boardUid); target && held->channel())
        held->channel()->sendReadDone(held->tag, *target);
    QByteArray data = std::move(held->data);
    if (!held->isRaw) {
        // A read that is not raw ends at its first zero byte: "AB" followed by two zeros is handed
        // over as "AB". Raw data keeps its zeros and full length.
        const qsizetype end = data.indexOf('\0');
        if (end >= 0) data.truncate(end);
    }
    held->setPercent(100);
    if (held->callbacks.onData) held->callbacks.onData(data);
}

void FtpTransfers::fail(FtpData& transfer, std::int64_t result) {
    const std::shared_ptr<FtpData> held = take(transfer);
    if (!held) return;
    AppLogger::d(QStringLiteral("file transfer %1 of %2 failed: %3")
                     .arg(held->key)
                     .arg(QString::fromStdString(held->path))
                     .arg(result));
    // A write reports success and failure alike through onDone, a read reports failure through
    // onFailed. The reference points into held, which must live until the call returns.
    const auto& tell = held->rw == 1 ? held->callbacks.onDone : held->callbacks.onFailed;
    if (tell) tell(result);
}

void FtpTransfers::cancelDatabaseTransfer(const KnxDevice& target) {
    // Unlists nothing itself, so a COMM_FTP_FAILED from the board can still find the transfer and
    // tell its caller. The loop relies on cancel leaving list_ unchanged.
    for (const auto& transfer : list_)
        if (transfer->path == kDatabasePath && transfer->boardUid == target.uid) transfer->cancel();
}

template <typename Keep> void FtpTransfers::removeUnless(Keep keep) {
    // Kept transfers retain their order. Their old slots in list_ are null until the swap at the
    // end, so keep must judge by the transfer it is given and not search the list.
    std::vector<std::shared_ptr<FtpData>> kept;
    for (auto& transfer : list_) {
        if (keep(*transfer))
            kept.push_back(std::move(transfer));
        else
            transfer->stopTimers();
    }
    list_ = std::move(kept);
}

void FtpTransfers::removeAllButMusic() {
    removeUnless([](const FtpData& transfer) { return transfer.isMusic; });
}

void FtpTransfers::cancel(const std::string& path, const std::string& boardUid) {
    // Cancels before removing, as a removed transfer may already be freed. A board's later
    // COMM_FTP_FAILED then finds no match, so the caller hears nothing.
    for (const auto& transfer : list_)
        if (transfer->path == path && transfer->boardUid == boardUid) transfer->cancel();
    remove(path, boardUid);
}

void FtpTransfers::remove(const std::string& path, const std::string& boardUid) {
    removeUnless([&](const FtpData& transfer) {
        return transfer.path != path || transfer.boardUid != boardUid;
    });
}

} // namespace halvoro
