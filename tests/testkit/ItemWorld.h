#pragma once

#include "testkit/AccountWorld.h"
#include "testkit/ModelFixtures.h"
#include "testkit/TestApp.h"

#include <functional>

namespace halvoro::test {

// The account of `itemWorldAccount` with `items`, typed by the account reader, in the session of
// its own application object. `adjust` may change the account's JSON first.
class ItemWorld : public AccountWorld {
public:
    explicit ItemWorld(const Json& items = itemRecordsOfEveryKind(),
                       const std::function<void(Json& account)>& adjust = {},
                       TestApp::Options options = {});
    ~ItemWorld();

    TestApp app;
};

} // namespace halvoro::test
