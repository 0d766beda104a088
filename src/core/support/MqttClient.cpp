#include "core/support/MqttClient.h"

#include "core/support/AppLogger.h"

#include <QSocketNotifier>

#include <mosquitto.h>
#include <openssl/ssl.h>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kHousekeepingMs = 1000;
constexpr int kFirstReconnectDelayMs = 1000;
constexpr int kLongestReconnectDelayMs = 30000;

// The library keeps process-wide state of its own (OpenSSL set-up); it is made once and kept
// until the process ends.
void initialiseLibraryOnce() {
    static const int initialised = mosquitto_lib_init();
    (void)initialised;
}

QString describe(int code) {
    return QString::fromUtf8(mosquitto_strerror(code));
}

QString refusal(int code) {
    return QString::fromUtf8(mosquitto_connack_string(code));
}

} // namespace

void MqttClient::LaterDelete::operator()(QObject* object) const {
    object->deleteLater();
}

MqttClient::MqttClient(Settings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {
    initialiseLibraryOnce();
    housekeeping_.setInterval(kHousekeepingMs);
    connect(&housekeeping_, &QTimer::timeout, this, [this] {
        if (handle_) step(mosquitto_loop_misc(handle_.get()));
    });
    connectTimeout_.setSingleShot(true);
    connect(&connectTimeout_, &QTimer::timeout, this, [this] {
        if (state_ == State::Connecting) attemptFailed(QStringLiteral("no answer in time"));
    });
    reconnectTimer_.setSingleShot(true);
    connect(&reconnectTimer_, &QTimer::timeout, this, &MqttClient::reconnect);
}

MqttClient::~MqttClient() {
    retireHandle();
}

void MqttClient::retireHandle() {
    unwatchSocket();
    if (!handle_) return;
    // Its callbacks must not reach this client any more, which may be gone by then.
    mosquitto_user_data_set(handle_.get(), nullptr);
    QTimer::singleShot(0, [retired = std::move(handle_)] { (void)retired; });
    handle_.reset();
}

int MqttClient::applyOptions(mosquitto* handle, const Settings& settings) {
    const QByteArray trustStore = settings.trustStore.toLocal8Bit();
    const QByteArray username = settings.username.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    int code = mosquitto_int_option(handle, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V31);
    // Small control messages leave at once instead of waiting for the previous one's ACK.
    if (code == MOSQ_ERR_SUCCESS) code = mosquitto_int_option(handle, MOSQ_OPT_TCP_NODELAY, 1);
    if (code == MOSQ_ERR_SUCCESS)
        code =
            mosquitto_tls_set(handle, trustStore.constData(), nullptr, nullptr, nullptr, nullptr);
    // Peer verification on (1 = SSL_VERIFY_PEER) and the host name checked: never switched off.
    if (code == MOSQ_ERR_SUCCESS) code = mosquitto_tls_opts_set(handle, 1, nullptr, nullptr);
    if (code == MOSQ_ERR_SUCCESS) code = mosquitto_tls_insecure_set(handle, false);
    if (code == MOSQ_ERR_SUCCESS && !settings.willTopic.isEmpty())
        code = mosquitto_will_set(handle, settings.willTopic.constData(),
                                  int(settings.willMessage.size()),
                                  settings.willMessage.constData(), 0, false);
    if (code == MOSQ_ERR_SUCCESS && !username.isEmpty())
        code = mosquitto_username_pw_set(handle, username.constData(), password.constData());
    return code;
}

bool MqttClient::makeHandle(QString& reason) {
    retireHandle();
    handle_.reset(mosquitto_new(settings_.clientId.toUtf8().constData(), true, this),
                  mosquitto_destroy);
    if (!handle_) {
        reason = QStringLiteral("the MQTT library could not make a client");
        return false;
    }
    mosquitto* handle = handle_.get();
    mosquitto_connect_callback_set(handle, &MqttClient::onConnect);
    mosquitto_disconnect_callback_set(handle, &MqttClient::onDisconnect);
    mosquitto_message_callback_set(handle, &MqttClient::onMessage);
    mosquitto_log_callback_set(handle, &MqttClient::onLog);
    const int code = applyOptions(handle, settings_);
    if (code != MOSQ_ERR_SUCCESS) {
        reason = describe(code);
        retireHandle();
        return false;
    }
    return true;
}

void MqttClient::connectToBroker() {
    reconnectTimer_.stop();
    wasUp_ = false;
    reconnectDelayMs_ = kFirstReconnectDelayMs;
    lastLibraryError_.clear();
    QString reason;
    if (!makeHandle(reason)) {
        state_ = State::Disconnected;
        Q_EMIT connectionFailed(reason);
        return;
    }
    state_ = State::Connecting;
    connectTimeout_.start(settings_.connectTimeoutMs);
    const int code = mosquitto_connect_async(handle_.get(), settings_.host.toUtf8().constData(),
                                             settings_.port, settings_.keepAliveSeconds);
    if (code != MOSQ_ERR_SUCCESS) return attemptFailed(describe(code));
    watchSocket();
}

void MqttClient::disconnectFromBroker() {
    reconnectTimer_.stop();
    connectTimeout_.stop();
    const bool wasConnected = state_ == State::Connected;
    wasUp_ = false;
    if (handle_ && wasConnected) {
        state_ = State::Disconnecting;
        mosquitto_disconnect(handle_.get());
        // The DISCONNECT leaves at once or not at all; the socket is closed either way.
        mosquitto_loop_write(handle_.get(), 1);
    }
    retireHandle();
    state_ = State::Disconnected;
    if (wasConnected) Q_EMIT disconnected();
}

bool MqttClient::subscribe(const QByteArray& topic, int qos, QString* why) {
    if (state_ != State::Connected) {
        if (why) *why = QStringLiteral("not connected");
        return false;
    }
    const int code = mosquitto_subscribe(handle_.get(), nullptr, topic.constData(), qos);
    updateWriteInterest();
    if (code != MOSQ_ERR_SUCCESS) {
        if (why) *why = describe(code);
        return false;
    }
    subscriptions_[topic] = qos;
    return true;
}

bool MqttClient::unsubscribe(const QByteArray& topic, QString* why) {
    subscriptions_.erase(topic);
    if (state_ != State::Connected) {
        if (why) *why = QStringLiteral("not connected");
        return false;
    }
    const int code = mosquitto_unsubscribe(handle_.get(), nullptr, topic.constData());
    updateWriteInterest();
    if (code != MOSQ_ERR_SUCCESS && why) *why = describe(code);
    return code == MOSQ_ERR_SUCCESS;
}

bool MqttClient::publish(const QByteArray& topic, const QByteArray& payload, int qos,
                         QString* why) {
    if (state_ != State::Connected) {
        if (why) *why = QStringLiteral("not connected");
        return false;
    }
    const int code = mosquitto_publish(handle_.get(), nullptr, topic.constData(),
                                       int(payload.size()), payload.constData(), qos, false);
    updateWriteInterest();
    if (code != MOSQ_ERR_SUCCESS && why) *why = describe(code);
    return code == MOSQ_ERR_SUCCESS;
}

void MqttClient::watchSocket() {
    unwatchSocket();
    const int socket = mosquitto_socket(handle_.get());
    if (socket < 0) return;
    readNotifier_.reset(new QSocketNotifier(socket, QSocketNotifier::Read));
    writeNotifier_.reset(new QSocketNotifier(socket, QSocketNotifier::Write));
    connect(readNotifier_.get(), &QSocketNotifier::activated, this, [this] { readAvailable(); });
    connect(writeNotifier_.get(), &QSocketNotifier::activated, this,
            [this] { step(mosquitto_loop_write(handle_.get(), 1)); });
    // Until the connection is made the socket is watched for writing too: that is how a
    // non-blocking connect and the TLS handshake move on.
    writeNotifier_->setEnabled(true);
    housekeeping_.start();
}

void MqttClient::unwatchSocket() {
    housekeeping_.stop();
    // The notifiers may be the ones whose signal runs now: disabled at once, deleted later.
    for (auto* notifier : {readNotifier_.get(), writeNotifier_.get()})
        if (notifier) notifier->setEnabled(false);
    readNotifier_.reset();
    writeNotifier_.reset();
}

void MqttClient::readAvailable() {
    // What the message handlers publish is written below: the write notifier is left alone
    // meanwhile rather than switched on and off again for each answer.
    reading_ = true;
    step(mosquitto_loop_read(handle_.get(), 1));
    // TLS may have taken more than one packet off the socket: what it holds decrypted does not
    // wake the notifier again, so it is read now.
    while (handle_ && state_ != State::Disconnected) {
        auto* tls = static_cast<SSL*>(mosquitto_ssl_get(handle_.get()));
        if (!tls || SSL_pending(tls) <= 0) break;
        step(mosquitto_loop_read(handle_.get(), 1));
    }
    reading_ = false;
    // What the handlers published waits in the library, which writes nothing from inside its own
    // callbacks: it leaves now, while the socket has room, rather than at the write notifier's
    // turn in a later pass of the event loop.
    if (handle_ && state_ == State::Connected && mosquitto_want_write(handle_.get()))
        step(mosquitto_loop_write(handle_.get(), 1));
    else
        updateWriteInterest();
}

void MqttClient::step(int code) {
    if (!handle_) return;
    if (code == MOSQ_ERR_SUCCESS) return updateWriteInterest();
    // The library has closed the socket and called `onDisconnect` where it could.
    const QString reason = lastLibraryError_.isEmpty() ? describe(code) : lastLibraryError_;
    if (state_ == State::Connecting)
        attemptFailed(reason);
    else if (state_ == State::Connected)
        connectionLost(reason);
}

void MqttClient::updateWriteInterest() {
    if (reading_ || !writeNotifier_ || !handle_) return;
    // A socket the library replaced (a reconnection) is watched anew.
    if (mosquitto_socket(handle_.get()) != int(readNotifier_->socket())) return watchSocket();
    writeNotifier_->setEnabled(state_ == State::Connecting || mosquitto_want_write(handle_.get()));
}

void MqttClient::onConnect(mosquitto*, void* self, int code) {
    auto* client = static_cast<MqttClient*>(self);
    if (!client) return;
    client->connectTimeout_.stop();
    if (code != 0) return client->attemptFailed(refusal(code));
    client->state_ = State::Connected;
    const bool reconnection = client->wasUp_;
    client->wasUp_ = true;
    client->reconnectDelayMs_ = kFirstReconnectDelayMs;
    client->lastLibraryError_.clear();
    if (reconnection) client->resubscribe();
    Q_EMIT client->connected();
}

void MqttClient::onDisconnect(mosquitto*, void* self, int) {
    auto* client = static_cast<MqttClient*>(self);
    if (!client) return;
    if (client->state_ == State::Connected)
        client->connectionLost(client->lastLibraryError_.isEmpty()
                                   ? QStringLiteral("connection lost")
                                   : client->lastLibraryError_);
}

void MqttClient::onMessage(mosquitto*, void* self, const mosquitto_message* message) {
    auto* client = static_cast<MqttClient*>(self);
    if (!client) return;
    Q_EMIT client->messageReceived(
        QByteArray(message->topic),
        QByteArray(static_cast<const char*>(message->payload), message->payloadlen));
}

void MqttClient::onLog(mosquitto*, void* self, int level, const char* text) {
    if (self && (level & (MOSQ_LOG_ERR | MOSQ_LOG_WARNING)))
        static_cast<MqttClient*>(self)->lastLibraryError_ = QString::fromUtf8(text);
}

void MqttClient::connectionLost(const QString& reason) {
    unwatchSocket();
    state_ = State::Disconnected;
    AppLogger::i(QStringLiteral("MQTT %1:%2: connection lost (%3), reconnecting")
                     .arg(settings_.host)
                     .arg(settings_.port)
                     .arg(reason));
    Q_EMIT disconnected();
    scheduleReconnect();
}

void MqttClient::attemptFailed(const QString& reason) {
    connectTimeout_.stop();
    unwatchSocket();
    state_ = State::Disconnected;
    // A dropped connection keeps trying, each time later; a first one is reported once.
    if (wasUp_) return scheduleReconnect();
    retireHandle();
    Q_EMIT connectionFailed(reason);
}

void MqttClient::scheduleReconnect() {
    reconnectTimer_.start(reconnectDelayMs_);
    reconnectDelayMs_ = std::min(reconnectDelayMs_ * 2, kLongestReconnectDelayMs);
}

void MqttClient::reconnect() {
    if (!handle_) return;
    lastLibraryError_.clear();
    state_ = State::Connecting;
    connectTimeout_.start(settings_.connectTimeoutMs);
    const int code = mosquitto_reconnect_async(handle_.get());
    if (code != MOSQ_ERR_SUCCESS) return attemptFailed(describe(code));
    watchSocket();
}

void MqttClient::resubscribe() {
    for (const auto& [topic, qos] : subscriptions_)
        mosquitto_subscribe(handle_.get(), nullptr, topic.constData(), qos);
    updateWriteInterest();
}

} // namespace halvoro
