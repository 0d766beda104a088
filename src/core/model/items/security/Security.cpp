#include "core/model/items/security/Security.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/telegram/DELETE_REMOTE.h"
#include "core/protocol/telegram/GET_REMOTES.h"
#include "core/protocol/telegram/SAVE_REMOTE.h"
#include "core/protocol/telegram/SECURITY_ENABLE_LEARN.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

#include <algorithm>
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

// What the board takes after a remote is stored: learning ends.
constexpr std::int64_t kLearnOff = 0;

} // namespace

Security::Security(const Item& item) : Item(item) {}

bool Security::hasAccess() {
    const Auth* auth = context ? context->auth : nullptr;
    const Building* building = getBuilding();
    if (!auth || !auth->user || !building) return false;
    const User& account = *auth->user;
    const bool employee = building->isEmployee(&account);
    const auto& panelUsers = fillOptions().users;
    return std::any_of(
        panelUsers.begin(), panelUsers.end(), [&account, employee](const SecurityUser& panelUser) {
            return employee ? panelUser.isAdmin == 1 : panelUser.userId == account.id;
        });
}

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

void Security::writeOptions(JsonWriter& out) {
    fillOptions();
    const Building* building = getBuilding();
    if (!building) throw std::runtime_error("alarm panel without building");

    out.beginObject().key("sensors").beginArray();
    for (const SecurityZone& zone : optionZones)
        out.value(zone.toDBJson(*building));
    out.endArray();
    out.key("users").beginArray();
    const SecurityUser* admin = nullptr;
    for (const SecurityUser& user : users) {
        const auto member = user.getUser(*building);
        if (!member) throw std::runtime_error("alarm user is not a member of the building");
        const auto code = user.decryptedPassword(*building);
        out.beginObject().member("id", user.userId).member("mobile", member->mobile);
        out.member("call", user.call).key("pass");
        code ? out.value(*code) : out.null();
        out.endObject();
        if (!admin && user.isAdmin == 1) admin = &user;
    }
    out.endArray();
    if (!admin) throw std::runtime_error("alarm panel without administrator");
    out.key("numbers").beginArray();
    for (const SecurityNumber& number : phoneNumbers)
        out.value(number.toDBJson());
    out.endArray();
    out.member("admin", admin->userId);
    out.endObject();
}

void Security::onUpdateItem(const Json& json, const Command*) {
    const bool logged = onUpdateLog(json);
    const Json* remoteList = json::find(json, "remotes");
    if (remoteList) {
        // The answer has come, even one that cannot be read: nothing more is on its way.
        remotesLoading = false;
        if (!remoteList->is_array()) json::wrongType("remotes", "a list");
        std::vector<SecurityRemote> read;
        for (const Json& entry : *remoteList)
            read.push_back(SecurityRemote::fromJson(entry));
        remotes = std::move(read);
    }
    if (logged || remoteList) updateViews();
}

std::span<const std::string_view> Security::messageKeys() const {
    static constexpr std::string_view keys[] = {"com", "remotes"};
    return keys;
}

bool Security::setActivation(std::int64_t value) const {
    const bool anyZoneActive = std::any_of(
        zones.begin(), zones.end(), [](const SecurityZone& zone) { return zone.status == 1; });
    if (value != 0 && !anyZoneActive) return false;
    sendSettings(value);
    return true;
}

void Security::set() const {
    if (status == kStatusUnknown) {
        AppLogger::d(
            QStringLiteral("alarm panel %1: settings not sent before its status is known").arg(id));
        return;
    }
    sendSettings(status);
}

void Security::sendSettings(std::int64_t withStatus) const {
    // The board's telegram carries a zone as its sensor and status alone.
    sendTelegram(SECURITY_SET(id, withStatus, settings, {zones.begin(), zones.end()}).toJson());
}

void Security::enableLearn(std::int64_t learn) const {
    sendTelegram(SECURITY_ENABLE_LEARN(id, learn).toJson());
}

void Security::setRemote(const SecurityRemote& remote) const {
    sendTelegram(
        SAVE_REMOTE(id, remote.code, remote.name, remote.enableKey, remote.disableKey).toJson());
    enableLearn(kLearnOff);
}

void Security::removeRemote(const SecurityRemote& remote) {
    sendTelegram(DELETE_REMOTE(id, remote.code, remote.enableKey, remote.disableKey).toJson());
    remotesLoading = true;
}

void Security::getRemotes() {
    sendTelegram(GET_REMOTES(id).toJson());
    remotesLoading = true;
}

} // namespace halvoro
