/*
 * Runs an MQTT client whose callbacks turn libmosquitto events into state that the calling thread
 * polls. A request gets a message id, its callback files the answer under that id, and the waiting
 * method looks it up; the mutex guards this exchange. The calling thread drives the connection
 * until CONNACK, then a library thread takes over, so connect() must succeed before requests can
 * be answered. The first failure reason is kept, together with the library's error log up to then.
 */
#include "testkit/MqttProbe.h"

#include "testkit/EventLoopWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QUuid>

#include <mosquitto.h>

namespace halvoro::test {
namespace {

constexpr int kKeepAliveSeconds = 30;
constexpr int kLoopPollMs = 10;
// A SUBACK's code for a filter the broker refused.
constexpr int kSubscriptionRefused = 0x80;

// libmosquitto's process-wide set-up, done once before the first client and undone at exit.
void initialiseLibrary() {
    struct Library {
        Library() { mosquitto_lib_init(); }
        ~Library() { mosquitto_lib_cleanup(); }
    };
    static const Library library;
}

QString describe(int code) {
    return QString::fromUtf8(mosquitto_strerror(code));
}

} // namespace

// A generated id is "probe-" and 12 hex digits, 18 characters, so several probes can share a
// broker without one taking over another's session.
MqttProbe::MqttProbe(Options options)
    : options_(std::move(options)),
      clientId_(options_.clientId.isEmpty()
                    ? QStringLiteral("probe-") + QUuid::createUuid().toString(QUuid::Id128).left(12)
                    : options_.clientId) {
    initialiseLibrary();
    // The client starts a clean session, and `this` comes back as `self` in each callback.
    client_ = mosquitto_new(clientId_.toUtf8().constData(), true, this);
    // A null client is reported later, when openConnection() returns MOSQ_ERR_NOMEM.
    if (!client_) return;
    mosquitto_connect_callback_set(client_, &MqttProbe::onConnect);
    mosquitto_disconnect_callback_set(client_, &MqttProbe::onDisconnect);
    mosquitto_subscribe_callback_set(client_, &MqttProbe::onSubscribe);
    mosquitto_publish_callback_set(client_, &MqttProbe::onPublish);
    mosquitto_message_callback_set(client_, &MqttProbe::onMessage);
    mosquitto_log_callback_set(client_, &MqttProbe::onLog);
}

MqttProbe::~MqttProbe() {
    // The thread must have ended before the client is destroyed, since its callbacks write to this
    // object.
    stopLoop();
    mosquitto_destroy(client_);
}

bool MqttProbe::connect() {
    int code = openConnection();
    // The handshake runs here rather than on libmosquitto's thread: that thread ends without a
    // word on a TLS failure, where mosquitto_loop() returns it.
    const int waitMs = hangDeadlineMs();
    const QDeadlineTimer deadline(waitMs);
    // Ends on a library error, on a state set by onConnect or onDisconnect, or at the deadline;
    // the checks below tell these apart.
    while (code == MOSQ_ERR_SUCCESS && connectionState() == Connection::Pending &&
           !deadline.hasExpired()) {
        // Keeps Qt code living on this thread running during the handshake; the loop call below
        // blocks for at most about 10 ms.
        QCoreApplication::processEvents();
        code = mosquitto_loop(client_, kLoopPollMs, 1);
    }
    if (code == MOSQ_ERR_SUCCESS && connectionState() == Connection::Pending)
        fail(QStringLiteral("no CONNACK within %1 ms").arg(waitMs));
    if (code == MOSQ_ERR_SUCCESS && connectionState() == Connection::Connected)
        code = mosquitto_loop_start(client_);
    // Does nothing to the reason when a callback has already given a more exact one, as fail()
    // keeps the first.
    if (code != MOSQ_ERR_SUCCESS) fail(describe(code));
    looping_ = code == MOSQ_ERR_SUCCESS && connectionState() == Connection::Connected;
    return looping_;
}

// Each step runs only if the one before succeeded, so the first error code is returned. The TLS
// and account settings must precede mosquitto_connect(); CONNACK comes later, through the loop in
// connect().
int MqttProbe::openConnection() {
    if (!client_) return MOSQ_ERR_NOMEM;
    const QByteArray caFile = options_.caFile.toLocal8Bit();
    int code = mosquitto_tls_set(client_, caFile.constData(), nullptr, nullptr, nullptr, nullptr);
    // 1: SSL_VERIFY_PEER, so a server the CA did not sign is refused.
    if (code == MOSQ_ERR_SUCCESS) code = mosquitto_tls_opts_set(client_, 1, "tlsv1.2", nullptr);
    if (code == MOSQ_ERR_SUCCESS) code = mosquitto_tls_insecure_set(client_, false);
    if (code == MOSQ_ERR_SUCCESS && options_.credentials)
        code =
            mosquitto_username_pw_set(client_, options_.credentials->username.toUtf8().constData(),
                                      options_.credentials->password.toUtf8().constData());
    if (code == MOSQ_ERR_SUCCESS)
        code = mosquitto_connect(client_, options_.host.toUtf8().constData(), options_.port,
                                 kKeepAliveSeconds);
    return code;
}

MqttProbe::Connection MqttProbe::connectionState() const {
    const std::lock_guard lock(mutex_);
    return connection_;
}

bool MqttProbe::subscribe(const QStringList& filters, int qos) {
    std::vector<QByteArray> bytes;
    // libmosquitto takes an array of mutable char pointers; `bytes` owns the text behind them and
    // must outlive the call.
    std::vector<char*> pointers;
    for (const QString& filter : filters)
        bytes.push_back(filter.toUtf8());
    for (QByteArray& filter : bytes)
        pointers.push_back(filter.data());
    int id = 0;
    const int code = mosquitto_subscribe_multiple(client_, &id, int(pointers.size()),
                                                  pointers.data(), qos, 0, nullptr);
    if (code != MOSQ_ERR_SUCCESS) {
        fail(describe(code));
        return false;
    }
    return waitForAnswer(id);
}

bool MqttProbe::publish(const QString& topic, const QByteArray& payload, int qos, bool retain) {
    int id = 0;
    const int code = mosquitto_publish(client_, &id, topic.toUtf8().constData(),
                                       int(payload.size()), payload.constData(), qos, retain);
    if (code != MOSQ_ERR_SUCCESS) {
        fail(describe(code));
        return false;
    }
    return waitForAnswer(id);
}

// The answer may arrive before the wait begins; it stays in the map, so it isn't missed. No entry
// means still pending, false means refused. The lock is held for one lookup at a time, which lets
// the callbacks write between polls.
bool MqttProbe::waitForAnswer(int id) {
    const auto answer = [this, id]() -> std::optional<bool> {
        const std::lock_guard lock(mutex_);
        const auto found = answers_.find(id);
        if (found == answers_.end()) return std::nullopt;
        return found->second;
    };
    if (!waitUntil([&] { return answer().has_value(); })) {
        fail(QStringLiteral("no answer to request %1").arg(id));
        return false;
    }
    if (*answer()) return true;
    fail(QStringLiteral("the broker refused request %1").arg(id));
    return false;
}

QString MqttProbe::error() const {
    const std::lock_guard lock(mutex_);
    return error_;
}

std::vector<MqttProbe::Message> MqttProbe::messages() const {
    const std::lock_guard lock(mutex_);
    return messages_;
}

bool MqttProbe::waitFor(std::size_t count) const {
    return waitFor(
        [count](const std::vector<Message>& received) { return received.size() >= count; });
}

bool MqttProbe::waitFor(const std::function<bool(const std::vector<Message>&)>& done) const {
    // The predicate gets a copy, so it runs without the lock and may itself call this probe.
    return waitUntil([&] { return done(messages()); });
}

// Takes the mutex, so callers must not hold it. With the reason "x" and logged errors "a" and "b",
// the error reads "x (a; b)".
void MqttProbe::fail(const QString& reason) {
    const std::lock_guard lock(mutex_);
    if (!error_.isEmpty()) return;
    error_ = reason;
    if (!libraryErrors_.isEmpty())
        error_ += QStringLiteral(" (") + libraryErrors_.join(u"; ") + u')';
}

void MqttProbe::stopLoop() {
    if (!looping_) return;
    // Disconnecting first lets the thread end by itself, also from between two reconnects.
    mosquitto_disconnect(client_);
    // Not forced, so this waits for the thread to finish, which relies on the disconnect above.
    mosquitto_loop_stop(client_, false);
    looping_ = false;
}

// Only the first outcome counts: after a reconnect the state is no longer Pending and stays as it
// was.
void MqttProbe::onConnect(mosquitto*, void* self, int code) {
    auto& probe = *static_cast<MqttProbe*>(self);
    {
        const std::lock_guard lock(probe.mutex_);
        if (probe.connection_ != Connection::Pending) return;
        probe.connection_ = code == 0 ? Connection::Connected : Connection::Failed;
    }
    // Called after the block has released the mutex, which fail() locks again.
    if (code != 0) probe.fail(QString::fromUtf8(mosquitto_connack_string(code)));
}

// Matters only before CONNACK; a later drop leaves the state Connected and records no error.
void MqttProbe::onDisconnect(mosquitto*, void* self, int code) {
    auto& probe = *static_cast<MqttProbe*>(self);
    {
        const std::lock_guard lock(probe.mutex_);
        if (probe.connection_ != Connection::Pending) return;
        probe.connection_ = Connection::Failed;
    }
    probe.fail(QStringLiteral("disconnected before CONNACK: ") + describe(code));
}

// One refused filter refuses the whole request: codes 0 and 1 give true, 0 and 128 give false.
void MqttProbe::onSubscribe(mosquitto*, void* self, int id, int count, const int* granted) {
    auto& probe = *static_cast<MqttProbe*>(self);
    bool accepted = true;
    for (int i = 0; i < count; ++i)
        accepted = accepted && granted[i] < kSubscriptionRefused;
    const std::lock_guard lock(probe.mutex_);
    probe.answers_[id] = accepted;
}

// Also runs for send() and echoes, whose ids nobody waits for.
void MqttProbe::onPublish(mosquitto*, void* self, int id) {
    auto& probe = *static_cast<MqttProbe*>(self);
    const std::lock_guard lock(probe.mutex_);
    probe.answers_[id] = true;
}

void MqttProbe::onMessage(mosquitto* client, void* self, const mosquitto_message* message) {
    auto& probe = *static_cast<MqttProbe*>(self);
    // Echoes before storing, so the copy and the lock add no delay to the reply.
    if (!probe.echoTopic_.isEmpty())
        mosquitto_publish(client, nullptr, probe.echoTopic_.constData(), message->payloadlen,
                          message->payload, 0, false);
    Message received{QString::fromUtf8(message->topic),
                     QByteArray(static_cast<const char*>(message->payload), message->payloadlen),
                     message->qos, message->retain};
    {
        const std::lock_guard lock(probe.mutex_);
        probe.messages_.push_back(std::move(received));
    }
    // Raised after the message is stored, so whoever reads a count of 3 finds at least three in
    // messages().
    ++probe.received_;
}

// True means only that libmosquitto took the message; a failure leaves error() unchanged.
bool MqttProbe::send(const QString& topic, const QByteArray& payload) {
    return mosquitto_publish(client_, nullptr, topic.toUtf8().constData(), int(payload.size()),
                             payload.constData(), 0, false) == MOSQ_ERR_SUCCESS;
}

// Error lines are only collected here; fail() attaches them to the reason it records.
void MqttProbe::onLog(mosquitto*, void* self, int level, const char* text) {
    if (level != MOSQ_LOG_ERR) return;
    auto& probe = *static_cast<MqttProbe*>(self);
    const std::lock_guard lock(probe.mutex_);
    probe.libraryErrors_.append(QString::fromUtf8(text));
}

} // namespace halvoro::test
