/*
 * Sends the locked key numbers as a JSON array under "lockStatus" with the lock's duration; an
 * empty list goes as [], which locks no key.
 */
#include "core/protocol/telegram/TOUCH_KEY_LOCK_KEYS.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

TOUCH_KEY_LOCK_KEYS::TOUCH_KEY_LOCK_KEYS(std::int64_t itemId,
                                         const std::vector<std::int64_t>& lockedKeys,
                                         std::int64_t lockTimeout)
    : TelegramCommand(itemId, TelegramCommandTypes::LOCK_KEYS,
                      {{"lockStatus", JsonValue(Json(lockedKeys))}, {"lockTimeout", lockTimeout}}) {
}

} // namespace halvoro
