#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QUdpSocket>

#include <vector>

namespace halvoro::test {

// A loopback relay between a client and a board that keeps what the client sent: the client
// sends to the tap's port, the tap passes each datagram on to the board and the board's answers
// back to the client, unchanged.
class DatagramTap {
public:
    explicit DatagramTap(quint16 boardPort);

    quint16 port() const { return socket_.localPort(); }
    // The client's and the board's datagrams, in the order they arrived.
    const std::vector<QByteArray>& fromClient() const { return fromClient_; }
    const std::vector<QByteArray>& fromBoard() const { return fromBoard_; }

private:
    void relay();

    QUdpSocket socket_;
    quint16 boardPort_;
    QHostAddress clientAddress_;
    quint16 clientPort_ = 0;
    std::vector<QByteArray> fromClient_;
    std::vector<QByteArray> fromBoard_;
};

} // namespace halvoro::test
