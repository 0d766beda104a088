/*
 * Plays one board for a client, over UDP and, when configured, through an MQTT broker.
 * readPending() and readBrokerMessage() hand bytes and their route to receive(), which opens the
 * message, keeps track of the one logged in peer and passes the message to answer(). Replies go
 * through send() or sendFrame() to transmit(), which uses the peer's latest route. Whether
 * config_.commonSession is set decides between encrypted packets and legacy frames in both
 * directions. Items, files, logs and the rest live in helper objects that answer() calls on. The
 * board hears nothing until start() has bound its socket.
 */
#include "BoardSimulator.h"

#include "SimulatedVoiceRecorder.h"
#include "core/protocol/wire/Cipher.h"
#include "core/protocol/wire/DatagramForm.h"
#include "core/protocol/wire/FtpFrame.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "core/protocol/wire/NewEncryptionHeader.h"
#include "core/protocol/wire/NewEncryptionKeys.h"
#include "core/protocol/wire/NewEncryptionMethods.h"
#include "core/protocol/wire/NewEncryptionPacket.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonTextWriter.h"

#include <QRandomGenerator>

namespace halvoro::boardsim {
namespace {

// The text of `json` as its dump() writes it, by the writer, which spares the library's output
// buffer set up for every message.
QByteArray utf8(const Json& json) {
    JsonTextWriter text;
    text.value(json);
    return QByteArray::fromStdString(text.take());
}

// Text that does not parse and JSON that is not an object both come back as null, so callers need
// the one test is_object().
Json parseObject(const std::string& text) {
    Json json = parseJsonOrDiscarded(text);
    if (!json.is_object()) return Json();
    return json; // moved, where the conditional operator would copy it
}

// A file-data frame in the plain layout, from either form a client sends.
std::optional<QByteArray> plainFileFrame(const QByteArray& frame, std::string_view keyText) {
    // A first byte of 1 marks the enciphered form; another value means the frame is plain already.
    // The frame must not be empty.
    if (frame[0] != 1) return frame;
    try {
        return FtpFrame::decipherLegacy(frame, Cipher(keyText));
    } catch (const CipherError&) {
        // With no frame, readLegacy() gives no message and receive() drops the datagram.
        return std::nullopt;
    }
}

// Where the client writes the board's database.
constexpr char kDatabasePath[] = "/0:/db.json";
// Where the client writes each scene, as a file named by the scene's id.
constexpr char kSceneFolder[] = "/0:/Scenes/";
// Twelve scenes go out as pages of 5, 5 and 2.
constexpr std::size_t kScenesPerPage = 5;

// A stored scene file as an object; none for a file that does not read. A scene file is padded
// with NUL and backspace bytes.
std::optional<Json> sceneOf(QByteArray file) {
    // The padding bytes are removed wherever they stand in the file, not just at its end, before
    // the text is parsed.
    file.replace('\0', QByteArray()).replace('\b', QByteArray());
    Json scene = parseObject(file.toStdString());
    if (!scene.is_object()) return std::nullopt;
    return scene;
}

// A stored scene as the list names it.
Json sceneEntry(const Json& scene) {
    // A key the scene lacks stays out of the entry instead of appearing as null.
    Json entry = Json::object();
    for (const char* key : {"id", "name", "title"})
        if (scene.contains(key)) entry[key] = scene[key];
    return entry;
}

// The voice recorders' new lists: the files of their folder as the board's files are now.
Json recorderListings(const QByteArray& itemsJson, const SimulatedFileStore& store) {
    return SimulatedVoiceRecorder::listings(SimulatedVoiceRecorder::idsIn(itemsJson), store);
}

// Adds what an item answers a telegram with to the packets to report: its state, one packet, or
// a list of packets in order.
void appendItemAnswer(Json& packets, const Json& answer) {
    // A list is spliced in, not nested: packets [a] with the answer [b, c] become [a, b, c].
    if (!answer.is_array()) return packets.push_back(answer);
    for (const Json& packet : answer)
        packets.push_back(packet);
}

} // namespace

// The callbacks given to items_ and files_ capture `this` and reach for the other members when
// they are called, so neither helper needs the other to exist while it is being built.
BoardSimulator::BoardSimulator(BoardSimConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)),
      items_(
          clock_,
          [this](const Json& state) {
              // Wrapped in an array because reportItems() takes a list of states.
              reportItems(Json::array({state}));
              Q_EMIT itemsChanged();
          },
          [this]() -> SimulatedFileStore& { return files_.store(); }),
      files_(config_.files,
             {.message =
                  [this](CommandTypes type, const Json& body) {
                      Json reply = body;
                      // The current value of counter_, which seal() raises for the packet that
                      // carries this reply.
                      reply["tick"] = counter_;
                      send(type, reply, false, false);
                      // Files deleted or moved: the voice recorders list their folder anew.
                      if (type == CommandTypes::COMM_FTP_DELETE_FILES ||
                          type == CommandTypes::COMM_FTP_MOVE_FILES)
                          changeItems(recorderListings(config_.itemsJson, files_.store()));
                  },
              .frame = [this](const QByteArray& frame,
                              bool legacyEncrypted) { sendFrame(frame, legacyEncrypted); }}),
      stream_(config_.bindAddress, config_.streamPort) {
    // Before changeItems() below, which records states in these same logs.
    logs_.seed(config_.logs);
    // The items must be loaded before the recorder listings can change them. Nobody is logged in
    // yet, so the changes are logged but not sent.
    items_.load(parseJsonOrDiscarded(config_.itemsJson.toStdString()));
    changeItems(recorderListings(config_.itemsJson, files_.store()));
    // A board that kept its files runs the database last written to it.
    readDatabaseVersion();
    // Before setCommonSession(), which derives the common key from this one.
    staticKey_ = NewEncryptionKeys::stringTo16Bytes(config_.keyText);
    if (config_.commonSession) setCommonSession(*config_.commonSession);
    connect(&socket_, &QUdpSocket::readyRead, this, &BoardSimulator::readPending);
    // Connected here, but the timer runs only once start() has started it.
    connect(&pingTimer_, &QTimer::timeout, this, &BoardSimulator::sendPing);
    // A database written to the board is the one it runs: it reports its version from then on.
    connect(&files_, &SimulatedFileTransfers::fileStored, this, [this](const QString& path) {
        // Runs for each stored file, as the file may lie in a recorder's folder. changeItems()
        // reports just the items whose state it changed.
        changeItems(recorderListings(config_.itemsJson, files_.store()));
        programs_.stored(path);
        // Codes written to the board are the universal remotes' business.
        if (const auto bytes = files_.store().get(path))
            reportItems(items_.fileStored(path, *bytes));
        if (path == QLatin1String(kDatabasePath)) readDatabaseVersion();
    });
}

// Takes the version from the stored database's "dv". A missing file reads as empty text, which is
// no object, so the configured version stays; the same holds for a "dv" that is not an integer.
void BoardSimulator::readDatabaseVersion() {
    QByteArray text = files_.store().get(QString::fromLatin1(kDatabasePath)).value_or(QByteArray());
    // NUL bytes would make the JSON parser refuse the text.
    text.replace('\0', QByteArray());
    const Json database = parseObject(text.toStdString());
    if (database.is_object() && database.value("dv", Json()).is_number_integer())
        config_.databaseVersion = database["dv"].get<std::int64_t>();
}

BoardSimulator::~BoardSimulator() = default;

// False means the board's UDP port could not be bound. The stream port and the broker have no say
// in the result.
bool BoardSimulator::start() {
    // Shared, as boards and a client on one machine share the board port (each board on an
    // address of its own); the client's socket asks for sharing too.
    if (!socket_.bind(config_.bindAddress, config_.port,
                      QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint))
        return false;
    // A board whose stream port is taken still speaks its protocol; it only hears no stream.
    stream_.start();
    // An interval of zero or less means a board that sends no pings by itself.
    if (config_.pingIntervalMs > 0) pingTimer_.start(config_.pingIntervalMs);
    if (config_.broker) {
        MqttClient::Settings settings;
        settings.host = config_.broker->host;
        settings.port = config_.broker->port;
        settings.trustStore = config_.broker->caFile;
        settings.clientId = QString::fromStdString("boardsim-" + config_.uid);
        brokerClient_ = std::make_unique<MqttClient>(std::move(settings));
        // Subscribing in the handler covers each connection the client reports, not just the
        // first.
        connect(brokerClient_.get(), &MqttClient::connected, this, [this] {
            for (const char* suffix : {"/Building", "/Music"})
                brokerClient_->subscribe(QByteArray::fromStdString(config_.uid + suffix), 0);
            brokerReady_ = true;
        });
        connect(brokerClient_.get(), &MqttClient::disconnected, this,
                [this] { brokerReady_ = false; });
        // The topic is ignored: messages from both subscriptions are read in the same way.
        connect(
            brokerClient_.get(), &MqttClient::messageReceived, this,
            [this](const QByteArray&, const QByteArray& payload) { readBrokerMessage(payload); });
        // Last, so the handlers above are in place before the client can report anything. start()
        // does not wait for the connection.
        brokerClient_->connectToBroker();
    }
    return true;
}

// Derives a key bound to this board, as the info text ends in the board's id. The salt is what
// sets keys apart: a user's id gives that user's key, a session id the common key. It goes in as
// four bytes, lowest first, so 1 becomes 01 00 00 00.
QByteArray BoardSimulator::deriveKey(const QByteArray& inputKey, std::int64_t salt) const {
    const QByteArray info =
        QByteArray::fromStdString(config_.infoLabel + std::to_string(config_.id));
    return NewEncryptionMethods::hkdfSha256(inputKey, info,
                                            NewEncryptionMethods::uint32To4BytesLe(salt));
}

// Also turns a board that spoke legacy frames into one that speaks packets, since the form follows
// from config_.commonSession.
void BoardSimulator::setCommonSession(std::uint32_t sessionId) {
    config_.commonSession = sessionId;
    commonKey_ = deriveKey(staticKey_, sessionId);
    // The peer's session key was made from the old common key. With the session forgotten, seal()
    // uses the new common key until the next login.
    if (peer_) {
        peer_->sessionId.reset();
        peer_->sessionKey.clear();
    }
}

// Datagrams that were dropped or came while the board was stalled are not in the count, as
// receive() returns before counting them.
int BoardSimulator::received(CommandTypes type) const {
    const auto found = received_.find(type);
    return found == received_.end() ? 0 : found->second;
}

void BoardSimulator::drop() {
    ++dropped_;
    Q_EMIT droppedDatagram();
}

void BoardSimulator::readPending() {
    // One datagram a notification, read without asking first whether there is one: the socket
    // notifies again while it holds more, and a board answers each in one system call.
    const auto datagram = datagramReader_.next(socket_);
    if (!datagram) return;
    // At this point the peer is no more than a route. receive() fills in the user and the session
    // after a login.
    receive(datagram->bytes, Peer{.address = datagram->sender,
                                  .port = datagram->senderPort,
                                  .viaBroker = false,
                                  .userId = 0,
                                  .sessionId = std::nullopt,
                                  .sessionKey = {}});
}

void BoardSimulator::readBrokerMessage(const QByteArray& payload) {
    // A broker message has no address to answer; transmit() publishes to a topic made from the
    // user's id instead.
    receive(payload, Peer{.address = {},
                          .port = 0,
                          .viaBroker = true,
                          .userId = 0,
                          .sessionId = std::nullopt,
                          .sessionKey = {}});
}

// The one entry for messages from both routes. The order is: stalled, search, reading, login or
// route, set-up, answer. A message that gets through to the end is counted and signalled.
void BoardSimulator::receive(const QByteArray& bytes, const Peer& route) {
    // A stalled board is silent even to a search, but keeps count of what it heard.
    if (stalled_) {
        ++heardWhileStalled_;
        return;
    }
    // Searches come first because they need no login and are answered in the legacy form even by a
    // board that speaks packets.
    if (answerSearch(bytes, route)) return;
    bool isLogin = false;
    std::int64_t transmitter = 0;
    // Over the broker a board without keys gets legacy MQTT frames, which no byte tells apart.
    const bool packet = route.viaBroker ? config_.commonSession.has_value()
                                        : classifyDatagram(bytes) == DatagramForm::EncryptedPacket;
    // A board that speaks packets ignores legacy frames, and the other way round.
    std::optional<Message> message;
    // Both sides must agree: a packet for a board with a common session, a legacy frame for one
    // without. On a mismatch `message` stays empty and the datagram is dropped.
    if (packet == config_.commonSession.has_value()) {
        if (packet)
            message = readPacket(bytes, isLogin, transmitter);
        else if (route.viaBroker)
            message = readBrokerFrame(bytes, transmitter);
        else
            message = readLegacy(bytes);
    }
    if (!message) return drop();
    if (message->type == CommandTypes::COMM_SYS_LOGIN ||
        message->type == CommandTypes::COMM_MQTT_LOGIN) {
        Peer next = route;
        // A packet or broker frame names its sender in the header; a legacy login over UDP carries
        // the id in its body.
        next.userId = packet || route.viaBroker ? transmitter : integerIn(message->body, "id", 0);
        // Only a board login opens a session; the same user's broker login goes on in the one
        // it has, as a real board's does.
        if (message->type == CommandTypes::COMM_MQTT_LOGIN && peer_ &&
            peer_->userId == next.userId) {
            next.sessionId = peer_->sessionId;
            next.sessionKey = peer_->sessionKey;
        }
        // There is one peer at a time, so a login by another user takes the place of the last.
        peer_ = std::move(next);
    } else if (peer_) {
        // Answers go back the way the last message came.
        peer_->address = route.address;
        peer_->port = route.port;
        peer_->viaBroker = route.viaBroker;
    }
    // Tried only while nobody is logged in. With a peer, the same message goes through answer()
    // like the others.
    if (!peer_ && answerSetUp(*message, route)) return;
    if (!peer_) return drop(); // nobody logged in: nobody to answer
    ++received_[message->type];
    answer(*message);
    // After answer(), so a listener finds the board's state already changed and the reply already
    // handed on.
    Q_EMIT handled(message->type);
}

// Opens a legacy broker message: two bytes of header length, then enciphered blocks that hold a
// JSON header followed by an ordinary legacy frame. The sender comes from that header, as there is
// no address to know it by.
std::optional<BoardSimulator::Message> BoardSimulator::readBrokerFrame(const QByteArray& payload,
                                                                       std::int64_t& sender) {
    // At least one block of 16 bytes must follow the length, and no partial block: 50 bytes pass,
    // with three blocks after the first two bytes, and 51 do not.
    if (payload.size() < 2 + 16 || (payload.size() - 2) % 16 != 0) return std::nullopt;
    // Low byte first: 0x2A 0x01 gives 42 + 256 = 298. The casts keep bytes above 127 from turning
    // negative.
    const qsizetype headerLength = quint8(payload[0]) | quint8(payload[1]) << 8;
    const QByteArray plain =
        Cipher::withoutPadding(Cipher(config_.keyText).decryptBytes(payload.sliced(2)));
    // Makes sure that the first() and sliced() below stay within the plain text and leave room for
    // a frame header.
    if (plain.size() < headerLength + LegacyFrame::kHeaderSize) return std::nullopt;
    const Json header = parseObject(plain.first(headerLength).toStdString());
    if (!header.is_object()) return std::nullopt;
    sender = integerIn(header, "id", 0);
    return readLegacy(plain.sliced(headerLength));
}

// Reads a legacy frame into a message. File data keeps its raw frame and gets a null body; other
// types must carry a JSON object.
std::optional<BoardSimulator::Message> BoardSimulator::readLegacy(const QByteArray& datagram) {
    const auto type = LegacyFrame::commandParser(datagram).readableType();
    if (!type) return std::nullopt;
    if (*type == CommandTypes::COMM_FTP_FILE_DATA) {
        auto frame = plainFileFrame(datagram, config_.keyText);
        if (!frame) return std::nullopt;
        return Message{*type, Json(), std::move(*frame)};
    }
    Json body = parseObject(LegacyFrame::messageParser(datagram, config_.keyText));
    if (!body.is_object()) return std::nullopt;
    return Message{*type, std::move(body), {}};
}

std::optional<BoardSimulator::Message>
BoardSimulator::readPacket(const QByteArray& datagram, bool& isLogin, std::int64_t& transmitter) {
    const auto header = NewEncryptionHeader::parse(datagram);
    if (!header || !header->encrypted()) return std::nullopt;
    // Set from the header before the packet has been opened, so the caller may use these values
    // only when a message is returned.
    isLogin = header->isLogin();
    transmitter = header->transmitterId;
    // The key the client chose: its user key for the login (and before it knows any session),
    // else the session key or the common key named by the session id.
    // The user key is derived only when it is the one: deriving costs more than opening.
    QByteArray key;
    // With a common session 100 and the peer's session 7, id 7 takes the session key, 100 the
    // common key and 8 the user key. A login takes the user key whatever id it carries.
    if (!isLogin && peer_ && peer_->sessionId && header->sessionId == *peer_->sessionId)
        key = peer_->sessionKey;
    else if (!isLogin && header->sessionId == config_.commonSession)
        key = commonKey_;
    else
        key = deriveKey(staticKey_, header->transmitterId);
    // A key of the wrong size, such as one that was not set, ends here and does not reach the
    // cipher.
    if (key.size() != GcmCipher::kKeySize) return std::nullopt;
    // None when the packet does not open under the chosen key; receive() then counts it as
    // dropped.
    const auto frame = NewEncryptionPacket::open(datagram, ciphers_.cipherFor(key));
    if (!frame) return std::nullopt;
    const CommandTypes type = commandTypeFromIds(header->group, header->command);
    // A file-data frame's plaintext is the frame from its direction byte on.
    if (type == CommandTypes::COMM_FTP_FILE_DATA) return Message{type, Json(), std::move(*frame)};
    Json body = parseObject(LegacyFrame::messageParser(*frame, ""));
    if (!body.is_object()) return std::nullopt;
    return Message{type, std::move(body), {}};
}

// Answers one message that receive() has accepted, so peer_ is set. The stream is asked first, and
// the switch sees what it leaves.
void BoardSimulator::answer(const Message& message) {
    if (const auto streamAnswer = stream_.answer(message.type, message.body)) {
        send(message.type, *streamAnswer, false, false);
        return;
    }
    switch (message.type) {
    case CommandTypes::COMM_SYS_LOGIN:
        answerLogin(message.body);
        break;
    case CommandTypes::COMM_MQTT_LOGIN:
        // Unlike a board login, this one opens no session and leaves usersVersion_ as it is.
        send(message.type,
             Json{{"r", 0},
                  {"boardId", config_.uid},
                  {"sv", config_.softwareVersion},
                  {"dv", config_.databaseVersion},
                  {"uv", usersVersion_},
                  {"tick", counter_}},
             true, true);
        break;
    case CommandTypes::COMM_SYS_GET_INFO:
        send(message.type,
             Json{{"hv", "SIM"},
                  {"sv", config_.softwareVersion},
                  {"name", config_.uid},
                  {"ip", config_.bindAddress.toString().toStdString()},
                  {"version", 1},
                  {"dv", config_.databaseVersion},
                  {"uv", usersVersion_},
                  {"uid", config_.uid},
                  {"id", config_.id},
                  {"boardId", config_.uid},
                  {"com", 0},
                  {"r", 0}},
             true, true);
        break;
    case CommandTypes::COMM_BR_SEND_TELEGRAM: {
        // The new states go out together as one item update, not as a reply of the request's own
        // type. Telegrams that yield no state add nothing, and if none does, no message is sent.
        Json packets = Json::array();
        if (const auto telegrams = message.body.find("packets"); telegrams != message.body.end())
            for (const Json& telegram : *telegrams)
                if (const Json* state = items_.apply(telegram)) appendItemAnswer(packets, *state);
        // Must come before the send, which moves `packets` away.
        logStates(packets);
        if (!packets.empty())
            send(CommandTypes::COMM_BR_UPDATE_ITEM, Json{{"r", 0}, {"packets", std::move(packets)}},
                 false, false);
        Q_EMIT itemsChanged();
        break;
    }
    case CommandTypes::COMM_BR_GET_ALL_ITEM_STATES:
        send(message.type, Json{{"r", 0}, {"packets", items_.allStates()}}, false, false);
        break;
    case CommandTypes::COMM_BR_GET_SCENES:
        answerSceneList();
        break;
    case CommandTypes::COMM_BR_RUN_SCENE:
        runScene(message.body);
        break;
    case CommandTypes::COMM_BR_GET_SMART_SCENES:
        // Each page is a message of its own.
        for (const Json& page : programs_.listPages())
            send(message.type, page, false, false);
        break;
    case CommandTypes::COMM_BR_CHANGE_SMART_SCENE_STATE:
        send(message.type, programs_.changeState(message.body), false, false);
        break;
    case CommandTypes::COMM_SYS_NET_DEVICES: {
        const Json self{{"id", config_.id},
                        {"ip", config_.bindAddress.toString().toStdString()},
                        {"connected", true}};
        send(message.type, Json{{"r", 0}, {"netDevices", Json::array({self})}}, false, false);
        break;
    }
    case CommandTypes::COMM_FTP_FILE_DATA:
        // File data carries no JSON, so the raw frame is passed on in place of the body.
        files_.handleFrame(message.frame);
        break;
    case CommandTypes::COMM_SYS_SET_TIME:
    case CommandTypes::COMM_SYS_GET_TIME:
    case CommandTypes::COMM_SYS_SET_LOCATION:
        // Dereferenced without a test, so the clock must have a reply for each of the three types
        // above.
        send(message.type, *boardClock_.answer(message.type, message.body), false, false);
        break;
    case CommandTypes::COMM_SYS_WIFI_CONNECT:
        // A connect request is noted, with whether it came through the broker, and then falls
        // through to be answered like the other two.
        wifi_.hear(message.body, peer_ && peer_->viaBroker);
        [[fallthrough]];
    case CommandTypes::COMM_SYS_WIFI_INFO:
    case CommandTypes::COMM_SYS_WIFI_DISCONNECT:
        send(message.type, *wifi_.answer(message.type, message.body), false, false);
        break;
    case CommandTypes::COMM_AUDIO_BT_KEY_RESPONSE:
        // The answer to a user's Bluetooth request; the board says nothing back.
        bluetooth_.hearAccessAnswer(message.body);
        break;
    case CommandTypes::COMM_SYS_CANCEL_SUPPORT:
        // The board drops the support staff's access and says so; the client then tells the
        // server.
        send(message.type, Json{{"r", 0}}, false, false);
        break;
    case CommandTypes::COMM_SYS_RESTART:
    case CommandTypes::COMM_BR_IDENTIFY_DEVICE:
        // A restart or a blink answers nothing; the tests count them.
        break;
    case CommandTypes::COMM_SYS_DEVICES_INFO: {
        Json devices = config_.devicesInfo;
        // Without configured devices the board lists itself alone.
        if (devices.empty())
            devices.push_back(Json{{"id", config_.id}, {"dv", config_.databaseVersion}});
        send(message.type, Json{{"r", 0}, {"devices", std::move(devices)}}, false, false);
        break;
    }
    case CommandTypes::COMM_SYS_GET_LOGS:
        for (const SimulatedLogs::Message& reply : logs_.answer(message.body))
            send(reply.type, reply.body, false, false);
        break;
    case CommandTypes::COMM_SYS_SET_RESCUE_CONFIG:
        send(message.type, Json{{"r", 0}, {"uid", message.body.value("uid", std::string())}}, false,
             false);
        break;
    default:
        // The helpers are asked in turn: Bluetooth, then music, then the files, which get whatever
        // the first two did not take.
        if (auto reply = bluetooth_.answer(message.type, message.body))
            send(reply->type, reply->body, false, false);
        else if (!music_.handle(message.type, message.body))
            files_.handle(message.type, message.body);
        break;
    }
}

void BoardSimulator::answerLogin(const Json& request) {
    // Taken over from the client and reported back in later replies and pings.
    usersVersion_ = integerIn(request, "uv", 0);
    // The tick is read before the reply is sealed: with counter_ at 41 the reply says 41 and its
    // packet carries 42.
    Json reply{{"r", 0},
               {"boardId", config_.uid},
               {"uid", config_.uid},
               {"sv", config_.softwareVersion},
               {"dv", config_.databaseVersion},
               {"uv", usersVersion_},
               {"isLinked", 1},
               {"tick", counter_}};
    // Without a common session there is no key to build a session on, so the reply ends here.
    if (!config_.commonSession) {
        send(CommandTypes::COMM_SYS_LOGIN, reply, true, true);
        return;
    }
    // The reply opens a session: its id and info, with the common key, make the session key.
    const std::uint32_t sessionId = nextSessionId_++;
    // Random for each login, as hexadecimal text. The same text goes into the reply and into the
    // key, so both ends must use the characters and not the number.
    const QByteArray info = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    reply["sessionId"] = sessionId;
    reply["sessionInfo"] = info.toStdString();
    reply["sessionCounter"] = 0;
    send(CommandTypes::COMM_SYS_LOGIN, reply, true, true);
    // Set after the reply has gone out, since the client learns the session from that reply and
    // could not open it under the session's key. receive() stored the peer before calling
    // answer(), so it exists here.
    peer_->sessionId = sessionId;
    peer_->sessionKey = NewEncryptionKeys::makeSessionKey(
        NewEncryptionMethods::uint32To4BytesLe(sessionId), info, commonKey_);
}

void BoardSimulator::answerSceneList() {
    Json scenes = Json::array();
    const QString folder = QString::fromLatin1(kSceneFolder);
    // A scene folder that does not exist lists as empty.
    for (const auto& entry :
         files_.store().list(folder).value_or(std::vector<SimulatedFileStore::Entry>())) {
        // Subfolders are skipped, as are files that do not read as a scene.
        if (entry.folder) continue;
        if (const auto file = files_.store().get(folder + entry.name))
            if (const auto scene = sceneOf(*file)) scenes.push_back(sceneEntry(*scene));
    }
    std::size_t sent = 0;
    // The test is at the end so that an empty list still gets one page, marked done. Twelve scenes
    // give counts of 5, 5 and 2, with "append" 0, 1, 1, "done" 0, 0, 1 and "total" 12 on each.
    do {
        const std::size_t count = std::min(kScenesPerPage, scenes.size() - sent);
        Json page = Json::array();
        for (std::size_t i = 0; i < count; ++i)
            page.push_back(scenes[sent + i]);
        sent += count;
        send(CommandTypes::COMM_BR_GET_SCENES,
             Json{{"r", 0},
                  {"done", sent == scenes.size() ? 1 : 0},
                  {"append", sent > count ? 1 : 0},
                  {"total", scenes.size()},
                  {"list", std::move(page)}},
             false, false);
    } while (sent < scenes.size());
}

void BoardSimulator::runScene(const Json& request) {
    // An id that is missing or not a string finds no file, and the reply returns it as it came,
    // with "r" 1.
    const Json id = request.value("id", Json());
    const auto file = id.is_string()
                          ? files_.store().get(QString::fromLatin1(kSceneFolder) +
                                               QString::fromStdString(id.get<std::string>()))
                          : std::nullopt;
    const auto scene = file ? sceneOf(*file) : std::nullopt;
    // The result goes out before the item states the scene changes.
    send(CommandTypes::COMM_BR_RUN_SCENE, Json{{"r", scene ? 0 : 1}, {"id", id}}, false, false);
    if (!scene) return;
    // The recorded telegrams, in their order, as if each had been sent now.
    Json states = Json::array();
    // Entries that are not objects are skipped, and so are telegrams that yield no state.
    for (const Json& telegram : scene->value("packets", Json::array()))
        if (const Json* state = telegram.is_object() ? items_.apply(telegram) : nullptr)
            appendItemAnswer(states, *state);
    // The board plays no music here: it keeps what each player was told to play.
    for (const Json& music : scene->value("music", Json::array()))
        if (music.is_object() && music.value("id", Json()).is_number_integer())
            sceneMusic_[music["id"].get<std::int64_t>()] = music;
    // One report for the whole scene, not one for each telegram.
    reportItems(states);
    Q_EMIT itemsChanged();
}

// Returns how many packets the change gave to report. Where nothing changed there is no message
// and no signal, so repeating the same change is harmless.
int BoardSimulator::changeItems(const Json& items) {
    const Json changed = items_.change(items);
    reportItems(changed);
    if (!changed.empty()) Q_EMIT itemsChanged();
    return int(changed.size());
}

void BoardSimulator::pressRemoteKey(std::int64_t itemId, const Json& capture) {
    reportItems(items_.keyPressed(itemId, capture));
}

// Sends the request and returns its code to the caller. The code is not part of the message; none
// comes back when nobody is logged in or the board is stalled.
std::optional<std::int64_t> BoardSimulator::requestBluetoothAccess(std::int64_t itemId,
                                                                   std::int64_t audioPort,
                                                                   const std::string& name) {
    if (!peer_ || stalled_) return std::nullopt;
    const std::int64_t code = bluetooth_.requestAccess(audioPort, name);
    send(CommandTypes::COMM_AUDIO_BT_KEY_REQUEST,
         Json{{"name", name}, {"id", itemId}, {"port", audioPort}, {"r", 0}}, false, false);
    return code;
}

// States are logged even when they cannot be sent, so the logs also cover the time before a login
// or during a stall.
void BoardSimulator::reportItems(const Json& states) {
    logStates(states);
    if (!states.empty() && peer_ && !stalled_)
        send(CommandTypes::COMM_BR_UPDATE_ITEM, Json{{"r", 0}, {"packets", states}}, false, false);
}

void BoardSimulator::logStates(const Json& states) {
    // Logs count in whole seconds, so 12345 ms becomes 12. The clock is read once, which gives the
    // states of one report the same time.
    const std::int64_t now = clock_.nowMs() / 1000;
    for (const Json& state : states)
        logs_.record(state, now);
}

void BoardSimulator::sendPing() {
    // A ping goes to the logged in peer; before a login there is nowhere to send it.
    if (!peer_ || stalled_) return;
    send(CommandTypes::COMM_SYS_PING,
         Json{{"r", 0},
              {"boardId", config_.uid},
              {"dv", config_.databaseVersion},
              {"uv", usersVersion_},
              {"sv", config_.softwareVersion},
              {"isLinked", 1}},
         true, true);
}

// Each flag matters to one form: `plainLegacy` leaves a legacy frame unenciphered, and
// `underCommonKey` seals a packet with the common key even if the peer has a session. Passing both
// suits messages that must not depend on a session, such as login replies and pings.
void BoardSimulator::send(CommandTypes type, const Json& body, bool plainLegacy,
                          bool underCommonKey) {
    if (!peer_) return;
    const CommandTypeBytes bytes = commandTypeBytes(type);
    const QByteArray text = utf8(body);
    if (config_.commonSession)
        transmit(seal(bytes, text, underCommonKey));
    else if (plainLegacy)
        transmit(LegacyFrame::legacyFrame(false, bytes, text));
    else
        transmit(LegacyFrame::legacyFrame(true, bytes, Cipher(config_.keyText).encrypt(text)));
}

// Sends a file-data frame, given whole and in the plain layout, in the form the transfer asks for.
void BoardSimulator::sendFrame(const QByteArray& frame, bool legacyEncrypted) {
    if (!peer_) return;
    const CommandTypeBytes bytes = commandTypeBytes(CommandTypes::COMM_FTP_FILE_DATA);
    // A packet names the type in its own header, so the frame's header is cut off. This mirrors
    // readPacket(), whose plaintext for file data starts after it.
    const QByteArray afterType = frame.sliced(LegacyFrame::kHeaderSize);
    if (legacyEncrypted)
        transmit(FtpFrame::encipherLegacy(frame, Cipher(config_.keyText)));
    else if (config_.commonSession)
        transmit(seal(bytes, afterType, false));
    else
        transmit(frame);
}

// Needs both a peer and a common session; send() and sendFrame() make sure of them before they
// call.
QByteArray BoardSimulator::seal(CommandTypeBytes type, const QByteArray& plaintext,
                                bool underCommonKey) {
    // Before a session is open, the common key is used whatever the caller asked for.
    const bool common = underCommonKey || !peer_->sessionId;
    // The counter goes up with each packet sealed, under whichever key, so no two packets of this
    // board carry the same value.
    NewEncryptionHeader header = NewEncryptionHeader::build(
        {.group = type.group,
         .command = type.command,
         .transmitterId = config_.id,
         .receiverId = peer_->userId,
         .sessionId = common ? std::int64_t(*config_.commonSession) : *peer_->sessionId,
         .counter = ++counter_,
         .encrypted = true});
    // Tells the receiver which of the two keys to open the packet with.
    if (common) header.flags |= NewEncryptionHeader::kCommonSessionFlag;
    return NewEncryptionPacket::seal(
        header, ciphers_.cipherFor(common ? commonKey_ : peer_->sessionKey), plaintext);
}

// Returns false for what is not a search, and receive() then goes on with the message. A search
// leaves peer_ untouched.
bool BoardSimulator::answerSearch(const QByteArray& bytes, const Peer& route) {
    if (route.viaBroker || classifyDatagram(bytes) != DatagramForm::LegacyFrame) return false;
    if (LegacyFrame::commandParser(bytes).readableType() != CommandTypes::COMM_SEARCH_BOARD)
        return false;
    ++received_[CommandTypes::COMM_SEARCH_BOARD];
    Json reply{{"uid", config_.uid}, {"buildingID", config_.buildingId}};
    if (!config_.qrCode.empty()) reply["qrCode"] = config_.qrCode;
    // Written straight to the asker: send() does nothing without a peer, and with one it would
    // answer that peer instead.
    socket_.writeDatagram(
        LegacyFrame::legacyFrame(false, commandTypeBytes(CommandTypes::COMM_SEARCH_BOARD),
                                 utf8(reply)),
        route.address, route.port);
    Q_EMIT handled(CommandTypes::COMM_SEARCH_BOARD);
    return true;
}

// Lets a board that belongs to no building, with building id 0, take its Wi-Fi settings over UDP
// before a login. Other cases return false, and receive() drops the message.
bool BoardSimulator::answerSetUp(const Message& message, const Peer& route) {
    if (route.viaBroker || config_.buildingId != 0 ||
        message.type != CommandTypes::COMM_SYS_WIFI_CONNECT)
        return false;
    ++received_[message.type];
    wifi_.hear(message.body, false);
    // Sent plain to the sender's address, as there is no peer to send to and none is made here.
    socket_.writeDatagram(LegacyFrame::legacyFrame(false, commandTypeBytes(message.type),
                                                   utf8(*wifi_.answer(message.type, message.body))),
                          route.address, route.port);
    Q_EMIT handled(message.type);
    return true;
}

// The last step for sendings to the peer, who must exist. For uid "b1" and user 7 the broker topic
// is b1/Users/7; over UDP the datagram goes to the address the peer last wrote from.
void BoardSimulator::transmit(const QByteArray& datagram) {
    if (peer_->viaBroker) {
        if (brokerClient_)
            brokerClient_->publish(
                QByteArray::fromStdString(config_.uid + "/Users/" + std::to_string(peer_->userId)),
                datagram, 0);
        return;
    }
    socket_.writeDatagram(datagram, peer_->address, peer_->port);
}

} // namespace halvoro::boardsim
