#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

class QUdpSocket;

namespace halvoro {

class BoardSession;
struct AppSettings;

// Live audio to a music player: raw chunks as datagrams on the audio port, outside the board
// protocol. Nothing is queued, paced or retried.
class StreamUDP : public QObject {
    Q_OBJECT
public:
    struct Config {
        QHostAddress bindAddress = QHostAddress(QHostAddress::AnyIPv4);
        // 0 picks a free port.
        quint16 localPort = 0;
        quint16 destinationPort = 0;
    };
    // The settings' audio port, both local and destination.
    static Config configFromSettings(const AppSettings& settings);

    explicit StreamUDP(Config config, QObject* parent = nullptr);
    ~StreamUDP() override;

    // (Re)binds the socket; a failure is logged and leaves the stream without a socket.
    void asyncInit();
    // One datagram to the board's address; nothing for a board without one. Without a socket,
    // or when the send fails, the chunk is logged and lost.
    void send(const QByteArray& bytes, const BoardSession& board);

private:
    Config config_;
    QUdpSocket* socket_ = nullptr;
};

} // namespace halvoro
