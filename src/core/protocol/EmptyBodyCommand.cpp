/*
 * Gives the body {}; without a "user" key, toJsonSentBy has nothing to replace.
 */
#include "core/protocol/EmptyBodyCommand.h"

#include "core/support/JsonCodec.h"

namespace halvoro {

Json EmptyBodyCommand::toJson() const {
    return Json::object();
}

} // namespace halvoro
