/*
 * Reads, writes and words the action that presses a remote's key. The names shown to the user and
 * the telegram for the board are stored side by side: chooseKey fills both together, while reading
 * takes each from its own keys. The press length lives only in the telegram, so longPress looks it
 * up there.
 */
#include "core/model/scenario/program/actions/ThenRemote.h"

#include "core/model/remote/RemoteType.h"
#include "core/model/remote/URKey.h"
#include "core/model/remote/URKeyType.h"
#include "core/model/remote/URRemote.h"
#include "core/model/scenario/program/ProgramKinds.h"
#include "core/support/JsonFields.h"
#include "core/support/l10n/AppLocalizations.h"

namespace halvoro {

HALVORO_ACTION_KIND(ThenRemote);

namespace {

// The keys before "command", and the one after it.
constexpr json::Field<ThenRemote> thenRemoteFields[] = {
    json::field<&ThenRemote::remoteId>("remoteId", json::required),
    json::field<&ThenRemote::remoteName>("remoteName", json::required),
    json::field<&ThenRemote::remoteButtonName>("remoteButtonName", json::required),
    json::field<&Then::type, ThenRemote>("type", json::writeOnly),
};
// "delay" has a table of its own so that "command" can be written between the two tables.
constexpr json::Field<ThenRemote> thenRemoteDelayField[] = {
    json::field<&Then::delay, ThenRemote>("delay"),
};

// Gives no telegram for an absent or null "command". Otherwise the object's "id" is taken out as
// an integer and the whole object, "id" included, is passed on as the telegram's map.
std::optional<SEND_IR_KEY_CODE> commandOf(const Json& json) {
    const Json* command = json::optionalObject(json, "command");
    if (!command) return std::nullopt;
    return SEND_IR_KEY_CODE(json::requiredInteger(*command, "id"),
                            TelegramCommandTypes::SEND_IR_KEY_CODE_COMMAND, *command);
}

} // namespace

std::unique_ptr<ThenRemote> ThenRemote::fromJson(const Json& json) {
    auto record = std::make_unique<ThenRemote>();
    json::read(json, *record, thenRemoteFields);
    record->command = commandOf(json);
    json::read(json, *record, thenRemoteDelayField);
    return record;
}

void ThenRemote::writeMembers(JsonWriter& out, std::string_view) const {
    json::writeMembers(out, *this, thenRemoteFields);
    if (command) out.member("command", command->toJson());
    json::writeMembers(out, *this, thenRemoteDelayField);
}

// Overwrites the names and any earlier telegram but leaves the delay as it was.
void ThenRemote::chooseKey(const URRemote& remote, const URKey& key, bool longPressed) {
    remoteId = remote.id;
    remoteName = remote.name;
    remoteButtonName = std::string(urKeyTypeName(key.tag));
    Json map = Json::object();
    map["ac"] = false;
    map["keyId"] = key.id;
    map["v"] = key.v;
    map["remoteId"] = remote.id;
    // This number is what longPress later compares, so a long press stores 3000 and a short one
    // 500.
    map["duration"] = longPressed ? kLongPressMs : kShortPressMs;
    map["type"] = remoteTypeBoardCode(remote.type);
    map["data"] = key.data;
    // The telegram is addressed to the remote's item, while the remote's own id travels inside the
    // map.
    command.emplace(remote.itemId, TelegramCommandTypes::SEND_IR_KEY_CODE_COMMAND, map);
}

// A telegram without a map, or with a missing or non-numeric duration, counts as short; so does
// 2999, as only an exact match is long.
bool ThenRemote::longPress() const {
    if (!command || !command->command || !command->command->is_object()) return false;
    const Json* duration = json::find(*command->command, "duration");
    return duration && duration->is_number() && *duration == kLongPressMs;
}

// Uses the names stored in the record and never asks the building, so a remote renamed or removed
// since still shows as it was when chosen.
std::string ThenRemote::generateString(const Building&, const AppLocalizations& texts) const {
    const Language language = texts.language();
    if (!command)
        return std::string(textIn(language, "کلید ریموت انتخاب نشده", "no remote key chosen",
                                  "لم يتم اختيار زر جهاز التحكم"));
    const std::string_view pressed =
        longPress()
            ? textIn(language, "با فشار طولانی زده شود", "pressed for long time", "يضغط ضغطة طويلة")
            : textIn(language, "با فشار کوتاه زده شود", "pressed for short time",
                     "يضغط ضغطة قصيرة");
    return std::string(textIn(language, "دکمه", "button", "الزر")) + " " + remoteButtonName + " " +
           std::string(textIn(language, "از", "from", "من")) + " " + remoteName + " " +
           std::string(pressed);
}

} // namespace halvoro
