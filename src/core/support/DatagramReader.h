#pragma once

#include <QByteArray>
#include <QHostAddress>

#include <optional>
#include <vector>

class QUdpSocket;

namespace halvoro {

// Takes a UDP socket's next datagram whole in one system call, where QUdpSocket::receiveDatagram
// first asks the socket how large it is: a link that answers within microseconds feels that call.
class DatagramReader {
public:
    struct Datagram {
        QByteArray bytes;
        QHostAddress sender;
        quint16 senderPort = 0;
    };

    // The next datagram of `socket`; none when it holds none or reading failed, which the socket
    // reports as its error (ask `hasPendingDatagrams` first where that error must not come).
    std::optional<Datagram> next(QUdpSocket& socket);

private:
    // Room for any datagram, made at the first read.
    std::vector<char> buffer_;
};

} // namespace halvoro
