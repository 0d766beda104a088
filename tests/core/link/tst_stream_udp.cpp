/*
 * Checks over real loopback sockets that the stream delivers a chunk as one datagram, here 3200
 * bytes unsplit, and only to a board that has an address. Of four sends two arrive: the one before
 * asyncInit() has no socket and the unaddressed board gives no destination, so both are dropped
 * quietly.
 */
#include "core/link/BoardSession.h"
#include "core/link/StreamUDP.h"
#include "core/model/board/KnxDevice.h"
#include "testkit/TransportFixtures.h"

#include <gtest/gtest.h>

using namespace halvoro;
using namespace halvoro::test;

TEST(StreamUDP, ChunksLeaveWholeToTheBoardsAddressOnly) {
    LoopbackPeer player;
    ASSERT_TRUE(player.bound());
    StreamUDP stream(StreamUDP::Config{QHostAddress(QHostAddress::LocalHost), 0, player.port()});
    const KnxDevice boardRecord(5, "B5");
    const KnxDevice unaddressedRecord(6, "B6");
    BoardSession board(boardRecord);
    const BoardSession unaddressed(unaddressedRecord);
    board.setBoardAddress(QHostAddress(QHostAddress::LocalHost));

    stream.send("before the bind", board); // no socket yet: lost, no failure
    stream.asyncInit();
    stream.send("nowhere to go", unaddressed);
    const QByteArray chunk(3200, 'a');
    stream.send(chunk, board);
    stream.asyncInit(); // binds afresh; chunks keep flowing
    stream.send("next", board);

    ASSERT_TRUE(player.waitFor(2));
    EXPECT_EQ(player.received, (std::vector<QByteArray>{chunk, "next"}));
}
