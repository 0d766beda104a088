/*
 * Signs in an account built around the given items, adjusting its JSON before it is read.
 */
#include "testkit/RecordWorld.h"

namespace halvoro::test {

RecordWorld::RecordWorld(const Json& items, const std::function<void(Json& account)>& adjust) {
    Json account = itemWorldAccount(items);
    if (adjust) adjust(account);
    user_ = session.signIn(account);
}

RecordWorld::~RecordWorld() = default;

} // namespace halvoro::test
