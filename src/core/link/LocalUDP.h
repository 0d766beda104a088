#pragma once

#include "core/link/Communication.h"
#include "core/link/FtpChannel.h"
#include "core/link/LocalUdpConfig.h"
#include "core/link/MessageOrigin.h"
#include "core/link/NewEncryptionPacketHandler.h"
#include "core/link/NewEncryptionSendBuilder.h"
#include "core/support/DatagramReader.h"
#include "core/support/Json.h"

#include <QAbstractSocket>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

class QUdpSocket;

namespace halvoro {

class BoardMessage;
class BoardMessageRouter;
struct LinkContext;

// The board link on the local network: one UDP socket that sends every board the form it
// understands (the encrypted packet once it holds a key, else the legacy frame) and receives
// what boards and wall panels send back, attributes it to its board and hands it to the message
// router.
class LocalUDP : public QObject, public Communication {
    Q_OBJECT
public:
    // Hands what it receives to `messages`; `link` and `messages` outlive it.
    LocalUDP(LocalUdpConfig config, const LinkContext& link, BoardMessageRouter& messages,
             QObject* parent = nullptr);
    ~LocalUDP() override;

    // Starts the receiver.
    void initReceiver();
    // (Re)opens the socket. An open socket is closed first and bound again 3 s later; a bind
    // that fails is retried after 10 s, then at doubling intervals of at most 60 s, until it
    // succeeds or `stopListening` runs. The user is told of the failure once per run.
    void startListening();
    // Closes the socket and cancels any pending restart.
    void stopListening();
    bool isListening() const;
    // The bound port; 0 while not listening.
    quint16 localPort() const;

    // A login to a board without keys leaves twice, as a packet under the user key and as a
    // legacy frame: whichever the board understands answers.
    void send(const Command& command, KnxDevice& device) override;
    // To the board's address, or, while it is unknown, to each fallback destination in order.
    void sendDirectly(const QByteArray& bytes, KnxDevice& device) override;
    // On the LAN a board with keys gets the frame in a packet, a board without keys a data
    // chunk enciphered in the legacy form when allowed; a board reached over the internet the
    // plain frame.
    void sendFileFrame(const QByteArray& frame, KnxDevice& board,
                       bool legacyCipherAllowed) override;
    FtpChannel* fileChannel() override { return &ftp_; }
    // For what carries a secret: sealed, to the board's address; in the clear, to the address
    // the board confirmed by answering. While the board has no address at all, to the access
    // point of a board being set up. Never to a group or broadcast address; with nowhere safe
    // to go, nothing is sent and `secretWithheld` says so.
    void sendToOneBoard(const QByteArray& bytes, const KnxDevice& device, bool sealed);
    void sendToIp(const QByteArray& bytes, const QHostAddress& address);
    // The command as a plain legacy frame (the touch-panel find and liveness messages).
    void sendCommandToIp(const Command& command, const QHostAddress& address);

    // What the listener does with each datagram it reads: classify, attribute, dispatch. Open
    // so that the whole receive path can be driven without a socket.
    void handleDatagram(const QByteArray& datagram, const QHostAddress& sender);

Q_SIGNALS:
    // The port could not be taken; told once a run, while the retries go on.
    void listeningFailed();
    // A secret for board `boardId` was not sent: no address of the board's own is known.
    void secretWithheld(std::int64_t boardId);

private:
    using Step = void (LocalUDP::*)();
    using BoardMatch = bool (*)(const Json&, const KnxDevice&);

    void bindSocket();
    void closeSocket();
    // Runs `step` after `delayMs` unless the listener was restarted or stopped meanwhile.
    void later(std::int64_t delayMs, Step step);
    void bindFailed(const QString& reason);
    void socketError();
    bool write(const QByteArray& bytes, const QHostAddress& address);
    QString socketErrorText() const;

    // --- receiving
    void readPending();
    // Hands the frame to the router as the message of `board`, or, from an address the link
    // knows no board at, of the boards its route finds it for.
    void dispatch(const QByteArray& frame, KnxDevice* board, const MessageOrigin& origin);
    // Reads the frame under each of the user's boards' keys and routes it as the message of each
    // board it names.
    void searchBoards(const QByteArray& frame, const MessageOrigin& origin, BoardMatch matches);
    KnxDevice* boardAt(const QHostAddress& sender) const;
    // The board's key text for the legacy cipher.
    std::string keyOf(const KnxDevice& board) const;

    LocalUdpConfig config_;
    const LinkContext& link_;
    BoardMessageRouter& messages_;
    NewEncryptionSendBuilder sendBuilder_;
    NewEncryptionPacketHandler packetHandler_;
    FtpChannel ftp_;
    QUdpSocket* socket_ = nullptr;
    DatagramReader datagramReader_;
    bool failureTold_ = false;
    std::int64_t retryDelayMs_;
    // Raised by every start and stop, so that a pending restart of an earlier one is dropped.
    std::uint64_t generation_ = 0;
    // Send errors are reported by the send; they do not restart the listener.
    bool writing_ = false;
};

} // namespace halvoro
