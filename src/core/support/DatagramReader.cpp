#include "core/support/DatagramReader.h"

#include <QUdpSocket>

namespace halvoro {
namespace {

// More than any UDP payload (65,507 bytes over IPv4, 65,527 over IPv6): no datagram is cut.
constexpr qint64 kWholeDatagram = 65'536;

} // namespace

std::optional<DatagramReader::Datagram> DatagramReader::next(QUdpSocket& socket) {
    if (buffer_.empty()) buffer_.resize(std::size_t(kWholeDatagram));
    Datagram datagram;
    const qint64 read =
        socket.readDatagram(buffer_.data(), kWholeDatagram, &datagram.sender, &datagram.senderPort);
    if (read < 0) return std::nullopt;
    datagram.bytes = QByteArray(buffer_.data(), qsizetype(read));
    return datagram;
}

} // namespace halvoro
