#pragma once

#include "core/protocol/CommandTypesFwd.h"
#include "core/support/Json.h"

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

#include <cstdint>
#include <optional>
#include <set>

namespace halvoro::boardsim {

// An audio board's live input: the raw sample datagrams of a stream on its own UDP port, played
// on the outputs told to listen (COMM_AUDIO_PLAY from source 6) until told to stop
// (COMM_AUDIO_STOP_STREAM). It counts the samples it hears; datagrams while no output listens
// are counted apart too, as they are not played.
class SimulatedMusicStream : public QObject {
    Q_OBJECT
public:
    SimulatedMusicStream(QHostAddress bindAddress, quint16 port);

    // Binds the stream port; false (the board then hears no stream) when it cannot.
    bool start();
    quint16 port() const { return socket_.localPort(); }

    // The board's answer to a stream command, which it applies; none for any other message.
    std::optional<Json> answer(CommandTypes type, const Json& request);

    bool listening(std::int64_t port) const { return listening_.contains(port); }
    // 16-bit samples heard, and datagrams heard while no output listened.
    std::int64_t samplesHeard() const { return bytesHeard_ / 2; }
    int datagramsIgnored() const { return ignored_; }
    // The stream's sample layout, as the last start asked for it.
    const Json& format() const { return format_; }

Q_SIGNALS:
    // A datagram of the stream was heard.
    void heard();

private:
    void readPending();

    QHostAddress bindAddress_;
    quint16 requestedPort_;
    QUdpSocket socket_;
    std::set<std::int64_t> listening_;
    std::int64_t bytesHeard_ = 0;
    int ignored_ = 0;
    Json format_ = Json::object();
};

} // namespace halvoro::boardsim
