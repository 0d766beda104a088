#pragma once

#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QString>

#include <optional>

namespace halvoro {

struct AppSettings;

// Where every request to the maker's servers leaves from: one network access manager, with the
// servers' certificates checked in the standard way (chain and host name) against the system's
// roots plus, only when the settings name one, an extra CA file. Validation is never turned
// off: a certificate that fails it fails the request.
class MyHttpOverrides {
public:
    explicit MyHttpOverrides(const AppSettings& settings);
    // Requests still waiting end unanswered: their callers are going too.
    ~MyHttpOverrides();
    MyHttpOverrides(const MyHttpOverrides&) = delete;
    MyHttpOverrides& operator=(const MyHttpOverrides&) = delete;

    // `request` with the TLS configuration, the time limit and the redirect policy applied: a
    // request with a token follows no redirect to another origin. Give it its headers first.
    QNetworkRequest prepared(QNetworkRequest request) const;
    QNetworkAccessManager& network() { return network_; }
    // The servers' certificates are checked against these, for whatever else fetches from them.
    QSslConfiguration tlsConfiguration() const;

private:
    QNetworkAccessManager network_;
    QString extraCaFile_;
    // Made at the first request: loading the TLS backend and the system's roots would otherwise
    // delay the window's first paint.
    mutable std::optional<QSslConfiguration> tls_;
    int timeoutMs_;
};

} // namespace halvoro
