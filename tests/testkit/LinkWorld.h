#pragma once

#include "core/link/BoardMessage.h"
#include "core/link/MessageOrigin.h"
#include "core/protocol/CommandTypesFwd.h"
#include "testkit/ItemWorld.h"
#include "testkit/ManualClock.h"
#include "testkit/SentCommands.h"

namespace halvoro::test {

// A signed-in account whose building (id 10, users version 3) has a main board 100 ("HV-MAIN-1",
// an IP product), a board 101 that is no IP product and so follows the main board, and a
// dependent IP board 102 ("HV-MAIN-2"); a switched light on board 100 (item 1001) and one on
// board 102 (item 1002), then any `moreItems`. Time stands still until the test moves it, and every
// command sent is recorded instead of leaving. `options` are its application object's.
class LinkWorld {
public:
    static constexpr std::int64_t lightId = 1001;
    static constexpr std::int64_t dependentLightId = 1002;

    explicit LinkWorld(const Json& moreItems = Json::array(), TestApp::Options options = {});

    // An item record of the building: a `type` item on board `boardId`.
    static Json itemRecord(std::int64_t id, std::int64_t boardId,
                           ItemTypes type = ItemTypes::swLight);

    Application& app() { return world.app.app; }
    BoardLinkKeeper& link() { return app().boardLink(); }
    BoardSession& session(const KnxDevice& board);
    // Hands `body` to the application's message router as a plain message of `type` from
    // `board`, as a transport would.
    void deliver(KnxDevice& board, CommandTypes type, const std::string& body,
                 const MessageOrigin& origin = {});
    Building& building() { return world.building(); }
    KnxDevice& main() { return world.mainBoard(); }
    KnxDevice& follower() { return world.otherBoard(); }
    KnxDevice& dependent();
    template <typename T = Item> std::shared_ptr<T> item(std::int64_t id) {
        return std::dynamic_pointer_cast<T>(building().findItem(id));
    }

    ItemWorld world;
    test::ManualClock& clock = world.app.clock;
    SentCommands& sent = world.app.sent;
};

// A plain message of `type` from `board` (null: an unknown sender), as a transport hands it on.
BoardMessage boardMessage(KnxDevice* board, CommandTypes type, const std::string& body,
                          const MessageOrigin& origin = {});

} // namespace halvoro::test
