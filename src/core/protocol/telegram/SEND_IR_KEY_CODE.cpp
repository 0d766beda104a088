#include "core/protocol/telegram/SEND_IR_KEY_CODE.h"

#include "core/support/JsonCodec.h"

namespace halvoro {
namespace {

// A raw code of this many timings or more is too long for one telegram.
constexpr std::size_t kLongRawEntries = 100;

} // namespace

SEND_IR_KEY_CODE::Dispatch SEND_IR_KEY_CODE::dispatchOf(bool test, bool isRaw,
                                                        std::size_t dataEntries, bool rfRemote) {
    const bool longIr = isRaw && !rfRemote && dataEntries >= kLongRawEntries;
    if (!test && longIr) return {TelegramCommandTypes::SEND_IR_KEY_CODE_COMMAND, false, false};
    const bool tooLong = test && longIr && dataEntries > kLongRawEntries;
    return {TelegramCommandTypes::SEND_IR_KEY_CODE_TEST, true, tooLong};
}

SEND_IR_KEY_CODE::SEND_IR_KEY_CODE(std::int64_t itemId, TelegramCommandTypes kind, Json commandMap)
    : TelegramCommand(itemId, kind), command(std::move(commandMap)) {}

Json SEND_IR_KEY_CODE::toJson() const {
    Json json = TelegramCommand::toJson();
    // A map that is not an object (a damaged stored action) adds nothing rather than
    // writing list indices as keys.
    if (command && command->is_object()) {
        json.get_ref<Json::object_t&>().reserve(json.size() + command->size());
        for (const auto& [key, value] : command->items())
            json[key] = value;
    }
    return json;
}

} // namespace halvoro
