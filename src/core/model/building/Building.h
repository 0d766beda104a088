#pragma once

#include "core/model/building/BuildingSetting.h"
#include "core/model/item/AccessTypes.h"
#include "core/model/item/dynamic/BuildingDynamicOptions.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/support/GeoPoint.h"
#include "core/support/Json.h"
#include "core/support/JsonValue.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvoro {

class Camera;
class Command;
class CameraRegion;
class Cipher;
class Employee;
class Floor;
class HvInput;
class Item;
class ItemGroup;
class ItemGroupItem;
class ItemFactory;
class ItemIndex;
class ItemType;
class JsonWriter;
class KnxDevice;
class MusicPlayer;
class Region;
class Scenario;
class Security;
class SmartScenario;
class TouchPanel;
class User;
struct SessionContext;
struct SharedItem;

// One site as the signed-in account sees it: identity and server status, members, floors,
// regions, items, boards, cameras, scenes and run-time marks of the screens and services. It
// owns its lists; boards point back to it, items find it by id.
class Building : public std::enable_shared_from_this<Building> {
public:
    enum class StatusColor { DeepPurple, Green, RedAccent };

    // The server's reply about the boards behind shared items; none on failure.
    using SharedDevicesReply = std::function<void(std::optional<QByteArray> body)>;
    // Asks the server for the boards behind the shared items of the building with this id.
    using SharedDevicesFetch = std::function<void(std::int64_t buildingId, SharedDevicesReply)>;

    explicit Building(std::string buildingName = {}, std::int64_t buildingId = 0);
    ~Building();
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

    // Throws json::JsonReadError for a mistyped scalar, a list key that is not a list (null
    // included) or a nested record that fails. With a `factory` the items, own and shared, are
    // built typed; without one they stay generic. `isAdmin` stays false: the account reader
    // prepares it.
    static std::shared_ptr<Building> fromJson(const Json& json,
                                              const ItemFactory* factory = nullptr);
    Json toJson() const;
    // The stored record, written as `toJson()` holds it.
    void write(JsonWriter& out) const;

    // --- scenes
    // The scene being recorded or edited; never null.
    std::shared_ptr<Scenario> scenario;
    // Item telegrams are recorded into `scenario` instead of being sent. Never stored.
    bool scenarioMode = false;
    // While the building records a scene, a telegram command of its items or its regions goes
    // into the scene instead of to a board, and its items show what it sets: true when
    // `command` was taken. Every telegram of the building's records is offered here before it
    // leaves (ScenarioRecording.cpp), so the board link never sees a recorded one.
    bool recordsTelegram(const Command& command) const;
    // Whether the boards' reports of item states apply: not while a scene is recorded, whose
    // items show what it sets.
    bool takesBoardStates() const { return !scenarioMode; }
    std::vector<std::shared_ptr<Scenario>> scenarios;
    std::vector<std::shared_ptr<SmartScenario>> smartScenarios;
    std::shared_ptr<MusicPlayer> musicPlayer;
    // Minutes left of the user's support access; counted down every minute, memory only.
    std::int64_t supportMinutes = 0;
    // The support desk answered one of the building's tickets; the ticket conversation clears
    // it. Memory only.
    bool ticketBadge = false;
    // The network last typed in a manual Wi-Fi connection, offered again next time. Memory
    // only: the pass phrase is never written anywhere.
    std::string lastWifiSsid;
    std::string lastWifiPassword;

    // --- record
    std::int64_t id = 0;
    std::int64_t version = 1;
    std::string name;
    std::string description;
    std::int64_t updateVersion = 0;
    std::string updateName;
    std::string updateDescription;
    // Users version the main board last reported.
    std::int64_t uv = -1;
    std::int64_t guest = 0;
    std::vector<std::shared_ptr<User>> users;
    std::shared_ptr<User> user;
    // The owner's account id.
    std::int64_t userId = 0;
    // The main board's id; 0 for none.
    std::int64_t deviceId = 0;
    std::vector<std::shared_ptr<SharedItem>> sharedItems;
    // Read but never written.
    std::vector<std::shared_ptr<SharedItem>> sharedOutItems;
    // An object.
    JsonValue options;
    BuildingDynamicOptions dynamicOptions;
    std::vector<std::shared_ptr<KnxDevice>> devices;
    std::vector<std::shared_ptr<Camera>> cameras;
    std::vector<std::shared_ptr<CameraRegion>> cameraRegions;
    std::vector<std::shared_ptr<Floor>> floors;
    std::vector<std::shared_ptr<ItemGroup>> itemGroups;
    std::vector<std::shared_ptr<ItemGroupItem>> itemGroupItems;
    std::shared_ptr<Floor> selectedFloor;
    std::vector<std::shared_ptr<Region>> regions;
    // Set by the account reader, written but never read.
    bool isAdmin = false;
    bool shouldUpload = false;
    bool isSelected = false;
    std::int64_t usersVersion = 0;
    std::string status;
    // Read but never written.
    std::int64_t balance = 0;

    // --- run-time marks, never stored
    // The session the building was read for; null outside one. Set by `attach`.
    const SessionContext* context = nullptr;
    bool hasUnreadTicket = false;
    // Items are named by board number and channel.
    bool technicalNames = false;
    std::optional<GeoPoint> location;
    bool locationValid = false;
    std::int64_t employeeAccessMinutes = 0;
    // Months whose item logs were fetched, keyed "YYYYMM".
    std::map<std::string, bool> logMonths;
    bool logsLoaded = false;
    // The building's remote controls, kept in the store and in step with the server.
    BuildingRemotes remotes;
    // Item icons and region colours the building's users chose; loaded when its page first opens.
    BuildingSetting setting;

    // Puts the building and every record it holds (items, boards, floors, item groups, cameras)
    // in `context`, so that they find each other and the session's catalogues.
    void attach(const SessionContext* context);

    // --- items, in order; only these change the list, so its index is always exact
    const std::vector<std::shared_ptr<Item>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<Item>> items);
    void addItem(std::shared_ptr<Item> item);
    // Removes the items `drop` picks; null entries stay.
    void removeItems(const std::function<bool(const Item&)>& drop);

    // --- queries
    // The main board: the first board whose id is `deviceId`; null when there is none.
    KnxDevice* getDevice() const;
    // Items of one kind, in item order; each test is on the item's exact class.
    std::vector<std::shared_ptr<MusicPlayer>> getMusicPlayers() const;
    std::vector<std::shared_ptr<Security>> getSecurities() const;
    std::vector<std::shared_ptr<TouchPanel>> getTouchPanels() const;
    std::vector<std::shared_ptr<Item>> getSensors(bool withInputs = false) const;
    std::vector<std::shared_ptr<Item>> getKeys(bool withInputs = false) const;
    std::vector<std::shared_ptr<HvInput>> getInputs() const;
    std::vector<std::shared_ptr<Item>> getGasSensors() const;
    // Range meters, presence sensors and inputs: what may stand at either end of a stair light.
    std::vector<std::shared_ptr<Item>> getStairSensors() const;
    std::shared_ptr<Item> findItem(std::int64_t itemId) const;
    // The index of `items` (by id, and by what each reads of its board's messages), made anew on
    // first use after any change of the list.
    const ItemIndex& itemIndex() const;
    std::shared_ptr<Region> findRegion(std::int64_t regionId) const;
    // The name of the first of `users` with this id; none when the building has no such user.
    std::optional<std::string> userName(std::int64_t memberId) const;

    // The label of `status` in the language with this code ("fa", "en", "ar"; Persian for any
    // other); a single space for an unknown status.
    std::string getStatusString(std::string_view languageCode) const;
    StatusColor getStatusColor() const;
    // The cipher of the building's remote lists; its key is derived from the id.
    Cipher cipher() const;

    // --- access rights of the signed-in account
    bool checkAccess(AccessTypes type) const;
    bool checkItemAccess(const Item& item) const;
    // The support-staff assignments of `account` (by default the signed-in one) to this
    // building, in order.
    std::vector<std::shared_ptr<Employee>> employees(const User* account = nullptr) const;
    bool isEmployee(const User* account = nullptr) const;

    // --- operations
    // Applies the building's entry of the server's status reply: "status" (required) and
    // "balance". Answers true when the server holds a newer "version" (required): the caller
    // then synchronises the account. Throws json::JsonReadError for a missing or mistyped key.
    bool updateFromServer(const Json& entry);
    // Attaches to the shared items the boards that carry them in their own buildings, asking
    // the server through `fetch` unless nothing is shared or some item already has its board.
    // `onDone` runs when the work ends, also on failure (logged) and when the building was
    // dropped meanwhile. Needs the building held by a shared_ptr.
    void fillSharedDevices(const SharedDevicesFetch& fetch, std::function<void()> onDone);
    // Applies the server's reply of `fillSharedDevices`; entries that do not fit are skipped.
    // Throws when the reply is not JSON or lacks its "sharedItems" list.
    void applySharedDevices(const QByteArray& body);

private:
    template <typename T> std::vector<std::shared_ptr<T>> itemsOfClass() const;

    std::vector<std::shared_ptr<Item>> items_;
    // Made at first use after a change of `items_`.
    mutable std::unique_ptr<ItemIndex> itemIndex_;
    // Some alarm panel lists the account among its users (any user, for support staff).
    bool securityGranted(const User& account) const;
    // Some music player lies, or plays through a channel, in a region the account may see.
    bool musicGranted() const;
};

} // namespace halvoro
