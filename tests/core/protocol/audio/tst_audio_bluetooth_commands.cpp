/*
 * Checks the Bluetooth commands of the audio protocol: the type each reports, the JSON text it
 * sends and that it asks to be encrypted. Some commands are filled field by field and others come
 * from named factory functions, then one loop runs the same three checks through the Command base.
 * The sender's id is passed in when the text is made and ends up as the last key.
 */
#include "core/protocol/audio/AudioBluetoothCommands.h"

#include <gtest/gtest.h>

#include <memory>

using namespace halvoro;

namespace {

// Reappears as "user":77 in the expected texts.
constexpr std::int64_t kBluetoothSender = 77;

TEST(AudioBluetoothCommands, EachWritesItsKeysInOrderAndIsEnciphered) {
    auto config = std::make_shared<COMM_AUDIO_BT_CONFIG_REQUEST>();
    config->port = 1;
    auto rename = std::make_shared<COMM_AUDIO_BT_CHANGE_NAME>();
    rename->port = 2;
    rename->name = "Living room";
    auto modify = std::make_shared<COMM_AUDIO_BT_MODIFY_DEVICE>();
    modify->port = 1;
    modify->address = "AA:BB:CC:DD:EE:FF";
    // The constant is sent as the number 2 under "source".
    modify->source = COMM_AUDIO_BT_MODIFY_DEVICE::kAllPlayers;
    auto remove = std::make_shared<COMM_AUDIO_BT_REMOVE_DEVICE>();
    remove->port = 2;
    remove->address = "AA:BB:CC:DD:EE:FF";
    // r and tick are not set by the test, so their starting values -1 and 0 appear in the rows.
    // Toggling sends the opposite of the reported state, and the PIN goes out unchanged, leading
    // zeros included, because it is a string. A refused key response carries code 0.
    const struct {
        std::shared_ptr<Command> command;
        CommandTypes type;
        const char* json;
    } cases[] = {
        {config, CommandTypes::COMM_AUDIO_BT_CONFIG_REQUEST,
         R"({"port":1,"r":-1,"tick":0,"user":77})"},
        {rename, CommandTypes::COMM_AUDIO_BT_CHANGE_NAME,
         R"({"port":2,"name":"Living room","r":-1,"tick":0,"user":77})"},
        {std::make_shared<COMM_AUDIO_BT_CHANGE_PIN>(
             COMM_AUDIO_BT_CHANGE_PIN::withNewPin(1, "123456")),
         CommandTypes::COMM_AUDIO_BT_CHANGE_PIN,
         R"({"port":1,"pin":"123456","secure":1,"r":-1,"tick":0,"user":77})"},
        // The security switch of a player that reported itself secure turns it off, and on
        // otherwise, with the PIN it reported.
        {std::make_shared<COMM_AUDIO_BT_CHANGE_PIN>(
             COMM_AUDIO_BT_CHANGE_PIN::toggledSecurity(1, "000111", true)),
         CommandTypes::COMM_AUDIO_BT_CHANGE_PIN,
         R"({"port":1,"pin":"000111","secure":0,"r":-1,"tick":0,"user":77})"},
        {std::make_shared<COMM_AUDIO_BT_CHANGE_PIN>(
             COMM_AUDIO_BT_CHANGE_PIN::toggledSecurity(1, "000111", false)),
         CommandTypes::COMM_AUDIO_BT_CHANGE_PIN,
         R"({"port":1,"pin":"000111","secure":1,"r":-1,"tick":0,"user":77})"},
        {modify, CommandTypes::COMM_AUDIO_BT_MODIFY_DEVICE,
         R"({"port":1,"address":"AA:BB:CC:DD:EE:FF","source":2,"r":-1,"tick":0,"user":77})"},
        {remove, CommandTypes::COMM_AUDIO_BT_REMOVE_DEVICE,
         R"({"port":2,"address":"AA:BB:CC:DD:EE:FF","r":-1,"tick":0,"user":77})"},
        {std::make_shared<COMM_AUDIO_BT_KEY_RESPONSE>(
             COMM_AUDIO_BT_KEY_RESPONSE::accepted(3, 482915)),
         CommandTypes::COMM_AUDIO_BT_KEY_RESPONSE,
         R"({"code":482915,"accept":1,"port":3,"r":-1,"tick":0,"user":77})"},
        {std::make_shared<COMM_AUDIO_BT_KEY_RESPONSE>(COMM_AUDIO_BT_KEY_RESPONSE::refused(3)),
         CommandTypes::COMM_AUDIO_BT_KEY_RESPONSE,
         R"({"code":0,"accept":0,"port":3,"r":-1,"tick":0,"user":77})"},
    };
    // The JSON is streamed into the checks that compare no text, since a failure there would
    // otherwise not tell which row it came from.
    for (const auto& c : cases) {
        EXPECT_EQ(c.command->commandType(), c.type) << c.json;
        EXPECT_EQ(c.command->jsonTextSentBy(kBluetoothSender), c.json);
        EXPECT_TRUE(c.command->encrypted()) << c.json;
    }
}

} // namespace
