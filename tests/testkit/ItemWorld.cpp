/*
 * Builds the account's JSON, lets `adjust` change it, and only then signs in with the result.
 */
#include "testkit/ItemWorld.h"

namespace halvoro::test {

ItemWorld::ItemWorld(const Json& items, const std::function<void(Json& account)>& adjust,
                     TestApp::Options options)
    : app(std::move(options)) {
    Json account = itemWorldAccount(items);
    if (adjust) adjust(account);
    user_ = app.signIn(account);
}

ItemWorld::~ItemWorld() = default;

} // namespace halvoro::test
