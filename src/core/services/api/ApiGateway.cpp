/*
 * Turns the core's server calls into one-shot `ApiManager` requests and tests whether the main
 * server can be reached. Each call shapes its arguments (query pairs into a JSON object, local
 * files into picked files), builds a temporary manager and starts it with the caller's answer. The
 * temporary dies at the end of the statement while the reply is still under way, so the shared
 * `ApiContext` must outlive the answers. The reachability check goes past `ApiManager` and opens a
 * bare socket.
 */
#include "core/services/api/ApiGateway.h"

#include "core/services/api/MyHttpOverrides.h"
#include "core/support/AppSettings.h"
#include "core/support/JsonCodec.h"

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace halvoro {

namespace {

constexpr int kReachableWithinMs = 5000;

// Folds the pairs into one object: a=1, b=2, a=3 becomes {"a": ["1", "3"], "b": "2"}. The first
// repeat turns the single value into a list and later ones are appended to it.
Json parametersOf(const ServerGateway::Query& query) {
    Json out = Json::object();
    for (const auto& [name, value] : query) {
        // A name given twice is a list, as a query carries it.
        const auto existing = out.find(name);
        if (existing == out.end())
            out[name] = value;
        else if (existing->is_array())
            existing->push_back(value);
        else
            *existing = Json::array({*existing, value});
    }
    return out;
}

} // namespace

void ApiGateway::call(Urls endpoint, const Query& query, bool withToken, Answer answer) {
    ApiManager(context_, endpoint, withToken, parametersOf(query)).connect(std::move(answer));
}

void ApiGateway::callAt(Urls endpoint, const std::string& urlParam, bool withToken, Answer answer) {
    ApiManager(context_, endpoint, withToken).connect(std::move(answer), false, urlParam);
}

void ApiGateway::callWithBody(Urls endpoint, const Json& body, bool withToken, Answer answer) {
    ApiManager(context_, endpoint, withToken, body).connect(std::move(answer), true);
}

void ApiGateway::callAtWithBody(Urls endpoint, const std::string& urlParam, const Json& body,
                                bool withToken, Answer answer) {
    ApiManager(context_, endpoint, withToken, body).connect(std::move(answer), true, urlParam);
}

void ApiGateway::callAtWithQuery(Urls endpoint, const std::string& urlParam, const Query& query,
                                 bool withToken, Answer answer) {
    ApiManager(context_, endpoint, withToken, parametersOf(query))
        .connect(std::move(answer), false, urlParam);
}

void ApiGateway::callAtWithFiles(Urls endpoint, const std::string& urlParam, const Query& query,
                                 const std::string& fileField, const std::vector<LocalFile>& files,
                                 Answer answer) {
    // Only paths and names are passed on; `connect` reads the files' contents when it builds the
    // multipart body.
    std::vector<ApiManager::PickedFile> picked;
    for (const LocalFile& file : files)
        picked.push_back({QString::fromStdString(file.path), QString::fromStdString(file.name)});
    ApiManager(context_, endpoint, true, parametersOf(query), std::move(picked), fileField)
        .connect(std::move(answer), false, urlParam);
}

void ApiGateway::upload(Urls endpoint, const Query& fields, const std::string& fileField,
                        const QByteArray& bytes, std::function<void(bool uploaded)> answer) {
    ApiManager(context_, endpoint, true, parametersOf(fields))
        .uploadFile(fileField, bytes, std::move(answer));
}

void ApiGateway::download(Urls endpoint, const std::string& urlParam, const std::string& fileName,
                          Answer answer) {
    ApiManager(context_, endpoint, true).download(std::move(answer), urlParam, fileName);
}

void ApiGateway::checkConnectedToInternet(std::function<void(bool connected)> answer) {
    const QUrl server(context_.settings.apiServer);
    auto* socket = new QTcpSocket(&context_.http.network());
    // A child of the socket, so it is freed together with it.
    auto* limit = new QTimer(socket);
    limit->setSingleShot(true);
    auto finish = [socket, answer = std::move(answer)](bool connected) {
        // Cuts the handlers of the socket's own signals before `abort()`, so that closing it
        // cannot bring in a second answer.
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
        answer(connected);
    };
    QObject::connect(socket, &QTcpSocket::connected, socket, [finish] { finish(true); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [finish] { finish(false); });
    QObject::connect(limit, &QTimer::timeout, socket, [finish] { finish(false); });
    limit->start(kReachableWithinMs);
    // Port 443 applies only when the address names none. A TCP connection is enough here: no TLS
    // handshake or HTTP request follows.
    socket->connectToHost(server.host(), quint16(server.port(443)));
}

} // namespace halvoro
