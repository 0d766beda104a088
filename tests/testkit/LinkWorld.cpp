#include "testkit/LinkWorld.h"

#include "core/model/board/BoardLookup.h"
#include "core/model/board/KnxDevice.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/support/JsonCodec.h"

namespace halvoro::test {
namespace {

Json lightRecord(std::int64_t id, std::int64_t boardId) {
    const ItemFixtureIds ids;
    return {{"id", id},
            {"item_type_id", ids.firstItemTypeId + std::int64_t(ItemTypes::swLight)},
            {"building_id", ids.buildingId},
            {"region_id", ids.regionId},
            {"device_id", boardId},
            {"on", 1},
            {"name", "Light " + std::to_string(id)}};
}

void addDependentBoard(Json& account) {
    Json& building = account["buildings"][0];
    building["users_version"] = 3;
    building["devices"].push_back(
        Json{{"id", 102}, {"uid", "HV-MAIN-2"}, {"address", 0x1105}, {"version_id", 40}});
}

} // namespace

LinkWorld::LinkWorld()
    : world(Json::array({lightRecord(lightId, 100), lightRecord(dependentLightId, 102)}),
            addDependentBoard) {}

KnxDevice& LinkWorld::dependent() {
    return *findBoard(building(), 102);
}

ReceivedCommand receivedOf(CommandTypes type) {
    return ReceivedCommand(LegacyFrame::legacyFrame(true, commandTypeBytes(type), {}));
}

void giveKeys(KnxDevice& board) {
    board.commonKey = QByteArray(16, 'k');
}

} // namespace halvoro::test
