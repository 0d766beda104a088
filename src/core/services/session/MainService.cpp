/*
 * Keeps a signed-in session current with the server: status, server settings and support desk
 * data. `getStatus` leads to `applyStatus`, which updates the account, its buildings and its
 * messages and may start a synchronisation. Settings come from the cache first and are downloaded
 * when it is missing, unreadable or older than the account's `mqttVersion`, a value `applyStatus`
 * sets. Hidden message ids and support desk values live in memory and are mirrored in the store.
 * Server answers pass through `whileSignedIn`, so a late one cannot touch another account.
 */
#include "core/services/session/MainService.h"

#include "core/link/CommunicationManager.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/model/session/ServerSettings.h"
#include "core/model/store/SecureValues.h"
#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "core/services/session/AppRoutes.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/ServerAnswers.h"
#include "core/support/AppLogger.h"
#include "core/support/AppVersion.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/LocalDateTime.h"
#include "core/support/ServerGateway.h"

#include <QString>

#include <algorithm>
#include <functional>

namespace halvoro {

namespace {

// Plain ranges accept any `char`; `std::isxdigit` must not be given a negative one.
bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether `rest`, the text after a backslash, continues a JSON escape.
bool continuesEscape(std::string_view rest) {
    // The backslash was the last character, so there is nothing to escape.
    if (rest.empty()) return false;
    if (std::string_view("\"\\/bfnrt").find(rest[0]) != std::string_view::npos) return true;
    // A `u` needs four hex digits behind it, hence at least five characters: `u00e9` passes, `u12`
    // does not.
    return rest[0] == 'u' && rest.size() >= 5 &&
           std::all_of(rest.begin() + 1, rest.begin() + 5, isHexDigit);
}

// JSON allows no raw character below 0x20 inside a string, so each is rewritten as an escape. The
// caller passes only such characters.
void appendControlEscape(std::string& out, char c) {
    switch (c) {
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default: {
        static constexpr char kHex[] = "0123456789abcdef";
        const auto byte = static_cast<unsigned char>(c);
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
    }
    }
}

// The server's clock of a status reply: now when it names none. Throws when it does not read.
QDateTime statusTime(const Json& reply) {
    // A missing or null time falls back to the device's clock, while one that is present but
    // unreadable is an error. The dereference at the end relies on `wrongType` throwing.
    const Json* time = json::find(reply, "dateTime");
    if (!time || time->is_null()) return QDateTime::currentDateTime();
    const auto parsed = time->is_string() ? parseServerDateTime(time->get<std::string>())
                                          : std::optional<QDateTime>();
    if (!parsed) json::wrongType("dateTime", "a date-time");
    return *parsed;
}

} // namespace

MainService::MainService(Parts parts)
    : parts_(parts), self_(std::make_shared<MainService*>(this)) {}

MainService::~MainService() = default;

// Repairs the text before parsing: inside strings it doubles stray backslashes and escapes raw
// control characters, and outside them it changes nothing. For example `{"p":"a\x"}` is no valid
// JSON, since `\x` is no escape; with the backslash doubled, the value reads as `a\x`. A result
// that is not an object gives nothing.
std::optional<Json> MainService::readSettingsText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() + 64);
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Only an unescaped quote gets here, because the escape branch below takes the character
        // after its backslash too.
        if (c == '"') {
            inText = !inText;
        } else if (inText && c == '\\') {
            // A backslash that starts no escape is the server's own character.
            if (!continuesEscape(text.substr(i + 1))) {
                // Only the backslash is used up; the character after it gets its own turn in the
                // next round, so a control character there is still escaped.
                escaped += "\\\\";
                continue;
            }
            escaped += c;
            escaped += text[++i];
            continue;
        } else if (inText && static_cast<unsigned char>(c) < 0x20) {
            appendControlEscape(escaped, c);
            continue;
        }
        escaped += c;
    }
    Json json = parseJsonOrDiscarded(escaped);
    if (!json.is_object()) return std::nullopt;
    return json;
}

// --- status

void MainService::getStatus() {
    const auto& user = parts_.auth.user;
    if (!user || user->guest) return;
    // Read before the request goes out, because `applyStatus` marks each message by this list.
    readHiddenMessages();
    AppLogger::d(QStringLiteral("hidden messages: %1")
                     .arg(QString::fromStdString(Json(hiddenMessages).dump())));
    auto onStatus = whileSignedIn(
        self_, parts_.auth,
        [](MainService& service, User& account, std::optional<QByteArray> body) {
            // `applyStatus` writes as it reads, so a throw midway keeps what was already set: an
            // unreadable time leaves the new `mqttVersion` in place and the buildings untouched.
            try {
                const Json reply = answerJson(body);
                if (reply.is_discarded()) throw json::JsonReadError("no readable reply");
                service.applyStatus(reply, account);
            } catch (const std::exception& error) {
                AppLogger::d(QStringLiteral("status not applied: %1").arg(error.what()));
            }
        });
    // The connection check may answer after this service went, so its callback holds a weak handle
    // and not `this`.
    std::weak_ptr<MainService*> weak = self_;
    parts_.server.checkConnectedToInternet([weak, onStatus](bool connected) {
        const auto self = weak.lock();
        if (self && connected) (*self)->parts_.server.call(Urls::getStatus, {}, true, onStatus);
    });
}

void MainService::applyStatus(const Json& reply, User& user) {
    const Json* msg = json::find(reply, "msg");
    if (!msg || *msg != "ok") return;
    user.mqttVersion = json::requiredInteger(reply, "mqVersion");
    user.dateTime = statusTime(reply);
    const Json* buildings = json::optionalList(reply, "buildings");
    if (!buildings) throw json::JsonReadError("no \"buildings\" list");
    // One reply starts at most one synchronisation, however many buildings ask for it.
    bool synchronising = false;
    for (const Json& entry : *buildings) {
        const auto building = user.findBuilding(json::requiredInteger(entry, "id"));
        // A building the account lost since its last synchronisation says nothing of the rest.
        if (!building) {
            AppLogger::d(QStringLiteral("status of an unknown building skipped"));
            continue;
        }
        // `updateFromServer` has to stay on the left of `&&`: with the flag tested first,
        // buildings after the one that started the synchronisation would miss their update.
        if (building->updateFromServer(entry) && !synchronising) {
            synchronising = true;
            // The callback takes the routes by reference and not `this`, as it may run after the
            // service went.
            AppRoutes& routes = parts_.routes;
            parts_.flows.synchronize([&routes] { routes.replaceAll("/dashboard"); });
        }
    }
    const Json* messages = json::find(reply, "messages");
    // No messages in the reply clears the earlier ones; they are not kept from the last status.
    if (!messages || messages->is_null()) {
        user.messages.reset();
        return;
    }
    auto list = ServerMessage::listFromJson(*messages);
    for (auto& message : list) {
        if (!message) continue;
        message->hide = std::find(hiddenMessages.begin(), hiddenMessages.end(), message->id) !=
                        hiddenMessages.end();
    }
    user.messages = std::move(list);
}

void MainService::readHiddenMessages() {
    // Cleared first, so a missing or unreadable entry in the store leaves no hidden messages.
    hiddenMessages.clear();
    if (!parts_.store.containsKey(storeKeys::hiddenMessages)) return;
    const Json list = parseJsonOrDiscarded(parts_.store.readString(storeKeys::hiddenMessages));
    if (!list.is_array()) return;
    std::vector<std::int64_t> ids;
    for (const Json& id : list) {
        // One bad entry discards the whole list: `[3,"x",5]` hides nothing, not just message 3.
        if (!id.is_number_integer()) return;
        ids.push_back(id.get<std::int64_t>());
    }
    hiddenMessages = std::move(ids);
}

void MainService::writeHiddenMessages() {
    parts_.store.writeString(storeKeys::hiddenMessages, Json(hiddenMessages).dump());
}

// With 4, 7, 4 in the list, hiding 7 gives 4, 7, 4, 7 and then 4, 7, which is stored. The
// message's own `hide` mark is not touched here; `applyStatus` sets it from this list.
void MainService::hideMessage(std::int64_t id) {
    hiddenMessages.push_back(id);
    // Repeats go, whether this id or ones the store already held twice; the first place stays.
    std::vector<std::int64_t> once;
    for (const std::int64_t each : hiddenMessages)
        if (std::find(once.begin(), once.end(), each) == once.end()) once.push_back(each);
    hiddenMessages = std::move(once);
    writeHiddenMessages();
}

// --- server settings

bool MainService::takeSettings(const std::string& text) {
    auto settings = readSettingsText(text);
    if (!settings) return false;
    // The text is kept as received, without the repairs of `readSettingsText`, so a cached copy
    // goes through them again when it is read. Text that does not parse leaves the current
    // settings alone.
    parts_.serverSettings.replace(std::move(*settings), text);
    return true;
}

void MainService::cacheSettings() {
    // The text is dereferenced unchecked: call this only after `takeSettings` has returned true.
    if (!parts_.secrets.writeServerConfigs(*parts_.serverSettings.text()))
        AppLogger::e(QStringLiteral("server settings not cached"));
}

void MainService::loadServerSettings() {
    const auto cached = parts_.secrets.readServerConfigs();
    if (!cached || !takeSettings(*cached)) {
        // Logged only if something was stored; a first start without a cache is no error.
        if (parts_.store.containsKey(storeKeys::serverConfigs))
            AppLogger::e(QStringLiteral("server settings cache unreadable"));
        return downloadServerSettings();
    }
    // The boards start with the cached settings at once, even when a newer download follows below.
    parts_.boards.prepareMqtt();
    const Json* version = json::find(*parts_.serverSettings.json(), "version");
    if (!parts_.auth.user || !version || !version->is_number()) return;
    // Only a strictly higher number downloads: account version 5 against cached version 4 does, 5
    // against 5 does not.
    if (double(parts_.auth.user->mqttVersion) > version->get<double>()) downloadServerSettings();
}

void MainService::downloadServerSettings() {
    if (!parts_.auth.user) return;
    parts_.server.call(
        Urls::downloadConfig, {}, true,
        whileSignedIn(
            self_, parts_.auth, [](MainService& service, User&, std::optional<QByteArray> body) {
                // A failed or unreadable download keeps the last good settings, here, in
                // the cache and on the boards.
                if (!body || !service.takeSettings(body->toStdString())) {
                    AppLogger::e(
                        QStringLiteral("server settings download unreadable; kept the last"));
                    return;
                }
                // `takeSettings` has already replaced the settings here, so both the cache and the
                // boards get the new ones.
                service.cacheSettings();
                service.parts_.boards.prepareMqtt();
            }));
}

// --- first run and support desk

void MainService::checkIfAppUpdated() {
    StorageManager& store = parts_.store;
    const AppVersion& running = parts_.statics.appVersion;
    const std::string stored = store.readString(storeKeys::appVersion);
    // An empty version means nothing was stored yet. A running version equal to or lower than the
    // stored one goes on to the cache and leaves the stored version as it is.
    if (stored.empty() || running.biggerThan(AppVersion{stored})) {
        // The version is written without waiting for the answer. Should the request fail, the next
        // start finds the version current and uses the cache, or asks again if there is none.
        getCrmInfo();
        store.writeString(storeKeys::appVersion, running.text);
        return;
    }
    if (store.containsKey(storeKeys::crmInfo)) {
        try {
            const Json list = parseJson(store.readString(storeKeys::crmInfo));
            if (!list.is_array()) json::wrongType("CrmInfo", "a list");
            // Filled aside and moved over at the end, so one unreadable entry leaves `crmInfoList`
            // as it was.
            std::vector<CrmInfo> values;
            for (const Json& entry : list)
                values.push_back(CrmInfo::fromJson(entry));
            crmInfoList = std::move(values);
            return;
        } catch (const std::exception& error) {
            AppLogger::e(QStringLiteral("support desk cache unreadable: %1").arg(error.what()));
            // Removed so that the next start does not fail on it again; control then falls through
            // to a new request.
            store.remove(storeKeys::crmInfo);
        }
    }
    getCrmInfo();
}

void MainService::getCrmInfo() {
    const auto& user = parts_.auth.user;
    if (!user || user->guest) return;
    parts_.server.call(
        Urls::initDataCrm, {}, true,
        whileSignedIn(
            self_, parts_.auth,
            [](MainService& service, User& account, std::optional<QByteArray> body) {
                const Json reply = answerJson(body);
                // `takeCrmValues` catches its own errors, so unreadable values do not stop the
                // ticket counts below from being applied.
                if (reply.is_object()) service.takeCrmValues(reply);
                const Json* counts =
                    reply.is_object() ? json::find(reply, "ticketBagdeCount") : nullptr;
                if (!counts || !counts->is_array()) {
                    AppLogger::e(QStringLiteral("support desk data unreadable"));
                    return;
                }
                for (const Json& entry : *counts) {
                    // Caught per entry, so one unreadable count costs only its own building the
                    // mark.
                    try {
                        if (json::requiredInteger(entry, "c") <= 0) continue;
                        const auto building =
                            account.findBuilding(json::requiredInteger(entry, "hv_building_id"));
                        // This loop only raises the mark; a count of 0 skips the building and does
                        // not lower a mark set before.
                        if (building) building->ticketBadge = true;
                    } catch (const std::exception& error) {
                        AppLogger::d(QStringLiteral("ticket mark skipped: %1").arg(error.what()));
                    }
                }
            }));
}

void MainService::takeCrmValues(const Json& reply) {
    const Json* list = json::find(reply, "crmInfo");
    // A reply without the list keeps the values already held.
    if (!list) return;
    try {
        if (!list->is_array()) json::wrongType("crmInfo", "a list");
        std::vector<CrmInfo> values;
        for (const Json& entry : *list)
            values.push_back(CrmInfo::fromJson(entry));
        // Reached only when every entry was read, so neither the memory nor the store takes a list
        // that failed halfway.
        crmInfoList = std::move(values);
        // Kept for the next start, which reads it instead of asking again.
        parts_.store.writeString(storeKeys::crmInfo, list->dump());
    } catch (const std::exception& error) {
        AppLogger::e(QStringLiteral("support desk values unreadable: %1").arg(error.what()));
    }
}

} // namespace halvoro
