#include "core/model/items/security/Security.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

#include <stdexcept>

namespace halvoro {
namespace {

// Replaces `list` by the records under `key` when the key is present; a record that does not
// read fails the whole list, which then stays as it was.
template <typename T>
void replaceFromOptions(const Json& options, std::string_view key, std::vector<T>& list) {
    const Json* entries = json::optionalList(options, key);
    if (!entries) return;
    std::vector<T> read;
    for (const Json& entry : *entries)
        read.push_back(T::fromJson(entry));
    list = std::move(read);
}

} // namespace

Security::Security(const Item& item) : Item(item) {}

Security& Security::fillOptions() {
    if (!hasOptions()) return *this;
    try {
        replaceFromOptions(*options, "sensors", optionZones);
        replaceFromOptions(*options, "users", users);
        replaceFromOptions(*options, "contacts", phoneNumbers);
    } catch (const std::exception& error) {
        AppLogger::d(
            QStringLiteral("alarm panel %1 options cut short: %2").arg(id).arg(error.what()));
    }
    return *this;
}

JsonValue Security::generateOptions() {
    fillOptions();
    const Building* building = getBuilding();
    if (!building) throw std::runtime_error("alarm panel without building");

    Json sensors = Json::array();
    for (const SecurityZone& zone : optionZones)
        sensors.push_back(zone.toDBJson(*building));
    Json panelUsers = Json::array();
    const SecurityUser* admin = nullptr;
    for (const SecurityUser& user : users) {
        const auto member = user.getUser(*building);
        if (!member) throw std::runtime_error("alarm user is not a member of the building");
        const auto code = user.decryptedPassword(*building);
        panelUsers.push_back(Json{{"id", user.userId},
                                  {"mobile", member->mobile},
                                  {"call", user.call},
                                  {"pass", code ? Json(*code) : Json()}});
        if (!admin && user.isAdmin == 1) admin = &user;
    }
    if (!admin) throw std::runtime_error("alarm panel without administrator");
    Json numbers = Json::array();
    for (const SecurityNumber& number : phoneNumbers)
        numbers.push_back(number.toDBJson());

    Json record = Json::object();
    record["sensors"] = std::move(sensors);
    record["users"] = std::move(panelUsers);
    record["numbers"] = std::move(numbers);
    record["admin"] = admin->userId;
    return record;
}

} // namespace halvoro
