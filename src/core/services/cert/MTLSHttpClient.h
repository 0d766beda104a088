#pragma once

#include "core/support/Json.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class QNetworkAccessManager;

namespace halvoro {

class MyHttpOverrides;

struct MTLSResponse {
    int statusCode = 0;
    QString body;

    // The body as JSON; discarded when it is none.
    Json jsonBody() const;
    std::string toString() const;
};

class MTLSException : public std::runtime_error {
public:
    explicit MTLSException(const std::string& text) : std::runtime_error(text), message(text) {}
    std::string message;
    std::string toString() const { return "MTLSException: " + message; }
};

// An HTTPS client that presents a touch panel's certificate (mutual TLS). The server is checked
// as every request of the application checks it (`http`: the system's roots plus the configured
// CA file, never turned off). Its network is made on first use and kept until `close`.
class MTLSHttpClient {
public:
    using Outcome = std::variant<MTLSResponse, MTLSException>;
    using Answer = std::function<void(Outcome)>;
    using Headers = std::vector<std::pair<QByteArray, QByteArray>>;

    // `privateKeyPem` (SEC 1 or PKCS#8) is a secret: it is never logged.
    MTLSHttpClient(const MyHttpOverrides& http, std::string privateKeyPem,
                   std::string certificatePem);
    // Requests still waiting end unanswered.
    ~MTLSHttpClient();
    MTLSHttpClient(const MTLSHttpClient&) = delete;
    MTLSHttpClient& operator=(const MTLSHttpClient&) = delete;

    // POSTs `body` (as JSON in UTF-8, when given) with `headers`; the answer is the reply's status
    // and its strict UTF-8 body, whatever the status, or MTLSException for any failure ("خطا در
    // ارسال درخواست mTLS: " and the reason). It arrives on the event loop, exactly once.
    void post(const QUrl& url, const std::optional<std::string>& body, const Headers& headers,
              Answer answer);
    // Lets requests in progress finish, then drops the network; a later `post` makes a new one.
    void close();

private:
    const MyHttpOverrides& http_;
    std::string privateKeyPem_;
    std::string certificatePem_;
    std::unique_ptr<QNetworkAccessManager> network_;
};

} // namespace halvoro
