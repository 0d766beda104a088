#pragma once

#include "core/model/board/ConnectionMode.h"
#include "core/model/board/ReceivedCounters.h"
#include "core/support/Json.h"

#include <QByteArray>
#include <QHostAddress>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro {

class Building;
class Item;
class Version;
class VersionDefault;
struct SessionContext;

// One controller board of a building: the record the server sends, and apart from it the state
// the board link keeps of it (how it is reached, its address, counters and encrypted-packet
// session). The link's operations on a board (login and ping senders, the watchdog, the reply
// dispatcher) live in the link layer: KnxDeviceLink, KnxDeviceWatchdog, KnxDeviceDispatcher.
class KnxDevice {
public:
    KnxDevice(std::int64_t boardId = 0, std::string boardUid = {}, std::int64_t boardAddress = 0);
    ~KnxDevice();
    KnxDevice(const KnxDevice&) = delete;
    KnxDevice& operator=(const KnxDevice&) = delete;

    // Reads a server or stored record. "id", "uid" and "address" are required; a missing or
    // mistyped one throws json::JsonReadError.
    static std::unique_ptr<KnxDevice> fromJson(const Json& json);
    Json toJson() const;
    // The board's entry in a board database file.
    Json toJsonDb() const;

    // --- stored fields
    std::int64_t id = 0;
    std::string uid;
    std::int64_t address = 0;
    std::string qrCode;
    std::string pk;
    std::int64_t dv = 0;
    std::int64_t versionId = 0;
    std::int64_t installedVersion = 0;
    std::int64_t versionDefaultId = 0;

    // --- run-time fields, never stored
    Building* building = nullptr;
    // Where the board finds the session's catalogues and tells board-status views of a change;
    // null for a board read outside a session.
    const SessionContext* context = nullptr;
    DeviceMode deviceMode = DeviceMode::None;
    ConnectionMode connectionMode = ConnectionMode::NotConnected;
    ConnectionMode reportedConnectionMode = ConnectionMode::NotConnected;
    bool networkConnected = false;
    bool serverConnected = false;
    bool userBlocked = false;
    int localSilentTicks = 0;
    int serverSilentTicks = 0;
    bool loginAccepted = false;
    std::optional<std::int64_t> lastLoginAtMs;
    std::optional<std::int64_t> lastMqttLoginAtMs;
    std::int64_t boardTick = 0;
    std::int64_t boardTickAt = 0;
    std::int64_t reportedDv = 0;
    std::int64_t reportedSv = 0;
    bool isLinked = true;
    std::string mqttClientName;
    std::int64_t connType = 0;
    std::int64_t signal = 0;
    bool rescueConfigApplied = false;
    // Null address: not known.
    QHostAddress ip;

    // Encrypted-packet session; a key is usable when it holds at least 16 bytes.
    std::optional<std::int64_t> commonSessionId;
    QByteArray commonKey;
    std::optional<std::int64_t> sessionId;
    QByteArray sessionInfo;
    QByteArray sessionKey;
    std::int64_t sessionCounter = 0;
    bool newEncryptionLoginRequired = false;
    // The counters of the packets received under the common key and under the session key,
    // against replay; each count starts anew with its key.
    ReceivedCounters commonKeyCounters;
    ReceivedCounters sessionKeyCounters;

    std::optional<QByteArray> defaultDatabase;
    bool databaseUploaded = false;
    // The server settings file was written to the board in this run.
    bool serverSettingsSent = false;
    // A preparation of this board's certificate ended, whatever its result: this record is not
    // tried again (a synchronisation's new record is).
    bool deviceCertAttempted = false;
    std::function<void()> onCancelSupport;
    std::function<void()> onDevicesInfo;

    // --- queries
    // The board speaks the encrypted packet once it holds a common or a session key.
    bool speaksEncryptedPacket() const;

    // The key text of the legacy cipher and of the packet layer's static key: `pk` when it is
    // exactly 16 characters, else `uid` followed by `keySuffix` (the configured 8 hexadecimal
    // digits shared with the firmware).
    std::string generateEncryptionKey(std::string_view keySuffix) const;
    // The board's registration link on the maker's web site `webSite`.
    std::string qrLink(std::string_view webSite) const;

    // The signed-in user's catalogue entries for this board; null when there is none.
    const Version* getVersion() const;
    const VersionDefault* getVersionDefault() const;
    // The product type name of `getVersion`, or the Persian "unknown".
    std::string hv() const;
    // Suffix of the board's MQTT topic: "/Building", or "/Music" for a non-main board that
    // carries a music player.
    std::string setDeviceType() const;
    // The items of the board's building that live on this board. Throws std::logic_error for a
    // board without building.
    std::vector<std::shared_ptr<Item>> items() const;
    // The building's main board; null without one or without building.
    KnxDevice* mainBoard() const;
    // This board is its building's main board, or its building has none.
    bool leadsItsBuilding() const;
    // A token that expires with the board, so that delayed work for it can be dropped.
    std::weak_ptr<const int> lifetime() const { return lifetime_; }

    // --- link state
    // Write the link flags through these setters: each keeps `connectionMode` in step, and
    // raising a flag restarts that path's silence count.
    void setNetworkConnected(bool value);
    void setServerConnected(bool value);
    void setUserBlocked(bool value);
    // Blocked, else Local, else Internet, else NotConnected; tells the session's
    // KnxDeviceController.
    void changeConnectionMode();
    // The board's tick carried forward to `nowMs`, for legacy broker frame headers.
    std::int64_t configTick(std::int64_t nowMs);

    // The packet layer saw the board's common session change: the session ends, both paths go
    // down and the board's next ping triggers a new login.
    void markNewEncryptionLoginRequired();
    // Answers whether a new login was asked for, and clears the request.
    bool consumeNewEncryptionLoginRequired();

private:
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

} // namespace halvoro
