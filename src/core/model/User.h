#pragma once

#include "core/model/ServerMessage.h"
#include "core/model/item/dynamic/DynamicEnum.h"
#include "core/model/item/dynamic/DynamicProperty.h"
#include "core/model/item/dynamic/DynamicPropertyEnum.h"
#include "core/model/items/touchpanel/TouchPanelConfig.h"
#include "core/support/Json.h"
#include "core/support/Servers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace halvoro {

class Building;
class CameraType;
class Employee;
class ItemType;
class JsonWriter;
class KnxDevice;
class TouchKeyType;
class Version;
class VersionDefault;
struct SessionContext;

// The signed-in account with its buildings and the server's catalogues; also the record of a
// building member, whose "isAdmin", "regions", "scene", "sms" and "building_user_id" are that
// member's rights in the building.
class User {
public:
    // A bare record: "scene", "sms" and "remote" start at 1 (the reader's defaults are 0, 0, 1),
    // and it has no touch-panel configuration, regions or guest-access list.
    User();
    ~User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // Reads a record for the session of `context` and prepares its buildings (admin flags,
    // allowed regions, dynamic options, typed items, boards' roles, the context of every record).
    // Throws json::JsonReadError for a mistyped key, a list key or "tpConfig" present with null,
    // or a failing building or catalogue entry; nothing outside the new record is changed then.
    static std::shared_ptr<User> fromJson(const Json& json,
                                          const SessionContext* context = nullptr);
    // With `building`, "buildings" holds only that building; with `tpConfig`, it is written in
    // place of the record's own.
    Json toJson(const Building* building = nullptr,
                const TouchPanelConfig* tpConfig = nullptr) const;
    // The stored record, written as `toJson()` holds it.
    void write(JsonWriter& out, const Building* building = nullptr,
               const TouchPanelConfig* tpConfig = nullptr) const;

    // --- in JSON, in writing order
    // The API token, enciphered (Base64); `getToken` deciphers it.
    std::string token;
    std::string crmToken;
    std::string name;
    std::string username;
    std::string mobile;
    std::string email;
    std::string password;
    std::string role;
    std::int64_t id = 0;
    // Written, never read back.
    std::int64_t crmId = 0;
    std::int64_t buildingUserId = 0;
    std::int64_t guestDeviceUserId = 0;
    std::vector<std::shared_ptr<Building>> buildings;
    std::vector<std::shared_ptr<CameraType>> cameraTypes;
    std::vector<std::shared_ptr<ItemType>> itemTypes;
    std::vector<std::shared_ptr<TouchKeyType>> touchKeyTypes;
    std::vector<std::shared_ptr<Version>> versions;
    std::vector<std::shared_ptr<Employee>> employees;
    std::vector<std::shared_ptr<VersionDefault>> versionDefaults;
    std::vector<DynamicEnum> dynamicEnums;
    std::vector<DynamicProperty> dynamicProperties;
    std::vector<DynamicPropertyEnum> dynamicPropertyEnums;
    bool isAdmin = false;
    // Region ids a member may see; none: every region.
    std::optional<std::vector<std::int64_t>> regions;
    std::int64_t scene = 1;
    std::int64_t sms = 1;
    std::int64_t remote = 1;
    bool guest = false;
    bool waiting = false;
    std::string uuid;
    std::int64_t mqttVersion = 0;
    std::optional<TouchPanelConfig> tpConfig;
    // Membership ids in which the account may manage guests.
    std::optional<std::vector<std::int64_t>> buildingUserGuestAccess;
    // Access entries (objects); "type" "remote" grants remotes in "building_user_id".
    std::vector<Json> buildingUserAccess;
    std::optional<std::int64_t> walletAmount;

    // --- read, never written
    std::int64_t emailVerified = 0;

    // --- memory only
    std::string title;
    std::vector<std::shared_ptr<KnxDevice>> extraDevices;
    std::int64_t guestBuildingId = 0;
    // The server's clock at the last status request; none before one answered.
    std::optional<QDateTime> dateTime;
    // The server's messages of the last status poll, the user's hidden ones marked; none until
    // a poll brought some.
    std::optional<std::vector<std::optional<ServerMessage>>> messages;
    // The session the record was read for; null outside one.
    const SessionContext* context = nullptr;

    // --- roles
    bool isGuest() const { return role == "guest"; }
    bool isAgent() const { return role == "agent"; }
    bool isEmployee() const { return role == "employee"; }
    bool isEmployeeDevices() const { return role == "employee_devices"; }
    bool isAdminRole() const { return role == "admin"; }
    bool isAnyEmployeeType(bool includeAgent = false) const;

    // --- queries
    // The deciphered token; "" when it cannot be deciphered or is no token once deciphered (for
    // the main server the session of `context` is then signed out).
    std::string getToken(Servers server = Servers::halvoro) const;
    // Every board: each building's in order, then `extraDevices`.
    std::vector<std::shared_ptr<KnxDevice>> devices() const;
    // The first of `devices()` with this id, found without gathering them (every received packet
    // asks); null when none.
    std::shared_ptr<KnxDevice> findDevice(std::int64_t boardId) const;
    std::shared_ptr<Building> findBuilding(std::int64_t buildingId) const;
    // Catalogue lookups: the first entry with the id, or null.
    const ItemType* findItemType(std::int64_t itemTypeId) const;
    const Version* findVersion(std::int64_t versionId) const;
    const VersionDefault* findVersionDefault(std::int64_t versionDefaultId) const;
    std::shared_ptr<const CameraType> findCameraType(std::int64_t cameraTypeId) const;

    // --- operations
    // Runs every item's `initItem`; a failing item is logged and skipped.
    void initItems();

private:
    void prepareBuildings();
    void prepareBuilding(Building& building) const;
    void markAllowedRegions(Building& building) const;
};

} // namespace halvoro
