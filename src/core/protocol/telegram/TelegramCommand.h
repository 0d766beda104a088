#pragma once

#include "core/protocol/telegram/TelegramCommandTypes.h"
#include "core/support/Json.h"
#include "core/support/JsonValue.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace halvoro {

class COMM_BR_SEND_TELEGRAM;

// Base of the item telegrams: a small JSON object that tells a board to act on one item. It
// names the item by `id` and the action by its opcode `com`; the kind's own keys follow, in wire
// order. Telegrams are built, written and dropped in one step, and travel only as packets of a
// COMM_BR_SEND_TELEGRAM.
class TelegramCommand {
public:
    // One of the telegram's own keys and its value.
    struct Field {
        // Integers and 0/1 flags.
        template <std::integral T>
        requires(!std::same_as<T, bool>) Field(const char* name, T number)
            : key(name), value(static_cast<std::int64_t>(number)) {}
        Field(const char* name, double number) : key(name), value(number) {}
        // JSON true/false. Only a real bool: most telegrams carry flags as 0/1, and a pointer or
        // number must not slip in as a flag.
        template <std::same_as<bool> B> Field(const char* name, B flag) : key(name), value(flag) {}
        Field(const char* name, std::string text) : key(name), value(std::move(text)) {}
        // A nested object or a list, such as a sensor record.
        Field(const char* name, JsonValue object) : key(name), value(std::move(object)) {}

        // A literal: it must outlive the telegram.
        const char* key;
        std::variant<std::int64_t, double, bool, std::string, JsonValue> value;
    };
    // Keys that a few telegrams write between "id" and "com".
    struct BeforeCom {
        std::vector<Field> fields;
    };

    TelegramCommand(std::int64_t itemId, TelegramCommandTypes kind, std::vector<Field> fields = {});
    TelegramCommand(std::int64_t itemId, TelegramCommandTypes kind, BeforeCom beforeCom,
                    std::vector<Field> fields = {});
    virtual ~TelegramCommand();

    // {"id", the keys before "com", "com", then the other own keys in order}.
    virtual Json toJson() const;
    // The bridge command that carries this telegram alone, with the base keys' defaults: what
    // an item hands to its board. It tells whether the telegram only asks.
    COMM_BR_SEND_TELEGRAM carrier() const;

    std::int64_t id = 0;
    std::int64_t com = 0;

protected:
    TelegramCommandTypes kind_;
    std::vector<Field> beforeCom_;
    std::vector<Field> fields_;
};

} // namespace halvoro
