/*
 * Plans a request from the endpoint, the parameters and the session, sends it, and turns its
 * status into an answer and a reaction. `connect` and `download` go to the relay over mutual TLS
 * when the panel can, and otherwise send a plan through Qt's network manager and `exchange`;
 * `uploadFile` builds its own plan. The session in `context_` is read as a request is built and
 * changed by reactions to replies, so one reply can alter how the next request is routed. Reply
 * handlers hold copies and a reference to the context, which must outlive them.
 */
#include "core/services/api/ApiManager.h"

#include "core/model/User.h"
#include "core/model/session/Auth.h"
#include "core/model/store/StorageManager.h"
#include "core/protocol/wire/Cipher.h"
#include "core/services/api/MyHttpOverrides.h"
#include "core/services/cert/MTLSHttpClient.h"
#include "core/services/session/TouchPanelCredentials.h"
#include "core/support/AppLogger.h"
#include "core/support/AppSettings.h"
#include "core/support/JsonCodec.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QUrlQuery>

#include <memory>

namespace halvoro {

namespace {

// Every request of a touch panel to the main server goes through this relay.
constexpr const char* kRelayPath = "/api/mtls/deviceRequests";
constexpr int kRelayCommand = 100;

// Title and text for a 503. The pair below is what an upload's 422 shows in place of the server's
// own errors. These texts are fixed and do not follow `context.language`.
const char* kUpdatingTitle = "سرور در حال بروز رسانی است";
const char* kUpdatingMessage = "لطفا پس از دقایقی دوباره امتحان کنید ...";
const char* kWarningTitle = "اخطار";
const char* kCommunicationError = "خطا در ارتباط";

// An absent value, a value that is not an object and {} all count as no parameters, so callers can
// dereference the value once this is true.
bool hasParameters(const JsonValue& parameters) {
    return parameters && parameters->is_object() && !parameters->empty();
}

QString baseAddress(const AppSettings& settings, Servers server) {
    return server == Servers::crm ? settings.crmServer : settings.apiServer;
}

// A path segment from outside (a name or id): one segment, never a step up or aside.
std::optional<QString> segment(const std::string& text) {
    // Percent-encoding leaves dots as they are, so these two need a check of their own. A slash
    // needs none: "a/b" becomes "a%2Fb" and stays one segment.
    if (text == "." || text == "..") return std::nullopt;
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(text)));
}

// A string goes without the quotes `dump()` would add; other values go as their JSON text, so the
// number 5 becomes "5".
QString queryText(const Json& value) {
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

// A list repeats its name: {"id": ["1", "2"]} becomes id=1&id=2, and an empty list adds nothing.
// Anything but an object gives an empty query.
QUrlQuery queryOf(const Json& parameters) {
    QUrlQuery query;
    if (!parameters.is_object()) return query;
    for (const auto& [name, value] : parameters.items()) {
        const QString key = QString::fromStdString(name);
        if (value.is_array()) {
            for (const Json& each : value)
                query.addQueryItem(key, queryText(each));
        } else {
            query.addQueryItem(key, queryText(value));
        }
    }
    return query;
}

// The body as text in UTF-8, whatever character set the reply declares.
QByteArray utf8Body(QNetworkReply& reply, const QByteArray& bytes) {
    const QString type = reply.header(QNetworkRequest::ContentTypeHeader).toString();
    const qsizetype at = type.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    if (at < 0) return bytes;
    // Skips the 8 characters of "charset=" and stops at the next parameter: "text/html;
    // charset=iso-8859-1; x=y" gives "iso-8859-1".
    const QString charset = type.mid(at + 8).section(QLatin1Char(';'), 0, 0).trimmed();
    QStringDecoder decoder(charset.toLatin1().constData());
    // A character set Qt cannot decode leaves the bytes as they came.
    if (!decoder.isValid()) return bytes;
    return QString(decoder.decode(bytes)).toUtf8();
}

// What is left of a finished reply: the body has been read out of it by then, so handlers must
// take it from here.
struct Outcome {
    // None: the request never got a status (transport failure, time limit).
    std::optional<int> status;
    QByteArray body;
    QByteArray reason;
};

// Hands the outcome of `reply` to `done` once, when it finishes; the reply is freed after.
void exchange(QNetworkReply* reply, std::function<void(QNetworkReply&, Outcome)> done) {
    // The reply is also the connection's context object, so the handler and everything it captured
    // go away with the reply.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
        Outcome outcome;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid()) outcome.status = status.toInt();
        outcome.body = reply->readAll();
        outcome.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
        if (!outcome.status)
            AppLogger::e(QStringLiteral("HTTP request %1 failed: %2")
                             .arg(reply->url().path(), reply->errorString()));
        done(*reply, std::move(outcome));
        // Deferred because this runs inside the reply's own signal; `done` still has a live reply,
        // and must not keep it beyond its call.
        reply->deleteLater();
    });
}

// The title comes from the app's texts in the user's language, the message from the server's reply
// or, failing that, the status number.
void showErrors(const ApiContext& context, const QByteArray& reply, int status) {
    const AppLocalizations texts(context.language ? *context.language : kFallbackLanguage);
    context.snackbar.displaySnackbar(std::string(texts.error()),
                                     ApiManager::errorsMessage(reply, status));
}

// A 403: the server's errors; a touch panel refused is a touch panel no more.
void forbidden(ApiContext& context, const QByteArray& reply) {
    showErrors(context, reply, 403);
    Auth& auth = context.auth;
    // For an ordinary user a 403 ends with the message; the session stays.
    if (!auth.touchPanelMode) return;
    auth.registration.clearAll();
    auth.logout();
    // From here `relayed()` is false, so later requests go to the endpoints' own paths. The two
    // stored entries are removed as well, so the store no longer holds them after the mode has
    // ended.
    auth.touchPanelMode = false;
    auth.registration.clearAll();
    context.store.remove("tp_config");
    context.store.remove("isTP");
}

// Only the side effects: the caller still has to answer none. A status without a case, such as
// 500, shows nothing to the user.
void reactToStatus(ApiContext& context, Servers server, int status, const QByteArray& reply) {
    switch (status) {
    case 401:
        // The support desk's refusals leave the session alone.
        if (server == Servers::halvoro) context.auth.logout();
        break;
    case 403:
        forbidden(context, reply);
        break;
    case 422:
        showErrors(context, reply, status);
        break;
    case 503:
        context.snackbar.displaySnackbar(kUpdatingTitle, kUpdatingMessage);
        break;
    default:
        break;
    }
}

// Carries over the address and headers only; the plan's body has to be handed to the network call
// separately.
QNetworkRequest networkRequest(const ApiContext& context, const PlannedRequest& plan) {
    QNetworkRequest request(plan.url);
    for (const auto& [name, value] : plan.headers)
        request.setRawHeader(name, value);
    return context.http.prepared(request);
}

} // namespace

ApiManager::ApiManager(ApiContext& context, Urls url, bool token, JsonValue parameters,
                       std::vector<PickedFile> files, std::string fileField)
    : context_(context), url_(url), token_(token), parameters_(std::move(parameters)),
      files_(std::move(files)), fileField_(std::move(fileField)) {}

// Three things must hold: panel mode, an endpoint of the main server, and not `certificateSign`,
// which goes to its own path even in panel mode.
bool ApiManager::relayed() const {
    return context_.auth.touchPanelMode && urlInfo(url_).server == Servers::halvoro &&
           url_ != Urls::certificateSign;
}

std::vector<std::pair<QByteArray, QByteArray>> ApiManager::headers() const {
    // The server words its messages (a refusal's errors) in the user's language.
    const Language language = context_.language ? *context_.language : kFallbackLanguage;
    // Without the token flag this is the only header, so the plans have to add a Content-Type
    // themselves.
    std::vector<std::pair<QByteArray, QByteArray>> out{
        {"Accept-Language", QByteArray::fromStdString(std::string(languageCode(language)))}};
    if (!token_) return out;
    out.insert(out.end(), {
                              {"Content-Type", "application/json"},
                              {"Accept", "application/json"},
                              {"Access-Control-Allow-Origin", "*"},
                          });
    const User* user = context_.auth.user.get();
    // In panel mode the user's token is left out; `certificateSign` is the exception and still
    // carries it when there is a user.
    const bool panelRequest = context_.auth.touchPanelMode && url_ != Urls::certificateSign;
    if (user && !panelRequest) {
        // An unreadable token (it signs out) goes as no header, never as "Bearer " and noise.
        const std::string token = user->getToken(urlInfo(url_).server);
        if (!token.empty())
            out.emplace_back("Authorization", QByteArray("Bearer ") + token.c_str());
    }
    return out;
}

// Builds the relay's envelope. The endpoint's path, the uid and the parameters are encrypted under
// the registration's `pk`, and the result goes as "data" beside the same uid in plain form. Path
// segments such as `urlParam` are not in here: `address` appends them to the relay's own path.
QByteArray ApiManager::wrappedBody() const {
    const Auth& auth = context_.auth;
    const bool none = !hasParameters(parameters_);
    std::string path(urlInfo(url_).path);
    // The inner path goes without its leading slash: "/api/x" is sent as "api/x".
    if (!path.empty() && path.front() == '/') path.erase(0, 1);
    const Json inner{{"url", path},
                     {"uid", auth.registration.uid},
                     {"command", kRelayCommand},
                     {"parameters", none ? Json{{"hi", "hello"}} : *parameters_}};
    const std::string data = Cipher(auth.registration.pk).encryptStringForServer(inner.dump());
    return QByteArray::fromStdString(Json{{"uid", auth.registration.uid}, {"data", data}}.dump());
}

// Joins server, path and encoded segments: "/api/x" with {"7", ""} ends in "/api/x/7". None comes
// back only for a refused segment, so a call without segments always yields an address.
std::optional<QUrl> ApiManager::address(const QString& path,
                                        const std::vector<std::string>& segments, bool withQuery,
                                        const std::optional<QString>& base) const {
    QString full = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    for (const std::string& text : segments) {
        // An unset `urlParam` or `fileName` arrives as an empty text and must not leave a trailing
        // slash.
        if (text.empty()) continue;
        const auto encoded = segment(text);
        if (!encoded) return std::nullopt;
        full += QLatin1Char('/') + *encoded;
    }
    QUrl url(base.value_or(baseAddress(context_.settings, urlInfo(url_).server)) + full,
             QUrl::StrictMode);
    // Overrides whatever scheme the settings carry, so an address configured with http still
    // leaves as https.
    url.setScheme(QStringLiteral("https"));
    // An unset `parameters_` must not be dereferenced; an empty object just gives an empty query.
    if (withQuery && parameters_) url.setQuery(queryOf(*parameters_));
    return url;
}

std::optional<PlannedRequest> ApiManager::planConnect(bool body,
                                                      const std::string& urlParam) const {
    const bool relay = relayed();
    // A touch panel's request always carries its wrapped body.
    const bool withBody = body || relay;
    const QString path =
        relay ? QString::fromLatin1(kRelayPath) : QString::fromLatin1(urlInfo(url_).path);
    // The parameters travel in one place only: in the address when there is no body, otherwise in
    // the body. A relayed request therefore has no query even if the caller passed `body` as
    // false.
    auto url = address(path, {urlParam}, !withBody);
    if (!url) return std::nullopt;
    PlannedRequest plan{*url, headers(), std::nullopt};
    if (withBody) {
        if (context_.auth.touchPanelMode && url_ != Urls::certificateSign)
            plan.body = wrappedBody();
        else if (hasParameters(parameters_))
            plan.body = QByteArray::fromStdString(parameters_->dump());
    }
    // Every request is a JSON POST, declared as one even without the token's headers and
    // without a body: an undeclared POST is taken for a form by Qt and by servers alike.
    if (!token_) plan.headers.emplace_back("Content-Type", "application/json");
    return plan;
}

// Unlike `planConnect`, the parameters always go into the address, and a POST carries them in its
// body as well. Methods other than POST get no body, in panel mode too.
std::optional<PlannedRequest> ApiManager::planDownload(const std::string& urlParam,
                                                       const std::string& fileName) const {
    const bool relay = relayed();
    const QString path =
        relay ? QString::fromLatin1(kRelayPath) : QString::fromLatin1(urlInfo(url_).path);
    auto url = address(path, {urlParam, fileName}, true);
    if (!url) return std::nullopt;
    PlannedRequest plan{*url, headers(), std::nullopt};
    if (urlInfo(url_).method == UrlMethod::post) {
        if (context_.auth.touchPanelMode)
            plan.body = wrappedBody();
        else if (hasParameters(parameters_))
            plan.body = QByteArray::fromStdString(parameters_->dump());
        if (!token_) plan.headers.emplace_back("Content-Type", "application/json");
    }
    return plan;
}

// Both the certificate and the token are needed. With either missing, a relayed request still goes
// to the relay's path, but through the ordinary network manager and with the plan's headers.
bool ApiManager::overMutualTls() const {
    const TouchPanelRegistration& registration = context_.auth.registration;
    return relayed() && registration.hasCertificate() && registration.hasMtlsToken();
}

// Posts the wrapped body to the relay at the mutual-TLS server and maps the outcome to an answer.
// Apart from choosing the reactions, `download` also decides whether the parameters are repeated
// in the address. `isRetry` marks the second attempt and is what limits a request to one token
// renewal.
void ApiManager::exchangeOverMutualTls(const std::vector<std::string>& segments, bool download,
                                       bool isRetry, Answer answer) const {
    const auto url = address(QString::fromLatin1(kRelayPath), segments, download,
                             context_.settings.mtlsApiServer);
    if (!url) {
        AppLogger::e(QStringLiteral("mTLS request: refused path segment"));
        // Queued so that a refusal also arrives on the event loop, after this call has returned,
        // as callers are promised.
        QMetaObject::invokeMethod(
            &context_.http.network(), [answer] { answer(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    const TouchPanelRegistration& registration = context_.auth.registration;
    // The callback below holds a share of the client, which keeps it alive after this function
    // returns and until the outcome is in.
    auto client = std::make_shared<MTLSHttpClient>(context_.http, registration.privateKeyPem,
                                                   registration.certificatePem);
    // The bearer is the panel's `mtlsToken`, not the user's token. It is read on each attempt, so
    // a retry picks up what the renewal stored in the registration.
    const MTLSHttpClient::Headers headers{
        {"Accept", "application/json"},
        {"Access-Control-Allow-Origin", "*"},
        {"Authorization", QByteArray("Bearer ") + registration.mtlsToken.c_str()}};
    // The request is copied into the answer: the caller may drop it once it has asked.
    client->post(*url, wrappedBody().toStdString(), headers,
                 [self = *this, client, segments, download, isRetry,
                  answer](MTLSHttpClient::Outcome outcome) {
                     client->close();
                     ApiContext& context = self.context_;
                     // A failure below HTTP has no status to react to: it is logged and answered
                     // with none, and the session stays as it is.
                     if (const auto* error = std::get_if<MTLSException>(&outcome)) {
                         AppLogger::e(QString::fromStdString(error->toString()));
                         return answer(std::nullopt);
                     }
                     const auto& response = std::get<MTLSResponse>(outcome);
                     const int status = response.statusCode;
                     // An empty body is answered as an empty body here; the reason phrase that
                     // `connect` falls back on is not used on this path.
                     if (status >= 200 && status <= 299) return answer(response.body.toUtf8());
                     // Each branch returns, so a 401 does not reach `reactToStatus` below. On a
                     // first 401 the token is renewed and the request sent again with `isRetry`
                     // set; a 401 to that one ends the matter.
                     if (status == 401) {
                         // A download's second refusal only fails; a request's signs out.
                         if (isRetry) {
                             if (!download) context.auth.logout();
                             return answer(std::nullopt);
                         }
                         // With nothing to renew the token with, even a download's first 401 signs
                         // out.
                         if (!context.panelCredentials) {
                             context.auth.logout();
                             return answer(std::nullopt);
                         }
                         // The caller's answer is passed along and not called yet; it is due once,
                         // after the renewal fails or the second attempt ends.
                         return context.panelCredentials->refreshMtlsToken(
                             [self, segments, download, answer](bool renewed) {
                                 if (!renewed) {
                                     self.context_.auth.logout();
                                     return answer(std::nullopt);
                                 }
                                 self.exchangeOverMutualTls(segments, download, true, answer);
                             });
                     }
                     // A download reacts to a 403 alone; a 422 or 503 just answers none without a
                     // message.
                     if (download) {
                         if (status == 403) forbidden(context, response.body.toUtf8());
                     } else {
                         reactToStatus(context, Servers::halvoro, status, response.body.toUtf8());
                     }
                     answer(std::nullopt);
                 });
}

// Mutual TLS is decided first, because that path builds its own address, headers and body and
// needs no plan. Otherwise the plan is sent as a POST, with a multipart body in place of the JSON
// one when files were given.
void ApiManager::connect(Answer answer, bool body, const std::string& urlParam) {
    if (overMutualTls()) return exchangeOverMutualTls({urlParam}, false, false, std::move(answer));
    const auto plan = planConnect(body, urlParam);
    if (!plan) {
        AppLogger::e(QStringLiteral("connect: refused path segment"));
        QMetaObject::invokeMethod(
            &context_.http.network(), [answer] { answer(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request = networkRequest(context_, *plan);
    QNetworkAccessManager& network = context_.http.network();
    QNetworkReply* reply = nullptr;
    if (!files_.empty()) {
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (std::size_t i = 0; i < files_.size(); ++i) {
            QFile file(files_[i].path);
            QHttpPart part;
            // Fields are numbered from zero: with the default field name two files go as
            // "image[0]" and "image[1]".
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1[%2]\"; filename=\"%3\"")
                               .arg(QString::fromStdString(fileField_))
                               .arg(i)
                               .arg(files_[i].name));
            // A file that cannot be opened goes as an empty part, which keeps the numbering; the
            // request is still sent.
            part.setBody(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
            multipart->append(part);
        }
        // The multipart's own boundary type replaces the JSON one.
        request.setHeader(QNetworkRequest::ContentTypeHeader, QVariant());
        reply = network.post(request, multipart);
        // `post` does not take ownership, and the parts are read while sending, so the multipart
        // has to live as long as the reply and is freed with it.
        multipart->setParent(reply);
    } else {
        reply = network.post(request, plan->body.value_or(QByteArray()));
    }
    // Copied out because the handler below runs when this object may be gone; it must not capture
    // `this`.
    const Servers server = urlInfo(url_).server;
    const bool logReply = url_ == Urls::certificateSign;
    ApiContext& context = context_;
    exchange(reply, [&context, server, logReply, answer](QNetworkReply& done, Outcome outcome) {
        if (logReply) AppLogger::d(QStringLiteral("certificate sign: %1").arg(outcome.body));
        if (!outcome.status) return answer(std::nullopt);
        const int status = *outcome.status;
        if (status >= 200 && status <= 299) {
            const QByteArray text = utf8Body(done, outcome.body);
            // The fallback keeps a success without content apart from an empty answer: a 204 whose
            // phrase is "No Content" answers "No Content".
            return answer(text.isEmpty() ? outcome.reason : text);
        }
        reactToStatus(context, server, status, outcome.body);
        answer(std::nullopt);
    });
}

// Follows the same order as `connect`, but sends by the endpoint's own method and hands the bytes
// on without converting their character set.
void ApiManager::download(Answer answer, const std::string& urlParam, const std::string& fileName) {
    if (overMutualTls())
        return exchangeOverMutualTls({urlParam, fileName}, true, false, std::move(answer));
    const auto plan = planDownload(urlParam, fileName);
    QNetworkAccessManager& network = context_.http.network();
    if (!plan) {
        AppLogger::e(QStringLiteral("download: refused file name"));
        QMetaObject::invokeMethod(
            &network, [answer] { answer(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    const QNetworkRequest request = networkRequest(context_, *plan);
    QNetworkReply* reply = nullptr;
    // `reply` starts as null and `exchange` connects to it at once, so a method added to
    // `UrlMethod` needs a case here.
    switch (urlInfo(url_).method) {
    case UrlMethod::post:
        reply = network.post(request, plan->body.value_or(QByteArray()));
        break;
    case UrlMethod::get:
        reply = network.get(request);
        break;
    case UrlMethod::deleteMethod:
        reply = network.deleteResource(request);
        break;
    case UrlMethod::patch:
        reply = network.sendCustomRequest(request, "PATCH");
        break;
    }
    ApiContext& context = context_;
    exchange(reply, [&context, answer](QNetworkReply&, Outcome outcome) {
        // Only 200 counts: a 204 or 206 answers none. On this path a 403 is the one status with a
        // reaction; a 401 does not sign out here.
        if (outcome.status == 200) return answer(std::move(outcome.body));
        if (outcome.status == 403) forbidden(context, outcome.body);
        answer(std::nullopt);
    });
}

void ApiManager::uploadFile(const std::string& name, const QByteArray& bytes,
                            std::function<void(bool)> answer) {
    // No segments are passed, so `address` cannot refuse and the result can be dereferenced
    // unchecked. The parameters go into the query here and again as form fields below.
    const auto url = address(QString::fromLatin1(urlInfo(url_).path), {}, true);
    PlannedRequest plan{*url, {}, std::nullopt};
    // The multipart's own type replaces the JSON one.
    for (auto& header : headers())
        if (header.first != "Content-Type") plan.headers.push_back(std::move(header));
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    if (hasParameters(parameters_)) {
        for (const auto& [field, value] : parameters_->items()) {
            QHttpPart part;
            part.setHeader(
                QNetworkRequest::ContentDispositionHeader,
                QStringLiteral("form-data; name=\"%1\"").arg(QString::fromStdString(field)));
            // One part per parameter: a list is not repeated as in a query but goes as its JSON
            // text, so ["1","2"] is a single field.
            part.setBody(queryText(value).toUtf8());
            multipart->append(part);
        }
    }
    QHttpPart file;
    const QString fileName = QString::fromStdString(name);
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"; filename=\"%1\"").arg(fileName));
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/txt"));
    file.setBody(bytes);
    multipart->append(file);
    QNetworkReply* reply = context_.http.network().post(networkRequest(context_, plan), multipart);
    // Ties the multipart to the reply, since it must outlast the sending.
    multipart->setParent(reply);
    ApiContext& context = context_;
    exchange(reply, [&context, answer](QNetworkReply&, Outcome outcome) {
        // A 422 shows the fixed warning and not the server's "errors"; a 403 is handled as for
        // other requests.
        if (outcome.status == 422)
            context.snackbar.displaySnackbar(kWarningTitle, kCommunicationError);
        else if (outcome.status == 403)
            forbidden(context, outcome.body);
        // True for exactly 200, so a 201 reports the upload as failed.
        answer(outcome.status == 200);
    });
}

// Collects texts from lists inside "errors": {"errors": {"name": ["Too short", "Taken"]}} gives
// both texts, each with its line break. A body that is not JSON, or has no such lists, falls
// through to the status text.
std::string ApiManager::errorsMessage(const QByteArray& reply, int status) {
    const Json json = parseJsonOrDiscarded(reply.toStdString());
    std::string message;
    const auto addTexts = [&message](const Json& list) {
        // Texts are taken only from an inner list. In "errors": ["Taken"] the entry is itself a
        // text, so it is skipped and the status text is shown.
        if (!list.is_array()) return;
        for (const Json& text : list)
            if (text.is_string()) message += text.get<std::string>() + "\n";
    };
    if (json.is_object()) {
        if (const auto errors = json.find("errors"); errors != json.end()) {
            if (errors->is_object())
                for (const auto& [key, list] : errors->items())
                    addTexts(list);
            else if (errors->is_array())
                for (const Json& list : *errors)
                    addTexts(list);
        }
    }
    return message.empty() ? "خطای " + std::to_string(status) : message;
}

} // namespace halvoro
