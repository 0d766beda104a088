/*
 * Starts the API server as a child process and learns its two ports from the lines it prints,
 * since the system picks them. The constructor returns only once both are known, so the URLs built
 * later are complete. Requests then go out over HTTPS through one blocking helper, and the test
 * control is a layer of "/_fake/" paths on the same helper. Because that helper runs an event
 * loop, other work of the test thread can run during each call.
 */
#include "testkit/FakeApi.h"

#include "core/support/JsonCodec.h"
#include "testkit/BuildPaths.h"
#include "testkit/EventLoopWait.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>

namespace halvoro::test {
namespace {

// How long a killed server may take to be gone.
constexpr int kFakeApiKilledMs = 10000;

} // namespace

Json FakeApi::Reply::json() const {
    return parseJsonOrDiscarded(body.toStdString());
}

FakeApi::FakeApi(Options options) {
    if (!dir_.isValid())
        throw std::runtime_error("fakeapi: no temporary folder: " +
                                 dir_.errorString().toStdString());
    QStringList arguments{QStringLiteral("--dir"), dir_.path(), QStringLiteral("--port"),
                          QStringLiteral("0")};
    if (!options.accountsFile.isEmpty())
        arguments << QStringLiteral("--accounts") << options.accountsFile;
    // The broker port is passed only along with a host; on its own it has no effect.
    if (!options.brokerHost.isEmpty())
        arguments << QStringLiteral("--broker-host") << options.brokerHost
                  << QStringLiteral("--broker-port") << QString::number(options.brokerPort);
    if (options.musicSongs > 0)
        arguments << QStringLiteral("--music-songs") << QString::number(options.musicSongs);
    // Zero is a real value here, meaning no new songs, so only a negative number leaves the
    // argument out; for musicSongs above, zero does.
    if (options.musicNewSongs >= 0)
        arguments << QStringLiteral("--music-new-songs") << QString::number(options.musicNewSongs);
    process_.setProgram(fakeApiProgram());
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Should the test process die before the destructor runs, the server dies with it.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    QObject::connect(&process_, &QProcess::readyReadStandardOutput, &process_,
                     [this] { readOutput(); });
    process_.start();
    // The mutual-TLS listener's line follows the ready line.
    // A loaded machine starts it slowly (a sanitized process, its certificates): only a hang
    // ends the wait, and a server that ended by itself says so rather than being called slow.
    const bool ready =
        waitUntil([this] { return (port_ != 0 && mutualTlsPort_ != 0) || !running(); });
    // The wait also succeeds when the process ends, so the ports are checked again: `ready` alone
    // does not mean that the server listens.
    if (!ready || port_ == 0 || mutualTlsPort_ == 0) {
        // Put together before kill(), after which running() would be false and a hang would read
        // as an ended process.
        const std::string why =
            running() ? "it said nothing within " + std::to_string(hangDeadlineMs()) + " ms"
                      : "it ended (" + process_.errorString().toStdString() + ", exit code " +
                            std::to_string(process_.exitCode()) + ")";
        // A constructor that throws gets no destructor call, so the process is ended here.
        kill();
        throw std::runtime_error("fakeapi did not start: " + why +
                                 "; its output: " + output_.join(u'\n').toStdString());
    }
}

FakeApi::~FakeApi() {
    kill();
}

void FakeApi::readOutput() {
    pending_ += process_.readAllStandardOutput();
    qsizetype end = 0;
    // Takes complete lines only: "ready 44" stays in pending_ until "300\n" arrives, and then
    // gives port 44300 rather than 44.
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(pending_.left(end));
        pending_.remove(0, end + 1);
        output_.append(line);
        // The first announcement of each port counts. Text that is no number converts to 0, which
        // leaves the port unknown and the constructor waiting.
        if (mutualTlsPort_ == 0 && line.startsWith(QStringLiteral("mtls ")))
            mutualTlsPort_ = quint16(line.mid(5).toUInt());
        if (port_ == 0 && line.startsWith(QStringLiteral("ready ")))
            port_ = quint16(line.mid(6).toUInt());
    }
}

QString FakeApi::caFile() const {
    return dir_.filePath(QStringLiteral("ca.pem"));
}

QUrl FakeApi::url(const QString& path, const QUrlQuery& query) const {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host());
    url.setPort(port_);
    // A URL with a host needs an absolute path, so "a/b" becomes "/a/b".
    url.setPath(path.startsWith(u'/') ? path : u'/' + path);
    if (!query.isEmpty()) url.setQuery(query);
    return url;
}

QUrl FakeApi::mutualTlsUrl(const QString& path) const {
    QUrl address = url(path);
    address.setPort(mutualTlsPort_);
    return address;
}

QNetworkRequest FakeApi::networkRequest(const QUrl& url, const QString& trustedCa) const {
    QNetworkRequest request(url);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Only this CA: the system's roots vouch for nothing here.
    tls.setCaCertificates(QSslCertificate::fromPath(trustedCa.isEmpty() ? caFile() : trustedCa));
    request.setSslConfiguration(tls);
    return request;
}

FakeApi::Reply FakeApi::send(const Request& request, QHttpMultiPart* multipart) {
    QNetworkRequest http = networkRequest(url(request.path, request.query), request.trustedCa);
    // For a multipart body Qt writes this header itself, with the boundary that separates the
    // parts; setting it here would lose that boundary.
    if (!multipart && !request.contentType.isEmpty())
        http.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    if (!request.bearer.isEmpty())
        http.setRawHeader("Authorization", "Bearer " + request.bearer.toUtf8());
    if (!request.language.isEmpty()) http.setRawHeader("Accept-Language", request.language);
    // A manager for each call keeps connections and cookies from carrying over between requests.
    // It owns the reply, which is destroyed with it on return, so the answer is copied out first.
    QNetworkAccessManager manager;
    QNetworkReply* reply = multipart
                               ? manager.sendCustomRequest(http, request.method, multipart)
                               : manager.sendCustomRequest(http, request.method, request.body);
    // The body has to live as long as the reply reads from it, so the reply takes ownership; the
    // caller must not delete it.
    if (multipart) multipart->setParent(reply);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Only a guard against a hung server: no answer of a healthy one comes near it.
    QTimer::singleShot(hangDeadlineMs(), reply, &QNetworkReply::abort);
    // Were the reply already finished, its signal would have passed and the loop would wait for
    // nothing.
    if (!reply->isFinished()) loop.exec();
    Reply answer;
    // Without an HTTP answer the attribute is invalid and converts to 0.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.error = reply->error();
    answer.errorText = reply->errorString();
    return answer;
}

FakeApi::Reply FakeApi::control(const QByteArray& method, const QString& what,
                                const QByteArray& body) {
    Request request;
    request.method = method;
    request.path = QStringLiteral("/_fake/") + what;
    request.body = body;
    Reply reply = send(request);
    // Anything but 200 throws, including status 0 from a server that was killed, so the helpers
    // below need no check of their own.
    if (reply.status != 200)
        throw std::runtime_error("fakeapi refused " + what.toStdString() + ": " +
                                 std::to_string(reply.status) + " " + reply.body.toStdString() +
                                 reply.errorText.toStdString());
    return reply;
}

void FakeApi::setFault(const Json& fault) {
    control("POST", QStringLiteral("fault"), QByteArray::fromStdString(fault.dump()));
}

void FakeApi::clearFaults() {
    control("POST", QStringLiteral("faults/clear"));
}

Json FakeApi::requests() {
    return control("GET", QStringLiteral("requests")).json();
}

Json FakeApi::requestsUnder(const std::string& prefix) {
    Json found = Json::array();
    for (const Json& request : requests())
        if (request.value("path", "").rfind(prefix, 0) == 0) found.push_back(request);
    return found;
}

std::vector<std::pair<std::string, std::string>> FakeApi::lastQuery(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Json& request : requests()) {
        if (request.value("path", "") != path) continue;
        // Each later match replaces the earlier pairs, so the last request wins, even when its
        // query is empty.
        pairs.clear();
        for (const auto& [name, value] : request["query"].items())
            pairs.emplace_back(name, value.get<std::string>());
    }
    return pairs;
}

void FakeApi::clearRequests() {
    control("POST", QStringLiteral("requests/clear"));
}

QString FakeApi::lastCode(const QString& mobile) {
    const Json codes = control("GET", QStringLiteral("codes")).json();
    const auto code = codes.find(mobile.toStdString());
    return code == codes.end() ? QString() : QString::fromStdString(code->get<std::string>());
}

void FakeApi::kill() {
    if (!running()) return;
    process_.kill();
    // The signal takes effect asynchronously; waiting lets QProcess notice the end, so running()
    // turns false and a second kill(), such as the destructor's, returns at once.
    process_.waitForFinished(kFakeApiKilledMs);
}

} // namespace halvoro::test
