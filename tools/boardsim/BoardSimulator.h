#pragma once

#include "SimulatedBoardClock.h"
#include "SimulatedFileTransfers.h"
#include "SimulatedItems.h"
#include "SimulatedLogs.h"
#include "SimulatedMusicBluetooth.h"
#include "SimulatedMusicPlayer.h"
#include "SimulatedMusicStream.h"
#include "SimulatedPrograms.h"
#include "SimulatedWifi.h"
#include "core/protocol/CommandTypesFwd.h"
#include "core/protocol/wire/GcmKeyring.h"
#include "core/support/Clock.h"
#include "core/support/DatagramReader.h"
#include "core/support/Json.h"
#include "core/support/JsonCodec.h"
#include "core/support/MqttClient.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace halvoro::boardsim {

struct BoardSimConfig {
    QHostAddress bindAddress = QHostAddress(QHostAddress::LocalHost);
    quint16 port = 0; // 0 picks a free port
    std::int64_t id = 0;
    std::string uid;
    // The board's key text, as the client derives it for this board.
    std::string keyText;
    // Shared with the client: the first part of every key derivation's info.
    std::string infoLabel;
    // Set: the board speaks encrypted packets and announces this common session. Unset: it
    // speaks legacy frames only.
    std::optional<std::uint32_t> commonSession;
    // A JSON list of item states, each with an integer "id".
    QByteArray itemsJson = "[]";
    // Period of the board's pings to the client that logged in last; 0: only on request.
    int pingIntervalMs = 0;
    std::int64_t softwareVersion = 1;
    std::int64_t databaseVersion = 0;
    // What the board says of itself to a local search: its registration code and the building
    // it belongs to (0: free).
    std::string qrCode;
    std::int64_t buildingId = 0;
    // As a main board, the boards it reports in its overview of the building ("id", "dv" and,
    // for one on the network, "ip"); empty: only itself.
    Json devicesInfo = Json::array();

    // A broker to speak through as well: the board hears its uid's "/Building" and "/Music"
    // topics and answers a client that reached it there on the client's "/Users/<id>" topic.
    struct Broker {
        QString host;
        quint16 port = 0;
        // The only CA trusted.
        QString caFile;
    };
    std::optional<Broker> broker;

    // The history the board keeps of its items at the start: an object from item id (as text)
    // to a list of entries {"t", values}. Every state reported later is added.
    Json logs = Json::object();
    // The board's files, transfers and explorer messages.
    FileTransferConfig files;
    // How its audio ports play.
    MusicConfig music;
    // The UDP port of its audio stream input (0 picks a free one).
    quint16 streamPort = 50124;
};

// One controller board on a loopback UDP port, speaking the board protocol to one client: the
// login (opening an encrypted session when the board has a common session), pings, board
// information, network devices, item telegrams answered with the items' new states, and file
// transfers and explorer messages over its drives.
class BoardSimulator : public QObject {
    Q_OBJECT
public:
    explicit BoardSimulator(BoardSimConfig config, QObject* parent = nullptr);
    ~BoardSimulator() override;

    // Binds the socket and starts connecting to the broker, if any; false (with the reason in
    // `error()`) when the socket cannot be bound.
    bool start();
    // Connected to the broker and subscribed.
    bool brokerReady() const { return brokerReady_; }
    quint16 port() const { return socket_.localPort(); }
    QString error() const { return socket_.errorString(); }

    // The board restarts its common session: established sessions end, and the next packets
    // announce the new id.
    void setCommonSession(std::uint32_t sessionId);
    // A stalled board reads nothing and sends nothing, as a board whose program hangs; what
    // reaches it meanwhile is counted and lost.
    void setStalled(bool stalled) { stalled_ = stalled; }
    int heardWhileStalled() const { return heardWhileStalled_; }
    // Sends one ping to the client that logged in last (nothing before a login).
    void sendPing();
    // Items worked at the board: takes their new states (a list like the items file's) and
    // reports those that changed to the client that logged in last, as the board reports a
    // switched output. Gives how many changed.
    int changeItems(const Json& items);
    // A key of a physical remote pressed in the reach of the universal remote `itemId`, read as
    // `capture` ("data", the code, and its format keys): a remote that is learning reports the
    // capture to the client that logged in last; one that is not ignores it.
    void pressRemoteKey(std::int64_t itemId, const Json& capture);
    // A user `name` asks for the Bluetooth of the player `itemId` on audio port `audioPort`:
    // the board sends the user a code (given here) and asks the client that logged in last to
    // approve the request with it. None before a login.
    std::optional<std::int64_t> requestBluetoothAccess(std::int64_t itemId, std::int64_t audioPort,
                                                       const std::string& name);

    int received(CommandTypes type) const;
    int dropped() const { return dropped_; }
    const SimulatedItems& items() const { return items_; }
    bool hasSession() const { return peer_ && peer_->sessionId.has_value(); }

    // The music entry of the last scene run that named this player; null when none did.
    Json sceneMusic(std::int64_t playerId) const {
        const auto found = sceneMusic_.find(playerId);
        return found == sceneMusic_.end() ? Json() : found->second;
    }

    SimulatedFileTransfers& fileTransfers() { return files_; }
    SimulatedMusicBluetooth& musicBluetooth() { return bluetooth_; }
    SimulatedMusicPlayer& music() { return music_; }
    // Its audio input: the live stream to its players.
    SimulatedMusicStream& musicStream() { return stream_; }
    SimulatedFileStore& fileStore() { return files_.store(); }
    const SimulatedBoardClock& boardClock() const { return boardClock_; }
    const SimulatedWifi& wifi() const { return wifi_; }
    const SimulatedLogs& logs() const { return logs_; }
    void setFileFaults(const FileFaults& faults) { files_.setFaults(faults); }

Q_SIGNALS:
    // A message of the client was read and answered.
    void handled(halvoro::CommandTypes type);
    // A datagram was dropped (wrong form, unknown key, bad tag, garbage).
    void droppedDatagram();
    // Items' states may have changed: by a telegram, on their own or worked at the board.
    void itemsChanged();

private:
    struct Peer {
        QHostAddress address;
        quint16 port = 0;
        // It reached the board through the broker: answers go there.
        bool viaBroker = false;
        std::int64_t userId = 0;
        std::optional<std::uint32_t> sessionId;
        QByteArray sessionKey;
    };
    struct Message {
        CommandTypes type;
        Json body;
        // A file-data frame, in the plain legacy layout; its body is empty.
        QByteArray frame;
    };

    void readPending();
    void readBrokerMessage(const QByteArray& payload);
    // One message of the client, over UDP (from `address`:`port`) or the broker.
    void receive(const QByteArray& bytes, const Peer& route);
    // The legacy frame inside a legacy MQTT frame, with the sender's id from its header.
    std::optional<Message> readBrokerFrame(const QByteArray& payload, std::int64_t& sender);
    std::optional<Message> readLegacy(const QByteArray& datagram);
    std::optional<Message> readPacket(const QByteArray& datagram, bool& isLogin,
                                      std::int64_t& transmitter);
    void answer(const Message& message);
    void answerLogin(const Json& request);
    // The scenes stored in the scene folder, a few to a page, as the board lists them.
    void answerSceneList();
    // Runs the stored scene named by the request's "id": its telegrams on the items, reported
    // as changed, and its music entries kept for their players. An unknown scene is refused.
    void runScene(const Json& request);
    void send(CommandTypes type, const Json& body, bool plainLegacy, bool underCommonKey);
    // Item states that changed without a telegram, to the client that logged in last.
    void reportItems(const Json& states);
    // Keeps the reported `states` in the items' logs.
    void logStates(const Json& states);
    // A file-data frame in the board's form, or in the legacy encrypted form.
    void sendFrame(const QByteArray& frame, bool legacyEncrypted);
    QByteArray seal(CommandTypeBytes type, const QByteArray& plaintext, bool underCommonKey);
    // To the client, the way it reached the board.
    void transmit(const QByteArray& datagram);
    // A local search asks everyone, logged in or not: the answer goes straight back, in clear.
    bool answerSearch(const QByteArray& bytes, const Peer& route);
    // A free board being set up takes its network from whoever found it, logged in or not: the
    // answer goes straight back, in clear.
    bool answerSetUp(const Message& message, const Peer& route);
    void drop();
    // Takes the database version of the database stored on the board, if any.
    void readDatabaseVersion();
    QByteArray deriveKey(const QByteArray& inputKey, std::int64_t salt) const;

    BoardSimConfig config_;
    QUdpSocket socket_;
    DatagramReader datagramReader_;
    std::unique_ptr<MqttClient> brokerClient_;
    bool brokerReady_ = false;
    QTimer pingTimer_;
    bool stalled_ = false;
    int heardWhileStalled_ = 0;
    SystemClock clock_;
    SimulatedItems items_;
    QByteArray staticKey_;
    QByteArray commonKey_;
    GcmKeyring ciphers_;
    std::optional<Peer> peer_;
    std::int64_t counter_ = 0;
    std::uint32_t nextSessionId_ = 0x5E550000;
    std::int64_t usersVersion_ = 0;
    std::map<CommandTypes, int> received_;
    // The latest scene music entry of each player, by its item id.
    std::map<std::int64_t, Json> sceneMusic_;
    int dropped_ = 0;
    SimulatedFileTransfers files_;
    SimulatedBoardClock boardClock_;
    SimulatedWifi wifi_;
    SimulatedLogs logs_;
    SimulatedMusicBluetooth bluetooth_;
    SimulatedPrograms programs_{files_.store()};
    SimulatedMusicPlayer music_{config_.music, files_, [this](CommandTypes type, const Json& body) {
                                    Json message = body;
                                    message["tick"] = counter_;
                                    send(type, message, false, false);
                                }};
    SimulatedMusicStream stream_;
};

} // namespace halvoro::boardsim
