#include "core/protocol/telegram/TelegramCommand.h"

#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"
#include "core/support/JsonCodec.h"

namespace halvoro {
namespace {

Json valueOf(const std::variant<std::int64_t, double, JsonValue>& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) return *integer;
    if (const auto* real = std::get_if<double>(&value)) return *real;
    return std::get<JsonValue>(value).orNull();
}

} // namespace

TelegramCommand::TelegramCommand(std::int64_t itemId, TelegramCommandTypes kind,
                                 std::vector<Field> fields)
    : id(itemId), com(telegramCom(kind)), fields_(std::move(fields)) {}

TelegramCommand::~TelegramCommand() = default;

Json TelegramCommand::toJson() const {
    Json json{{"id", id}, {"com", com}};
    for (const Field& field : fields_)
        json[field.key] = valueOf(field.value);
    return json;
}

COMM_BR_SEND_TELEGRAM TelegramCommand::carrier() const {
    return COMM_BR_SEND_TELEGRAM(std::vector<Json>{toJson()});
}

} // namespace halvoro
