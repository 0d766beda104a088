/*
 * Builds the account for link tests and feeds board messages into its application. The two fixed
 * lights are joined with the caller's items, and the dependent board is added to the JSON before
 * sign-in. Test messages are wrapped in legacy frames and handed straight to the router.
 */
#include "testkit/LinkWorld.h"

#include "core/link/BoardMessage.h"
#include "core/link/BoardSessions.h"
#include "core/model/board/BoardLookup.h"
#include "core/model/board/KnxDevice.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/support/JsonCodec.h"

namespace halvoro::test {
namespace {

// ItemWorld runs this as its `adjust` step. The second light names board 102, so that board must
// be in the JSON before the account is read.
void addDependentBoard(Json& account) {
    Json& building = account["buildings"][0];
    building["users_version"] = 3;
    building["devices"].push_back(
        Json{{"id", 102}, {"uid", "HV-MAIN-2"}, {"address", 0x1105}, {"version_id", 40}});
}

// `moreItems` should avoid ids 1001 and 1002: by default itemIdOf gives exactly these to the kinds
// of index 1 and 2.
Json withTheLights(const Json& moreItems) {
    Json items = Json::array({LinkWorld::itemRecord(LinkWorld::lightId, 100),
                              LinkWorld::itemRecord(LinkWorld::dependentLightId, 102)});
    for (const Json& item : moreItems)
        items.push_back(item);
    return items;
}

} // namespace

LinkWorld::LinkWorld(const Json& moreItems, TestApp::Options options)
    : world(withTheLights(moreItems), addDependentBoard, std::move(options)) {}

Json LinkWorld::itemRecord(std::int64_t id, std::int64_t boardId, ItemTypes type) {
    // Default ids throughout, and no "options" key; a kind that needs options must have them added
    // by the caller.
    const ItemFixtureIds ids;
    return {{"id", id},
            {"item_type_id", ids.firstItemTypeId + std::int64_t(type)},
            {"building_id", ids.buildingId},
            {"region_id", ids.regionId},
            {"device_id", boardId},
            {"on", 1},
            {"name", "Item " + std::to_string(id)}};
}

KnxDevice& LinkWorld::dependent() {
    return *findBoard(building(), 102);
}

BoardSession& LinkWorld::session(const KnxDevice& board) {
    return app().boardSessions().of(board);
}

void LinkWorld::deliver(KnxDevice& board, CommandTypes type, const std::string& body,
                        const MessageOrigin& origin) {
    app().boardMessages().route(boardMessage(&board, type, body, origin));
}

BoardMessage boardMessage(KnxDevice* board, CommandTypes type, const std::string& body,
                          const MessageOrigin& origin) {
    return BoardMessage(
        LegacyFrame::legacyFrame(false, commandTypeBytes(type), QByteArray::fromStdString(body)),
        origin, nullptr, board);
}

} // namespace halvoro::test
