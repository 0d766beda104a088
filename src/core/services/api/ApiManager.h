#pragma once

#include "core/support/JsonValue.h"
#include "core/support/Urls.h"
#include "core/support/l10n/Language.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvoro {

class Auth;
class MyHttpOverrides;
class Snackbar;
class StorageManager;
class TouchPanelCredentials;
struct AppSettings;

// What a request reads at the moment it leaves and what it reacts with: the network, the
// servers' addresses, the session (token, touch-panel mode and identity), the store and the
// message line. The application object owns every part.
struct ApiContext {
    MyHttpOverrides& http;
    const AppSettings& settings;
    Auth& auth;
    StorageManager& store;
    const Snackbar& snackbar;
    // Renews a wall panel's token after a 401 over mutual TLS; without it such a 401 signs out.
    TouchPanelCredentials* panelCredentials = nullptr;
    // The user's language: the server answers its messages in it. Null: the default language.
    const Language* language = nullptr;
};

// A request as it will leave: its address, headers and JSON body.
struct PlannedRequest {
    QUrl url;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    // None: the request has no body.
    std::optional<QByteArray> body;
};

// One request to the maker's HTTP API: fill it in, call one of its operations once and drop it;
// the answer arrives later on the event loop, exactly once. A failure of any kind (transport,
// time limit, a status outside 2xx) answers none, after the status's reaction: a 401 from the
// main server signs out, a 403 shows the server's errors and ends touch-panel mode, a 422 shows
// the server's "errors", a 503 says the server is being updated.
class ApiManager {
public:
    using Answer = std::function<void(std::optional<QByteArray> body)>;
    // A file of a multipart request: its path on disk and the name the server is given.
    struct PickedFile {
        QString path;
        QString name;
    };

    // `parameters`: a JSON object of texts, numbers or lists of texts; none or {} for none.
    ApiManager(ApiContext& context, Urls url, bool token, JsonValue parameters = {},
               std::vector<PickedFile> files = {}, std::string fileField = "image");

    // A POST of the parameters as the address's query or, with `body`, as the JSON body.
    // `urlParam`, when given, is one more path segment. The answer is the reply's body on a
    // 2xx status, or its reason phrase when the body is empty.
    void connect(Answer answer, bool body = false, const std::string& urlParam = {});
    // Fetches the endpoint by its own method; `urlParam` and `fileName` are path segments.
    // The answer is the body on status 200.
    void download(Answer answer, const std::string& urlParam = {},
                  const std::string& fileName = {});
    // A multipart POST of the parameters as form fields and `bytes` as one file whose field
    // and file name are `name`. True on status 200.
    void uploadFile(const std::string& name, const QByteArray& bytes,
                    std::function<void(bool uploaded)> answer);

    // The request `connect` sends; none when a path segment is refused.
    std::optional<PlannedRequest> planConnect(bool body, const std::string& urlParam) const;
    // The request `download` sends, without its method; none when a path segment is refused.
    std::optional<PlannedRequest> planDownload(const std::string& urlParam,
                                               const std::string& fileName) const;

    // The message a 422 (or 403) reply shows: every text of its "errors" map or list, each
    // followed by a line break; "خطای " and the status when there are none.
    static std::string errorsMessage(const QByteArray& reply, int status);

private:
    // The request goes through the touch-panel relay.
    bool relayed() const;
    // The relayed request goes over mutual TLS: the panel holds a certificate and a token.
    bool overMutualTls() const;
    // The relayed request over mutual TLS; a first 401 renews the token and tries once more.
    // `download`: the answer of a download rather than of `connect`.
    void exchangeOverMutualTls(const std::vector<std::string>& segments, bool download,
                               bool isRetry, Answer answer) const;
    std::vector<std::pair<QByteArray, QByteArray>> headers() const;
    QByteArray wrappedBody() const;
    // `base`: the server's address; none: the endpoint's server.
    std::optional<QUrl> address(const QString& path, const std::vector<std::string>& segments,
                                bool withQuery,
                                const std::optional<QString>& base = std::nullopt) const;

    ApiContext& context_;
    Urls url_;
    bool token_;
    JsonValue parameters_;
    std::vector<PickedFile> files_;
    std::string fileField_;
};

} // namespace halvoro
