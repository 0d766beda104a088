/*
 * Sorts the broker's messages by topic and turns each into a call on another service or a signal
 * for the interface. handleMessage is the entry: it runs every topic test in turn, and the
 * handlers behind it parse the payload themselves or receive it parsed. Messages that do not read
 * are logged and dropped, so a bad payload does not reach the broker link as an exception. Several
 * commands start a synchronisation and finish in its callback, by which time the account, its
 * buildings or this object may have changed. The page hold is the one piece of state kept between
 * messages.
 */
#include "core/services/session/ServerPushes.h"

#include "core/link/MQTTServer.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/session/Auth.h"
#include "core/services/session/AppRoutes.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/sharing/ItemShareController.h"
#include "core/support/AppLogger.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "core/support/Snackbar.h"

#include <QPointer>

#include <algorithm>
#include <charconv>

namespace halvoro {
namespace {

void dropped(const std::string& topic, const QString& why) {
    AppLogger::d(
        QStringLiteral("MQTT message on %1 dropped: %2").arg(QString::fromStdString(topic), why));
}

// A payload that does not read as an object ends in an exception, so callers run this inside a
// try.
Json objectOf(const QByteArray& payload) {
    Json json = parseJson(std::string_view(payload.constData(), std::size_t(payload.size())),
                          JsonLimits::boardMessage());
    json::requireObject(json, "payload");
    return json;
}

// A text shorter than the prefix is simply unequal: compare cuts the range at the text's end.
bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

ServerPushes::ServerPushes(Parts parts, MQTTServer* broker) : parts_(parts) {
    if (broker) connect(broker, &MQTTServer::messageHeard, this, &ServerPushes::handleMessage);
}

// Each call starts the hold afresh: called at 100000 ms, it lasts until 120000 ms.
void ServerPushes::holdPageAfterSync() {
    holdPageUntilMs_ = parts_.clock.nowMs() + kPageHoldMs;
}

void ServerPushes::handleMessage(const std::string& topic, const QByteArray& payload) {
    // A message may be for several owners: each test runs.
    if (startsWith(topic, "ShareItem/")) {
        // One invalid character rejects the whole message. Without this option the decoder would
        // skip it and pass on altered data.
        const auto decoded =
            QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            parts_.sharing.listenToMqtt(topic, decoded.decoded.toStdString());
        else
            dropped(topic, QStringLiteral("not Base64"));
    }
    if (parts_.auth.touchPanelMode) handleTouchPanel(topic, payload);
    if (topic == "notifications") handleNotification(payload);
    // Matches "server" anywhere in the topic, not only at its start.
    if (topic.find("server") != std::string::npos) {
        try {
            handleServerCommand(topic, objectOf(payload));
        } catch (const std::exception& error) {
            dropped(topic, QString::fromUtf8(error.what()));
        }
    }
}

void ServerPushes::handleTouchPanel(const std::string& topic, const QByteArray& payload) {
    const std::string& uid = parts_.auth.registration.uid;
    if (topic == uid + "/TouchPanel") {
        try {
            const Json message = objectOf(payload);
            const Json* token = json::find(message, "token");
            // Everything is checked before the token is replaced, so a bad message leaves the old
            // one in place. The throw joins the parse errors in the catch below.
            if (!token || !token->is_string() || !parts_.auth.user)
                throw json::JsonReadError("no token");
            parts_.auth.user->token = token->get<std::string>();
            parts_.flows.save();
            parts_.routes.replaceAll("/building");
        } catch (const std::exception& error) {
            dropped(topic, QString::fromUtf8(error.what()));
        }
    } else if (topic == uid + "/TouchPanelSync") {
        // The payload is not read: the topic alone is the request.
        parts_.flows.synchronize([] {});
    }
}

void ServerPushes::handleNotification(const QByteArray& payload) {
    const User* user = parts_.auth.user.get();
    // Tested before parsing, so a muted account's messages are not even logged. With nobody signed
    // in the notification is still announced.
    if (user && parts_.mutedNotificationMobiles.contains(QString::fromStdString(user->mobile)))
        return;
    try {
        const Json message = objectOf(payload);
        // All three texts are required: if one is missing, the whole notification is dropped and
        // no signal goes out.
        const std::string from = json::requiredText(message, "from");
        const std::string title = json::requiredText(message, "title");
        const std::string text = json::requiredText(message, "message");
        Q_EMIT staffNotified("پیام جدید از طرف " + from, title + "\n" + text);
    } catch (const std::exception& error) {
        dropped("notifications", QString::fromUtf8(error.what()));
    }
}

void ServerPushes::handleServerCommand(const std::string& topic, const Json& push) {
    const Json* text = json::find(push, "value");
    // "value" is JSON packed as text inside the JSON, as in
    // {"command":23,"value":"{\"version\":7}"}, so it is parsed a second time. Anything but text
    // leaves `value` null. Text that does not parse throws, which handleMessage catches; another
    // caller must do so itself.
    const Json value = text && text->is_string() ? parseJson(text->get<std::string>()) : Json();
    // A missing command becomes -1, which matches no case and ends in the log line after the
    // switch.
    const std::int64_t code = json::integer(push, "command", -1);
    const User* user = parts_.auth.user.get();
    switch (ServerCommandTypes(code)) {
    // The snackbar is skipped for the user's own messages, but the signal goes out in either case
    // so that an open conversation stays current.
    case ServerCommandTypes::Tickets:
        if (!value.is_null() && user && json::integer(value, "user_id") != user->id)
            parts_.snackbar.displaySnackbar("توجه", "شما یک پیام جدید دارید");
        Q_EMIT ticketPushed(topic, value.dump());
        return;
    // Listed so that this known code is not logged as unknown.
    case ServerCommandTypes::Notifications:
        return;
    case ServerCommandTypes::GuestLoginConfirmation:
        if (const Building* building = buildingOfTopic(topic); building && value.is_object()) {
            // The request's id comes as a number or as text; it goes back as text.
            const Json* id = json::find(value, "id");
            // An id of 42 and one of "42" both go out as 42. Text is read with get because dump
            // would put quotes around it.
            const std::string requestId = !id               ? std::string()
                                          : id->is_string() ? id->get<std::string>()
                                                            : id->dump();
            Q_EMIT guestAccessAsked(building->id, requestId, json::text(value, "name"),
                                    json::text(value, "guestName"));
        }
        return;
    case ServerCommandTypes::NewQrCode:
        Q_EMIT qrCodeRenewed(json::integer(value, "building_user_id"), json::text(value, "uuid"));
        return;
    case ServerCommandTypes::AdminConfirmation: {
        const Json* id = json::find(value, "id");
        // Only a waiting user whose uuid equals the id is admitted; a confirmation meant for
        // somebody else is ignored.
        if (!user || !user->waiting || !id || !id->is_string() || *id != user->uuid) return;
        QPointer<ServerPushes> self(this);
        // The uuid is copied because the synchronisation may replace the account, and the QPointer
        // turns null if this object is destroyed meanwhile.
        parts_.flows.synchronize([self, uuid = user->uuid] {
            if (self) self->parts_.flows.admitGuest(uuid);
        });
        return;
    }
    case ServerCommandTypes::AppSyncRequest: {
        const Building* building = buildingOfTopic(topic);
        // Any difference starts a synchronisation, not only a newer version: with the building at
        // 7, both 6 and 8 do, while 7 does nothing.
        if (!building || json::integer(value, "version") == building->version) return;
        QPointer<ServerPushes> self(this);
        parts_.flows.synchronize([self] {
            // The hold is tested when the synchronisation ends, not when the push arrives. With a
            // hold until 120000 ms, a push at 119000 whose synchronisation ends at 121000 does
            // change the page.
            if (self && self->parts_.clock.nowMs() >= self->holdPageUntilMs_)
                self->parts_.routes.replaceAll("/dashboard");
        });
        return;
    }
    }
    dropped(topic, QStringLiteral("unknown server command %1").arg(code));
}

const Building* ServerPushes::buildingOfTopic(const std::string& topic) const {
    // "server/building/<id>": the third segment, in decimal.
    std::size_t start = 0;
    // For "server/building/12" the slashes at 6 and 15 move `start` to 7 and then 16, where the id
    // begins. "server/building" has no second slash and gives null. The words of the first two
    // segments are not compared.
    for (int segment = 0; segment < 2; ++segment) {
        start = topic.find('/', start);
        if (start == std::string::npos) return nullptr;
        ++start;
    }
    const std::size_t end = std::min(topic.find('/', start), topic.size());
    std::int64_t id = 0;
    const auto [rest, error] = std::from_chars(topic.data() + start, topic.data() + end, id);
    // The whole segment must be a number: "12a" stops early, while an empty segment or a value too
    // large for 64 bits sets `error`.
    if (error != std::errc() || rest != topic.data() + end) return nullptr;
    // The plain pointer does not keep the building alive. Use it before starting a
    // synchronisation, as the callers here do, and do not capture it in a callback.
    return parts_.auth.findBuilding(id).get();
}

} // namespace halvoro
