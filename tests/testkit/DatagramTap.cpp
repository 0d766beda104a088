/*
 * Relays datagrams through one loopback socket, telling the two sides apart by the sender's port,
 * and records each datagram before passing it on.
 */
#include "testkit/DatagramTap.h"

#include <QNetworkDatagram>

namespace halvoro::test {

DatagramTap::DatagramTap(quint16 boardPort) : boardPort_(boardPort) {
    socket_.bind(QHostAddress::LocalHost, 0);
    QObject::connect(&socket_, &QUdpSocket::readyRead, [this] { relay(); });
}

void DatagramTap::relay() {
    while (socket_.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket_.receiveDatagram();
        if (datagram.senderPort() == boardPort_) {
            fromBoard_.push_back(datagram.data());
            socket_.writeDatagram(datagram.data(), clientAddress_, clientPort_);
            continue;
        }
        // The latest sender's address is where the board's answers go, so a client that changes
        // port is followed from its next datagram.
        clientAddress_ = datagram.senderAddress();
        clientPort_ = quint16(datagram.senderPort());
        fromClient_.push_back(datagram.data());
        socket_.writeDatagram(datagram.data(), QHostAddress::LocalHost, boardPort_);
    }
}

} // namespace halvoro::test
