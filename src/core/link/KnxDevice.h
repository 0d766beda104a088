#pragma once

#include "core/link/ConnectionMode.h"
#include "core/link/MessageOrigin.h"
#include "core/support/Json.h"

#include <QByteArray>
#include <QHostAddress>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTimer;

namespace halvoro {

class Building;
class Command;
class Item;
class ReceivedCommand;
class Version;
class VersionDefault;

// One controller board of a building: the record the server sends and the live session of the
// board link (how it is reached, its address, counters and encrypted-packet session).
class KnxDevice {
public:
    KnxDevice(std::int64_t id = 0, std::string uid = {}, std::int64_t address = 0);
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

    std::optional<QByteArray> defaultDatabase;
    bool databaseUploaded = false;
    bool certificatePrepared = false;
    std::function<void()> onCancelSupport;
    std::function<void()> onDevicesInfo;

    // --- queries
    // The board speaks the encrypted packet once it holds a common or a session key.
    bool speaksEncryptedPacket() const;

    // The key text of the legacy cipher and of the packet layer's static key: `pk` when it is
    // exactly 16 characters, else `uid` followed by the configured 8 hexadecimal digits.
    std::string generateEncryptionKey() const;
    // The board's registration link on the maker's web site.
    std::string qrLink() const;
    // The sender id of every command: the session's device user id.
    static std::int64_t detectUserId();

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
    // Runs `task` with this board after `delayMs` on the injectable clock; dropped when the
    // board is gone by then.
    void runLater(std::int64_t delayMs, std::function<void(KnxDevice&)> task);
    // Sends `command` to this board through the application's router (dropped without one).
    void sendToSelf(const Command& command, std::optional<ConnectionMode> forcedTo = {});

    // --- link state
    // Write the link flags through these setters: each keeps `connectionMode` in step, and
    // raising a flag restarts that path's silence count.
    void setNetworkConnected(bool value);
    void setServerConnected(bool value);
    void setUserBlocked(bool value);
    // Blocked, else Local, else Internet, else NotConnected; tells `knxDeviceController()`.
    void changeConnectionMode();

    // --- login senders; never fail towards the caller
    // Logs in to the board locally (at most once per 4 s), or over the broker with `fromMqtt`.
    void sendLogin(bool fromMqtt = false);
    // Logs in to the board's broker session (at most once per 3 s unless `ignoreTime`), and
    // 100 ms later sends the board login over the broker unless that path is already up.
    void sendMQTTLogin(bool ignoreTime = false);

    // --- the 5 s link watchdog
    // (Re)starts the periodic watchdog; the constructor starts it.
    void timerDisconnectStart();
    void timerDisconnectStop();
    // One watchdog step: counts silence on both paths and lowers a path that stayed silent.
    void timerDisconnectTick();
    // The board's tick carried forward to now, for legacy broker frame headers.
    std::int64_t configTick();

    // The packet layer saw the board's common session change: the session ends, both paths go
    // down and the board's next ping triggers a new login.
    void markNewEncryptionLoginRequired();
    // Answers whether a new login was asked for, and clears the request.
    bool consumeNewEncryptionLoginRequired();

    // --- the board's reply dispatcher
    // Hands one message of this board, already read into its JSON text, to its owner: service
    // handlers, item updates, the main board's building-level handling, then this board's items.
    // Never throws: a message whose type-specific handling fails is logged and dropped.
    void commandParser(const ReceivedCommand& command, const std::string& text,
                       const MessageOrigin& origin = {});
    // Applies a COMM_BR_UPDATE_ITEM or COMM_BR_GET_ALL_ITEM_STATES body to the building's items.
    void updateItems(const std::string& text);
    // Applies a COMM_SYS_DEVICES_INFO body to the building's boards, then calls
    // `onDevicesInfo`. Throws for a body that is not a JSON object or a board without building.
    // A board that holds keys takes a new address only from an authenticated message.
    void updateDevices(const std::string& text, const MessageOrigin& origin = {});

private:
    // A dependent board that is no IP product follows its main board's links. True when the
    // tick is handled that way (or must end without effect).
    bool mirrorMainBoard();

    std::unique_ptr<QTimer> timer_;
    // Expires with the board, so that delayed work for it is dropped.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

} // namespace halvoro
