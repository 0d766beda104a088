/*
 * Reads the account record from JSON, writes it back and answers lookups in it. Reading fills a
 * new record key by key: the catalogues and dynamic lists come before the buildings, because the
 * item factory is made from them, and preparation of the buildings comes last. Writing has a
 * single path, which the JSON form also uses. The lookups walk the lists in order and skip null
 * entries, and asking for the token can end the session when the stored one is unusable.
 */
#include "core/model/User.h"

#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/CameraType.h"
#include "core/model/catalogue/Employee.h"
#include "core/model/catalogue/ItemType.h"
#include "core/model/catalogue/TouchKeyType.h"
#include "core/model/catalogue/Version.h"
#include "core/model/catalogue/VersionDefault.h"
#include "core/model/item/dynamic/DynamicList.h"
#include "core/model/items/ItemFactory.h"
#include "core/model/session/Auth.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/wire/Cipher.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonDocumentWriter.h"
#include "core/support/JsonRead.h"

#include <algorithm>

namespace halvoro {

namespace {

// A list key whose elements must be objects.
const Json* objectList(const Json& json, std::string_view key) {
    // A null pointer means there is no list to read, and callers then return an empty result. One
    // element that is not an object fails the whole key.
    const Json* list = json::optionalList(json, key);
    if (list)
        for (const Json& element : *list)
            if (!element.is_object()) json::wrongType(key, "a list of objects");
    return list;
}

// Keeps just the id of each entry; write wraps it in an object again, so an entry with id 7 is
// stored here as 7. An absent key gives an empty list, not none as in a bare record.
std::vector<std::int64_t> readGuestAccess(const Json& json) {
    std::vector<std::int64_t> ids;
    if (const Json* list = objectList(json, "buildingUserGuestAccess"))
        for (const Json& entry : *list)
            ids.push_back(json::integer(entry, "id"));
    return ids;
}

// The entries stay raw JSON, so keys that nothing here reads survive being written back.
std::vector<Json> readAccessEntries(const Json& json) {
    std::vector<Json> entries;
    if (const Json* list = objectList(json, "buildingUserAccess"))
        entries.assign(list->begin(), list->end());
    return entries;
}

// Keeps "no amount" apart from an amount of 0: absent and null give none, and any other value has
// to read as an integer.
std::optional<std::int64_t> readWalletAmount(const Json& json) {
    const Json* value = json::find(json, "walletAmount");
    if (!value || value->is_null()) return std::nullopt;
    return json::integer(json, "walletAmount");
}

// An absent key gives the default configuration, but null is not an object and therefore throws.
TouchPanelConfig readTpConfig(const Json& json) {
    const Json* value = json::find(json, "tpConfig");
    if (!value) return TouchPanelConfig();
    if (!value->is_object()) json::wrongType("tpConfig", "an object");
    return TouchPanelConfig::fromJson(*value);
}

// "regions" as a list of integers or as a text holding one; none when absent, null or
// unreadable (logged: it never fails the record).
std::optional<std::vector<std::int64_t>> readRegions(const Json& json) {
    const Json* value = json::find(json, "regions");
    if (!value || value->is_null()) return std::nullopt;
    try {
        // The text form is itself JSON, so the text "[3, 5]" and the list [3, 5] both give 3 and
        // 5.
        const Json list = value->is_string() ? parseJson(value->get<std::string>()) : *value;
        // This throw and the one in the loop end in the catch below. One bad element discards the
        // whole list, not just itself: [3, "x"] gives none.
        if (!list.is_array()) throw json::JsonReadError("not a list");
        std::vector<std::int64_t> ids;
        for (const Json& id : list) {
            if (!id.is_number_integer()) throw json::JsonReadError("not an integer");
            ids.push_back(id.get<std::int64_t>());
        }
        return ids;
    } catch (const std::exception& error) {
        AppLogger::d(QStringLiteral("member regions unreadable: %1").arg(error.what()));
        return std::nullopt;
    }
}

// Later buildings whose id repeats an earlier one are dropped; null entries stay.
void dropRepeatedBuildings(std::vector<std::shared_ptr<Building>>& buildings) {
    // The first building with an id wins: ids 4, 7, 4 leave 4, 7. The list of seen ids is captured
    // by reference, so it stays shared even if the algorithm copies the predicate.
    std::vector<std::int64_t> seen;
    std::erase_if(buildings, [&seen](const std::shared_ptr<Building>& building) {
        if (!building) return false;
        if (std::find(seen.begin(), seen.end(), building->id) != seen.end()) return true;
        seen.push_back(building->id);
        return false;
    });
}

// The result points into an object the list owns, so it is valid only while something still holds
// that entry. Null entries are passed over.
template <typename T>
const T* findFirst(const std::vector<std::shared_ptr<T>>& list, std::int64_t id) {
    for (const auto& entry : list)
        if (entry && entry->id == id) return entry.get();
    return nullptr;
}

// Up to the first NUL, trimmed at both ends.
std::string cleanToken(const std::string& text) {
    // Zero bytes after the text are not white space, so the first trim leaves them and section
    // cuts them off. The second trim then removes blanks that stood before them: "abc", two blanks
    // and two zero bytes give "abc". A text that begins with a zero byte gives "".
    return QString::fromStdString(text)
        .trimmed()
        .section(QChar(u'\0'), 0, 0)
        .trimmed()
        .toStdString();
}

// A token the server issues is one word of printable ASCII.
bool looksLikeToken(const std::string& text) {
    // Bytes from 0x80 up fail on every platform: where char is signed they are negative and not
    // above the blank, elsewhere they are not below 0x7f. Line breaks and blanks fail the first
    // test.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

} // namespace

User::User() = default;
User::~User() = default;

std::shared_ptr<User> User::fromJson(const Json& json, const SessionContext* context) {
    auto user = std::make_shared<User>();
    User& u = *user;
    // Set early because the preparation at the end hands it on to the buildings.
    u.context = context;
    u.token = json::text(json, "token");
    u.crmToken = json::text(json, "crmToken");
    u.name = json::text(json, "name");
    u.username = json::text(json, "username");
    u.mobile = json::text(json, "mobile");
    u.email = json::text(json, "email");
    u.password = json::text(json, "password");
    u.role = json::text(json, "role");
    u.id = json::integer(json, "id");
    u.emailVerified = json::integer(json, "email_verified");
    u.cameraTypes = json::records<CameraType>(json, "cameraTypes", &CameraType::fromJson);
    u.itemTypes = json::records<ItemType>(json, "itemTypes", &ItemType::fromJson);
    u.touchKeyTypes = json::records<TouchKeyType>(json, "touchKeyTypes", &TouchKeyType::fromJson);
    u.versions = json::records<Version>(json, "versions", &Version::fromJson);
    u.employees = json::records<Employee>(json, "employees", &Employee::fromJson);
    u.isAdmin = json::boolean(json, "isAdmin");
    u.scene = json::integer(json, "scene");
    u.sms = json::integer(json, "sms");
    u.remote = json::integer(json, "remote", 1);
    u.buildingUserId = json::integer(json, "building_user_id");
    u.guestDeviceUserId = json::integer(json, "guestDeviceUserId");

    u.uuid = json::text(json, "uuid");
    u.guest = json::boolean(json, "guest");
    // The title has no key of its own in the JSON; it starts as the name.
    u.title = u.name;
    u.tpConfig = readTpConfig(json);
    u.mqttVersion = json::integer(json, "mqttVersion");
    u.versionDefaults =
        json::records<VersionDefault>(json, "versionDefaults", &VersionDefault::fromJson);
    u.dynamicEnums = dynamic::readList<DynamicEnum>(json, "dynamicEnums");
    u.dynamicProperties = dynamic::readList<DynamicProperty>(json, "dynamicProperties");
    // Each item is built once, as its kind, by the catalogue read above.
    const ItemFactory factory(u.itemTypes, u.dynamicEnums, u.dynamicProperties);
    // A null entry in a catalogue or an unknown kind is a matter for the factory; here a building
    // that fails to read ends the whole record by exception.
    u.buildings = json::records<Building>(json, "buildings", [&factory](const Json& building) {
        return Building::fromJson(building, &factory);
    });
    u.dynamicPropertyEnums = dynamic::readList<DynamicPropertyEnum>(json, "dynamicPropertyEnums");
    u.buildingUserGuestAccess = readGuestAccess(json);
    u.buildingUserAccess = readAccessEntries(json);
    u.waiting = json::boolean(json, "waiting");
    u.walletAmount = readWalletAmount(json);

    // Repeats go first, so that only the buildings that stay are prepared.
    dropRepeatedBuildings(u.buildings);
    u.regions = readRegions(json);
    // Must follow the reads above: preparation compares the account's id with owners and members,
    // and uses the context and the touch-panel configuration.
    u.prepareBuildings();
    return user;
}

// Runs the same writer into a document, so both forms hold the same keys and a new key has to be
// added in one place.
Json User::toJson(const Building* building, const TouchPanelConfig* tpConfigOverride) const {
    JsonDocumentWriter out;
    write(out, building, tpConfigOverride);
    return out.take();
}

void User::write(JsonWriter& out, const Building* building,
                 const TouchPanelConfig* tpConfigOverride) const {
    out.beginObject();
    out.member("token", token);
    out.member("crmToken", crmToken);
    out.member("name", name);
    out.member("username", username);
    out.member("mobile", mobile);
    out.member("email", email);
    out.member("password", password);
    out.member("role", role);
    out.member("id", id);
    out.member("crmId", crmId);
    out.member("building_user_id", buildingUserId);
    out.member("guestDeviceUserId", guestDeviceUserId);
    out.key("buildings");
    // The given building is written as a list of one, so a reader finds the usual shape. Nothing
    // checks that it belongs to this record.
    if (building) {
        out.beginArray();
        building->write(out);
        out.endArray();
    } else {
        out.records(buildings);
    }
    out.key("cameraTypes").records(cameraTypes);
    out.key("itemTypes").records(itemTypes);
    out.key("touchKeyTypes").records(touchKeyTypes);
    out.key("versions").records(versions);
    out.key("employees").records(employees);
    out.key("versionDefaults").records(versionDefaults);
    out.member("dynamicEnums", dynamic::writeList(dynamicEnums));
    out.member("dynamicProperties", dynamic::writeList(dynamicProperties));
    out.member("dynamicPropertyEnums", dynamic::writeList(dynamicPropertyEnums));
    out.member("isAdmin", isAdmin);
    out.key("regions");
    // None becomes null and an empty list becomes [], and readRegions keeps them apart: none
    // allows every region, an empty list allows no region.
    if (regions) {
        out.beginArray();
        for (const std::int64_t region : *regions)
            out.value(region);
        out.endArray();
    } else {
        out.null();
    }
    out.member("scene", scene);
    out.member("sms", sms);
    out.member("remote", remote);
    out.member("guest", guest);
    out.member("waiting", waiting);
    out.member("uuid", uuid);
    out.member("mqttVersion", mqttVersion);
    // A bare record has no configuration yet: the default one reads back as what it means.
    const TouchPanelConfig* config = tpConfigOverride ? tpConfigOverride
                                     : tpConfig       ? &*tpConfig
                                                      : nullptr;
    // Null is not written here, because readTpConfig would refuse it and the stored record could
    // not be read again.
    out.member("tpConfig", config ? config->toJson() : TouchPanelConfig().toJson());
    out.key("buildingUserGuestAccess").beginArray();
    // None and an empty list both come out as [], so after a round trip the difference is gone and
    // the list is empty.
    for (const std::int64_t membership :
         buildingUserGuestAccess.value_or(std::vector<std::int64_t>{}))
        out.beginObject().member("id", membership).endObject();
    out.endArray();
    out.key("buildingUserAccess").beginArray();
    for (const Json& entry : buildingUserAccess)
        out.value(entry);
    out.endArray();
    out.key("walletAmount");
    // Null reads back as none, so an unknown amount does not turn into 0.
    walletAmount ? out.value(*walletAmount) : out.null();
    out.endObject();
}

bool User::isAnyEmployeeType(bool includeAgent) const {
    return isAdminRole() || isEmployee() || isEmployeeDevices() || (includeAgent && isAgent());
}

std::string User::getToken(Servers server) const {
    try {
        // The key text is derived from the mobile number, so the token opens only with the number
        // it was enciphered for. Changing mobile without replacing token makes it unreadable.
        const std::string key = QByteArray::fromStdString(mobile).toBase64().toStdString();
        std::string plain = cleanToken(Cipher(key).decryptBase64(token));
        // Deciphered under the wrong key (the blocks carry no padding to tell) it is noise, which
        // must never reach a header: it could even break the header's lines.
        if (looksLikeToken(plain)) return plain;
        AppLogger::e(QStringLiteral("account token unreadable: not a token once deciphered"));
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("account token unreadable: %1").arg(error.what()));
    }
    // Signing out may drop this record: nothing of it is used after.
    if (server == Servers::halvoro && context && context->auth) context->auth->logout();
    return {};
}

// Null buildings are skipped, but null boards inside a building or among the extra ones are copied
// as they are, so callers have to test each element.
std::vector<std::shared_ptr<KnxDevice>> User::devices() const {
    std::vector<std::shared_ptr<KnxDevice>> out;
    for (const auto& building : buildings)
        if (building) out.insert(out.end(), building->devices.begin(), building->devices.end());
    out.insert(out.end(), extraDevices.begin(), extraDevices.end());
    return out;
}

std::shared_ptr<KnxDevice> User::findDevice(std::int64_t boardId) const {
    const auto withId = [boardId](const std::vector<std::shared_ptr<KnxDevice>>& boards) {
        const auto found = std::find_if(boards.begin(), boards.end(), [boardId](const auto& board) {
            return board && board->id == boardId;
        });
        return found == boards.end() ? nullptr : *found;
    };
    // Buildings come before the extra boards, as in devices(): if both hold a board with this id,
    // the building's one is returned.
    for (const auto& building : buildings)
        if (building)
            if (auto board = withId(building->devices)) return board;
    return withId(extraDevices);
}

// The caller shares ownership, so the building stays alive even if the list changes afterwards.
std::shared_ptr<Building> User::findBuilding(std::int64_t buildingId) const {
    for (const auto& building : buildings)
        if (building && building->id == buildingId) return building;
    return nullptr;
}

const ItemType* User::findItemType(std::int64_t itemTypeId) const {
    return findFirst(itemTypes, itemTypeId);
}

const Version* User::findVersion(std::int64_t versionId) const {
    return findFirst(versions, versionId);
}

const VersionDefault* User::findVersionDefault(std::int64_t versionDefaultId) const {
    return findFirst(versionDefaults, versionDefaultId);
}

// Shares ownership, unlike the lookups built on findFirst, so the camera type can outlive its
// place in the catalogue.
std::shared_ptr<const CameraType> User::findCameraType(std::int64_t cameraTypeId) const {
    for (const auto& type : cameraTypes)
        if (type && type->id == cameraTypeId) return type;
    return nullptr;
}

} // namespace halvoro
