#include "core/protocol/BaseKeysCommand.h"
#include "core/protocol/IdCommand.h"
#include "core/protocol/UidCommand.h"
#include "core/support/JsonCodec.h"
#include "support/ScopedDeviceUser.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

class Probe : public BaseKeysCommand {
public:
    using BaseKeysCommand::BaseKeysCommand;
    CommandTypes commandType() const override { return CommandTypes::COMM_SYS_GET_TIME; }
};

} // namespace

TEST(Command, ARequestCarriesMinusOneZeroAndTheSessionsDeviceUserId) {
    EXPECT_EQ(Probe().toJson().dump(), R"({"r":-1,"tick":0,"user":0})") << "before sign-in";
    const ScopedDeviceUser user(4321);
    EXPECT_EQ(Probe().toJson().dump(), R"({"r":-1,"tick":0,"user":4321})");
    EXPECT_EQ(Probe(5, 9).toJson().dump(), R"({"r":5,"tick":9,"user":4321})");
}

TEST(Command, TheUserIsTakenWhenTheCommandIsMade) {
    auto built = [] {
        const ScopedDeviceUser user(12);
        return Probe();
    }();
    EXPECT_EQ(built.user, 12);
}

TEST(Command, SharedShapesKeepTheirKeyOrder) {
    const ScopedDeviceUser user(3);
    struct Named : IdCommand {
        using IdCommand::IdCommand;
        CommandTypes commandType() const override { return CommandTypes::COMM_NULL; }
    };
    struct Board : UidCommand {
        using UidCommand::UidCommand;
        CommandTypes commandType() const override { return CommandTypes::COMM_NULL; }
    };
    EXPECT_EQ(Named("17").toJson().dump(), R"({"id":"17","r":-1,"tick":0,"user":3})");
    EXPECT_EQ(Board("A1").toJson().dump(), R"({"uid":"A1","r":-1,"tick":0,"user":3})");
}
