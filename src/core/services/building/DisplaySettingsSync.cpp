/*
 * Moves a building's display settings between memory, the local store and a folder on the server.
 * Loading reads the stored copy, then compares the server's newest file time with the one
 * remembered for our copy, and a newer file is downloaded and stored. Saving stores first,
 * uploads, then asks which time the server gave the file. Two times are kept apart: `version` from
 * this device's clock and `serverVersion` from the server's. Timers and replies hold the building
 * weakly but use `this`, so this object must outlive them.
 */
#include "core/services/building/DisplaySettingsSync.h"

#include "core/model/building/Building.h"
#include "core/model/building/BuildingSetting.h"
#include "core/model/store/StorageManager.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/LocalDateTime.h"
#include "core/support/ServerGateway.h"

#include <algorithm>

namespace halvoro {

namespace {

constexpr char kFolder[] = "Settings";
// The stored copy must be read before the server is asked: readStored fills in the `serverVersion`
// that checkVersion compares with.
constexpr std::int64_t kReadStoredDelayMs = 1000;
constexpr std::int64_t kCheckServerDelayMs = 2000;

// Building 12 gives "Settings_12"; the server's time for that copy lies beside it under
// "Settings_12_server".
std::string storeKey(const Building& building) {
    return "Settings_" + std::to_string(building.id);
}

ServerGateway::Query folderOf(const Building& building) {
    return {{"building_id", std::to_string(building.id)}, {"folder_name", kFolder}};
}

// The server names each stored file by its own time: "2024-05-01 10-20-30.data".
std::optional<QDateTime> serverFileTime(std::string name) {
    // Traced: "2024-05-01 10-20-30.data" loses its ending, the first 10 characters stay as the
    // date, character 10 is skipped, and "10-20-30" from character 11 on becomes "10:20:30",
    // giving "2024-05-01 10:20:30". The dashes of the date must stay, so only the time part is
    // replaced.
    if (const auto at = name.find(".data"); at != std::string::npos) name.erase(at, 5);
    // Twelve characters are the least that leave something after the date and its separator;
    // substr(11) would throw on a name shorter than 11.
    if (name.size() < 12) return std::nullopt;
    std::string time = name.substr(11);
    std::replace(time.begin(), time.end(), '-', ':');
    return parseLocalDateTime(name.substr(0, 10) + ' ' + time);
}

// The newest file named in the server's folder listing; none for an answer that is no listing.
std::optional<QDateTime> newestServerFile(const std::optional<QByteArray>& body) {
    if (!body) return std::nullopt;
    const Json listing = parseJsonOrDiscarded(body->toStdString());
    if (!listing.is_object() || json::text(listing, "ok") != "ok") return std::nullopt;
    const Json* files = json::optionalList(listing, "files");
    // Only the first entry is read, so this relies on the server listing its newest file first. An
    // empty folder counts as no file.
    if (!files || files->empty() || !files->front().is_string()) return std::nullopt;
    return serverFileTime(files->front().get<std::string>());
}

} // namespace

DisplaySettingsSync::DisplaySettingsSync(Parts parts) : parts_(parts) {}

void DisplaySettingsSync::save(Building& building, bool justLocally) {
    BuildingSetting& setting = building.setting;
    setting.version = QDateTime::fromMSecsSinceEpoch(parts_.clock.nowMs());
    // The text is made once, so the store and the server receive the same copy.
    const std::string text = setting.toJson().dump();
    // Stored before the upload, so a failed upload loses nothing here; `serverVersion` then keeps
    // its earlier value.
    parts_.store.writeString(storeKey(building), text);
    if (justLocally) return;
    ServerGateway::Query fields = folderOf(building);
    fields.emplace_back("history_file_count", "1");
    parts_.server.upload(Urls::saveToApiStorage, fields, "file", QByteArray::fromStdString(text),
                         [this, owner = building.weak_from_this()](bool uploaded) {
                             const auto alive = owner.lock();
                             if (!uploaded || !alive) return;
                             // Learn the name the server gave our copy, in its own time.
                             fetchServerTime(*alive, [this, owner](auto serverTime) {
                                 const auto still = owner.lock();
                                 if (still && serverTime)
                                     rememberServerVersion(*still, *serverTime);
                             });
                         });
}

void DisplaySettingsSync::rememberServerVersion(Building& building, const QDateTime& serverTime) {
    // Memory and store are set together, so a comparison after a restart uses the same time as one
    // made now.
    building.setting.serverVersion = serverTime;
    parts_.store.writeString(storeKey(building) + "_server", localDateTimeText(serverTime));
}

void DisplaySettingsSync::load(Building& building) {
    const std::weak_ptr<Building> owner = building.weak_from_this();
    parts_.clock.singleShot(kReadStoredDelayMs, [this, owner] {
        if (const auto alive = owner.lock(); alive && readStored(*alive))
            Q_EMIT alive->setting.changed();
    });
    parts_.clock.singleShot(kCheckServerDelayMs, [this, owner] {
        if (const auto alive = owner.lock()) checkVersion(*alive);
    });
}

bool DisplaySettingsSync::readStored(Building& building) {
    const std::string key = storeKey(building);
    if (!parts_.store.containsKey(key)) return false;
    // A stamp that does not parse leaves `serverVersion` as it was, and checkVersion may then have
    // to use the device's own save time.
    if (const auto stamp = parseLocalDateTime(parts_.store.readString(key + "_server")))
        building.setting.serverVersion = stamp;
    return building.setting.takeSettings(parseJsonOrDiscarded(parts_.store.readString(key)));
}

void DisplaySettingsSync::fetchServerTime(const Building& building, ServerTimeAnswer answer) {
    parts_.server.call(Urls::getApiFileInDirectory, folderOf(building), true,
                       [answer = std::move(answer)](std::optional<QByteArray> body) {
                           answer(newestServerFile(body));
                       });
}

void DisplaySettingsSync::checkVersion(Building& building) {
    fetchServerTime(building, [this, owner = building.weak_from_this()](auto serverTime) {
        const auto alive = owner.lock();
        if (!alive || !serverTime) return;
        const BuildingSetting& setting = alive->setting;
        // The server's time against the server's time of our copy; only a device that never
        // learned it (its copy was never uploaded) falls back to its own save time.
        const std::optional<QDateTime>& ours =
            setting.serverVersion ? setting.serverVersion : setting.version;
        // Only a strictly later time downloads: with ours at 10:20:30, a server file of 10:20:30
        // is our own copy and 10:20:31 is a newer one. When neither of our times is known,
        // whatever the server has is taken.
        if (!ours || *serverTime > *ours) download(*alive, *serverTime);
    });
}

void DisplaySettingsSync::download(Building& building, const QDateTime& serverTime) {
    // The request names the folder and no file; `serverTime` is the time seen by the check that
    // led here.
    parts_.server.call(
        Urls::downloadApiFile, folderOf(building), true,
        [this, owner = building.weak_from_this(), serverTime](std::optional<QByteArray> body) {
            const auto alive = owner.lock();
            if (!alive || !body || body->isEmpty()) return;
            BuildingSetting& setting = alive->setting;
            // Leaving here keeps the old `serverVersion`, so the next check finds the server newer
            // and tries again.
            if (!setting.takeSettings(parseJsonOrDiscarded(body->toStdString()))) {
                AppLogger::d(QStringLiteral("the server's display settings do not read"));
                return;
            }
            Q_EMIT setting.changed();
            rememberServerVersion(*alive, serverTime);
            // Local only: uploading the copy just downloaded would give it a new time on the
            // server, though nothing in it changed. The save stamps `version` anew but leaves
            // `serverVersion` alone.
            save(*alive, true);
        });
}

} // namespace halvoro
