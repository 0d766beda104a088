/*
 * Checks that firmware replies are stored by kind and by board number, with a newer reply
 * replacing the older one and its time of receipt.
 */
#include "core/services/FirmwareUpdateManagement.h"
#include "core/support/JsonCodec.h"
#include "testkit/TestApp.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

TEST(FirmwareUpdateManagement, KeepsTheLatestReplyOfEachKindPerBoard) {
    test::TestApp app;
    halvoro::test::ManualClock& clock = app.clock;
    FirmwareUpdateManagement& firmware = app.app.serviceManager().firmwareUpdateManagement;
    firmware.notifyLocalUpdatePing(7, Json{{"progress", 10}});
    clock.advance(500);
    firmware.notifyLocalUpdatePing(7, Json{{"progress", 20}});
    firmware.notifyLocalUpdateAck(7, Json{{"r", 0}});
    firmware.notifyCheckFirmwareResponse(8, Json{{"version", 3}});

    ASSERT_EQ(firmware.localUpdatePings().size(), 1u);
    const auto& ping = firmware.localUpdatePings().at(7);
    EXPECT_EQ((*ping.reply)["progress"], 20);
    // The second ping came 500 ms after the first and the clock has not moved since, so a time
    // kept from the first ping would be 500 too small.
    EXPECT_EQ(ping.receivedAtMs, clock.nowMs());
    EXPECT_EQ((*firmware.localUpdateAcks().at(7).reply)["r"], 0);
    EXPECT_EQ((*firmware.checkFirmwareReplies().at(8).reply)["version"], 3);
    EXPECT_EQ(firmware.checkFirmwareReplies().count(7), 0u);
}

} // namespace
