/*
 * Wraps the ids as a JSON array of strings under "remotes"; with no ids the array is empty.
 */
#include "core/protocol/telegram/SEND_REMOTES_LIST.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

SEND_REMOTES_LIST::SEND_REMOTES_LIST(std::int64_t itemId, const std::vector<std::string>& remoteIds)
    : TelegramCommand(itemId, TelegramCommandTypes::SEND_REMOTES_LIST,
                      {{"remotes", JsonValue(Json(remoteIds))}}) {}

} // namespace halvoro
