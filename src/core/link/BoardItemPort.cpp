/*
 * Carries an item's commands and files to a board chosen afresh for each call. boardFor picks
 * between the item's own board and the building's main board, and the callers give up when it
 * yields null. Telegrams pass the answer watch, which can hold them back before the router sees
 * them. Files become FTP transfers, where a refusal at start shows in the return value and a later
 * end goes to the callback. Panel calls go straight to the panels' link.
 */
#include "core/link/BoardItemPort.h"

#include "core/link/BoardAnswerWatch.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/FTP.h"
#include "core/link/FtpTransfers.h"
#include "core/link/TouchPanelLink.h"
#include "core/model/board/CommandRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/Version.h"
#include "core/model/item/Item.h"
#include "core/protocol/Command.h"
#include "core/support/AppLogger.h"
#include "core/support/DisplayAwake.h"

#include <memory>
#include <optional>

namespace halvoro {
namespace {

// The results FTP gives, at once, only to a transfer it did not start.
bool refusedAtStart(std::int64_t result) {
    return result == FtpResult::unsafePath || result == FtpResult::alreadyRunning ||
           result == FtpResult::noFreeKey;
}

// How the main board is reached, as far as the choice of board goes: not at all for a board
// without a session yet.
ConnectionMode modeOf(const KnxDevice& board, const BoardSessions& sessions) {
    const BoardSession* session = sessions.find(board);
    return session ? session->connectionMode() : ConnectionMode::NotConnected;
}

// False without a session as well as for a session whose address is null.
bool hasAddress(const KnxDevice& board, const BoardSessions& sessions) {
    const BoardSession* session = sessions.find(board);
    return session && !session->address().isNull();
}

// True for a transfer that started; the reason of one refused is logged.
bool startedOrLogged(const char* what, const std::string& path, const KnxDevice& board,
                     const std::optional<std::int64_t>& refusal) {
    if (!refusal) return true;
    AppLogger::d(QStringLiteral("%1 of %2 to %3 refused: %4")
                     .arg(QLatin1String(what), QString::fromStdString(path),
                          QString::fromStdString(board.uid))
                     .arg(*refusal));
    return false;
}

} // namespace

// The answer depends on the current link state, so it can differ between two calls for the same
// item. For example, with the main board reached through the broker, an own board whose product
// speaks IP is returned itself; one that does not makes direct false, and the main board is
// returned.
KnxDevice* BoardItemPort::boardFor(const Item& item, const BoardSessions& sessions) {
    KnxDevice* own = item.getDevice();
    if (item.talksToOwnBoard()) return own;
    const Building* building = item.getBuilding();
    if (!building || building->deviceId == 0) return own;
    KnxDevice* main = building->getDevice();
    // Returns main in both cases: an item without an own board uses it, and a main board id that
    // finds no board gives null.
    if (!own || !main) return main;
    // Three outcomes: an empty result means the product's version is unknown, which must not be
    // read as "does not speak IP".
    const auto ownSpeaksIp = [own]() -> std::optional<bool> {
        const Version* version = own->getVersion();
        if (!version) return std::nullopt;
        return version->speaksIp();
    };
    std::optional<bool> direct;
    switch (modeOf(*main, sessions)) {
    case ConnectionMode::Local:
        // On a local link a known address is enough to go direct; the catalogue is asked only when
        // there is none.
        direct = hasAddress(*own, sessions) ? true : ownSpeaksIp();
        break;
    case ConnectionMode::Internet:
        // Through the broker a local address does not count, so the product's version alone
        // decides.
        direct = ownSpeaksIp();
        break;
    // In any other mode the main board is not used as a way through, so the own board is the
    // choice.
    default:
        return own;
    }
    if (!direct) return nullptr; // without the product's catalogue entry no board fits
    return *direct ? own : main;
}

// Exceptions derived from std::exception end here as a log line, so the calling item gets no sign
// that sending failed.
void BoardItemPort::send(const Item& item, const Command& command) {
    try {
        KnxDevice* board = boardFor(item, sessions_);
        if (!board) {
            AppLogger::d(QStringLiteral("item %1: no board to send to").arg(item.id));
            return;
        }
        // A telegram is the user working the item (a scene being recorded kept its own).
        const bool expectsAnswer = command.commandType() == CommandTypes::COMM_BR_SEND_TELEGRAM;
        // Only telegrams are held back; other commands still go to the router while the board is
        // not answering.
        if (expectsAnswer && answers_.notAnswering(*board))
            return answers_.withhold(*board, item.id);
        router_.send(command, board);
        // The wait starts only with a link up. Without one no answer could arrive, and the time
        // limit would count the board as not answering merely because it is disconnected.
        if (expectsAnswer && sessions_.find(*board) &&
            sessions_.find(*board)->connectionMode() != ConnectionMode::NotConnected)
            answers_.expectAnswer(*board, item.id);
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("item %1: sending failed: %2").arg(item.id).arg(error.what()));
    }
}

// Reduces the result code to written or not. onEnd hears only of a transfer that started; a
// refusal shows as false here.
bool BoardItemPort::upload(const Item& item, const std::string& path, const QByteArray& data,
                           std::function<void(bool written)> onEnd) {
    return write(item, path, data, false, {}, [onEnd = std::move(onEnd)](std::int64_t result) {
        if (onEnd) onEnd(result == FtpResult::ok);
    });
}

// Unlike upload, passes progress and the raw result code on to the caller.
bool BoardItemPort::copyToCard(const Item& item, const std::string& path, const QByteArray& data,
                               std::function<void(std::int64_t percent)> onProgress,
                               std::function<void(std::int64_t result)> onEnd) {
    return write(item, path, data, true, std::move(onProgress), std::move(onEnd));
}

void BoardItemPort::cancelCopy(const Item& item, const std::string& path) {
    // The path together with the board's uid names the transfer, so the same path on another board
    // is left alone.
    if (KnxDevice* board = boardFor(item, sessions_)) transfers_.cancel(path, board->uid);
}

// plainSong sets three arguments of FTP::send at once: a song passes false for each, a control
// file true. Both callers rely on the same contract: false means that onEnd is not called for a
// refusal.
bool BoardItemPort::write(const Item& item, const std::string& path, const QByteArray& data,
                          bool plainSong, std::function<void(std::int64_t percent)> onProgress,
                          std::function<void(std::int64_t result)> onEnd) {
    KnxDevice* board = boardFor(item, sessions_);
    if (!board) {
        AppLogger::d(QStringLiteral("item %1: no board to write %2 to")
                         .arg(item.id)
                         .arg(QString::fromStdString(path)));
        return false;
    }
    // Shared because the end callback may run long after this method returns. A refusal is stored
    // during the call below and read at the return; for a transfer that started it stays empty.
    auto refusal = std::make_shared<std::optional<std::int64_t>>();
    // A control file replaces the last one; a song never overwrites a file of the card.
    FTP(transfers_, *board)
        .send(
            !plainSong, path, data,
            [refusal, path, uid = board->uid, onEnd = std::move(onEnd)](std::int64_t result) {
                if (refusedAtStart(result)) {
                    *refusal = result;
                    // Leaving here keeps onEnd silent, so the caller learns of the refusal once,
                    // from the return value.
                    return;
                }
                // The uid was copied into the callback, so this log line does not need the board
                // record to exist still.
                if (result != FtpResult::ok)
                    AppLogger::d(QStringLiteral("upload of %1 to %2 ended with %3")
                                     .arg(QString::fromStdString(path), QString::fromStdString(uid))
                                     .arg(result));
                if (onEnd) onEnd(result);
            },
            std::move(onProgress), !plainSong, !plainSong);
    return startedOrLogged("upload", path, *board, *refusal);
}

// The bytes go to onData alone. There is no end callback, so a download that starts and then fails
// is seen only in the log.
bool BoardItemPort::download(const Item& item, const std::string& path,
                             std::function<void(const QByteArray& data)> onData) {
    KnxDevice* board = boardFor(item, sessions_);
    if (!board) {
        AppLogger::d(QStringLiteral("item %1: no board to read %2 from")
                         .arg(item.id)
                         .arg(QString::fromStdString(path)));
        return false;
    }
    // Same hand-over as in write: filled during receive if refused, read at the return.
    auto refusal = std::make_shared<std::optional<std::int64_t>>();
    FTP(transfers_, *board)
        .receive(path, std::move(onData), [refusal, path, uid = board->uid](std::int64_t result) {
            if (refusedAtStart(result)) {
                *refusal = result;
                return;
            }
            // Logged for success too, since the result goes nowhere else.
            AppLogger::d(QStringLiteral("download of %1 from %2 ended with %3")
                             .arg(QString::fromStdString(path), QString::fromStdString(uid))
                             .arg(result));
        });
    return startedOrLogged("download", path, *board, *refusal);
}

// Gives a reported song's bytes, buff and tag to the matching transfer. The key alone is not
// enough: a transfer with the same key on another board is skipped. Without a match nothing
// happens.
void BoardItemPort::bindPushedSong(const Item& item, std::int64_t key, const QByteArray& data,
                                   std::int64_t buff, std::int64_t tag) {
    const KnxDevice* board = boardFor(item, sessions_);
    if (!board) return;
    for (const auto& transfer : transfers_.list()) {
        if (!transfer->isMusic || transfer->key != key || transfer->boardUid != board->uid)
            continue;
        transfer->heard();
        transfer->data = data;
        transfer->buff = buff;
        transfer->tag = tag;
    }
}

// Returns what playSong reports, or false without a board; no callback follows from here.
bool BoardItemPort::pushSong(const Item& item, const Song& song) {
    KnxDevice* board = boardFor(item, sessions_);
    if (!board) {
        AppLogger::d(QStringLiteral("item %1: no board to push a song to").arg(item.id));
        return false;
    }
    return FTP(transfers_, *board).playSong(item.on, song);
}

void BoardItemPort::keepDisplayAwake(const Item& item, bool awake) {
    // Passes the item's address, not its id, to say who is asking.
    display_.keepAwake(&item, awake);
}

// This and the three methods below choose no board through boardFor: the address, board or uid
// comes from the caller.
void BoardItemPort::sendToPanel(const Command& command, const std::string& address) {
    panels_.sendToPanel(command, address);
}

void BoardItemPort::publish(const std::string& topic, const QByteArray& payload,
                            const KnxDevice& board) {
    panels_.publish(topic, payload, board);
}

std::optional<std::string> BoardItemPort::writePanelDatabase(const std::string& boardUid,
                                                             const QByteArray& text) {
    return panels_.writePanelDatabase(boardUid, text);
}

std::int64_t BoardItemPort::nextPanelNumber() {
    return panels_.nextPanelNumber();
}

} // namespace halvoro
