/*
 * Keeps an alarm panel's state from two sources and sends the user's changes to the board.
 * `fillOptions` reads the server's lists into `optionZones`, `users` and `phoneNumbers`, which
 * `writeOptions` and `hasAccess` refresh before use. Board reports enter through `onUpdateItem`,
 * which updates the live state, emits what changed and words the log entries. In the other
 * direction, changes to the settings or zones go through `sendSettings`, which carries the full
 * settings and zones, so the local copies must be right before anything is sent. Arming does not
 * touch `status`; that waits for the board's report.
 */
#include "core/model/items/security/Security.h"

#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/building/SmartScenarioNames.h"
#include "core/model/catalogue/Employee.h"
#include "core/model/item/ItemKind.h"
#include "core/model/items/security/SecurityLog.h"
#include "core/model/items/voicerecorder/VoiceRecorder.h"
#include "core/model/session/Auth.h"
#include "core/model/session/SessionContext.h"
#include "core/protocol/CommandTypes.h"
#include "core/protocol/telegram/DELETE_REMOTE.h"
#include "core/protocol/telegram/GET_REMOTES.h"
#include "core/protocol/telegram/SAVE_REMOTE.h"
#include "core/protocol/telegram/SECURITY_ENABLE_LEARN.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonRead.h"

#include <algorithm>
#include <stdexcept>

namespace halvoro {

HALVORO_ITEM_KIND(security, Security);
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

// Sets `field` from the integer under `key` when the key holds one; a null keeps it, any other
// type throws. True when the key was there.
bool readInteger(const Json& json, std::string_view key, std::int64_t& field) {
    if (!json::find(json, key)) return false;
    field = json::integer(json, key, field);
    return true;
}

// The zones of a report, up to the first entry that does not read.
std::vector<SecurityZone> readZones(const Json& list) {
    std::vector<SecurityZone> read;
    try {
        // The throw of a bad entry leaves the loop but keeps what was read: ids 4, then a missing
        // id, then 6 gives zone 4 alone.
        for (const Json& entry : list)
            read.push_back({{json::requiredInteger(entry, "id"), json::integer(entry, "status")}});
    } catch (const json::JsonReadError& error) {
        AppLogger::d(QStringLiteral("alarm zones cut short: %1").arg(error.what()));
    }
    return read;
}

// Stricter than `readZones`: one entry that is not an integer throws. The caller assigns only the
// returned list, so `faults` then keeps its earlier content.
std::vector<std::int64_t> readFaults(const Json& list) {
    std::vector<std::int64_t> read;
    for (const Json& entry : list) {
        if (!entry.is_number_integer()) json::wrongType("faults", "a list of integers");
        read.push_back(entry.get<std::int64_t>());
    }
    return read;
}

} // namespace

Security::Security(ItemRecord item) : Item(std::move(item)) {}

bool Security::hasAccess() {
    const Auth* auth = context ? context->auth : nullptr;
    const Building* building = getBuilding();
    if (!auth || !auth->user || !building) return false;
    const User& account = *auth->user;
    const bool employee = building->isEmployee(&account);
    // Reading the options again makes a changed user list count at once, and is why this method is
    // not const. If that list is malformed, the users read earlier decide.
    const auto& panelUsers = fillOptions().users;
    return std::any_of(
        panelUsers.begin(), panelUsers.end(), [&account, employee](const SecurityUser& panelUser) {
            return employee ? panelUser.isAdmin == 1 : panelUser.userId == account.id;
        });
}

Security& Security::fillOptions() {
    if (!hasOptions()) return *this;
    // The order decides what a malformed list costs: with a bad "users", `optionZones` is already
    // new while `users` and `phoneNumbers` stay old. Catching here means callers carry on with
    // that mixture and see only the log line.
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
    // Checked before the first write. The throws further down come when part of the object is
    // already in `out`, so a caller that catches them must discard what was written.
    if (!building) throw std::runtime_error("alarm panel without building");

    out.beginObject().key("sensors").beginArray();
    for (const SecurityZone& zone : optionZones)
        zone.writeDB(out, *building);
    out.endArray();
    out.key("users").beginArray();
    const SecurityUser* admin = nullptr;
    // Collected apart from `plainCodes_`, which `plainCodeOf` still searches during the loop. The
    // swap comes last, so a throw on the way leaves the earlier codes in place.
    std::vector<PlainCode> codes;
    codes.reserve(users.size());
    for (const SecurityUser& user : users) {
        const auto member = user.getUser(*building);
        if (!member) throw std::runtime_error("alarm user is not a member of the building");
        const auto& code = codes.emplace_back(plainCodeOf(user, *member)).code;
        out.beginObject().member("id", user.userId).member("mobile", member->mobile);
        out.member("call", user.call).key("pass");
        // A code that does not decipher is written as null; the user stays in the list.
        code ? out.value(*code) : out.null();
        out.endObject();
        // The first administrator in list order is the one named under "admin". The pointer stays
        // good because `users` is not changed before it is read.
        if (!admin && user.isAdmin == 1) admin = &user;
    }
    out.endArray();
    if (!admin) throw std::runtime_error("alarm panel without administrator");
    out.key("numbers").beginArray();
    for (const SecurityNumber& number : phoneNumbers)
        number.writeDB(out);
    out.endArray();
    out.member("admin", admin->userId);
    out.endObject();
    // Only the codes of the panel's present users stay.
    plainCodes_ = std::move(codes);
}

// User, enciphered text and mobile number must all match for a known code to be reused. A failed
// deciphering is kept too, as an empty `code`, so it is not tried again until the text or the
// number changes.
Security::PlainCode Security::plainCodeOf(const SecurityUser& user, const User& member) const {
    for (const PlainCode& known : plainCodes_)
        if (known.userId == user.userId && known.enciphered == user.password &&
            known.mobile == member.mobile)
            return known;
    return {user.userId, user.password, member.mobile, user.decryptedPassword(member)};
}

void Security::onUpdateItem(const Json& json, const Command*) {
    bool touched = onUpdateLog(json);
    // Taken before `status` is overwritten, as the signals need the change and not the value. They
    // are emitted ahead of the assignment, so a directly connected slot that reads `status` still
    // sees the old one and should use the signal's argument.
    const std::int64_t previous = status;
    if (const Json* reported = json::find(json, "status");
        reported && reported->is_number_integer()) {
        const std::int64_t next = reported->get<std::int64_t>();
        // Only 0 to 1 and 1 to 0 count as news. The first report moves `status` from -1 to 0 or 1
        // and emits nothing, so learning the state of a panel already armed is not announced as an
        // arming.
        if (previous == 0 && next == 1) Q_EMIT armedChanged(true);
        if (previous == 1 && next == 0) Q_EMIT armedChanged(false);
    }
    // `|=` calls `readInteger` even when `touched` is already true; a short-circuiting `||` would
    // skip the keys after the first one found.
    touched |= readInteger(json, "status", status);
    touched |= readInteger(json, "enableDelay", settings.enableDelay);
    touched |= readInteger(json, "alarmOff", settings.alarmOff);
    touched |= readInteger(json, "guardTime", settings.guardTime);
    touched |= readInteger(json, "delayCounter", settings.delayCounter);
    if (json::find(json, "alarm")) {
        settings.alarm = json::boolean(json, "alarm", settings.alarm);
        touched = true;
    }
    // A voice that is not a string is passed over, where a mistyped number above throws and ends
    // the report.
    if (const Json* voice = json::find(json, "voice"); voice && voice->is_string()) {
        settings.voice = voice->get<std::string>();
        touched = true;
    }
    bool remotesReplaced = false;
    // Zones are replaced before the faults are read, so that a report carrying both marks the new
    // zones and not the ones about to be dropped.
    if (json::find(json, "zones")) {
        zones = readZones(*json::optionalList(json, "zones"));
        touched = true;
    }
    if (json::find(json, "faults")) {
        faults = readFaults(*json::optionalList(json, "faults"));
        markFaults();
        // A refusal is recognised only alongside "faults": {"com": 17, "faults": [3]} first marks
        // the zones whose sensor is on channel 3, then emits, so a listener finds them marked. The
        // same "com" without faults emits nothing.
        const Json* com = json::find(json, "com");
        if (com && com->is_number_integer() && com->get<std::int64_t>() == kArmRefusedCom)
            Q_EMIT armingRefused(ArmingRefusal::ZoneOpen);
        touched = true;
    }
    if (const Json* remoteList = json::find(json, "remotes")) {
        // The answer has come, even one that cannot be read: nothing more is on its way.
        remotesLoading = false;
        if (!remoteList->is_array()) json::wrongType("remotes", "a list");
        std::vector<SecurityRemote> read;
        for (const Json& entry : *remoteList)
            read.push_back(SecurityRemote::fromJson(entry));
        remotes = std::move(read);
        remotesReplaced = true;
        touched = true;
    }
    if (remotesReplaced) {
        // The sentences of the entries kept name the remotes anew.
        convertLogs();
    } else {
        const SecurityLogNames names = logNames();
        logs.describeNew([&names](Json& entry) { convertSecurityLog(entry, names); });
    }
    // Redraws once for the whole report, after the log sentences are ready.
    if (touched) updateViews();
}

// Members are searched before employees, so an id found in both is worded as a member. A member
// without a name gets the unknown word and the search stops there. Employees are matched by
// `employeeId`.
std::string Security::getLogUser(std::int64_t userId) const {
    const std::string unknown = "کاربر " + kSecurityLogUnknown;
    const Building* building = getBuilding();
    if (!building) return unknown;
    for (const auto& member : building->users)
        if (member && member->id == userId)
            return "کاربر " + (member->name.empty() ? kSecurityLogUnknown : member->name);
    for (const auto& employee : building->employees())
        if (employee->employeeId == userId) return "کارمند " + std::to_string(userId);
    return unknown;
}

std::string Security::getLogSensor(std::int64_t itemId) const {
    const Building* building = getBuilding();
    const auto sensor = building ? building->findItem(itemId) : nullptr;
    const std::string name = sensor ? sensor->name() : std::string();
    return "سنسور " + (name.empty() ? kSecurityLogUnknown : name);
}

// The functions hold `this` and a plain pointer to the building, so the result is for immediate
// use, as both callers do, and not for keeping. Remotes are searched at the time of the call, so a
// list just replaced is the one that gives the names.
SecurityLogNames Security::logNames() const {
    const Building* building = getBuilding();
    return {.user = [this](std::int64_t userId) { return getLogUser(userId); },
            .sensor = [this](std::int64_t itemId) { return getLogSensor(itemId); },
            .remote =
                [this](std::int64_t key) {
                    const auto found = std::find_if(
                        remotes.begin(), remotes.end(), [key](const SecurityRemote& remote) {
                            return remote.disableKey == key || remote.enableKey == key;
                        });
                    return found == remotes.end() ? kSecurityLogUnknown : found->name;
                },
            .program =
                [building](const std::string& programId) {
                    const auto name =
                        building ? smartScenarioName(*building, programId) : std::nullopt;
                    return name.value_or(kSecurityLogUnknown);
                }};
}

void Security::convertLogs() {
    const SecurityLogNames names = logNames();
    for (Json& entry : logs)
        convertSecurityLog(entry, names);
}

// The board reports faults by channel while a zone knows its sensor by id, so each zone is
// resolved to its sensor and that sensor's `on` is looked up. With faults [3], a zone whose sensor
// has `on` 3 is marked; a zone whose sensor is not found is unmarked.
void Security::markFaults() {
    const Building* building = getBuilding();
    for (SecurityZone& zone : zones) {
        // A sensor mended since the last report is no longer marked.
        const auto sensor = building ? zone.getSensor(*building) : nullptr;
        zone.fault = sensor && std::find(faults.begin(), faults.end(), sensor->on) != faults.end();
    }
}

std::string Security::buildingName() const {
    const Building* building = getBuilding();
    return building ? building->name : std::string();
}

AlarmNotice Security::armedNotice(bool armed) const {
    return {buildingName(), std::string(armed ? kArmedNotice : kDisarmedNotice)};
}

AlarmNotice Security::refusalNotice(ArmingRefusal why) {
    switch (why) {
    case ArmingRefusal::NoActiveZone:
        return {std::string(kNoActiveZoneTitle), std::string(kNoActiveZoneWarning)};
    case ArmingRefusal::ZoneOpen:
        // Leaves the switch for the return below, which also gives every path out of the function
        // a value.
        break;
    }
    return {std::string(kArmRefusedTitle), std::string(kArmRefusedNotice)};
}

std::span<const CommandTypes> Security::mainBoardMessageTypes() const {
    using T = CommandTypes;
    // Static because the returned span only points at the array; a plain local would be gone when
    // the caller reads it. The keys below are static for the same reason.
    static constexpr T types[] = {T::COMM_SYS_SET_SECURITY, T::COMM_SYS_CHECK_SECURITY,
                                  T::COMM_SYS_CHANGE_PIN};
    return types;
}

std::span<const std::string_view> Security::messageKeys() const {
    static constexpr std::string_view keys[] = {"com", "remotes"};
    return keys;
}

std::shared_ptr<VoiceRecorder> Security::getRecorder() const {
    const Building* building = getBuilding();
    const KnxDevice* mainBoard = building ? building->getDevice() : nullptr;
    return mainBoard ? firstVoiceRecorder(building->items(), mainBoard->id) : nullptr;
}

bool Security::setSecurityRegionState(std::int64_t zoneId, std::int64_t value) {
    // Comes before the zones are touched, so a change that cannot be sent leaves no trace in them.
    if (!statusKnown()) return false;
    if (zones.empty()) zones = optionZones;
    // The new status is kept locally at once, until a report with "zones" replaces the list. An
    // unknown `zoneId` changes no zone, but the settings are still sent.
    for (SecurityZone& zone : zones)
        if (zone.id == zoneId) zone.status = value;
    return set();
}

// Looks at `zones` alone, not at `optionZones`. With zone statuses 0 and 0, a value of 1 is
// refused; with 0 and 1 it is sent; a value of 0 is sent in either case.
bool Security::setActivation(std::int64_t value) {
    const bool anyZoneActive = std::any_of(
        zones.begin(), zones.end(), [](const SecurityZone& zone) { return zone.status == 1; });
    if (value != 0 && !anyZoneActive) {
        Q_EMIT armingRefused(ArmingRefusal::NoActiveZone);
        return false;
    }
    // Bypasses `set`, since the wanted status is given and the reported one need not be known.
    // `status` stays as it was, so that the board's report is still seen as a change and emits
    // `armedChanged`.
    sendSettings(value);
    return true;
}

bool Security::set() const {
    if (!statusKnown()) return false;
    sendSettings(status);
    return true;
}

bool Security::changeSettings(const SECURITY_SET::Settings& changed) {
    // `set` checks this again, but by then `settings` would already hold values the board was
    // never sent.
    if (!statusKnown()) return false;
    settings = changed;
    return set();
}

bool Security::statusKnown() const {
    if (status != kStatusUnknown) return true;
    AppLogger::d(
        QStringLiteral("alarm panel %1: settings not sent before its status is known").arg(id));
    return false;
}

// The status is a parameter because `setActivation` sends the one wanted and `set` the one last
// reported.
void Security::sendSettings(std::int64_t withStatus) const {
    // The board's telegram carries a zone as its sensor and status alone.
    sendTelegram(SECURITY_SET(id, withStatus, settings, {zones.begin(), zones.end()}).toJson());
}

void Security::enableLearn(std::int64_t learn) const {
    sendTelegram(SECURITY_ENABLE_LEARN(id, learn).toJson());
}

// Leaves `remotes` alone: the stored remote appears there once a report brings the list.
void Security::setRemote(const SecurityRemote& remote) const {
    sendTelegram(
        SAVE_REMOTE(id, remote.code, remote.name, remote.enableKey, remote.disableKey).toJson());
    enableLearn(kLearnOff);
}

void Security::removeRemote(const SecurityRemote& remote) {
    sendTelegram(DELETE_REMOTE(id, remote.code, remote.enableKey, remote.disableKey).toJson());
    // The removed remote stays in `remotes` until `onUpdateItem` meets a "remotes" key, which also
    // clears this flag.
    remotesLoading = true;
}

void Security::getRemotes() {
    sendTelegramCommand(GET_REMOTES(id));
    remotesLoading = true;
}

} // namespace halvoro
