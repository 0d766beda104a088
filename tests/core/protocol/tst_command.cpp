/*
 * Checks the r, tick and user keys that commands share, and how the sender's id gets into a
 * message. toJson writes the command as it stands, while toJsonSentBy writes the same message with
 * user replaced and leaves the object unchanged. Small local subclasses make the base classes
 * concrete, so their own keys and order can be compared.
 */
#include "core/protocol/BaseKeysCommand.h"
#include "core/protocol/IdCommand.h"
#include "core/protocol/UidCommand.h"
#include "core/support/JsonCodec.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

class Probe : public BaseKeysCommand {
public:
    using BaseKeysCommand::BaseKeysCommand;
    // Needed only to make the class concrete; the type does not appear in the JSON.
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_GET_TIME; }
};

} // namespace

TEST(Command, ARequestCarriesMinusOneZeroAndItsSendersId) {
    EXPECT_EQ(Probe().toJson().dump(), R"({"r":-1,"tick":0,"user":0})") << "not sent yet";
    EXPECT_EQ(Probe().toJsonSentBy(4321).dump(), R"({"r":-1,"tick":0,"user":4321})");
    EXPECT_EQ(Probe(5, 9).toJsonSentBy(4321).dump(), R"({"r":5,"tick":9,"user":4321})");
}

TEST(Command, TheSenderIsWrittenInPlaceAndOnlyWhereTheMessageHasOne) {
    Probe built;
    built.user = 7;
    EXPECT_EQ(built.toJsonSentBy(12).dump(), R"({"r":-1,"tick":0,"user":12})");
    EXPECT_EQ(built.user, 7) << "sending leaves the command as it was";
    // Its JSON has no user key, so toJsonSentBy must not add one.
    struct NoSender : Command {
        CommandTypes commandType() const override { return CommandTypes::COMM_NULL; }
        Json toJson() const override { return Json{{"uid", "A1"}}; }
    };
    EXPECT_EQ(NoSender().toJsonSentBy(12).dump(), R"({"uid":"A1"})");
}

TEST(Command, SharedShapesKeepTheirKeyOrder) {
    struct Named : IdCommand {
        using IdCommand::IdCommand;
        CommandTypes commandType() const override { return CommandTypes::COMM_NULL; }
    };
    struct Board : UidCommand {
        using UidCommand::UidCommand;
        CommandTypes commandType() const override { return CommandTypes::COMM_NULL; }
    };
    EXPECT_EQ(Named("17").toJsonSentBy(3).dump(), R"({"id":"17","r":-1,"tick":0,"user":3})");
    EXPECT_EQ(Board("A1").toJsonSentBy(3).dump(), R"({"uid":"A1","r":-1,"tick":0,"user":3})");
}
