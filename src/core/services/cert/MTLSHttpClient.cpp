/*
 * Sends POST requests over TLS with a client certificate and turns each finished reply into a
 * response or an `MTLSException`. The key and certificate are kept as PEM and parsed at each
 * `post`. The network object is made by the first `post` that needs it and is the parent of its
 * replies, which is how the destructor and `close` find the requests under way.
 */
#include "core/services/cert/MTLSHttpClient.h"

#include "core/services/api/MyHttpOverrides.h"
#include "core/support/JsonCodec.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QStringDecoder>

#include <algorithm>

namespace halvoro {
namespace {

const char* const kFailurePrefix = "خطا در ارسال درخواست mTLS: ";

MTLSException failure(const QString& reason) {
    return MTLSException(kFailurePrefix + reason.toStdString());
}

// The reply's answer once it finished.
MTLSHttpClient::Outcome outcomeOf(QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without a status no HTTP answer came: the handshake, the connection or the time limit
    // failed. A status outside 2xx is still an answer.
    if (!status.isValid()) return failure(reply.errorString());
    // Stateless decoding also reports a sequence cut off at the end of the body as an error,
    // instead of holding it back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString body = decoder.decode(reply.readAll());
    if (decoder.hasError()) return failure(QStringLiteral("the reply is not UTF-8"));
    return MTLSResponse{status.toInt(), std::move(body)};
}

} // namespace

Json MTLSResponse::jsonBody() const {
    return parseJsonOrDiscarded(body.toStdString());
}

std::string MTLSResponse::toString() const {
    return "MTLSResponse(statusCode: " + std::to_string(statusCode) +
           ", body: " + body.toStdString() + ")";
}

MTLSHttpClient::MTLSHttpClient(const MyHttpOverrides& http, std::string privateKeyPem,
                               std::string certificatePem)
    : http_(http), privateKeyPem_(std::move(privateKeyPem)),
      certificatePem_(std::move(certificatePem)) {}

MTLSHttpClient::~MTLSHttpClient() {
    if (!network_) return;
    // `abort` emits `finished`, which would call the answer, so the handlers are disconnected
    // first. That also drops their `deleteLater`; the replies are then freed with `network_`,
    // their parent.
    for (QNetworkReply* reply : network_->findChildren<QNetworkReply*>()) {
        reply->disconnect();
        reply->abort();
    }
}

void MTLSHttpClient::post(const QUrl& url, const std::optional<std::string>& body,
                          const Headers& headers, Answer answer) {
    const QSslKey key(QByteArray::fromStdString(privateKeyPem_), QSsl::Ec, QSsl::Pem);
    const QList<QSslCertificate> chain =
        QSslCertificate::fromData(QByteArray::fromStdString(certificatePem_), QSsl::Pem);
    // Checked before the network is made, so an unreadable PEM sends nothing.
    if (key.isNull() || chain.isEmpty())
        return answer(failure(QStringLiteral("the certificate or its key does not read")));
    if (!network_) network_ = std::make_unique<QNetworkAccessManager>();

    // Starts from the TLS settings `prepared` put on the request and replaces only the client's
    // chain and key. A fresh configuration would lose the others.
    QNetworkRequest request = http_.prepared(QNetworkRequest(url));
    QSslConfiguration tls = request.sslConfiguration();
    tls.setLocalCertificateChain(chain);
    tls.setPrivateKey(key);
    request.setSslConfiguration(tls);
    // The certificate and the token go to their own origin and nowhere else.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    // A name listed twice keeps its last value. With a body, the content type set below replaces
    // one given here.
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    if (body)
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json; charset=utf-8"));
    QNetworkReply* reply =
        network_->post(request, body ? QByteArray::fromStdString(*body) : QByteArray());
    // `deleteLater` waits for the event loop, so `outcomeOf` can still read the reply. The handler
    // holds no pointer to the client.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, answer = std::move(answer)] {
        reply->deleteLater();
        answer(outcomeOf(*reply));
    });
}

// Releasing the pointer first leaves `network_` empty, so a `post` made meanwhile gets a new
// network while the old one runs down.
void MTLSHttpClient::close() {
    if (!network_) return;
    QNetworkAccessManager* closing = network_.release();
    // Finished replies can remain children until their `deleteLater` runs, so it is running
    // replies that are looked for, not children.
    const auto running = [closing] {
        const QList<QNetworkReply*> replies = closing->findChildren<QNetworkReply*>();
        return std::any_of(replies.begin(), replies.end(),
                           [](const QNetworkReply* reply) { return reply->isRunning(); });
    };
    if (!running()) {
        closing->deleteLater();
        return;
    }
    // Each running request finishes first; the last one takes the network with it.
    for (QNetworkReply* reply : closing->findChildren<QNetworkReply*>())
        QObject::connect(reply, &QNetworkReply::finished, closing, [closing, running] {
            if (!running()) closing->deleteLater();
        });
}

} // namespace halvoro
