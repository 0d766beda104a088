#pragma once

#include "core/support/Json.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QHttpMultiPart;

namespace halvoro::test {

// The local API server (tools/fakeapi) in a process of its own, on a free loopback port with
// a throw-away CA in a temporary folder. It is killed at the latest when this object or the
// test process ends. Faults, the requests received and the codes sent are reached through its
// test control; every helper blocks on a local event loop.
class FakeApi {
public:
    struct Options {
        // The accounts fixture; empty: the server's built-in one.
        QString accountsFile{};
        // The MQTT broker the server settings name; empty: none.
        QString brokerHost{};
        quint16 brokerPort = 0;
        // How many songs the music library has; 0: its usual few hundred.
        int musicSongs = 0;
        // How many of the songs added last are new; negative: the server's usual 40.
        int musicNewSongs = -1;
    };

    // A request and its answer, for the blocking helper.
    struct Request {
        QByteArray method = "POST";
        QString path;
        QUrlQuery query;
        QByteArray body;
        QByteArray contentType = "application/json";
        // Sent as "Authorization: Bearer <token>" when not empty.
        QString bearer;
        // Sent as "Accept-Language" when not empty.
        QByteArray language;
        // The CA the client trusts; empty: the server's own.
        QString trustedCa;
    };
    struct Reply {
        // 0 when no HTTP answer came.
        int status = 0;
        QByteArray body;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QString errorText;
        // The body as JSON; discarded when it is not JSON.
        Json json() const;
    };

    // Starts the server and waits until it listens; throws std::runtime_error when it ends
    // first or hangs.
    FakeApi() : FakeApi(Options()) {}
    explicit FakeApi(Options options);
    ~FakeApi();
    FakeApi(const FakeApi&) = delete;
    FakeApi& operator=(const FakeApi&) = delete;

    QString host() const { return QStringLiteral("localhost"); }
    quint16 port() const { return port_; }
    // The listener that asks every client for a certificate of caFile()'s CA.
    quint16 mutualTlsPort() const { return mutualTlsPort_; }
    // The CA that signed the server's certificate.
    QString caFile() const;
    QUrl url(const QString& path, const QUrlQuery& query = {}) const;
    QUrl mutualTlsUrl(const QString& path) const;
    // A request to `url` whose TLS trusts only `trustedCa` (empty: caFile()).
    QNetworkRequest networkRequest(const QUrl& url, const QString& trustedCa = {}) const;

    // Sends and waits for the answer; `multipart`, when given, is the body and is consumed.
    Reply send(const Request& request, QHttpMultiPart* multipart = nullptr);

    // The test control; each throws std::runtime_error when the server refuses.
    void setFault(const Json& fault);
    void clearFaults();
    Json requests();
    // The requests whose path begins with `prefix`. A fresh store makes a signed-in session ask
    // for its support-desk data twice, and on a busy machine the second may land after a test
    // cleared the log: a test that no request was sent counts only the paths it is about.
    Json requestsUnder(const std::string& prefix);
    // The query of the last request to `path`, as its pairs in order; none when it had none.
    std::vector<std::pair<std::string, std::string>> lastQuery(const std::string& path);
    void clearRequests();
    // The last one-time code sent to `mobile`; "" when none.
    QString lastCode(const QString& mobile);

    // Every line the server printed so far ("ready <port>", "code <mobile> <code>", ...).
    QStringList output() const { return output_; }
    // Kills the server at once, as a crash mid-request would; it is not restarted.
    void kill();
    bool running() const { return process_.state() != QProcess::NotRunning; }

private:
    Reply control(const QByteArray& method, const QString& what, const QByteArray& body = {});
    void readOutput();

    QTemporaryDir dir_;
    QProcess process_;
    QStringList output_;
    QByteArray pending_;
    quint16 port_ = 0;
    quint16 mutualTlsPort_ = 0;
};

} // namespace halvoro::test
