#pragma once

#include "core/model/board/ConnectionMode.h"
#include "core/support/Json.h"

#include <QByteArray>

#include <cstdint>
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

// One controller board of a building: the record the server sends and the board database
// writes. How the board is reached right now (its address, link, keys and counters) is the
// link's: its BoardSession.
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
    // Where the board finds the session's catalogues; null for a board read outside a session.
    const SessionContext* context = nullptr;
    DeviceMode deviceMode = DeviceMode::None;
    // A database prepared for this board (a package), written to it instead of the building's.
    std::optional<QByteArray> defaultDatabase;

    // --- queries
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

private:
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};

} // namespace halvoro
