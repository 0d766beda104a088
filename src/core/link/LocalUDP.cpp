/*
 * Runs the board link's one UDP socket: binds it, retries when the port cannot be had, and picks
 * the wire form and destination of each outgoing command. Failed binds and socket errors lead back
 * to `bindSocket` through `later`, whose pending steps are cancelled by raising `generation_`.
 * Outgoing traffic ends in `write`, which needs a bound socket, so nothing can be sent before the
 * receiver runs. What a board's session holds decides between encrypted packet and legacy frame,
 * and between one address and the fallback list.
 */
#include "core/link/LocalUDP.h"

#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/LinkContext.h"
#include "core/link/NewEncryptionSendBuilder.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/session/Auth.h"
#include "core/protocol/Command.h"
#include "core/protocol/wire/Cipher.h"
#include "core/protocol/wire/FtpFrame.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"
#include "core/support/Clock.h"
#include "core/support/Snackbar.h"

#include <QPointer>
#include <QUdpSocket>

#include <algorithm>

namespace halvoro {
namespace {

constexpr std::int64_t kRestartPauseMs = 3'000;
constexpr std::int64_t kFirstRetryMs = 10'000;
constexpr std::int64_t kLongestRetryMs = 60'000;

void logSocketFailure(const char* what, const QString& reason) {
    AppLogger::e(QLatin1String(what) + QStringLiteral(": ") + reason);
}

} // namespace

LocalUDP::LocalUDP(LocalUdpConfig config, const LinkContext& link, BoardMessageRouter& messages,
                   QObject* parent)
    : QObject(parent), config_(std::move(config)), link_(link), messages_(messages),
      sendBuilder_(link), packetHandler_(link), ftp_(*this, link), retryDelayMs_(kFirstRetryMs) {}

LocalUDP::~LocalUDP() = default;

void LocalUDP::initReceiver() {
    startListening();
}

void LocalUDP::startListening() {
    // Raised before `later` copies it, so the restart planned below belongs to the new run while
    // an older pending one is dropped.
    ++generation_;
    if (socket_) {
        closeSocket();
        // During the pause `socket_` is null, so another start in that time binds at once and
        // cancels this waiting step.
        later(kRestartPauseMs, &LocalUDP::bindSocket);
        return;
    }
    bindSocket();
}

void LocalUDP::stopListening() {
    ++generation_;
    closeSocket();
}

bool LocalUDP::isListening() const {
    return socket_ && socket_->state() == QAbstractSocket::BoundState;
}

quint16 LocalUDP::localPort() const {
    return isListening() ? socket_->localPort() : 0;
}

// The generation is copied when the step is planned and compared when it is due. `QPointer` turns
// null once the object is destroyed, which keeps a late timer from calling into freed memory.
void LocalUDP::later(std::int64_t delayMs, Step step) {
    QPointer<LocalUDP> self(this);
    const std::uint64_t generation = generation_;
    link_.clock.singleShot(delayMs, [self, generation, step] {
        if (self && self->generation_ == generation) (self.data()->*step)();
    });
}

void LocalUDP::bindSocket() {
    if (socket_) return;
    auto* socket = new QUdpSocket(this);
    // Stored before the bind so that `bindFailed` can dispose of it through `closeSocket`; a
    // failed socket left here would make the guard above end every retry.
    socket_ = socket;
    if (!socket->bind(config_.bindAddress, config_.localPort,
                      QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
        return bindFailed(socket->errorString());
    if (!config_.multicastGroup.isNull()) {
        const bool joined =
            config_.multicastInterface.isValid()
                ? socket->joinMulticastGroup(config_.multicastGroup, config_.multicastInterface)
                : socket->joinMulticastGroup(config_.multicastGroup);
        if (!joined) return bindFailed(socket->errorString());
    }
    if (config_.multicastInterface.isValid())
        socket->setMulticastInterface(config_.multicastInterface);
    // Connected only once bind and join have succeeded: failures up to here belong to
    // `bindFailed`, and hearing them in `socketError` as well would plan a second restart.
    connect(socket, &QUdpSocket::readyRead, this, &LocalUDP::readPending);
    connect(socket, &QUdpSocket::errorOccurred, this, &LocalUDP::socketError);
    retryDelayMs_ = kFirstRetryMs;
    AppLogger::i(QStringLiteral("listening for boards on UDP port %1").arg(socket->localPort()));
}

void LocalUDP::bindFailed(const QString& reason) {
    closeSocket();
    logSocketFailure("startListening failed", reason);
    if (!failureTold_) {
        failureTold_ = true;
        Q_EMIT listeningFailed();
    }
    later(retryDelayMs_, &LocalUDP::bindSocket);
    // Repeated failures wait 10, 20, 40 and then 60 s, as doubling 40 gives 80 and the cap cuts
    // it. A successful bind sets the delay back to 10 s.
    retryDelayMs_ = std::min(retryDelayMs_ * 2, kLongestRetryMs);
}

void LocalUDP::closeSocket() {
    if (!socket_) return;
    // Disconnected first so that closing cannot call back into this object. Deletion is deferred
    // because the call may come from the socket's own error signal, by way of `socketError`.
    socket_->disconnect(this);
    socket_->close();
    socket_->deleteLater();
    socket_ = nullptr;
}

void LocalUDP::socketError() {
    // A failing `writeDatagram` can raise this signal while `write` is still using the socket;
    // restarting then would close it mid-send and stop reception for one unreachable address.
    if (writing_) return;
    logSocketFailure("socket stream error", socketErrorText());
    startListening();
}

QString LocalUDP::socketErrorText() const {
    return socket_ ? socket_->errorString() : QStringLiteral("not listening");
}

bool LocalUDP::write(const QByteArray& bytes, const QHostAddress& address) {
    if (!isListening()) return false;
    writing_ = true;
    const qint64 written = socket_->writeDatagram(bytes, address, config_.destinationPort);
    writing_ = false;
    // True means that the system took the whole datagram, not that a board received it.
    return written == bytes.size();
}

void LocalUDP::send(const Command& command, KnxDevice& device) {
    try {
        const bool keyed = link_.sessions.of(device).speaksEncryptedPacket();
        // This extra login packet leaves ahead of the legacy frame sent below; when the builder
        // returns none, only the legacy frame goes out.
        if (command.commandType() == CommandTypes::COMM_SYS_LOGIN && !keyed)
            if (const auto packet = sendBuilder_.build(command, device))
                sendDirectly(*packet, device);
        std::optional<QByteArray> bytes;
        if (keyed) bytes = sendBuilder_.build(command, device);
        // The builder may return nothing even for a board with keys. The legacy frame then takes
        // over and `sealed` is false, so a secret needs a confirmed address.
        const bool sealed = bytes.has_value();
        if (!bytes)
            bytes = LegacyFrame::prepareMessage(command, link_.auth.deviceUserId(),
                                                command.encrypted(), keyOf(device));
        if (command.carriesSecret()) return sendToOneBoard(*bytes, device, sealed);
        sendDirectly(*bytes, device);
    } catch (const std::exception& error) {
        logSocketFailure("send failed", QString::fromUtf8(error.what()));
    }
}

void LocalUDP::sendDirectly(const QByteArray& bytes, KnxDevice& device) {
    const QHostAddress& address = link_.sessions.of(device).address();
    // A failed send to a known address is only logged; the fallback list is not tried after it.
    if (!address.isNull()) {
        if (!write(bytes, address)) logSocketFailure("sendDirectly failed", socketErrorText());
        return;
    }
    for (const QHostAddress& destination : config_.fallbackDestinations)
        if (!write(bytes, destination)) {
            // The first failure ends the round: if the second of four destinations fails, the
            // third and fourth get nothing, so the order of the list matters.
            logSocketFailure("sendDirectly fallback send failed", socketErrorText());
            return;
        }
}

void LocalUDP::sendFileFrame(const QByteArray& frame, KnxDevice& board, bool legacyCipherAllowed) {
    const BoardSession& session = link_.sessions.of(board);
    // The LAN forms are tried in turn: when no packet can be built, the legacy cipher is next, and
    // without leave for that the frame goes out unchanged.
    if (session.connectionMode() != ConnectionMode::Internet) {
        const CommandTypeBytes type = commandTypeBytes(CommandTypes::COMM_FTP_FILE_DATA);
        if (session.speaksEncryptedPacket())
            if (const auto packet = sendBuilder_.buildRaw(board, type.group, type.command,
                                                          frame.sliced(FtpFrame::kDirectionAt)))
                return sendDirectly(*packet, board);
        if (legacyCipherAllowed)
            return sendDirectly(FtpFrame::encipherLegacy(frame, Cipher(keyOf(board))), board);
    }
    sendDirectly(frame, board);
}

void LocalUDP::sendToOneBoard(const QByteArray& bytes, const KnxDevice& device, bool sealed) {
    const auto unicast = [](const QHostAddress& address) {
        return !address.isNull() && !address.isMulticast() && !address.isBroadcast();
    };
    const BoardSession& session = link_.sessions.of(device);
    // Sealed, only the board can read it wherever it goes; in the clear, only where the board
    // itself answered, never where some plain message merely claimed it is.
    const QHostAddress& known = sealed ? session.address() : session.confirmedAddress();
    // Stays null when neither case below applies. If an address is known but not confirmed, an
    // unsealed secret is withheld, and the access point is no way out, since it requires
    // `address()` to be null.
    QHostAddress to;
    if (unicast(known))
        to = known;
    else if (session.address().isNull() && unicast(config_.accessPoint))
        to = config_.accessPoint; // a board being set up, reached on its own access point
    if (to.isNull()) {
        logSocketFailure(
            "secret not sent",
            QStringLiteral("board %1 has not answered from an address of its own").arg(device.id));
        Q_EMIT secretWithheld(device.id);
        return;
    }
    if (!write(bytes, to)) logSocketFailure("sendToOneBoard failed", socketErrorText());
}

void LocalUDP::sendToIp(const QByteArray& bytes, const QHostAddress& address) {
    if (!write(bytes, address)) logSocketFailure("sendToIp failed", socketErrorText());
}

void LocalUDP::sendCommandToIp(const Command& command, const QHostAddress& address) {
    try {
        // Built with encryption off and no key, so no board is needed.
        sendToIp(LegacyFrame::prepareMessage(command, link_.auth.deviceUserId(), false), address);
    } catch (const std::exception& error) {
        logSocketFailure("sendCommandToIp failed", QString::fromUtf8(error.what()));
    }
}

std::string LocalUDP::keyOf(const KnxDevice& board) const {
    return board.generateEncryptionKey(link_.settings.boardKeySuffix);
}

} // namespace halvoro
