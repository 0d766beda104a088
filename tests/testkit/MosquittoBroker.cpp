/*
 * Runs a real mosquitto process on a loopback port and reads from its log what clients subscribed
 * to. The constructor prepares certificates, an optional password file and the configuration in a
 * temporary folder; start() then launches the process and returns once a TCP connection succeeds
 * or the attempt has failed. Port and files are chosen once, so a restarted broker is found at the
 * same place with the same certificates. The subscription queries parse the whole log again on
 * each call.
 */
#include "testkit/MosquittoBroker.h"

#include "testca/MosquittoConfiguration.h"
#include "testkit/EventLoopWait.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>

#include <csignal>
#include <optional>
#include <stdexcept>
#include <sys/prctl.h>
#include <vector>

namespace halvoro::test {
namespace {

// How long a killed broker may take to be gone.
constexpr int kBrokerKilledMs = 5000;
// Used for two waits in each round of waitUntilListening, so a round may take up to twice this
// long.
constexpr int kPollMs = 20;

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("mosquitto broker: cannot write " + path.toStdString());
}

struct Subscription {
    QString clientId;
    QString topic;
};

// The log has no field separator that a client id or a topic cannot hold, so a subscription
// line ("<time>: <client id> <qos> <topic>") is read against the ids of the clients that
// connected before it ("<time>: New client connected from <address> as <client id> (p2, ...).").
std::vector<Subscription> subscriptionsIn(const QString& log) {
    static const QRegularExpression timestamp(QStringLiteral("^\\d+: "));
    static const QRegularExpression connected(
        QStringLiteral("^New client connected from \\S+ as (.+) \\(p\\d+, c\\d+, k\\d+.*\\)\\.$"));
    static const QRegularExpression qosAndTopic(QStringLiteral("^[012] (.+)$"));

    QStringList clientIds;
    std::vector<Subscription> subscriptions;
    for (QString line : log.split(u'\n', Qt::SkipEmptyParts)) {
        // The other patterns are anchored at the line's start, so the timestamp has to go first.
        line.remove(timestamp);
        if (const QRegularExpressionMatch match = connected.match(line); match.hasMatch()) {
            // From "... as app 1 (p2, c1, k60)." this takes "app 1", spaces included.
            clientIds.append(match.captured(1));
            continue;
        }
        // Should one id begin with another and a space, the longer one is taken.
        std::optional<Subscription> found;
        // With clients "app" and "app 1", the line "app 1 1 home/x" fits both: "app" would give
        // the topic "1 home/x", "app 1" gives "home/x". The longer id wins whichever connected
        // first.
        for (const QString& id : clientIds) {
            if ((found && found->clientId.size() >= id.size()) || !line.startsWith(id + u' '))
                continue;
            const QRegularExpressionMatch match = qosAndTopic.match(line.mid(id.size() + 1));
            if (match.hasMatch()) found = Subscription{id, match.captured(1)};
        }
        // Lines that fit no known client are dropped. A topic subscribed to again is listed again.
        if (found) subscriptions.push_back(*found);
    }
    return subscriptions;
}

} // namespace

MosquittoBroker::MosquittoBroker(Options options) {
    if (!dir_.isValid())
        throw std::runtime_error("mosquitto broker: no temporary folder: " +
                                 dir_.errorString().toStdString());
    // The port, the certificates and the password file must be settled before writeConfiguration,
    // which puts them into the configuration.
    port_ = testca::freeLoopbackPort();
    certificates_ = testca::writeServerCertificates(dir_.path());
    unrelatedCaFile_ = testca::writeUnrelatedCa(dir_.path());
    if (options.credentials) writePasswordFile(*options.credentials);
    writeConfiguration(!options.credentials.has_value());

    process_.setProgram(QStringLiteral(MOSQUITTO_BROKER_EXECUTABLE));
    process_.setArguments({QStringLiteral("-c"), filePath("mosquitto.conf")});
    // Merged output lets start() report what the broker printed to either channel.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // Should the test process die before the destructor runs, the broker dies with it.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

MosquittoBroker::~MosquittoBroker() {
    // Runs before the members are destroyed, so the broker is stopped while its temporary folder
    // still exists.
    stop();
}

QString MosquittoBroker::filePath(const char* name) const {
    return dir_.filePath(QString::fromLatin1(name));
}

void MosquittoBroker::writePasswordFile(const MqttCredentials& credentials) const {
    QProcess passwd;
    passwd.setProcessChannelMode(QProcess::MergedChannels);
    // "-c" creates the password file and "-b" takes the password from the command line, so the
    // tool does not prompt.
    passwd.start(QStringLiteral(MOSQUITTO_PASSWD_EXECUTABLE),
                 {QStringLiteral("-c"), QStringLiteral("-b"), filePath("passwords"),
                  credentials.username, credentials.password});
    const bool finished = passwd.waitForFinished(hangDeadlineMs());
    // The exit code means something only after a normal exit, so the exit status is tested before
    // it.
    if (!finished || passwd.exitStatus() != QProcess::NormalExit || passwd.exitCode() != 0 ||
        !QFile::exists(filePath("passwords")))
        throw std::runtime_error(
            "mosquitto broker: mosquitto_passwd failed: " + passwd.errorString().toStdString() +
            " " + passwd.readAll().toStdString());
}

void MosquittoBroker::writeConfiguration(bool anonymous) const {
    testca::MosquittoListener listener;
    listener.port = port_;
    listener.certificates = certificates_;
    // log() reads this same path, so the two names must stay equal.
    listener.logFile = filePath("broker.log");
    if (!anonymous) listener.passwordFile = filePath("passwords");
    writeFile(filePath("mosquitto.conf"), testca::mosquittoConfiguration(listener));
}

bool MosquittoBroker::start() {
    if (running()) return true;
    // Cleared so that the error text belongs to the latest attempt.
    error_.clear();
    process_.start();
    // A loaded machine starts processes slowly: only a hang ends these waits.
    if (!process_.waitForStarted(hangDeadlineMs())) {
        error_ = QStringLiteral("cannot run mosquitto: ") + process_.errorString();
        return false;
    }
    if (waitUntilListening()) return true;
    // The broker is stopped before its output is read, so that nothing more is added and no
    // process is left behind after a failed start.
    stop();
    error_ = QStringLiteral("mosquitto did not listen on port %1: ").arg(port_) +
             QString::fromLocal8Bit(process_.readAll()) + log();
    return false;
}

// Polls with a fresh socket each round. Success means only that the port accepts TCP connections;
// no TLS or MQTT exchange takes place.
bool MosquittoBroker::waitUntilListening() {
    const QDeadlineTimer deadline(hangDeadlineMs());
    while (!deadline.hasExpired()) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port_);
        if (socket.waitForConnected(kPollMs)) return true;
        // Waiting for the end both paces the polls and notices a broker that gave up.
        if (process_.waitForFinished(kPollMs)) return false;
    }
    return false;
}

void MosquittoBroker::stop() {
    if (!running()) return;
    // kill() ends the process with no chance to shut down in order, so clients see the connection
    // drop as in a crash.
    process_.kill();
    process_.waitForFinished(kBrokerKilledMs);
}

bool MosquittoBroker::restart() {
    stop();
    return start();
}

QString MosquittoBroker::log() const {
    QFile file(filePath("broker.log"));
    // A log that cannot be opened, as before the first start, reads as empty and so yields no
    // subscriptions.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Topics of all clients in log order, repeats included.
QStringList MosquittoBroker::subscriptions() const {
    QStringList topics;
    for (const Subscription& subscription : subscriptionsIn(log()))
        topics.append(subscription.topic);
    return topics;
}

QStringList MosquittoBroker::subscriptionsOf(const QString& clientId) const {
    QStringList topics;
    // The id must match in full; "app" does not pick up the topics of "app 1".
    for (const Subscription& subscription : subscriptionsIn(log()))
        if (subscription.clientId == clientId) topics.append(subscription.topic);
    return topics;
}

} // namespace halvoro::test
