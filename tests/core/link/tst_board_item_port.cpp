/*
 * Checks which board BoardItemPort::boardFor() picks for an item of the building's second board:
 * that board, the main one or none. Each row of a table builds its own world from an edited
 * account, puts the main board's session into a connection mode and compares the returned pointer
 * with the world's boards. The sessions are those of the world's application, and the same object
 * is passed to the pick.
 */
#include "core/link/BoardItemPort.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/item/Item.h"
#include "testkit/ItemWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;
using test::ItemWorld;

namespace {

// A switched light (id 1) and a music player (id 2) on the building's second board.
Json itemsOnTheSecondBoard() {
    return Json::array(
        {Json{{"id", 1}, {"item_type_id", 2}, {"device_id", 101}, {"on", 12}, {"name", "Lamp"}},
         Json{{"id", 2}, {"item_type_id", 13}, {"device_id", 101}, {"on", 1}, {"name", "Hall"}}});
}

// Raises the paths of `session` that give it `mode`.
void reachAs(BoardSession& session, ConnectionMode mode) {
    // All three flags are written on each call, so NotConnected clears them all and no flag of an
    // earlier mode stays up.
    session.setLocalUp(mode == ConnectionMode::Local);
    session.setBrokerUp(mode == ConnectionMode::Internet);
    session.setBlocked(mode == ConnectionMode::Blocked);
}

} // namespace

TEST(BoardItemPort, PicksTheOwnOrTheMainBoard) {
    enum class Pick { Own, Main, None };
    using Mode = ConnectionMode;
    struct Case {
        const char* name;
        std::int64_t itemId;
        bool buildingHasMainBoard;
        Mode mainMode;
        bool ownAddressKnown;
        const char* ownCommunication; // "" for a board whose version is not in the catalogue
        bool ownBoardExists;
        Pick expected;
    };
    // Neighbouring rows differ in little, to show what decides. On a local link a modbus board
    // with a known address is picked itself; without the address the main board is picked; an ip
    // board without one is still picked itself.
    const Case cases[] = {
        {"internet, own speaks both", 1, true, Mode::Internet, false, "both", true, Pick::Main},
        {"internet, own speaks modbus", 1, true, Mode::Internet, true, "modbus", true, Pick::Main},
        {"internet, own speaks ip", 1, true, Mode::Internet, false, "ip", true, Pick::Own},
        {"music player on internet", 2, true, Mode::Internet, false, "both", true, Pick::Own},
        {"local, own address known", 1, true, Mode::Local, true, "modbus", true, Pick::Own},
        {"local, no address, modbus", 1, true, Mode::Local, false, "modbus", true, Pick::Main},
        {"local, no address, ip", 1, true, Mode::Local, false, "ip", true, Pick::Own},
        {"not connected", 1, true, Mode::NotConnected, false, "both", true, Pick::Own},
        {"blocked", 1, true, Mode::Blocked, false, "both", true, Pick::Own},
        {"no main board id", 1, false, Mode::Internet, false, "both", true, Pick::Own},
        {"own board missing", 1, true, Mode::Local, false, "both", false, Pick::Main},
        {"version unknown", 1, true, Mode::Internet, false, "", true, Pick::None},
    };
    for (const Case& c : cases) {
        // The edits are made to the account's JSON, so the world is built from them. Version 999
        // stands for one missing from the catalogue, and a building device_id of 0 for no main
        // board.
        ItemWorld world(itemsOnTheSecondBoard(), [&c](Json& account) {
            if (*c.ownCommunication)
                account["versions"][1]["communication_mode"] = c.ownCommunication;
            else
                account["buildings"][0]["devices"][1]["version_id"] = 999;
            if (!c.buildingHasMainBoard) account["buildings"][0]["device_id"] = 0;
        });
        BoardSessions& sessions = world.app.app.boardSessions();
        reachAs(sessions.of(world.mainBoard()), c.mainMode);
        // Checks the set-up first, so that a wrong mode is not mistaken for a wrong pick.
        ASSERT_EQ(sessions.of(world.mainBoard()).connectionMode(), c.mainMode) << c.name;
        if (c.ownAddressKnown)
            sessions.of(world.otherBoard()).setBoardAddress(QHostAddress("192.168.1.20"));
        const auto item = world.building().findItem(c.itemId);
        // Changed on the loaded item, so only the lookup of its own board fails; 555 is the id of
        // neither board.
        if (!c.ownBoardExists) item->deviceId = 555;
        const KnxDevice* expected = c.expected == Pick::Own    ? &world.otherBoard()
                                    : c.expected == Pick::Main ? &world.mainBoard()
                                                               : nullptr;
        EXPECT_EQ(BoardItemPort::boardFor(*item, sessions), expected) << c.name;
    }
}
