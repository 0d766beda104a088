#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/protocol/wire/Cipher.h"
#include "core/support/JsonCodec.h"
#include "testca/TestCertificates.h"
#include "testkit/BuildPaths.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApi.h"

#include <QHttpMultiPart>
#include <QImage>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <typeinfo>

using namespace halvoro;
using halvoro::test::FakeApi;

namespace {

// A built-in account that owns building 10 with its six items. Tests that need something outside
// its reach use building 20, which belongs to another built-in account.
constexpr char kOwner[] = "09120000001";
// Guests have no number of their own, so this one stands in the guest's record and is also the
// number their token is enciphered under.
constexpr char kGuestMobile[] = "09000000000";

// Fills in just the parts most calls need. The method, language, body and trusted authority keep
// the defaults of the request, and a test that needs others sets them on the returned value before
// sending it.
FakeApi::Request post(const QString& path, const QUrlQuery& query = {},
                      const QString& bearer = {}) {
    FakeApi::Request request;
    request.path = path;
    request.query = query;
    request.bearer = bearer;
    return request;
}

QUrlQuery query(std::initializer_list<std::pair<QString, QString>> items) {
    QUrlQuery made;
    for (const auto& [name, value] : items)
        made.addQueryItem(name, value);
    return made;
}

// The token as the client reads it: deciphered under the Base64 text of the holder's number
// and cut at the first NUL.
QString plainToken(const std::string& mobile, const Json& enciphered) {
    // The key is the Base64 text itself, not the bytes it stands for. For "09000000000" it is
    // "MDkwMDAwMDAwMDA=". A token read with another holder's number therefore does not come out as
    // the plain token.
    const std::string key = QByteArray::fromStdString(mobile).toBase64().toStdString();
    const std::string text = Cipher(key).decryptBase64(enciphered.get<std::string>());
    // The deciphered text may be padded with NUL bytes, which must not go into the bearer header.
    // If there is none, find() gives npos and substr() keeps the whole text.
    return QString::fromStdString(text.substr(0, text.find('\0')));
}

// The client's two sign-in steps; the plain token.
QString signIn(FakeApi& api, const QString& mobile, const QString& name = {}) {
    // The check has to come first: it makes the server create the code that the login needs, and
    // with addNewUser it also creates an account for a number the server does not know yet. The
    // name sent with the login matters for such a new account.
    const FakeApi::Reply checked =
        api.send(post("/api/newCheckPhone", query({{"mobile", mobile}, {"addNewUser", "true"}})));
    EXPECT_EQ(checked.status, 200) << checked.body.toStdString();
    const FakeApi::Reply login = api.send(
        post("/api/mobileLogin", query({{"mobile", mobile},
                                        {"password", api.lastCode(mobile)},
                                        {"deviceId", "3f1c0b1e-0000-4000-8000-000000000001"},
                                        {"deviceName", "Windows"},
                                        {"name", name}})));
    EXPECT_EQ(login.status, 200) << login.body.toStdString();
    // The login's token is enciphered under the number that signed in, so the same number is
    // passed on to read it. Callers get the plain text, ready to be used as bearer.
    return plainToken(mobile.toStdString(), login.json()["token"]);
}

std::shared_ptr<User> synchronize(FakeApi& api, const QString& token,
                                  const char* path = "/api/synchronization") {
    const FakeApi::Reply reply = api.send(post(path, {}, token));
    EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    // The record is read with the application's own parser, so a test that uses this helper also
    // checks that the client can read the reply. at() throws if the reply has no user, for example
    // after a refusal.
    return User::fromJson(reply.json().at("user"));
}

QHttpPart textPart(const QByteArray& name, const QByteArray& value) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=\"" + name + "\""));
    part.setBody(value);
    return part;
}

// The content type is fixed here and returns in the server's record of the upload, where a test
// compares it literally. Changing it means changing that expectation as well.
QHttpPart filePart(const QByteArray& name, const QByteArray& fileName, const QByteArray& bytes) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, "text/txt");
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=\"" + name + "\"; filename=\"" + fileName + "\""));
    part.setBody(bytes);
    return part;
}

// A multipart upload as the client's: the fields, then one file.
FakeApi::Reply upload(FakeApi& api, const QString& path, const QString& token,
                      std::initializer_list<std::pair<QByteArray, QByteArray>> fields,
                      const QByteArray& fileField, const QByteArray& bytes) {
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields)
        multipart->append(textPart(name, value));
    // The field's name is used as the file's name too, which is why the recorded upload shows the
    // same word for both. The file comes after the text fields, in the order the parts are
    // appended.
    multipart->append(filePart(fileField, fileField, bytes));
    return api.send(post(path, {}, token), multipart);
}

} // namespace

TEST(FakeApi, ServesTlsThatOnlyItsOwnCaVouchesFor) {
    FakeApi api;
    ASSERT_FALSE(api.output().isEmpty());
    // The first line of output announces the port, and the object is usable as soon as it is
    // constructed. The port is compared with the one the helper itself uses for its addresses.
    EXPECT_EQ(api.output().front(), QStringLiteral("ready %1").arg(api.port()));

    const FakeApi::Reply trusted = api.send(post("/api/information"));
    EXPECT_EQ(trusted.status, 200) << trusted.errorText.toStdString();
    EXPECT_GT(trusted.json()["time"]["year"].get<int>(), 2000);

    QTemporaryDir other;
    // The same request as before, with one difference: the authority it trusts. The first call
    // shows that the endpoint works, so the failure here can only come from the certificate check.
    FakeApi::Request unrelated = post("/api/information");
    unrelated.trustedCa = testca::writeUnrelatedCa(other.path());
    const FakeApi::Reply refused = api.send(unrelated);
    // Status 0 means that no HTTP answer was received at all. The error code then tells a refused
    // handshake from a server that could not be reached.
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(refused.error, QNetworkReply::SslHandshakeFailedError)
        << refused.errorText.toStdString();
}

TEST(FakeApi, SignsInWithTheCodeItSent) {
    FakeApi api;
    const FakeApi::Reply checked =
        api.send(post("/api/newCheckPhone", query({{"mobile", kOwner}, {"addNewUser", "true"}})));
    ASSERT_EQ(checked.status, 200);
    EXPECT_EQ(checked.json()["response"], "sent");
    EXPECT_EQ(checked.json()["content"]["user_id"], 1);
    const QString code = api.lastCode(kOwner);
    // The code is printed as its own line, "code", the number and the code. This is what lets a
    // launcher or a test sign in without a text message.
    EXPECT_TRUE(api.output().contains(QStringLiteral("code %1 %2").arg(kOwner, code)));

    const auto login = [&api](const QString& password) {
        return api.send(post("/api/mobileLogin", query({{"mobile", kOwner},
                                                        {"password", password},
                                                        {"deviceId", "device-1"},
                                                        {"deviceName", "Windows"}})));
    };
    // The right code with a digit added is longer than the right one, so it can never equal it by
    // chance. The right code is used after this refusal, which shows that a failed attempt does
    // not use it up.
    const FakeApi::Reply wrong = login(code + "9");
    EXPECT_EQ(wrong.status, 422);
    EXPECT_TRUE(wrong.json()["errors"]["password"].is_array()) << wrong.body.toStdString();

    const FakeApi::Reply right = login(code);
    ASSERT_EQ(right.status, 200) << right.body.toStdString();
    const QString token = plainToken(kOwner, right.json()["token"]);
    EXPECT_FALSE(token.isEmpty());
    EXPECT_EQ(synchronize(api, token)->mobile, kOwner);

    EXPECT_EQ(login(code).status, 422) << "a code is used up by its sign-in";
    // The token exactly as the login sent it, still enciphered, is refused as bearer. This proves
    // that the client really has to decipher it, and that the server does not accept both forms.
    const QString enciphered = QString::fromStdString(right.json()["token"].get<std::string>());
    EXPECT_EQ(api.send(post("/api/synchronization", {}, enciphered)).status, 401);
    EXPECT_EQ(api.send(post("/api/synchronization")).status, 401);
}

TEST(FakeApi, RefusalsAreWordedInTheLanguageTheClientAsks) {
    FakeApi api;
    // An empty query asks for the "required" message and a number that is too short for the "wrong
    // format" one. "ar-SA" shows that a language with a region is answered in the plain language.
    const struct {
        QUrlQuery query;
        const char* language;
        const char* message;
        const char* field;
    } cases[] = {
        {{}, "fa", "فیلد mobile الزامی است.", "mobile"},
        {{}, "ar-SA", "حقل mobile مطلوب.", "mobile"},
        {{}, "en", "The mobile field is required.", "mobile"},
        {query({{"mobile", "12"}}), "fa", "قالب شماره موبایل نادرست است.", "mobile"},
    };
    for (const auto& c : cases) {
        FakeApi::Request request = post("/api/newCheckPhone", c.query);
        request.language = c.language;
        const FakeApi::Reply reply = api.send(request);
        EXPECT_EQ(reply.status, 422) << c.message;
        EXPECT_EQ(reply.json().value("message", Json()), c.message);
        // The text is expected twice, once as the message of the whole reply and once as the first
        // entry in the list of errors for the field.
        EXPECT_EQ(reply.json()["errors"][c.field][0], c.message);
    }
}

TEST(FakeApi, BuiltInAccountsReadAsTheClientReadsThem) {
    // Building ids and item counts are compared by position, so the order in which the server
    // lists the buildings is part of what is checked. An empty list means that the account exists
    // but owns nothing.
    struct Case {
        const char* mobile;
        // Building id and its number of items, in order.
        std::vector<std::pair<std::int64_t, std::size_t>> buildings;
    };
    const Case cases[] = {
        {"09120000001", {{10, 6}}},
        {"09120000002", {{20, 4}, {30, 3}}},
        {"09123456789", {}}, // a new number gets an empty account
    };
    FakeApi api;
    for (const Case& c : cases) {
        // The name matters for the third number, which the server has not seen before; the two
        // built-in accounts sign in through the same call.
        const auto user = synchronize(api, signIn(api, c.mobile, QStringLiteral("New user")));
        ASSERT_EQ(user->buildings.size(), c.buildings.size()) << c.mobile;
        for (std::size_t i = 0; i < c.buildings.size(); ++i) {
            const Building& building = *user->buildings[i];
            EXPECT_EQ(building.id, c.buildings[i].first) << c.mobile;
            EXPECT_EQ(building.items().size(), c.buildings[i].second) << c.mobile;
            for (const auto& item : building.items()) {
                // typeid looks at the dynamic type only when it is given an object, so the pointer
                // is dereferenced into a reference first. An item whose type the client does not
                // know would remain a plain Item, and that is what fails here.
                const Item& typed = *item;
                EXPECT_NE(typeid(typed), typeid(Item)) << "untyped item " << item->id;
            }
        }
    }
}

TEST(FakeApi, FaultsAnswerInsteadOfTheEndpoint) {
    struct Case {
        const char* what;
        Json fault;
        int status;
        // The exact body; none: only whether it is JSON.
        std::optional<QByteArray> body;
        // Looked at only if no exact body is given. It says whether the reply must parse as JSON:
        // false for the malformed answer, true for the delayed one, which is the endpoint's normal
        // reply arriving late.
        bool json = false;
    };
    // The same errors are set once as text and once as a JSON value, and both must arrive as
    // exactly these bytes. The text is therefore written without spaces, the way a compact dump
    // writes it.
    const QByteArray errors = R"({"errors":{"building":["not yours"]}})";
    const Case cases[] = {
        {"401", {{"status", 401}}, 401, ""},
        {"403 with its body", {{"status", 403}, {"body", errors.toStdString()}}, 403, errors},
        {"422 with JSON as body",
         {{"status", 422}, {"body", parseJson(errors.toStdString())}},
         422,
         errors},
        {"503", {{"status", 503}}, 503, ""},
        {"malformed", {{"malformed", true}}, 200, std::nullopt, false},
        {"delayed, then the endpoint's own", {{"delayMs", 50}}, 200, std::nullopt, true},
        // The client's network stack resends a request whose connection closed unanswered.
        {"dropped", {{"drop", true}, {"times", -1}}, 0, ""},
    };
    FakeApi api;
    // The sign-in happens before a fault is set, so it is undisturbed, and the one token serves
    // the whole table.
    const QString token = signIn(api, kOwner);
    for (const Case& c : cases) {
        Json fault = c.fault;
        fault["path"] = "/api/synchronization";
        // Faults are cleared before the next one is set, so that a case cannot be answered by what
        // an earlier case left behind.
        api.clearFaults();
        api.setFault(fault);
        const FakeApi::Reply reply = api.send(post("/api/synchronization", {}, token));
        EXPECT_EQ(reply.status, c.status) << c.what;
        if (c.body) {
            EXPECT_EQ(reply.body, *c.body) << c.what;
        } else {
            EXPECT_EQ(!reply.json().is_discarded(), c.json) << c.what;
        }
        // Status 0 alone would also fit a timeout or a failed handshake. The error code shows that
        // the server accepted the connection and then closed it without an answer.
        if (c.status == 0) {
            EXPECT_EQ(reply.error, QNetworkReply::RemoteHostClosedError) << c.what;
        }
    }
    // The last case was set with a count of -1 and would go on dropping requests, so it is cleared
    // here. The endpoint must then answer as usual, with the token from before the faults.
    api.clearFaults();
    EXPECT_EQ(api.send(post("/api/synchronization", {}, token)).status, 200);
}

TEST(FakeApi, FaultAppliesAsManyTimesAsAsked) {
    FakeApi api;
    const QString token = signIn(api, kOwner);
    // With a count of 2 the first two calls are answered by the fault and the third reaches the
    // endpoint, which gives 503, 503, 200.
    api.setFault({{"path", "/api/getStatus"}, {"status", 503}, {"times", 2}});
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i)
        statuses.push_back(api.send(post("/api/getStatus", {}, token)).status);
    EXPECT_EQ(statuses, (std::vector<int>{503, 503, 200}));
}

TEST(FakeApi, SlowAnswerHoldsUpNoOtherAndFailsWhenTheServerDies) {
    FakeApi api;
    // 600000 ms is ten minutes, far longer than the test runs, so the answer cannot arrive by
    // itself and the connection stays open until the server is killed.
    api.setFault({{"path", "/api/information"}, {"delayMs", 600000}});
    // A socket of this thread rather than a network manager, whose own thread may still hold
    // the dead connection when the test process ends.
    QSslSocket slow;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The socket does not go through api.send, so it has to be told about the server's own
    // authority. Without it the handshake would fail, since the system's list does not hold that
    // certificate.
    tls.setCaCertificates(QSslCertificate::fromPath(api.caFile()));
    slow.setSslConfiguration(tls);
    const QUrl address = api.url("/api/information");
    slow.connectToHostEncrypted(address.host(), quint16(address.port()));
    // Connecting returns at once and the handshake goes on in the event loop, so the test waits
    // for encryption before it writes the request.
    ASSERT_TRUE(test::waitUntil([&slow] { return slow.isEncrypted(); }))
        << slow.errorString().toStdString();
    // The request is written by hand: a length of 0 and the empty line tell the server that it is
    // complete and no body follows. Without them the server could keep waiting for more instead of
    // starting on the answer.
    slow.write("POST /api/information HTTP/1.1\r\nHost: " + address.host().toUtf8() +
               "\r\nContent-Length: 0\r\n\r\n");
    // The server's own record tells when the slow request has arrived. Only then does a second
    // request show anything about being held up; sent earlier, it could simply have overtaken the
    // first.
    const auto received = [&api] {
        for (const Json& request : api.requests())
            if (request["path"] == "/api/information") return true;
        return false;
    };
    ASSERT_TRUE(test::waitUntil(received));

    EXPECT_EQ(api.send(post("/api/checkVersion")).status, 200);
    // The other endpoint has answered by now, while not one byte has come for the slow one. This
    // rules out that the slow request was finished first and the second one merely waited for it.
    EXPECT_EQ(slow.bytesAvailable(), 0) << "the slow request is still unanswered";

    api.kill();
    ASSERT_TRUE(
        test::waitUntil([&slow] { return slow.state() == QAbstractSocket::UnconnectedState; }));
    // Whatever the socket still holds after the disconnect is read here. A status line would mean
    // that the server had sent an answer before it died.
    EXPECT_FALSE(slow.readAll().startsWith("HTTP/")) << "no answer ever came";
}

TEST(FakeApi, RecordsEveryRequestButItsOwnControl) {
    FakeApi api;
    const QString token = signIn(api, kOwner);
    // The sign-in leaves two requests of its own in the record. They are removed so that the
    // indices below count from the first request of this test.
    api.clearRequests();

    api.send(post("/api/building/getUsers", query({{"id", "10"}}), token));
    FakeApi::Request json = post("/api/tickets/index", {}, token);
    json.body = R"({"hv_building_id":10,"page":1})";
    api.send(json);
    upload(api, "/api/remotes/uploadRemotes", token, {{"building_id", "10"}}, "remotes", "list");
    // A path the server does not know, sent with GET, shows that refused requests are recorded too
    // and that the method is taken from the request rather than assumed.
    FakeApi::Request unknown = post("/api/nothing");
    unknown.method = "GET";
    EXPECT_EQ(api.send(unknown).status, 404);

    const Json requests = api.requests();
    // Four requests were sent since the record was cleared. Clearing and reading it are requests
    // to the server as well, and the count shows that they do not appear in it.
    ASSERT_EQ(requests.size(), 4u) << requests.dump(1);
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(requests[0]["path"], "/api/building/getUsers");
    EXPECT_EQ(requests[0]["query"], Json({{"id", "10"}}));
    EXPECT_EQ(requests[0]["headers"]["authorization"], "Bearer " + token.toStdString());
    EXPECT_EQ(requests[1]["body"], json.body.toStdString());
    EXPECT_EQ(requests[1]["headers"]["content-type"], "application/json");
    // An upload is recorded in parts: the text fields as one object, the files as a list that
    // gives the size instead of the content. The size of 4 is the length of "list".
    EXPECT_EQ(requests[2]["body"]["fields"], Json({{"building_id", "10"}}));
    EXPECT_EQ(requests[2]["body"]["files"],
              Json::parse(R"([{"name":"remotes","fileName":"remotes","contentType":"text/txt",
                               "size":4}])"));
    EXPECT_EQ(requests[3]["method"], "GET");

    api.clearRequests();
    EXPECT_EQ(api.requests(), Json::array());
}

TEST(FakeApi, BuildingFilesComeBackAsUploaded) {
    FakeApi api;
    const QString token = signIn(api, kOwner);
    const auto ask = [&](const char* path, QUrlQuery q) {
        return api.send(post(path, std::move(q), token));
    };

    // The version is a bare number as text, not JSON, and 0 stands for a building that has no list
    // yet. One upload raises it to 1, and that is the version the download then asks for.
    EXPECT_EQ(ask("/api/remotes/getRemotesVersion", query({{"building_id", "10"}})).body, "0");
    EXPECT_EQ(upload(api, "/api/remotes/uploadRemotes", token, {{"building_id", "10"}}, "remotes",
                     "remote list")
                  .status,
              200);
    EXPECT_EQ(ask("/api/remotes/getRemotesVersion", query({{"building_id", "10"}})).body, "1");
    EXPECT_EQ(
        ask("/api/remotes/downloadRemotes", query({{"building_id", "10"}, {"version", "1"}})).body,
        "remote list");

    EXPECT_EQ(
        upload(api, "/api/building/apiStorage/saveFile", token,
               {{"building_id", "10"}, {"folder_name", "Settings"}, {"history_file_count", "1"}},
               "file", R"({"itemViews":{}})")
            .status,
        200);
    // The file was sent under the name "file", but the server files it under a name of its own, so
    // the listing is asked for that name instead of expecting the uploaded one.
    const Json listing = ask("/api/building/apiStorage/getFilesInDirectory",
                             query({{"building_id", "10"}, {"folder_name", "Settings"}}))
                             .json();
    EXPECT_EQ(listing["ok"], "ok");
    ASSERT_EQ(listing["files"].size(), 1u);
    // Four digits, then five groups of a dash and two digits, then the ending: a name such as
    // 2024-06-21-14-05-09.data fits. Only the shape is checked, because the digits differ from run
    // to run.
    const QRegularExpression serverName(QStringLiteral(R"(^\d{4}(-\d\d){5}\.data$)"));
    EXPECT_TRUE(serverName.match(QString::fromStdString(listing["files"][0].get<std::string>()))
                    .hasMatch());
    // The download names the folder and not the file; with a single file there, the answer can
    // only be that one.
    EXPECT_EQ(ask("/api/building/apiStorage/downloadFile",
                  query({{"building_id", "10"}, {"folder_name", "Settings"}}))
                  .body,
              R"({"itemViews":{}})");

    EXPECT_EQ(ask("/api/remotes/getRemotesVersion", query({{"building_id", "20"}})).status, 422)
        << "another account's building";
}

TEST(FakeApi, GuestSignsInWithTheCodeOfAnAccess) {
    FakeApi api;
    const QString owner = signIn(api, kOwner);
    const Json code =
        api.send(post("/api/building/guest/getQrCode",
                      query({{"building_user_id", "190"}, {"newQrCode", "0"}}), owner))
            .json();
    // The code is made by the owner for one access of the building, and the guest needs nothing
    // but this text to log in. No phone number or sent code is involved on the guest's side.
    const QString uuid = QString::fromStdString(code["uuid"].get<std::string>());

    const Json login = api.send(post("/api/guest/login", query({{"uuid", uuid}}))).json();
    EXPECT_EQ(login["building_id"], 10);
    // Null here means that the guest is let in at once. With the access that needs confirmation,
    // used further down, the same field holds the id of the login that is waiting.
    EXPECT_TRUE(login["login"].is_null());
    const QString guest = plainToken(kGuestMobile, login["token"]);
    const auto record = synchronize(api, guest, "/api/guest/synchronization");
    EXPECT_TRUE(record->guest);
    EXPECT_EQ(record->mobile, kGuestMobile);
    ASSERT_EQ(record->buildings.size(), 1u);
    EXPECT_EQ(record->buildings[0]->items().size(), 6u);
    // The owner's token is valid, but not for the guest's synchronisation: the two kinds of
    // session are kept apart.
    EXPECT_EQ(api.send(post("/api/guest/synchronization", {}, owner)).status, 401);

    const Json waiting =
        api.send(post("/api/guest/login", query({{"uuid", "GUEST-VILLA-CONFIRM"}}))).json();
    ASSERT_TRUE(waiting["login"].is_string());
    // A waiting guest gets a token right away and can synchronise with it; the record just says
    // that it is waiting. The same token is used after the confirmation, so no second login is
    // needed.
    const QString waitingGuest = plainToken(kGuestMobile, waiting["token"]);
    EXPECT_TRUE(synchronize(api, waitingGuest, "/api/guest/synchronization")->waiting);
    const QString loginId = QString::fromStdString(waiting["login"].get<std::string>());
    api.send(post("/api/building/guest/adminConfirmation",
                  query({{"building_id", "10"}, {"id", loginId}, {"name", "Tablet"}}), owner));
    EXPECT_FALSE(synchronize(api, waitingGuest, "/api/guest/synchronization")->waiting);
    const Json sessions = api.send(post("/api/building/guest/getActiveSession",
                                        query({{"building_user_id", "190"}}), owner))
                              .json()["session"];
    // One session is listed for this access, that of the first guest. The one confirmed above came
    // in by another code and does not appear here.
    ASSERT_EQ(sessions.size(), 1u);
    const QString sessionId = QString::number(sessions[0]["id"].get<int>());
    api.send(post("/api/building/guest/removeSession", query({{"id", sessionId}}), owner));
    // Removing the session takes effect on the guest's very next request, although the guest's
    // token itself has not changed.
    EXPECT_EQ(api.send(post("/api/guest/synchronization", {}, guest)).status, 401);

    EXPECT_EQ(api.send(post("/api/guest/login", query({{"uuid", "NO-SUCH-CODE"}}))).body, "null");
}

TEST(FakeApi, TicketAnswerKeepsItsFiles) {
    FakeApi api;
    const QString token = signIn(api, kOwner);
    FakeApi::Request tickets = post("/api/tickets/index", {}, token);
    tickets.body = R"({"hv_building_id":10,"page":1})";
    const Json listed = api.send(tickets).json();
    EXPECT_EQ(listed["authUserId"], 501);
    ASSERT_EQ(listed["tickets"]["data"].size(), 1u);

    // The file travels as a part named "files[0]", while the ticket's id and message go in the
    // query of the same request.
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    multipart->append(filePart("files[0]", "photo.jpg", "jpeg bytes"));
    const Json sent = api.send(post("/api/tickets/answer/1",
                                    query({{"ticket_id", "1"}, {"message", "Still dark"}}), token),
                               multipart)
                          .json()["ticketConversation"];
    EXPECT_EQ(sent["message"], "Still dark");
    ASSERT_EQ(sent["files"].size(), 1u);

    const Json page = api.send(post("/api/tickets/getConversation/1",
                                    query({{"ticket_id", "1"}, {"page", "1"}}), token))
                          .json()["conversations"];
    // The answer just sent is the first entry of the first page, so the conversation is listed
    // with the newest entry in front.
    EXPECT_EQ(page["data"][0]["id"], sent["id"]);
    // The download path is built from the id of the answer and the address the server gave the
    // file, not from the name it was uploaded under. Getting the same bytes back shows that the
    // content was kept, and not just the entry.
    const QString download = QStringLiteral("api/tickets/download/%1/%2")
                                 .arg(sent["id"].get<int>())
                                 .arg(QString::fromStdString(sent["files"][0]["address"]));
    EXPECT_EQ(api.send(post(download, {}, token)).body, "jpeg bytes");
}

TEST(FakeApi, TheIrDatabaseChangesAsItsEditorsAsk) {
    FakeApi api;
    const QString token = signIn(api, kOwner);
    const auto json = [&](const QString& path, const QUrlQuery& q = {}) {
        return api.send(post(path, q, token)).json();
    };
    // Collects the names in the order of the reply, so the comparisons below also fix the order of
    // devices, brands, frames and buttons.
    const auto names = [](const Json& list) {
        std::vector<std::string> found;
        for (const Json& record : list)
            found.push_back(record["name"].get<std::string>());
        return found;
    };
    EXPECT_EQ(names(json("/api/remotes/getDevices")["devices"]),
              (std::vector<std::string>{"TV", "Air conditioner", "Receiver"}));
    // The id 9 belongs to the second device, "Air conditioner". The brand requests below use it as
    // a literal, so it is pinned down here.
    EXPECT_EQ(json("/api/remotes/getDevices")["devices"][1]["id"], 9);
    const Json brands = json("/api/remotes/getBrands", query({{"device_id", "9"}}))["brands"];
    ASSERT_EQ(names(brands), (std::vector<std::string>{"Pardis", "Kavir", "Borna"}));
    const QString brand = QString::number(brands[0]["id"].get<int>());

    // The brand's frames with the test codes asked for, "power_on" only when sent.
    const struct {
        // The pair of codes asked for comes back twice, hence four entries for two codes. Without
        // "power_on" just the power code is repeated, which makes two.
        QUrlQuery asked;
        std::vector<std::string> testCodes;
    } cases[] = {
        {query({{"brand_id", brand}, {"power_off", "Power"}, {"power_on", "f_c_a_16"}}),
         {"Power", "f_c_a_16", "Power", "f_c_a_16"}},
        {query({{"brand_id", brand}, {"power_off", "Power"}}), {"Power", "Power"}},
    };
    for (const auto& c : cases) {
        const Json frames = json("/api/remotes/getFrames", c.asked);
        EXPECT_EQ(names(frames["frames"]),
                  (std::vector<std::string>{"PR-100", "PR-200", "PR-300"}));
        EXPECT_EQ(names(frames["testButtons"]), c.testCodes);
    }
    const Json frame = json("/api/remotes/getFrames",
                            query({{"brand_id", brand}, {"power_off", "Power"}}))["frames"][0];
    const QString frameId = QString::number(frame["id"].get<int>());
    // The frame carries an expiry for its editing only while editing is open. The key is absent
    // now and must be there once access has been activated.
    EXPECT_FALSE(frame.contains("edit_access_exp_at"));

    // Buttons change only while the frame's editing is open.
    const QString setButtons = "/api/remotes/setButtons/" + frameId;
    // The request is kept and sent three times: refused before editing is opened, accepted while
    // it is open and refused after it is closed. The path and token stay the same, so the access
    // alone decides.
    FakeApi::Request change = post(setButtons, {}, token);
    change.body = R"({"insert_list": [{"name": "t_c_a_40", "frequency": 38000, "data": "1, 2"}]})";
    EXPECT_EQ(api.send(change).status, 403);
    EXPECT_EQ(json("/api/remotes/activeEditingAccess/" + frameId)["msg"], "ok");
    EXPECT_TRUE(json("/api/remotes/getFrames",
                     query({{"brand_id", brand}, {"power_off", "Power"}}))["frames"][0]
                    .contains("edit_access_exp_at"));
    // The buttons are read before the change because their ids are needed to build it, and because
    // the result is compared with them afterwards.
    const Json before = json("/api/remotes/getButtons", query({{"frame_id", frameId}}))["buttons"];
    // One request inserts a button, updates the first and deletes the second. The ids are written
    // in as numbers, since they are known only at run time.
    change.body =
        QByteArray(
            R"({"insert_list": [{"name": "t_c_a_40", "frequency": 38000, "data": "1, 2"}],)") +
        R"("update_list": [{"id": )" + QByteArray::number(before[0]["id"].get<int>()) +
        R"(, "data": "7"}], "delete_list": [{"id": )" +
        QByteArray::number(before[1]["id"].get<int>()) + "}]}";
    EXPECT_EQ(api.send(change).status, 200);
    const Json after = json("/api/remotes/getButtons", query({{"frame_id", frameId}}))["buttons"];
    // One button added and one removed leave the count as it was. That alone would also fit no
    // change at all, so the entries are checked by position: the old third button moves up to
    // second place and the new one stands last.
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0]["data"], "7");
    EXPECT_EQ(after[1]["name"], before[2]["name"]);
    EXPECT_EQ(after.back()["name"], "t_c_a_40");
    EXPECT_EQ(json("/api/remotes/inactiveEditingAccess/" + frameId)["msg"], "ok");
    EXPECT_EQ(api.send(change).status, 403);

    // Brands and frames added and renamed.
    json("/api/remotes/setBrand", query({{"name", "Sepid"}}));
    // The path decides between adding and renaming: without an id a new brand is made, with an id
    // the brand of that id gets the name. A renamed brand keeps its place and a new one goes to
    // the end.
    json("/api/remotes/setBrand/" + brand, query({{"name", "Pardis 2"}}));
    EXPECT_EQ(names(json("/api/remotes/getBrands", query({{"device_id", "9"}}))["brands"]),
              (std::vector<std::string>{"Pardis 2", "Kavir", "Borna", "Sepid"}));
    json("/api/remotes/setFrame/" + brand, query({{"name", "PR-400"}}));
    // Frames follow the same pattern one level deeper: the brand's id alone adds a frame to it,
    // and the brand's and the frame's ids together rename that frame.
    json("/api/remotes/setFrame/" + brand + "/" + frameId, query({{"name", "PR-101"}}));
    EXPECT_EQ(names(json("/api/remotes/getFrames",
                         query({{"brand_id", brand}, {"power_off", "Power"}}))["frames"]),
              (std::vector<std::string>{"PR-101", "PR-200", "PR-300", "PR-400"}));
}

// A stair light's installation is the demo account's to edit: a malformed body is refused by
// field, another account reaches no such light, and an accepted edit reaches the next
// synchronisation with the numbers as integers and the server's own options kept.
TEST(FakeApi, StairLightEditIsCheckedAndReachesTheSynchronisation) {
    // This server reads the demo's accounts instead of its built-in ones, because the stair light
    // 1017 and its sensors are defined there. No broker is given, as none of the requests below
    // needs one.
    FakeApi api({.accountsFile =
                     test::sourceRoot() + QStringLiteral("/tools/demo/fixtures/demo-account.json"),
                 .brokerHost = {},
                 .brokerPort = 0});
    const QString owner = signIn(api, QStringLiteral("09123456789"));
    // The numbers are sent as texts, as "14" for the number of steps, and are expected back as
    // integers. Each refused case below changes exactly one of these values, so a refusal points
    // to that field.
    const Json valid = {{"start_sensor_id", "1033"},
                        {"end_sensor_id", "1008"},
                        {"type", "rgb"},
                        {"stair_count", "14"},
                        {"start_on", "3"}};
    const auto edit = [&](const QString& path, const Json& body, const QString& token) {
        FakeApi::Request request = post(path, {}, token);
        request.body = QByteArray::fromStdString(body.dump());
        return api.send(request);
    };
    // Gives a copy of the valid body with one key changed. A null value removes the key instead of
    // sending null, which is how the case of the missing sensor is made.
    const auto with = [&valid](const char* key, const Json& value) {
        Json body = valid;
        if (value.is_null()) {
            body.erase(key);
        } else {
            body[key] = value;
        }
        return body;
    };
    const QString path = QStringLiteral("/api/building/items/stair/update/1017");
    struct Case {
        const char* what;
        QString path;
        Json body;
        int status;
        // The field whose error is expected. It is null for the path without a light's id, which
        // ends in a 404 that carries no errors by field.
        const char* field;
    } const cases[] = {
        {"no start sensor", path, with("start_sensor_id", nullptr), 422, "start_sensor_id"},
        {"an end sensor that is a lamp", path, with("end_sensor_id", "1001"), 422, "end_sensor_id"},
        {"a sensor that is no number", path, with("start_sensor_id", "x"), 422, "start_sensor_id"},
        {"a type of another case", path, with("type", "RGB"), 422, "type"},
        {"no steps", path, with("stair_count", "0"), 422, "stair_count"},
        {"first output 0", path, with("start_on", "0"), 422, "start_on"},
        {"a light that is a lamp", QStringLiteral("/api/building/items/stair/update/1001"), valid,
         422, "id"},
        {"no light id", QStringLiteral("/api/building/items/stair/update"), valid, 404, nullptr},
    };
    for (const Case& c : cases) {
        const FakeApi::Reply reply = edit(c.path, c.body, owner);
        EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body.toStdString();
        if (c.field) {
            EXPECT_TRUE(reply.json()["errors"].contains(c.field)) << c.what;
        }
    }
    EXPECT_EQ(edit(path, valid, {}).status, 401) << "without a session";
    // A signed-in user who does not own the light gets 422, the same status as for a bad field,
    // while a request without a token is stopped earlier with 401.
    EXPECT_EQ(edit(path, valid, signIn(api, kOwner)).status, 422) << "another's light";
    // Synchronises anew each time, so the options are those the server holds now. If the light is
    // not found the result is null, and the comparisons after it fail.
    const auto optionsOf = [&] {
        const Json user = api.send(post("/api/synchronization", {}, owner)).json()["user"];
        for (const Json& item : user["buildings"][0]["items"])
            if (item["id"] == 1017) return item["options"];
        return Json();
    };
    // The fixture has 12 steps and the valid body 14. Most of the refused bodies still carried the
    // 14, so a refusal that had saved part of its body would show here.
    ASSERT_EQ(optionsOf()["stair_count"], 12) << "the refused edits changed nothing";

    const FakeApi::Reply accepted = edit(path, valid, owner);
    EXPECT_EQ(accepted.json(), Json({{"msg", "ok"}})) << accepted.body.toStdString();
    const Json options = optionsOf();
    EXPECT_EQ(options["start_sensor_id"], 1033);
    EXPECT_EQ(options["end_sensor_id"], 1008);
    EXPECT_EQ(options["type"], "rgb");
    EXPECT_EQ(options["stair_count"], 14);
    EXPECT_EQ(options["start_on"], 3);
    // The edit does not send "devices", so finding the list still there shows that the new values
    // are merged into the options rather than replacing them.
    EXPECT_TRUE(options["devices"].is_array()) << "the server's own options stay";
}

namespace {

// Two accounts are needed because likes, follows and playlists belong to a listener: one account
// acts, and the other shows what is visible from outside.
constexpr char kMusicListener[] = "09120000003";
constexpr char kMusicOther[] = "09120000004";

FakeApi::Reply musicCall(FakeApi& api, const QString& token, const QString& endpoint,
                         std::initializer_list<std::pair<QString, QString>> items) {
    return api.send(post("/api/musicManager/" + endpoint, query(items), token));
}

// The entries a list reply holds, after checking that it succeeded.
Json musicData(const FakeApi::Reply& reply, const char* list = "content") {
    const Json body = reply.json();
    EXPECT_EQ(reply.status, 200) << reply.body.toStdString();
    EXPECT_EQ(body.value("msg", ""), "ok") << reply.body.toStdString();
    // A successful reply without the list counts as an empty one, so callers can test for
    // emptiness without looking at the shape. Songs arrive under "songs" and the other kinds under
    // "content", which is why the name is a parameter.
    if (!body.contains(list) || !body[list].contains("data")) return Json::array();
    return body[list]["data"];
}

// Songs are read by "index" and not by "id", because their id is a text and get() would throw on
// it. The other lists have integer ids.
std::vector<std::int64_t> musicIds(const Json& entries, const char* key = "id") {
    std::vector<std::int64_t> ids;
    for (const Json& entry : entries)
        ids.push_back(entry.at(key).get<std::int64_t>());
    return ids;
}

// What an entry's value must be: a text, an integer, a list, null or an integer.
enum class FakeMusicValue { text, integer, list, nullOrInteger };
// One row of the expected shape of an entry. An optional key may be absent, but if it is there its
// type is still checked.
struct FakeMusicKey {
    const char* name;
    FakeMusicValue kind;
    bool optional = false;
};

void expectMusicKeys(const Json& entry, const std::vector<FakeMusicKey>& keys) {
    // The check runs both ways. This first pass rejects keys the table does not know, and the
    // second one goes through the table for missing keys and wrong types.
    for (const auto& item : entry.items()) {
        const std::string& name = item.key();
        const auto known = std::ranges::find_if(
            keys, [&name](const FakeMusicKey& key) { return name == key.name; });
        EXPECT_NE(known, keys.end()) << "unexpected key " << name << " in " << entry.dump();
    }
    for (const FakeMusicKey& key : keys) {
        if (!entry.contains(key.name)) {
            EXPECT_TRUE(key.optional) << key.name << " missing in " << entry.dump();
            // A missing key must not reach the lookup below: operator[] on a constant JSON object
            // requires the key to exist.
            continue;
        }
        const Json& value = entry[key.name];
        const bool fits = key.kind == FakeMusicValue::text      ? value.is_string()
                          : key.kind == FakeMusicValue::integer ? value.is_number_integer()
                          : key.kind == FakeMusicValue::list    ? value.is_array()
                                                             : value.is_null() || value.is_number();
        EXPECT_TRUE(fits) << key.name << " has the wrong type in " << entry.dump();
    }
}

// The texts of integers the client parses.
void expectMusicCounts(const Json& entry, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // Counts such as the likes arrive as text, so the type check by itself would accept words.
        // toLongLong reports failure for an empty text as well, which rules that out too.
        const QString text = QString::fromStdString(entry.at(name).get<std::string>());
        bool isInteger = false;
        text.toLongLong(&isInteger);
        EXPECT_TRUE(isInteger) << name << " in " << entry.dump();
    }
}

} // namespace

TEST(FakeApiMusic, EveryListAnswersEntriesWithTheKeysAndTypesTheClientReads) {
    FakeApi api;
    const QString token = signIn(api, kMusicListener);
    // Songs carry two identifiers, a text "id" and an integer "index". The tests further down need
    // both, since some endpoints take the one and some the other.
    const std::vector<FakeMusicKey> songKeys = {{"id", FakeMusicValue::text},
                                                {"index", FakeMusicValue::integer},
                                                {"fa_title", FakeMusicValue::text, true},
                                                {"title", FakeMusicValue::text},
                                                {"artist_name", FakeMusicValue::text},
                                                {"artist_id", FakeMusicValue::integer},
                                                {"file_size", FakeMusicValue::integer},
                                                {"image_size", FakeMusicValue::integer},
                                                {"is_liked_by_user", FakeMusicValue::integer},
                                                {"path", FakeMusicValue::text},
                                                {"cover", FakeMusicValue::text},
                                                {"special_cover", FakeMusicValue::text},
                                                {"categories", FakeMusicValue::list, true}};
    const std::vector<FakeMusicKey> albumKeys = {
        {"id", FakeMusicValue::integer},       {"name", FakeMusicValue::text},
        {"fa_name", FakeMusicValue::text},     {"artist_id", FakeMusicValue::integer},
        {"artist_name", FakeMusicValue::text}, {"cover", FakeMusicValue::text},
        {"likes", FakeMusicValue::text},       {"play_count", FakeMusicValue::text}};
    const std::vector<FakeMusicKey> artistKeys = {
        {"id", FakeMusicValue::integer},
        {"name", FakeMusicValue::text},
        {"fa_name", FakeMusicValue::text},
        {"cover", FakeMusicValue::text},
        {"special_cover", FakeMusicValue::text},
        {"followed_by_user", FakeMusicValue::nullOrInteger},
        {"likes", FakeMusicValue::text},
        {"play_count", FakeMusicValue::text}};
    const std::vector<FakeMusicKey> playlistKeys = {
        {"id", FakeMusicValue::integer},       {"name", FakeMusicValue::text},
        {"cover", FakeMusicValue::text, true}, {"special_cover", FakeMusicValue::text},
        {"user_id", FakeMusicValue::integer},  {"user_name", FakeMusicValue::text},
        {"public", FakeMusicValue::integer},   {"followed_by_user", FakeMusicValue::nullOrInteger},
        {"likes", FakeMusicValue::text},       {"play_count", FakeMusicValue::text},
        {"in_playlist", FakeMusicValue::text}};
    struct Case {
        const char* endpoint;
        const std::vector<FakeMusicKey>* keys;
    };
    const Case cases[] = {{"songs/getSongs", &songKeys},
                          {"albums/getAlbums", &albumKeys},
                          {"artists/getArtists", &artistKeys},
                          {"playlists/getPlaylists", &playlistKeys}};
    bool sawPersianArtist = false;
    // The titles are gathered over all the sorts and judged after the loops, because a single list
    // need not show each variant.
    std::set<std::string> faTitles;
    bool sawNoCategories = false;
    bool sawNoCover = false;
    for (const Case& listed : cases)
        for (const char* sort : {"top", "newest", "popular", "mine", "userStyle", "exclusive"}) {
            SCOPED_TRACE(std::string(listed.endpoint) + " " + sort);
            // Comparing the address of the key table tells the songs apart from the other lists,
            // without a further member in Case.
            const bool songs = listed.keys == &songKeys;
            const Json data = musicData(
                musicCall(
                    api, token, listed.endpoint,
                    {{"type", sort}, {"page", "1"}, {"limitation", "100"}, {"only_specials", "0"}}),
                songs ? "songs" : "content");
            // A new listener may own nothing yet, so the list of their own entries is allowed to
            // be empty. The other sorts have to show something, or the checks in the loop below
            // would pass without having run.
            if (std::string_view(sort) != "mine") {
                EXPECT_FALSE(data.empty());
            }
            for (const Json& entry : data) {
                expectMusicKeys(entry, *listed.keys);
                if (listed.keys != &songKeys) expectMusicCounts(entry, {"likes", "play_count"});
                if (songs) {
                    // dump() keeps the quotes, so an empty title is stored as two quote characters
                    // and cannot be mistaken for the word used when the key is missing.
                    faTitles.insert(entry.contains("fa_title") ? entry["fa_title"].dump()
                                                               : "absent");
                    sawNoCategories = sawNoCategories || !entry.contains("categories");
                    sawPersianArtist = sawPersianArtist ||
                                       QString::fromStdString(entry["artist_name"]).contains(u'ا');
                }
                // Only the playlists' table allows the cover to be missing; in the other lists the
                // key check above would already have failed.
                sawNoCover = sawNoCover || !entry.contains("cover");
            }
        }
    // The client's fallbacks are met as well: no Persian title, no genres, no playlist cover.
    EXPECT_TRUE(faTitles.contains("absent"));
    EXPECT_TRUE(faTitles.contains("\"\""));
    // Two of the entries are "absent" and the empty text, so more than three means that at least
    // two real titles were seen as well.
    EXPECT_GT(faTitles.size(), 3U);
    EXPECT_TRUE(sawNoCategories);
    EXPECT_TRUE(sawNoCover);
    EXPECT_TRUE(sawPersianArtist);

    const FakeApi::Reply unknownSort = musicCall(api, token, "songs/getSongs", {{"type", "best"}});
    EXPECT_EQ(unknownSort.status, 422);
}

TEST(FakeApiMusic, PagesRunToAnEmptyPageEvenInALargeLibrary) {
    FakeApi::Options large;
    // The size is set in the options because the library is fixed when the server starts.
    large.musicSongs = 10000;
    FakeApi api(large);
    const QString token = signIn(api, kMusicListener);
    const auto songsPage = [&](int page) {
        return musicData(
            musicCall(api, token, "songs/getSongs",
                      {{"type", "newest"}, {"page", QString::number(page)}, {"limitation", "24"}}),
            "songs");
    };
    // 10,000 songs: 416 full pages of 24, then 16, then nothing.
    EXPECT_EQ(songsPage(1).size(), 24U);
    // The newest song has the highest index, so the first page starts at 10000. Page 417 comes
    // after 416 × 24 = 9984 songs and holds the last 16, down to index 1.
    EXPECT_EQ(songsPage(1).front()["index"], 10000);
    EXPECT_EQ(songsPage(417).size(), 16U);
    EXPECT_EQ(songsPage(417).back()["index"], 1);
    EXPECT_TRUE(songsPage(418).empty());

    std::vector<std::int64_t> seen;
    for (int page = 1;; ++page) {
        const Json data = musicData(
            musicCall(api, token, "artists/getArtists",
                      {{"type", "top"}, {"page", QString::number(page)}, {"limitation", "24"}}));
        if (data.empty()) break;
        // The loop ends on an empty page, and this bound keeps it from running for ever if the
        // server repeated its pages. 40 artists at 24 a page fill two pages, so the third one must
        // be empty.
        ASSERT_LE(page, 2);
        const auto ids = musicIds(data);
        seen.insert(seen.end(), ids.begin(), ids.end());
    }
    EXPECT_EQ(seen.size(), 40U);
    // The set drops repeated ids, so equal sizes show that no artist came twice and that none was
    // skipped between the pages.
    EXPECT_EQ(std::set<std::int64_t>(seen.begin(), seen.end()).size(), 40U);
}

TEST(FakeApiMusic, TheNewestSongsAreNewAsManyAsAskedFortyByDefault) {
    struct Case {
        int newSongs;
        std::size_t listed;
    };
    // -1 asks for no particular number and gets the default of 40; 100 makes the whole library new
    // and 0 none of it.
    for (const Case c : {Case{-1, 40}, Case{100, 100}, Case{0, 0}}) {
        SCOPED_TRACE(c.newSongs);
        FakeApi::Options options;
        options.musicSongs = 100;
        options.musicNewSongs = c.newSongs;
        FakeApi api(options);
        const QString token = signIn(api, kMusicListener);
        const Json data = musicData(musicCall(api, token, "songs/getSongs",
                                              {{"type", "newest"},
                                               {"only_new_musics", "1"},
                                               {"page", "1"},
                                               {"limitation", "100"}}),
                                    "songs");
        EXPECT_EQ(data.size(), c.listed);
        if (!data.empty()) {
            // With the newest first, the last entry has the lowest index. For 40 of 100 songs that
            // is 100 - 40 + 1 = 61, and for all 100 it is 1. The empty list is left out because
            // back() needs an entry.
            EXPECT_EQ(data.back()["index"], 100 - int(c.listed) + 1);
        }
    }
}

TEST(FakeApiMusic, SearchFindsNamesThatContainTheTextWhateverItsCase) {
    FakeApi api;
    const QString token = signIn(api, kMusicListener);
    struct Case {
        const char* endpoint;
        const char* list;
        QString search;
        // The keys in which the text may be found. One of them is enough, since a song may match
        // by its artist while its title does not contain the text.
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {"songs/getSongs", "songs", QStringLiteral("rIVER"), {"title", "fa_title", "artist_name"}},
        {"songs/getSongs", "songs", QStringLiteral("باران"), {"title", "fa_title", "artist_name"}},
        {"artists/getArtists", "content", QStringLiteral("سارا"), {"name", "fa_name"}},
        {"albums/getAlbums", "content", QStringLiteral("NIGHT"), {"name", "fa_name"}},
        {"playlists/getPlaylists", "content", QStringLiteral("mix"), {"name"}}};
    for (const Case& searched : cases) {
        SCOPED_TRACE(searched.endpoint + (" " + searched.search.toStdString()));
        const Json data = musicData(
            musicCall(api, token, searched.endpoint,
                      {{"type", "top"}, {"name", searched.search}, {"limitation", "100"}}),
            searched.list);
        EXPECT_FALSE(data.empty());
        for (const Json& entry : data) {
            // value() gives an empty text for a key that is not there, as a song may come without
            // a Persian title. The comparison ignores case, like the search itself.
            const bool found = std::ranges::any_of(searched.names, [&](const char* key) {
                return QString::fromStdString(entry.value(key, ""))
                    .contains(searched.search, Qt::CaseInsensitive);
            });
            EXPECT_TRUE(found) << entry.dump();
        }
    }
    // Arabic letters find the Persian ones they stand for.
    const Json persian = musicData(musicCall(api, token, "artists/getArtists",
                                             {{"type", "top"}, {"name", QStringLiteral("کریمی")}}));
    // Checked before the comparison, because two empty lists would be equal as well and the Arabic
    // spelling would then seem to work.
    EXPECT_FALSE(persian.empty());
    EXPECT_EQ(musicData(musicCall(api, token, "artists/getArtists",
                                  {{"type", "top"}, {"name", QStringLiteral("كريمي")}})),
              persian);
    EXPECT_TRUE(musicData(musicCall(api, token, "songs/getSongs",
                                    {{"type", "top"}, {"name", QStringLiteral("no such song")}}),
                          "songs")
                    .empty());
}

TEST(FakeApiMusic, APlaylistIsItsOwnersToChangeAndPrivateUntilMadePublic) {
    FakeApi api;
    const QString owner = signIn(api, kMusicListener);
    const QString other = signIn(api, kMusicOther);
    // The song goes along so that the server can mark the lists that contain it. An empty text is
    // passed where the mark does not matter.
    const auto playlistsOf = [&api](const QString& token, const char* sort, const QString& song) {
        return musicData(musicCall(api, token, "playlists/getPlaylists",
                                   {{"type", sort}, {"song_id", song}, {"limitation", "100"}}));
    };
    const auto has = [](const Json& lists, std::int64_t id) {
        return std::ranges::count(musicIds(lists), id) > 0;
    };

    const FakeApi::Reply created = musicCall(api, owner, "playlists/createPlaylist",
                                             {{"name", QStringLiteral("سفر")}, {"public", "0"}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    EXPECT_EQ(created.json()["name"], "سفر");
    // A created playlist comes back as the reply itself, not inside a list. Its id ties the later
    // steps together: renaming, membership and deleting.
    const std::int64_t id = created.json()["id"];
    EXPECT_TRUE(has(playlistsOf(owner, "mine", {}), id));
    EXPECT_FALSE(has(playlistsOf(other, "mine", {}), id));
    EXPECT_FALSE(has(playlistsOf(other, "top", {}), id));

    // Renamed and made public: the other listener sees it, but it is not theirs.
    const FakeApi::Reply renamed = musicCall(
        api, owner, "playlists/createPlaylist",
        {{"name", QStringLiteral("Road trip")}, {"public", "1"}, {"id", QString::number(id)}});
    // The same endpoint creates and changes. With an id it must return that id, which shows that
    // the existing playlist was changed and no second one was made.
    EXPECT_EQ(renamed.json()["id"], id);
    EXPECT_EQ(renamed.json()["public"], 1);
    EXPECT_TRUE(has(playlistsOf(other, "top", {}), id));
    EXPECT_FALSE(has(playlistsOf(other, "mine", {}), id));
    EXPECT_EQ(musicCall(api, other, "playlists/createPlaylist",
                        {{"name", "Mine now"}, {"public", "1"}, {"id", QString::number(id)}})
                  .status,
              422);

    const Json song =
        musicData(musicCall(api, owner, "songs/getSongs", {{"type", "top"}}), "songs")[0];
    // Adding and removing take the song's integer index, while the mark in the list of playlists
    // is asked for by the text id. Both are read from one entry, so they mean the same song.
    const QString songIndex = QString::number(song["index"].get<std::int64_t>());
    const QString uuid = QString::fromStdString(song["id"]);
    // The mark is the text "1" or "0" and not a boolean. "gone" means that the playlist is no
    // longer in the owner's list, which the deletion at the end relies on.
    const auto membership = [&] {
        for (const Json& list : playlistsOf(owner, "mine", uuid))
            if (list["id"] == id) return list["in_playlist"].get<std::string>();
        return std::string("gone");
    };
    // A refused change is told by the text in "msg", so the text is what is compared here and not
    // the status.
    const auto change = [&](const QString& token, const char* endpoint) {
        return musicCall(api, token, endpoint,
                         {{"playlist_id", QString::number(id)}, {"song_id", songIndex}})
            .json()
            .value("msg", "");
    };
    EXPECT_EQ(membership(), "0");
    // The playlist is public by now, so the other listener can see it and is still refused. Being
    // able to see it does not give the right to change it.
    EXPECT_EQ(change(other, "playlists/addToPlaylist"), "error");
    EXPECT_EQ(change(owner, "playlists/addToPlaylist"), "ok");
    EXPECT_EQ(membership(), "1");
    EXPECT_EQ(
        musicIds(musicData(musicCall(api, other, "songs/getSongs",
                                     {{"type", "newest"}, {"playlist_id", QString::number(id)}}),
                           "songs"),
                 "index"),
        std::vector<std::int64_t>{song["index"].get<std::int64_t>()});
    // Tried while the song is still in the list, so the refusal comes from the ownership and not
    // from there being nothing to remove.
    EXPECT_EQ(change(other, "playlists/removeFromPlaylist"), "error");
    EXPECT_EQ(change(owner, "playlists/removeFromPlaylist"), "ok");
    EXPECT_EQ(membership(), "0");

    const auto deleteAs = [&](const QString& token) {
        return musicCall(api, token, "playlists/deletePlaylist", {{"id", QString::number(id)}})
            .json()
            .value("msg", "");
    };
    // The owner's deletion right after it succeeds, which shows that the refused attempt left the
    // playlist in place.
    EXPECT_EQ(deleteAs(other), "error");
    EXPECT_EQ(deleteAs(owner), "ok");
    EXPECT_EQ(membership(), "gone");
    EXPECT_FALSE(has(playlistsOf(other, "top", {}), id));
}

TEST(FakeApiMusic, LikesAndFollowsAreEachListenersOwn) {
    FakeApi api;
    const QString liker = signIn(api, kMusicListener);
    const QString other = signIn(api, kMusicOther);
    // Songs are reported by index here, which is the number that likeSong takes as its "id".
    const auto favourites = [&api](const QString& token) {
        return musicIds(musicData(musicCall(api, token, "songs/getSongs",
                                            {{"type", "newest"}, {"only_favorites", "1"}}),
                                  "songs"),
                        "index");
    };
    // The playlists' reply carries this flag beside its list, and it has to be asked for with the
    // query. It tells whether the listener has liked any song, not whether a playlist was liked.
    const auto hasFavorite = [&api](const QString& token) {
        return musicCall(api, token, "playlists/getPlaylists",
                         {{"type", "mine"}, {"with_favorites", "1"}})
            .json()
            .at("hasFavorite");
    };
    EXPECT_EQ(hasFavorite(liker), false);
    const Json liked = musicCall(api, liker, "songs/likeSong", {{"id", "7"}}).json();
    EXPECT_EQ(liked, (Json{{"msg", "ok"}, {"liked", true}}));
    EXPECT_EQ(favourites(liker), std::vector<std::int64_t>{7});
    EXPECT_TRUE(favourites(other).empty());
    EXPECT_EQ(hasFavorite(liker), true);
    EXPECT_EQ(hasFavorite(other), false);
    const Json song =
        musicData(musicCall(api, liker, "songs/getSongs", {{"type", "top"}, {"id", "7"}}), "songs");
    ASSERT_EQ(song.size(), 1U);
    EXPECT_EQ(song[0]["is_liked_by_user"], 1);
    // The same call likes and unlikes. The second one answers false, and the favourites must be
    // empty again after it.
    EXPECT_EQ(musicCall(api, liker, "songs/likeSong", {{"id", "7"}}).json()["liked"], false);
    EXPECT_TRUE(favourites(liker).empty());

    struct Case {
        const char* toggle;
        const char* list;
    };
    for (const Case& followed : {Case{"artists/artistFollowChanged", "artists/getArtists"},
                                 Case{"playlists/followChanged", "playlists/getPlaylists"}}) {
        SCOPED_TRACE(followed.toggle);
        const auto entryOf = [&](const QString& token) {
            for (const Json& entry : musicData(musicCall(api, token, followed.list,
                                                         {{"type", "top"}, {"limitation", "100"}})))
                if (entry["id"] == 2) return entry;
            return Json();
        };
        // If the entry were missing, the null value returned instead would pass this check too.
        // The check that the value is no longer null after the follow is what shows that the entry
        // is really listed.
        EXPECT_TRUE(entryOf(liker)["followed_by_user"].is_null());
        EXPECT_EQ(musicCall(api, liker, followed.toggle, {{"id", "2"}}).json(),
                  (Json{{"msg", "ok"}, {"following", true}}));
        EXPECT_FALSE(entryOf(liker)["followed_by_user"].is_null());
        EXPECT_TRUE(entryOf(other)["followed_by_user"].is_null());
        EXPECT_EQ(musicCall(api, liker, followed.toggle, {{"id", "2"}}).json()["following"], false);
    }
    // An unknown id is reported as an error in the reply, and not taken as a new follow.
    EXPECT_EQ(musicCall(api, liker, "artists/artistFollowChanged", {{"id", "999"}}).json()["msg"],
              "error");
}

TEST(FakeApiMusic, EveryEndpointRefusesARequestWithoutAValidToken) {
    FakeApi api;
    for (const char* endpoint :
         {"songs/getSongs", "playlists/getPlaylists", "artists/getArtists", "albums/getAlbums",
          "playlists/addToPlaylist", "playlists/removeFromPlaylist", "playlists/followChanged",
          "artists/artistFollowChanged", "playlists/createPlaylist", "playlists/deletePlaylist",
          "songs/likeSong"})
        for (const QString& token : {QString(), QStringLiteral("not-a-token")}) {
            SCOPED_TRACE(endpoint);
            EXPECT_EQ(musicCall(api, token, endpoint, {{"type", "top"}, {"id", "1"}}).status, 401);
        }
}

TEST(FakeApiMusic, TheFileStoreServesPngCoversAndMp3SongsOfTheListedSize) {
    FakeApi api;
    const QString token = signIn(api, kMusicListener);
    // No token is passed, so the files are served without a sign-in. The method is changed because
    // post() leaves the default, and these are plain downloads.
    const auto fetch = [&api](const QString& path) {
        FakeApi::Request request = post(QStringLiteral("/music/") + path);
        request.method = "GET";
        return api.send(request);
    };
    const auto expectPng = [&fetch](const QString& path, int width) {
        SCOPED_TRACE(path.toStdString());
        const FakeApi::Reply reply = fetch(path);
        ASSERT_EQ(reply.status, 200);
        // The bytes are read as PNG whatever the path says, since some of the covers checked below
        // end in ".jpg". A failing ASSERT leaves just this lambda, and the loop goes on with the
        // next file.
        const QImage image = QImage::fromData(reply.body, "PNG");
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), width);
    };

    // Songs of three lengths, of artists whose names hold spaces and Persian letters.
    const Json songs = musicData(
        musicCall(api, token, "songs/getSongs", {{"type", "newest"}, {"limitation", "100"}}),
        "songs");
    std::set<std::int64_t> sizes;
    int persianFolders = 0;
    for (const Json& song : songs) {
        const QString folder = QString::fromStdString(song["artist_name"]) + u'/';
        if (folder.contains(u'ا')) {
            // At most three songs from such folders are fetched, enough to try the encoding of the
            // path. Other songs are fetched only for a file size not seen yet, which keeps the
            // number of downloads small.
            if (++persianFolders > 3) continue;
        } else if (sizes.contains(song["file_size"])) {
            continue;
        }
        SCOPED_TRACE(song.dump());
        const FakeApi::Reply file = fetch(folder + QString::fromStdString(song["path"]));
        ASSERT_EQ(file.status, 200);
        // The listed size must be that of the file as delivered. The size is remembered after the
        // download, so the set holds the sizes that were really fetched.
        EXPECT_EQ(file.body.size(), song["file_size"].get<std::int64_t>());
        // An MPEG audio frame starts with eleven set bits: a byte 0xFF, then one whose top three
        // bits are set, as in 0xFB & 0xE0 = 0xE0. A file may also begin with an ID3 tag, which is
        // why that start is accepted as well.
        const bool frameSync = file.body.size() > 2 && quint8(file.body[0]) == 0xFF &&
                               (quint8(file.body[1]) & 0xE0) == 0xE0;
        EXPECT_TRUE(frameSync || file.body.startsWith("ID3"));
        sizes.insert(song["file_size"].get<std::int64_t>());
        expectPng(folder + QString::fromStdString(song["cover"]), 256);
        // Not every song has a special cover; an empty name means there is none. Those that exist
        // lie in a folder of their own and not in the artist's, and are 512 wide instead of 256.
        if (!song["special_cover"].get<std::string>().empty())
            expectPng(QStringLiteral("specials/") + QString::fromStdString(song["special_cover"]),
                      512);
    }
    EXPECT_EQ(sizes.size(), 3U);
    // Without this, a library with no such artist would pass, although no path with Persian
    // letters had been tried.
    EXPECT_GT(persianFolders, 0);

    const Json artist =
        musicData(musicCall(api, token, "artists/getArtists", {{"type", "top"}}))[0];
    expectPng(QString::fromStdString(artist["name"]) + u'/' +
                  QString::fromStdString(artist["cover"]),
              256);
    // An album's cover lies in the folder of its artist, so the path starts with "artist_name" and
    // not with the album's own name.
    const Json album = musicData(musicCall(api, token, "albums/getAlbums", {{"type", "top"}}))[0];
    expectPng(QString::fromStdString(album["artist_name"]) + u'/' +
                  QString::fromStdString(album["cover"]),
              256);
    for (const char* fallback : {"playlists/default.jpg", "playlists/favorite.jpg"})
        expectPng(QString::fromLatin1(fallback), 256);
    // Both misses lie in folders that do exist, so a 404 is shown to depend on the file and not
    // just on the folder.
    EXPECT_EQ(fetch(QStringLiteral("playlists/none.png")).status, 404);
    EXPECT_EQ(
        fetch(QString::fromStdString(artist["name"]) + QStringLiteral("/song-99999.mp3")).status,
        404);
}
