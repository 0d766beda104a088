/*
 * Checks the bridge commands: their type, key order and encryption, plus the rules behind some of
 * them. A command can be turned into a JSON document with toJsonSentBy or into text with
 * jsonTextSentBy, and the tests hold the two to the same output. Further tests cover how a smart
 * scene request is derived from a text id and the current state, and which board an identify
 * request goes to.
 */
#include "core/protocol/bridge/COMM_BR_CHANGE_SMART_SCENE_STATE.h"
#include "core/protocol/bridge/COMM_BR_GET_ALL_ITEM_STATES.h"
#include "core/protocol/bridge/COMM_BR_GET_SCENE.h"
#include "core/protocol/bridge/COMM_BR_GET_SMART_SCENE.h"
#include "core/protocol/bridge/COMM_BR_IDENTIFY_DEVICE.h"
#include "core/protocol/bridge/COMM_BR_RUN_SCENE.h"
#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"
#include "core/support/JsonCodec.h"
#include "testkit/CommandTypesPrinter.h"

#include <gtest/gtest.h>

#include <memory>

using namespace halvoro;

TEST(BridgeCommands, EachWritesItsKeysInItsOrderAndFramesWithItsType) {
    constexpr std::int64_t kSender = 99;
    // The place of r and tick varies: they lead in the telegram and smart scene rows but follow id
    // or uid in COMM_BR_RUN_SCENE and COMM_BR_IDENTIFY_DEVICE. A scene id stays text, as in "s-4",
    // while a smart scene id is sent as a number.
    const struct {
        std::shared_ptr<Command> command;
        CommandTypes type;
        const char* json;
    } cases[] = {
        {std::make_shared<COMM_BR_SEND_TELEGRAM>(std::vector<Json>{Json{{"id", 12}, {"com", 7}}}),
         CommandTypes::COMM_BR_SEND_TELEGRAM,
         R"({"r":-1,"tick":0,"packets":[{"id":12,"com":7}],"user":99})"},
        {std::make_shared<COMM_BR_GET_ALL_ITEM_STATES>(), CommandTypes::COMM_BR_GET_ALL_ITEM_STATES,
         R"({"r":-1,"tick":0,"user":99})"},
        {std::make_shared<COMM_BR_GET_SCENE>(), CommandTypes::COMM_BR_GET_SCENES,
         R"({"r":-1,"tick":0,"user":99})"},
        {std::make_shared<COMM_BR_GET_SMART_SCENE>(), CommandTypes::COMM_BR_GET_SMART_SCENES,
         R"({"r":-1,"tick":0,"user":99})"},
        {std::make_shared<COMM_BR_CHANGE_SMART_SCENE_STATE>("31", true),
         CommandTypes::COMM_BR_CHANGE_SMART_SCENE_STATE,
         R"({"r":-1,"tick":0,"id":31,"active":0,"user":99})"},
        {std::make_shared<COMM_BR_RUN_SCENE>("s-4"), CommandTypes::COMM_BR_RUN_SCENE,
         R"({"id":"s-4","r":-1,"tick":0,"user":99})"},
        {std::make_shared<COMM_BR_IDENTIFY_DEVICE>("B7"), CommandTypes::COMM_BR_IDENTIFY_DEVICE,
         R"({"uid":"B7","r":-1,"tick":0,"user":99})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.command->commandType(), c.type);
        EXPECT_EQ(c.command->toJsonSentBy(kSender).dump(), c.json);
        EXPECT_EQ(c.command->jsonTextSentBy(kSender), c.json);
        EXPECT_TRUE(c.command->encrypted()) << c.json;
    }
}

TEST(BridgeCommands, TelegramTextIsTheDumpOfItsDocument) {
    // Covers an empty list, then nested values, a fraction, a negative id, null, escaped quotes
    // and non-ASCII text, where two ways of writing JSON could differ.
    const std::vector<Json> telegrams[] = {
        {},
        {Json{{"id", 1}, {"com", 3}, {"value", 87.5}, {"name", "چراغ \"هال\""}},
         Json{{"id", -2}, {"list", Json::array({1, Json::object(), nullptr})}, {"on", true}}},
    };
    for (const auto& packets : telegrams) {
        COMM_BR_SEND_TELEGRAM command(packets);
        command.r = 0;
        // Too large for a signed 32-bit integer, so a narrowed tick would show.
        command.tick = 4'000'000'000;
        EXPECT_EQ(command.jsonTextSentBy(-7), command.toJsonSentBy(-7).dump());
    }
    // A lone 0xFF byte isn't valid UTF-8, and the JSON library throws when asked to dump it.
    const COMM_BR_SEND_TELEGRAM broken(std::vector<Json>{Json{{"name", "\xff"}}});
    EXPECT_THROW(broken.jsonTextSentBy(1), Json::exception) << "as the document's dump does";
}

TEST(BridgeCommands, ASmartSceneIsSwitchedToTheOppositeStateByItsNumericId) {
    // The id counts only if the whole text is an integer that fits: "12x" and "1.5" give 0, not 12
    // or 1, and so does a 20-digit number beyond the 64-bit range.
    const struct {
        const char* id;
        bool active;
        std::int64_t sentId;
        std::int64_t sentActive;
    } cases[] = {
        {"12", true, 12, 0},  {"12", false, 12, 1},
        {"-3", false, -3, 1}, {"abc", true, 0, 0},
        {"", false, 0, 1},    {"12x", true, 0, 0},
        {"1.5", true, 0, 0},  {"99999999999999999999", true, 0, 0},
    };
    for (const auto& c : cases) {
        const COMM_BR_CHANGE_SMART_SCENE_STATE command(c.id, c.active);
        EXPECT_EQ(command.id, c.sentId) << '"' << c.id << '"';
        EXPECT_EQ(command.active, c.sentActive) << '"' << c.id << '"';
    }
}

TEST(BridgeCommands, IdentifyGoesToTheBoardOrThroughTheMainBoardOrNowhere) {
    // Only addresses are compared, so an empty local type is enough.
    struct Board {
    } board, mainBoard;
    // The flag decides first: true picks the board itself even with a main board at hand, and
    // false hands over to the main board. Without one the result is null, which a caller has to
    // handle.
    EXPECT_EQ(COMM_BR_IDENTIFY_DEVICE::destination(board, false, &mainBoard), &mainBoard);
    EXPECT_EQ(COMM_BR_IDENTIFY_DEVICE::destination(board, false, nullptr), nullptr);
    EXPECT_EQ(COMM_BR_IDENTIFY_DEVICE::destination(board, true, &mainBoard), &board);
}
