/*
 * Sends two datagrams between real sockets on the local host and checks that DatagramReader gives
 * back their bytes, sender address and port.
 */
#include "core/support/DatagramReader.h"
#include "testkit/EventLoopWait.h"

#include <QUdpSocket>

#include <gtest/gtest.h>

using namespace halvoro;

// The largest UDP payload over IPv4 and a small one, each whole with where it came from, in the
// order sent.
TEST(DatagramReader, TakesEachDatagramWholeWithItsSender) {
    QUdpSocket receiver;
    ASSERT_TRUE(receiver.bind(QHostAddress::LocalHost, 0));
    QUdpSocket sender;
    ASSERT_TRUE(sender.bind(QHostAddress::LocalHost, 0));
    // 65,507 is the 65,535 bytes an IPv4 packet may have, less 20 for its header and 8 for that of
    // UDP.
    const QByteArray largest(65'507, 'L');
    // The length is given because the text holds a zero byte, which would otherwise end it.
    const QByteArray small("\x11\x00\x02", 3);
    ASSERT_EQ(sender.writeDatagram(largest, QHostAddress::LocalHost, receiver.localPort()),
              largest.size());
    ASSERT_EQ(sender.writeDatagram(small, QHostAddress::LocalHost, receiver.localPort()),
              small.size());

    DatagramReader reader;
    std::vector<DatagramReader::Datagram> read;
    ASSERT_TRUE(test::waitUntil([&] {
        // The reader may give nothing although a datagram is pending, so only real results count
        // towards the two.
        while (receiver.hasPendingDatagrams())
            if (auto datagram = reader.next(receiver)) read.push_back(std::move(*datagram));
        return read.size() == 2;
    }));
    EXPECT_EQ(read[0].bytes, largest);
    EXPECT_EQ(read[1].bytes, small);
    for (const auto& datagram : read) {
        EXPECT_EQ(datagram.sender, QHostAddress(QHostAddress::LocalHost));
        EXPECT_EQ(datagram.senderPort, sender.localPort());
    }
}
