#pragma once

#include "testkit/AccountWorld.h"
#include "testkit/ModelFixtures.h"
#include "testkit/RecordSession.h"

#include <functional>

namespace halvoro::test {

// The account of `itemWorldAccount` with `items`, typed by the account reader, in a session of
// records alone (`RecordSession`): what a model test needs, without the board link or the
// services. `adjust` may change the account's JSON first.
class RecordWorld : public AccountWorld {
public:
    explicit RecordWorld(const Json& items = itemRecordsOfEveryKind(),
                         const std::function<void(Json& account)>& adjust = {});
    ~RecordWorld();

    RecordSession session;
};

} // namespace halvoro::test
