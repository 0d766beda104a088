/*
 * Connects what boards report to the services that act on it. A reported version passes through
 * checkVersion to updateDevice, which schedules uploadDatabase; that builds the text and hands it
 * to sendDatabase. A successful transfer marks the board, ends the one-time update and emits
 * databaseUpdated. The server settings take a path of their own with separate marks, while search,
 * clock and location replies are passed on as signals. Callbacks of transfers and lookups hold the
 * board's lifetime token and test it before using the board.
 */
#include "core/services/AuthenticationManagement.h"

#include "core/link/BoardLinkKeeper.h"
#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/link/FTP.h"
#include "core/link/FtpTransfers.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/boarddb/BoardDb.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/session/Auth.h"
#include "core/model/session/ServerSettings.h"
#include "core/protocol/system/COMM_SYS_GET_INFO.h"
#include "core/services/building/SharedItemBoards.h"
#include "core/services/session/AppRoutes.h"
#include "core/services/session/AuthFlows.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"
#include "core/support/JsonRead.h"

namespace halvoro {
namespace {

// Milliseconds between deciding to write a database and starting the upload.
constexpr std::int64_t databaseUploadDelayMs = 2000;
// This and the next two paths serve both as the key for finding a running transfer and as its
// target; using different values in the two places would let writes overlap.
constexpr const char* databasePath = "/0:/db.json";
constexpr const char* presetDatabasePath = "/0:/default_db.json";
constexpr const char* serverSettingsPath = "/0:/serverConfig.txt";

// Goes on behind each inserted text, so replacing "x" by "xx" in "x-x" gives "xx-xx" and stops.
// `from` must not be empty: it would match at each position without end, which is why
// sendServerConfig tests the address first.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Both texts go into one arg() call, which fills the places in a single pass; a "%1" inside the
// error text is therefore left alone.
void logDropped(const char* what, const std::exception& error) {
    AppLogger::d(
        QStringLiteral("%1 dropped: %2").arg(QLatin1String(what), QString::fromUtf8(error.what())));
}

} // namespace

// Parts holds references, so copying it copies no service: each one must outlive this object. The
// connections name `this` as receiver and end with it.
AuthenticationManagement::AuthenticationManagement(Parts parts) : parts_(parts) {
    registerRoutes(parts_.messages);
    // The lambda is there to swap the arguments: the signal gives the board first, checkVersion
    // takes the version first.
    connect(&parts_.boardLink, &BoardLinkKeeper::versionReported, this,
            [this](KnxDevice& board, std::int64_t dv) { checkVersion(dv, board); });
    // Signal to signal: an accepted login is passed on to listeners without a step of its own
    // here.
    connect(&parts_.boardLink, &BoardLinkKeeper::loginAccepted, this,
            &AuthenticationManagement::boardLoggedIn);
    connect(&parts_.boardLink, &BoardLinkKeeper::certificateInvalid, this,
            &AuthenticationManagement::startCertificate);
}

void AuthenticationManagement::registerRoutes(BoardMessageRouter& messages) {
    using T = CommandTypes;
    using Path = BoardMessageRouter::Path;
    // Anyone on the LAN may answer a board search or a get-info: it changes no board.
    messages.handle(T::COMM_SYS_GET_INFO, {.reachesItems = false, .needsBoard = false},
                    [this](const BoardMessage& message) { handleGetInfoCommand(message.json()); });
    messages.handle(T::COMM_SEARCH_BOARD,
                    {.path = Path::LanOnly, .reachesItems = false, .needsBoard = false},
                    [this](const BoardMessage& message) {
                        // The sender's address is handed over beside the JSON, since the listener
                        // does not get the message it came in.
                        tell(&AuthenticationManagement::boardSearchAnswered, "board search",
                             message.json(), message.origin().sender);
                    });
    // Clock and location replies take the router's default options, without the exemptions given
    // to the two routes above.
    messages.handle(T::COMM_SYS_GET_TIME, {}, [this](const BoardMessage& message) {
        tell(&AuthenticationManagement::boardTimeAnswered, "clock", message.json());
    });
    messages.handle(T::COMM_SYS_SET_LOCATION, {}, [this](const BoardMessage& message) {
        tell(&AuthenticationManagement::boardLocationAnswered, "location", message.json());
    });
}

// The item's name, not its id, is compared with the reported board id. The method only logs; it
// stores nothing in the item or building.
void AuthenticationManagement::handleGetInfoCommand(const Json& reply) {
    try {
        const COMM_SYS_GET_INFO info = COMM_SYS_GET_INFO::fromJson(reply);
        if (info.r != 0) return;
        const auto& user = parts_.auth.user;
        // Thrown so that a missing user ends in the same log line as a reply that cannot be read.
        if (!user) throw std::runtime_error("nobody is signed in");
        for (const auto& building : user->buildings) {
            if (!building) continue;
            for (const auto& item : building->items()) {
                if (!item || item->name() != info.boardId) continue;
                // A player keeps nothing of its address: it is reached through its board.
                if (item->playsMusic())
                    AppLogger::d(QStringLiteral("music player %1 reported at %2")
                                     .arg(item->id)
                                     .arg(QString::fromStdString(info.ip)));
                // Ends the search in this building at the first item of that name, even if it
                // plays no music; the next building is still searched.
                break;
            }
        }
    } catch (const std::exception& error) {
        logDropped("board information", error);
    }
}

// A signal without a listener would vanish silently, so that case is logged instead. This method
// keeps no mark: a board that goes on reporting an invalid certificate has the signal emitted
// again.
void AuthenticationManagement::startCertificate(KnxDevice& board) {
    if (!heard(&AuthenticationManagement::certificateNeeded)) {
        AppLogger::d(QStringLiteral("board %1: no certificate service").arg(board.id));
        return;
    }
    Q_EMIT certificateNeeded(board);
}

// The first matching rule wins. With board.dv at 7 and no forced update, a leading board reporting
// 6 gets the database, 7 changes nothing and 8 synchronises the account unless lastSync is set.
// While the forced update is due, 8 is overwritten as well.
void AuthenticationManagement::checkVersion(std::int64_t reportedDv, KnxDevice& board) {
    // A board carrying a package's database was sent it on purpose: it gets it whatever
    // database versions it and the server report.
    if (board.defaultDatabase && !databaseUploaded_.marked(board)) return updateDevice(board);
    if (!board.leadsItsBuilding()) return;
    if (parts_.flows.forceDbUpdate()) return updateDevice(board);
    if (reportedDv < board.dv) return updateDevice(board);
    if (reportedDv > board.dv && !parts_.auth.lastSync) {
        AppLogger::i(QStringLiteral("board %1 holds a newer database than the account; "
                                    "synchronising")
                         .arg(board.id));
        // Capturing the routes alone keeps the callback independent of the board, which may be
        // gone by the time the synchronisation ends.
        AppRoutes& routes = parts_.routes;
        parts_.flows.synchronize([&routes] { routes.replaceAll("/dashboard"); });
    }
}

// Only decides and schedules; which content is sent is settled in uploadDatabase after the delay.
void AuthenticationManagement::updateDevice(KnxDevice& board) {
    const bool preset = board.defaultDatabase.has_value();
    if (!preset && !board.leadsItsBuilding()) return;
    // Version reports may repeat while a write is under way; without this test each would add
    // another one.
    if (parts_.transfers.existsBefore(preset ? presetDatabasePath : databasePath, board.uid))
        return;
    AppLogger::i(QStringLiteral("board %1: writing its database").arg(board.id));
    // The callback uses the board that runLater passes in and captures no reference of its own.
    parts_.boardLink.runLater(board, databaseUploadDelayMs,
                              [this](KnxDevice& self) { uploadDatabase(self); });
}

// A preset is sent as it stands and needs no building. The ordinary database is generated from the
// building, so a board without one gets nothing.
void AuthenticationManagement::uploadDatabase(KnxDevice& board) {
    if (board.defaultDatabase)
        return sendDatabase(board, presetDatabasePath, *board.defaultDatabase);
    Building* building = board.building;
    if (!building) return;
    // The boards of shared items are written into the database: know them first.
    std::weak_ptr<const int> alive = board.lifetime();
    // weak_from_this needs a building owned by a shared_ptr; otherwise the lock below yields null
    // and the upload is given up.
    std::weak_ptr<Building> weakBuilding = building->weak_from_this();
    fillSharedItemBoards(*building, parts_.server, [this, &board, alive, weakBuilding] {
        const auto held = weakBuilding.lock();
        if (alive.expired() || !held) return;
        // Generated inside the callback, so the text includes the shared boards just looked up and
        // any change to the building made meanwhile.
        const std::string text = databases_.textOfBoard(*held, board);
        sendDatabase(board, databasePath, QByteArray::fromStdString(text));
    });
}

void AuthenticationManagement::sendDatabase(KnxDevice& board, const std::string& path,
                                            const QByteArray& bytes) {
    std::weak_ptr<const int> alive = board.lifetime();
    FTP(parts_.transfers, board)
        .send(true, path, bytes, [this, &board, alive](std::int64_t result) {
            // On failure neither the mark nor the one-time update changes, so the next version
            // report can start another attempt.
            if (alive.expired() || result != FtpResult::ok) return;
            AppLogger::i(QStringLiteral("board %1: database written").arg(board.id));
            // Marked before the signal goes out, so a directly connected listener asking
            // databaseUploaded() already gets true.
            databaseUploaded_.mark(board);
            parts_.flows.forceDbUpdateDone();
            Q_EMIT databaseUpdated(board.uid);
        });
}

// An early return does not call `done`; it runs only after a transfer has ended with the board
// still alive.
void AuthenticationManagement::sendServerConfig(KnxDevice& board, std::function<void()> done) {
    const ServerSettings& settings = parts_.serverSettings;
    const auto& user = parts_.auth.user;
    // Only settings that read are ever written: a board left without its broker settings
    // cannot be reached from outside its network.
    if (!user || user->mqttVersion <= 1 || serverSettingsSent_.marked(board) || !settings.text() ||
        !settings.json())
        return;
    // The mark is set when the transfer ends, so until then this test is what holds back a second
    // write.
    if (parts_.transfers.existsBefore(serverSettingsPath, board.uid)) return;
    // A copy, because the replacement below must not alter the settings shared by the other
    // boards.
    std::string text = *settings.text();
    try {
        // The address is read from the parsed settings but replaced in the raw text, wherever it
        // occurs; the remaining text keeps its exact form.
        const Json* deviceUrl = json::find(*settings.json(), "deviceUrl");
        // Without a "deviceUrl" the board keeps fetching firmware where it did.
        if (deviceUrl && deviceUrl->is_string() && !deviceUrl->get<std::string>().empty())
            replaceAll(text, deviceUrl->get<std::string>(),
                       parts_.settings.firmwareDownloadUrl.toStdString());
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("sendServerConfig failed: %1").arg(error.what()));
        return;
    }
    std::weak_ptr<const int> alive = board.lifetime();
    FTP(parts_.transfers, board)
        .send(true, serverSettingsPath, QByteArray::fromStdString(text),
              [this, &board, alive, done = std::move(done)](std::int64_t) {
                  if (alive.expired()) return;
                  // Set before `done`, so code run from there sees the settings as sent.
                  serverSettingsSent_.mark(board);
                  if (done) done();
              });
}

} // namespace halvoro
