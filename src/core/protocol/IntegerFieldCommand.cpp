/*
 * Writes one integer under the subclass's key, then the base keys.
 */
#include "core/protocol/IntegerFieldCommand.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

// Just the pointer is kept, not a copy of the text.
IntegerFieldCommand::IntegerFieldCommand(const char* key, std::int64_t fieldValue)
    : value(fieldValue), key_(key) {}

Json IntegerFieldCommand::toJson() const {
    Json json{{key_, value}};
    return appendBaseKeys(json);
}

} // namespace halvoro
