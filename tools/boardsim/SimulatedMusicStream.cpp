#include "SimulatedMusicStream.h"

#include "SimulatedKind.h"
#include "core/protocol/CommandTypes.h"

#include <QNetworkDatagram>

namespace halvoro::boardsim {

namespace {

constexpr std::int64_t kLiveStreamSource = 6;

} // namespace

SimulatedMusicStream::SimulatedMusicStream(QHostAddress bindAddress, quint16 port)
    : bindAddress_(std::move(bindAddress)), requestedPort_(port) {
    connect(&socket_, &QUdpSocket::readyRead, this, &SimulatedMusicStream::readPending);
}

bool SimulatedMusicStream::start() {
    // A free port is taken alone: one handed out to a shared socket may be one that another
    // shared socket holds already.
    if (requestedPort_ == 0) return socket_.bind(bindAddress_, 0);
    // Shared, as the boards and the client on one machine share the stream port (each board on
    // an address of its own); the client's stream socket asks for sharing too.
    return socket_.bind(bindAddress_, requestedPort_,
                        QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
}

std::optional<Json> SimulatedMusicStream::answer(CommandTypes type, const Json& request) {
    // A player on channel 1 may leave its port out.
    const std::int64_t port = integerIn(request, "port", 1);
    if (type == CommandTypes::COMM_AUDIO_PLAY &&
        integerIn(request, "source", 0) == kLiveStreamSource) {
        listening_.insert(port);
        format_ = Json{{"udpPort", integerIn(request, "udpPort", 0)},
                       {"sampleRate", integerIn(request, "sampleRate", 0)},
                       {"channels", integerIn(request, "channels", 0)},
                       {"bitPerSample", integerIn(request, "bitPerSample", 0)}};
        const Json name = request.contains("name") ? request["name"] : Json("");
        return Json{{"r", 0},       {"port", port}, {"source", kLiveStreamSource},
                    {"name", name}, {"id", 0},      {"listArray", Json::array()}};
    }
    if (type == CommandTypes::COMM_AUDIO_STOP_STREAM) {
        listening_.erase(port);
        return Json{{"r", 0}, {"id", integerIn(request, "id", 0)}, {"port", port}};
    }
    return std::nullopt;
}

void SimulatedMusicStream::readPending() {
    while (socket_.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket_.receiveDatagram();
        if (listening_.empty()) ++ignored_;
        bytesHeard_ += datagram.data().size();
        Q_EMIT heard();
    }
}

} // namespace halvoro::boardsim
