// What the session replies keep current on a board: its database and its server settings.
#include "core/link/FTP.h"
#include "core/link/FtpTransfers.h"
#include "core/link/KnxDeviceLink.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/boarddb/BoardDb.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/services/AuthenticationManagement.h"
#include "core/services/session/AppRoutes.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/MainService.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"

namespace halvoro {
namespace {

// Waited between the version check and the upload: updateDevice hands it to runLater, so 2000 is
// two seconds.
constexpr std::int64_t databaseUploadDelayMs = 2000;
// updateDevice looks for a running transfer under the same path that uploadDatabase later writes
// to, so both must keep using these constants.
constexpr const char* databasePath = "/0:/db.json";
constexpr const char* presetDatabasePath = "/0:/default_db.json";
constexpr const char* serverSettingsPath = "/0:/serverConfig.txt";

QString uidOf(const KnxDevice& board) {
    return QString::fromStdString(board.uid);
}

// The search resumes behind the inserted text, so a replacement that contains the searched text
// ends: "a" to "aa" in "aba" gives "aabaa". `from` must not be empty, since an empty text is found
// at each position and the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

void AuthenticationManagement::checkVersion(std::int64_t reportedDv, KnxDevice& board) {
    if (!board.leadsItsBuilding()) return;
    if (session_.flows.forceDbUpdate()) return updateDevice(board);
    if (reportedDv < board.dv) return updateDevice(board);
    if (reportedDv > board.dv && !auth_.lastSync) {
        AppLogger::i(QStringLiteral("board %1 holds a newer database than the account; "
                                    "synchronising")
                         .arg(uidOf(board)));
        // The callback captures the routes alone, so it does not depend on this board still
        // existing when the synchronisation ends.
        AppRoutes& routes = session_.routes;
        session_.flows.synchronize([&routes] { routes.replaceAll("/dashboard"); });
    }
}

// A preset goes ahead of the ordinary database and may be written to a board that does not lead
// its building. This method only schedules; the content is picked when the delay has passed.
void AuthenticationManagement::updateDevice(KnxDevice& board) {
    const bool preset = board.defaultDatabase.has_value();
    if (!preset && !board.leadsItsBuilding()) return;
    // A board can report its old version again while the file is still on its way; this keeps that
    // report from queuing a second write.
    if (transfers_.existsBefore(preset ? presetDatabasePath : databasePath, board.uid)) return;
    AppLogger::i(QStringLiteral("board %1: writing its database").arg(uidOf(board)));
    link_.runLater(board, databaseUploadDelayMs, [this](KnxDevice& self) { uploadDatabase(self); });
}

// The preset is looked at again here because this runs after the delay, when the board record may
// have changed.
void AuthenticationManagement::uploadDatabase(KnxDevice& board) {
    if (board.defaultDatabase)
        return sendDatabase(board, presetDatabasePath, *board.defaultDatabase);
    Building* building = board.building;
    if (!building) return;
    // The boards of shared items are written into the database: know them first.
    std::weak_ptr<const int> alive = board.lifetime();
    // The lookup may answer after the board or building is gone, so the callback holds both weakly
    // and touches `board` only after the test. The building must be owned by a shared_ptr;
    // otherwise the lock yields null and nothing is written.
    std::weak_ptr<Building> weakBuilding = building->weak_from_this();
    building->fillSharedDevices(session_.server, [this, &board, alive, weakBuilding] {
        const auto held = weakBuilding.lock();
        if (alive.expired() || !held) return;
        const std::string text = BoardDb::textOfBoard(*held, board);
        sendDatabase(board, databasePath, QByteArray::fromStdString(text));
    });
}

void AuthenticationManagement::sendDatabase(KnxDevice& board, const std::string& path,
                                            const QByteArray& bytes) {
    std::weak_ptr<const int> alive = board.lifetime();
    FTP(transfers_, board).send(true, path, bytes, [this, &board, alive](std::int64_t result) {
        // The lifetime comes first, as the rest uses `board`. A failed transfer leaves the upload
        // flag and the forced update untouched, so a later version check can start again.
        if (alive.expired() || result != FtpResult::ok) return;
        AppLogger::i(QStringLiteral("board %1: database written").arg(uidOf(board)));
        board.databaseUploaded = true;
        session_.flows.forceDbUpdateDone();
        if (onDatabaseUpdated) onDatabaseUpdated(board.uid);
    });
}

// `done` belongs to the transfer: when one of the conditions below returns early, it is not
// called.
void AuthenticationManagement::sendServerConfig(KnxDevice& board, std::function<void()> done) {
    const MainService& main = session_.mainService;
    const auto& user = auth_.user;
    // Only settings that read are ever written: a board left without its broker settings
    // cannot be reached from outside its network.
    if (!user || user->mqttVersion <= 1 || board.serverSettingsSent || !main.serverSettingsText ||
        !main.serverSettings)
        return;
    if (transfers_.existsBefore(serverSettingsPath, board.uid)) return;
    // The patch works on a copy, so the text kept by the main service stays as it was for the next
    // board.
    std::string text = *main.serverSettingsText;
    try {
        const Json* deviceUrl = json::find(*main.serverSettings, "deviceUrl");
        // Without a "deviceUrl" the board keeps fetching firmware where it did.
        if (deviceUrl && deviceUrl->is_string() && !deviceUrl->get<std::string>().empty())
            replaceAll(text, deviceUrl->get<std::string>(),
                       session_.settings.firmwareDownloadUrl.toStdString());
    } catch (const std::exception& error) {
        // Nothing is sent after an exception, and the board stays unmarked, so a later call may
        // try again.
        AppLogger::e(QStringLiteral("sendServerConfig failed: %1").arg(error.what()));
        return;
    }
    std::weak_ptr<const int> alive = board.lifetime();
    FTP(transfers_, board)
        .send(true, serverSettingsPath, QByteArray::fromStdString(text),
              [&board, alive, done = std::move(done)](std::int64_t) {
                  if (alive.expired()) return;
                  board.serverSettingsSent = true;
                  if (done) done();
              });
}

} // namespace halvoro
