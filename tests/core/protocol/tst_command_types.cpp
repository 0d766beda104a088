/*
 * Checks the mapping between command types, their declaration index and their group and command
 * bytes. Two byte pairs, (6, 3) and (6, 4), each belong to two types. A lookup by bytes alone
 * returns the one declared first, while a received frame also uses its flag byte to choose. The
 * tests cover lookups and frames, then chosen indices, then the round trip of the whole enum.
 */
#include "core/protocol/CommandTypes.h"
#include "core/protocol/ReceivedCommand.h"
#include "testkit/CommandTypesPrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

using namespace halvoro;

namespace {

// Builds a frame of flag, group and command bytes and returns its type. The result is empty when
// the frame is shorter than those three bytes, but COMM_NULL when the bytes are there and name no
// known command.
std::optional<CommandTypes> typeOfFrame(std::initializer_list<unsigned char> bytes) {
    QByteArray frame;
    for (unsigned char byte : bytes)
        frame.append(char(byte));
    return ReceivedCommand(frame).readableType();
}

} // namespace

TEST(CommandTypes, SharedPairsAndGapsResolveAsTheFirmwareDeclaresThem) {
    using T = CommandTypes;
    const struct {
        const char* what;
        std::optional<CommandTypes> actual;
        std::optional<CommandTypes> expected;
    } cases[] = {
        {"fromIds(6, 3) takes the first declared", commandTypeFromIds(6, 3), T::COMM_SEARCH_BOARD},
        {"fromIds(6, 4) takes the first declared", commandTypeFromIds(6, 4),
         T::COMM_DEVICE_CHECK_FIRMWARE},
        {"no command 25 in group 1", commandTypeFromIds(1, 25), T::COMM_NULL},
        {"no command 41 in group 1", commandTypeFromIds(1, 41), T::COMM_NULL},
        {"no command 21 in group 4", commandTypeFromIds(4, 21), T::COMM_NULL},
        {"no group 8", commandTypeFromIds(8, 1), T::COMM_NULL},
        {"out of byte range", commandTypeFromIds(-1, 256), T::COMM_NULL},
        {"(4, 20) declared out of order", commandTypeFromIds(4, 20), T::COMM_AUDIO_BT_WPS_SET},
        {"received (6, 3) enciphered", typeOfFrame({1, 6, 3}), T::COMM_DEVICE_LOCAL_UPDATE_RESULT},
        {"received (6, 3) plain", typeOfFrame({0, 6, 3}), T::COMM_SEARCH_BOARD},
        {"received (6, 3) flag 2 counts as plain", typeOfFrame({2, 6, 3}), T::COMM_SEARCH_BOARD},
        {"received (6, 4) enciphered", typeOfFrame({1, 6, 4}), T::COMM_DEVICE_CHECK_FIRMWARE},
        {"received (6, 4) plain", typeOfFrame({0, 6, 4}), T::COMM_TP_REGISTER},
        {"received with a body", typeOfFrame({1, 2, 1, '{', '}'}), T::COMM_BR_SEND_TELEGRAM},
        {"received unknown pair", typeOfFrame({0, 0xFF, 0xFF}), T::COMM_NULL},
        {"received 2 bytes has no type", typeOfFrame({1, 6}), std::nullopt},
        {"received nothing has no type", typeOfFrame({}), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(CommandTypes, IndicesFollowTheDeclarationOrder) {
    using T = CommandTypes;
    // Index and command number drift apart where numbers are skipped: group 1 has no 25 or 41, so
    // command 42 sits at index 40. COMM_AUDIO_BT_WPS_SET, command 20, comes before command 13, so
    // sorting the enum by number would break these rows.
    const struct {
        CommandTypes type;
        int index;
        int group;
        int command;
    } cases[] = {
        {T::COMM_NULL, 0, 0, 0},
        {T::COMM_SYS_USER_PING, 40, 1, 42},
        {T::COMM_BR_SEND_TELEGRAM, 41, 2, 1},
        {T::COMM_FTP_START, 54, 3, 1},
        {T::COMM_AUDIO_PLAY, 70, 4, 1},
        {T::COMM_AUDIO_BT_MODIFY_DEVICE, 81, 4, 12},
        {T::COMM_AUDIO_BT_WPS_SET, 82, 4, 20},
        {T::COMM_AUDIO_BT_REMOVE_DEVICE, 83, 4, 13},
        {T::COMM_MQTT_EXTEND_CONNECTION, 94, 5, 1},
        {T::COMM_DEVICE_LOCAL_UPDATE_PING, 101, 6, 1},
        {T::COMM_TP_FIND, 107, 7, 1},
    };
    EXPECT_EQ(kCommandTypeCount, 108);
    for (const auto& c : cases) {
        EXPECT_EQ(int(c.type), c.index) << commandTypeName(c.type);
        EXPECT_EQ(commandTypeBytes(c.type).group, c.group) << commandTypeName(c.type);
        EXPECT_EQ(commandTypeBytes(c.type).command, c.command) << commandTypeName(c.type);
    }
}

TEST(CommandTypes, EveryTypeButTheSharedPairsRoundTripsThroughItsBytes) {
    for (int index = 0; index < kCommandTypeCount; ++index) {
        const auto type = CommandTypes(index);
        const CommandTypeBytes bytes = commandTypeBytes(type);
        const CommandTypes back = commandTypeFromIds(bytes.group, bytes.command);
        // These two are the second owners of (6, 3) and (6, 4). The lookup returns the first
        // owner, which is declared directly before, hence index - 1.
        if (type == CommandTypes::COMM_DEVICE_LOCAL_UPDATE_RESULT ||
            type == CommandTypes::COMM_TP_REGISTER)
            EXPECT_EQ(int(back), index - 1) << commandTypeName(type);
        else
            EXPECT_EQ(back, type);
    }
}
