#pragma once

#include "testca/TestCertificates.h"
#include "testkit/MqttCredentials.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace halvoro::test {

// A real mosquitto broker on a free loopback port, TLS only, with a throw-away CA, its
// configuration and log in a temporary folder of its own. It stays on the same port across
// stop() and start(), and is killed at the latest when this object or the test process ends.
class MosquittoBroker {
public:
    struct Options {
        // When given, the only account the broker accepts; anonymous clients are refused.
        std::optional<MqttCredentials> credentials;
    };

    // Writes the certificates, password file and configuration; throws std::runtime_error when
    // any of them cannot be made.
    explicit MosquittoBroker(Options options = {});
    ~MosquittoBroker();
    MosquittoBroker(const MosquittoBroker&) = delete;
    MosquittoBroker& operator=(const MosquittoBroker&) = delete;

    // Runs the broker and waits until it accepts TCP connections; false, with error(), when it
    // ends first or hangs.
    bool start();
    // Kills the broker, as when it goes away without a word, and waits for it to end.
    void stop();
    // stop() and start(), on the same port with the same files.
    bool restart();

    bool running() const { return process_.state() != QProcess::NotRunning; }
    const QString& error() const { return error_; }
    QString host() const { return QStringLiteral("localhost"); }
    quint16 port() const { return port_; }
    // The CA that signed the broker's certificate.
    const QString& caFile() const { return certificates_.caFile; }
    // A CA that signed nothing the broker shows.
    const QString& unrelatedCaFile() const { return unrelatedCaFile_; }

    // The topic filters of every SUBSCRIBE the broker took since it was first started, in order;
    // all clients' or one client's.
    QStringList subscriptions() const;
    QStringList subscriptionsOf(const QString& clientId) const;
    // The whole broker log, for diagnostics.
    QString log() const;

private:
    QString filePath(const char* name) const;
    void writePasswordFile(const MqttCredentials& credentials) const;
    void writeConfiguration(bool anonymous) const;
    bool waitUntilListening();

    QTemporaryDir dir_;
    quint16 port_ = 0;
    testca::ServerCertificateFiles certificates_;
    QString unrelatedCaFile_;
    QProcess process_;
    QString error_;
};

} // namespace halvoro::test
