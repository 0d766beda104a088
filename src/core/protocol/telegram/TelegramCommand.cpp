/*
 * Holds a telegram as typed fields and turns it into JSON on demand. The constructors derive the
 * opcode from the kind, toJson() writes the keys in wire order, and carrier() wraps that object
 * for the bridge.
 */
#include "core/protocol/telegram/TelegramCommand.h"

#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"
#include "core/support/JsonCodec.h"

#include <type_traits>

namespace halvoro {
namespace {

Json valueOf(const std::variant<std::int64_t, double, bool, std::string, JsonValue>& value) {
    return std::visit(
        [](const auto& held) -> Json {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, JsonValue>)
                return held.orNull();
            else
                return held;
        },
        value);
}

// A key that is already present gets its value replaced, not a second entry.
void append(Json& json, const std::vector<TelegramCommand::Field>& fields) {
    for (const TelegramCommand::Field& field : fields)
        json[field.key] = valueOf(field.value);
}

} // namespace

TelegramCommand::TelegramCommand(std::int64_t itemId, TelegramCommandTypes kind,
                                 std::vector<Field> fields)
    : id(itemId), com(telegramCom(kind)), kind_(kind), fields_(std::move(fields)) {}

TelegramCommand::TelegramCommand(std::int64_t itemId, TelegramCommandTypes kind,
                                 BeforeCom beforeCom, std::vector<Field> fields)
    : id(itemId), com(telegramCom(kind)), kind_(kind), beforeCom_(std::move(beforeCom.fields)),
      fields_(std::move(fields)) {}

TelegramCommand::~TelegramCommand() = default;

Json TelegramCommand::toJson() const {
    Json json{{"id", id}};
    append(json, beforeCom_);
    json["com"] = com;
    append(json, fields_);
    return json;
}

COMM_BR_SEND_TELEGRAM TelegramCommand::carrier() const {
    // toJson() is virtual, so keys added by an override travel too.
    COMM_BR_SEND_TELEGRAM command(std::vector<Json>{toJson()});
    // Decided by kind, since the opcode is ambiguous: 4 is GSM_INFO_REQUEST, which only asks, but
    // also SET_LEARN, which does not.
    command.onlyAsks = telegramOnlyAsks(kind_);
    return command;
}

} // namespace halvoro
