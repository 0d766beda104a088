#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/URRemote.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LinkWorld.h"
#include "testkit/SimulatedBoardWorld.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace halvoro;

namespace {

constexpr std::int64_t kRemoteId = 3101;

class UniversalRemoteCodeFile : public ::testing::Test, protected test::SimulatedBoardWorld {};

TEST_F(UniversalRemoteCodeFile, TheBoardsCodeRequestIsAnsweredWithTheStoredCodeFile) {
    ASSERT_NO_FATAL_FAILURE(start(
        test::BoardRoute::UdpWithKeys, {}, true,
        Json::array({test::LinkWorld::itemRecord(kRemoteId, 100, ItemTypes::universalIrRemote)})));
    const auto item =
        std::dynamic_pointer_cast<UniversalRemote>(world->building().findItem(kRemoteId));
    ASSERT_TRUE(item);
    URRemote tv(10, kRemoteId, "TV");
    tv.freq = 38000;
    std::vector<std::int64_t> code(150);
    std::iota(code.begin(), code.end(), 300);
    SendCodeOptions press;
    press.keyId = 9;

    // Too long for a telegram: the board gets the bare command and asks for the code.
    item->sendCode(tv, code, true, press);
    ASSERT_EQ(item->sendQueue.size(), 1u);
    Json stored = Json::object();
    stored["id"] = kRemoteId;
    stored["com"] = 6;
    for (const auto& [key, value] : item->sendQueue[0].items())
        stored[key] = value;
    item->onUpdateItem(Json{{"id", kRemoteId}, {"com", 6}, {"keyId", 9}});

    ASSERT_TRUE(test::waitUntil([&] { return item->sendQueue.empty(); }))
        << "dropped once the transfer ended";
    const auto file = simulator->fileStore().get(QStringLiteral("/0:/rawRemote"));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->toStdString(), stored.dump() + std::string(1, '\0'));
    EXPECT_TRUE(app().fileTransfers().list().empty());
}

} // namespace
