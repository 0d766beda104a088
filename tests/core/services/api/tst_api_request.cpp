/*
 * Checks how an API call is planned, without sending one: the address, headers and body derived
 * from an endpoint, its parameters, the signed-in user, panel mode and language, and the text made
 * of an error reply. Each planning test builds a RequestWorld, changes its auth or language where
 * the case needs it, constructs an ApiManager on the world's context and compares the plan from
 * planConnect or planDownload as text. A plan that comes back empty is a refused request, so tests
 * assert the plan before they read it. In panel mode the body is enciphered, and a helper opens it
 * with the same key the world registered.
 */
#include "core/model/User.h"
#include "core/model/session/Auth.h"
#include "core/model/store/StorageManager.h"
#include "core/protocol/wire/Cipher.h"
#include "core/services/api/ApiManager.h"
#include "core/services/api/MyHttpOverrides.h"
#include "core/support/AppSettings.h"
#include "core/support/JsonCodec.h"
#include "core/support/Snackbar.h"
#include "testkit/StoreTestFolder.h"

#include <gtest/gtest.h>

#include <map>

using namespace halvoro;

namespace {

constexpr const char* kMobile = "09120000001";
constexpr const char* kToken = "plain-token";

// A signed-in user whose stored token deciphers to kToken, against two local servers.
struct RequestWorld {
    // Members are initialised in this order, so the two servers must be set here, before http is
    // built from the settings. The hosts differ, and only the API server has a port, so an address
    // alone shows which server an endpoint chose.
    AppSettings settings = [] {
        AppSettings s = AppSettings::defaults();
        s.apiServer = QStringLiteral("https://api.test:8443");
        s.crmServer = QStringLiteral("https://crm.test");
        return s;
    }();
    MyHttpOverrides http{settings};
    Auth auth;
    StorageManager store;
    Snackbar snackbar;
    // Comes after everything it is built from. Tests change auth once the world exists and expect
    // the next plan to follow, so the context has to see this very member.
    ApiContext context{http, settings, auth, store, snackbar};

    RequestWorld() {
        auto user = std::make_shared<User>();
        user->mobile = kMobile;
        // The stored token is enciphered under the base64 text of the mobile number: 11 digits
        // give 16 characters. A token enciphered under another key would not decipher to kToken,
        // and the bearer header expected below would not match.
        const std::string key = QByteArray(kMobile).toBase64().toStdString();
        user->token = Cipher(key).encryptStringWithZeroPadding(kToken);
        auth.user = user;
    }
    // Leaves the user signed in, so a missing bearer header in panel mode comes from the mode and
    // not from a missing token. The pk is the key that unwrapped() deciphers with; the two
    // literals must stay the same.
    void enterPanelMode() {
        auth.touchPanelMode = true;
        auth.registration.uid = "PANEL-UID";
        auth.registration.pk = "0123456789abcdef";
    }
};

// Sorting the headers by name makes the comparison independent of the order in which the plan
// lists them.
std::map<std::string, std::string> headerMap(const PlannedRequest& plan) {
    std::map<std::string, std::string> out;
    for (const auto& [name, value] : plan.headers)
        out[name.toStdString()] = value.toStdString();
    return out;
}

// The inner request of a touch panel's wrapped body.
Json unwrapped(const QByteArray& body) {
    const Json outer = parseJson(body.toStdString());
    EXPECT_EQ(outer.at("uid"), "PANEL-UID");
    std::string inner =
        Cipher("0123456789abcdef").decryptBase64(outer.at("data").get<std::string>());
    // Deciphering can leave padding after the JSON text, so everything behind the last closing
    // brace is cut off. Without any brace, npos + 1 wraps to 0 and the whole string goes.
    inner.erase(inner.find_last_of('}') + 1);
    return parseJson(inner);
}

} // namespace

TEST(ApiRequest, AddressQueryAndBody) {
    struct Case {
        const char* name;
        Urls url;
        Json parameters;
        // True asks for the parameters as a JSON body, false as a query. With null parameters
        // there is neither, whichever is asked.
        bool body;
        // Added to the path as one percent-encoded segment: "a/b c" becomes a%2Fb%20c, so its
        // slash cannot start a new segment. When empty it adds nothing, not even a slash.
        std::string urlParam;
        const char* address;
        const char* jsonBody; // "" for none
    };
    const Case cases[] = {
        {"query", Urls::checkPhone, Json{{"mobile", kMobile}, {"addNewUser", "true"}}, false, "",
         "https://api.test:8443/api/newCheckPhone?mobile=09120000001&addNewUser=true", ""},
        {"body has no query", Urls::checkVersion, Json{{"app_mime", "exe"}}, true, "",
         "https://api.test:8443/api/checkVersion", R"({"app_mime":"exe"})"},
        {"no parameters, no body", Urls::synchronization, nullptr, true, "",
         "https://api.test:8443/api/synchronization", ""},
        {"url parameter is one segment", Urls::getConversation, Json{{"id", 5}}, false, "a/b c",
         "https://crm.test/api/tickets/getConversation/a%2Fb%20c?id=5", ""},
        {"path without leading slash", Urls::ticketDownload, nullptr, false, "7",
         "https://crm.test/api/tickets/download/7", ""},
        {"lists repeat their name", Urls::getUsers, Json{{"ids", Json::array({"1", "2"})}}, false,
         "", "https://api.test:8443/api/building/getUsers?ids=1&ids=2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestWorld world;
        const auto plan = ApiManager(world.context, c.url, true, JsonValue(c.parameters))
                              .planConnect(c.body, c.urlParam);
        ASSERT_TRUE(plan);
        // The fully encoded form is needed here, since the default form of QUrl::toString would
        // show %20 as a space.
        EXPECT_EQ(plan->url.toString(QUrl::FullyEncoded).toStdString(), c.address);
        EXPECT_EQ(plan->body.value_or(QByteArray()).toStdString(), c.jsonBody);
    }
}

TEST(ApiRequest, HeadersFollowTokenUserAndPanelMode) {
    // The whole map is compared, so a header too many fails a case just like a missing one.
    const std::map<std::string, std::string> jsonHeaders{{"Accept", "application/json"},
                                                         {"Accept-Language", "fa"},
                                                         {"Access-Control-Allow-Origin", "*"},
                                                         {"Content-Type", "application/json"}};
    auto withBearer = jsonHeaders;
    withBearer["Authorization"] = std::string("Bearer ") + kToken;

    struct Case {
        const char* name;
        Urls url;
        bool token;
        bool signedIn;
        bool panel;
        std::map<std::string, std::string> headers;
    };
    // The bearer header needs three things at once: the call asks for the token, a user is signed
    // in, and no panel mode is on. certificateSign is the one panel case here that keeps it. The
    // call without a token also goes without Accept and the Access-Control header.
    const Case cases[] = {
        {"no token: the language, and a POST declared JSON even without a body",
         Urls::login,
         false,
         true,
         false,
         {{"Accept-Language", "fa"}, {"Content-Type", "application/json"}}},
        {"token", Urls::synchronization, true, true, false, withBearer},
        {"the support desk shares the token", Urls::tickets, true, true, false, withBearer},
        {"nobody signed in: no bearer", Urls::synchronization, true, false, false, jsonHeaders},
        {"a panel sends no bearer", Urls::synchronization, true, true, true, jsonHeaders},
        {"but to have its certificate signed", Urls::certificateSign, true, true, true, withBearer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestWorld world;
        if (!c.signedIn) world.auth.user.reset();
        if (c.panel) world.enterPanelMode();
        const auto plan = ApiManager(world.context, c.url, c.token).planConnect(false, "");
        ASSERT_TRUE(plan);
        EXPECT_EQ(headerMap(*plan), c.headers);
    }
}

TEST(ApiRequest, TheServerIsToldTheUsersLanguage) {
    for (const Language language : {Language::English, Language::Arabic, Language::Persian}) {
        RequestWorld world;
        // The context is given the address of the loop variable, which outlives the world created
        // inside the same round.
        world.context.language = &language;
        const auto plan = ApiManager(world.context, Urls::login, false).planConnect(false, "");
        ASSERT_TRUE(plan);
        // A missing header would be inserted here as an empty string, so it fails the comparison
        // instead of throwing.
        EXPECT_EQ(headerMap(*plan)["Accept-Language"], languageCode(language));
    }
}

TEST(ApiRequest, APanelSendsTheMainServerItsRequestsWrappedThroughTheRelay) {
    RequestWorld world;
    world.enterPanelMode();

    // Asked without a body, with a URL parameter that stays out of the inner "url".
    const auto sync =
        ApiManager(world.context, Urls::synchronization, true).planConnect(false, "x");
    // The body is there although planConnect was told false: a wrapped request always travels in
    // one here.
    ASSERT_TRUE(sync && sync->body);
    EXPECT_EQ(sync->url.toString().toStdString(),
              "https://api.test:8443/api/mtls/deviceRequests/x");
    // Compared as text, so the order of the keys counts too. A request without parameters carries
    // the filler {"hi":"hello"}; the next request shows real parameters taking its place.
    EXPECT_EQ(unwrapped(*sync->body).dump(),
              R"({"url":"api/synchronization","uid":"PANEL-UID","command":100,)"
              R"("parameters":{"hi":"hello"}})");

    const auto users = ApiManager(world.context, Urls::getUsers, true, Json{{"building_id", "3"}})
                           .planConnect(false, "");
    ASSERT_TRUE(users && users->body);
    EXPECT_EQ(unwrapped(*users->body).at("parameters").dump(), R"({"building_id":"3"})");

    // Its certificate request keeps its own path and plain parameters.
    const auto sign = ApiManager(world.context, Urls::certificateSign, true, Json{{"csr", "C"}})
                          .planConnect(true, "");
    ASSERT_TRUE(sign && sign->body);
    EXPECT_EQ(sign->url.toString().toStdString(), "https://api.test:8443/api/signCertificate");
    EXPECT_EQ(sign->body->toStdString(), R"({"csr":"C"})");

    // The support desk is not behind the relay.
    const auto tickets = ApiManager(world.context, Urls::tickets, true).planConnect(false, "");
    ASSERT_TRUE(tickets);
    EXPECT_EQ(tickets->url.toString().toStdString(), "https://crm.test/api/tickets/index");
}

TEST(ApiRequest, DownloadsNameTheirFileInOneSegmentAndNeverStepOutOfTheFolder) {
    RequestWorld world;
    // The first argument becomes a path segment of its own ahead of the file name: 12, then
    // plan%201.png.
    const auto image =
        ApiManager(world.context, Urls::displayImage, true).planDownload("12", "plan 1.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->url.toString(QUrl::FullyEncoded).toStdString(),
              "https://api.test:8443/api/building/floors/displayImage/12/plan%201.png");
    EXPECT_FALSE(image->body); // a GET

    const auto file = ApiManager(world.context, Urls::downloadApiFile, true, Json{{"dir", "S"}})
                          .planDownload("", "../../etc/passwd");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->url.toString(QUrl::FullyEncoded).toStdString(),
              "https://api.test:8443/api/building/apiStorage/downloadFile/"
              "..%2F..%2Fetc%2Fpasswd?dir=S");
    // For this endpoint the parameters go out twice, as the query ?dir=S and as the JSON body.
    EXPECT_EQ(file->body.value_or(QByteArray()).toStdString(), R"({"dir":"S"})");

    // Percent-encoding leaves dots as they are, so a segment of only "." or ".." would still be
    // resolved as a step in the path. Such a name gets no plan, both as a file name and as a URL
    // parameter. The longer name above passes because its encoded slashes keep it one segment.
    for (const char* name : {".", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ApiManager(world.context, Urls::downloadApiFile, true).planDownload("", name));
        EXPECT_FALSE(
            ApiManager(world.context, Urls::getConversation, true).planConnect(false, name));
    }
}

TEST(ApiRequest, ErrorsMessageListsEveryTextOfTheReply) {
    // Texts are taken in the order of the reply, "mobile" before "code", each followed by a
    // newline. When "errors" is missing or is a plain string, or the reply is not JSON, the
    // message is built from the status number instead.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"errors": {"mobile": ["a", "b"], "code": ["c"]}})", "a\nb\nc\n"},
        {R"({"errors": [["x"], ["y", "z"]]})", "x\ny\nz\n"},
        {R"({"errors": "flat"})", "خطای 422"},
        {R"({"message": "no errors"})", "خطای 422"},
        {"not json", "خطای 422"},
        {"", "خطای 422"},
    };
    for (const auto& [reply, message] : cases)
        EXPECT_EQ(ApiManager::errorsMessage(reply, 422), message) << reply;
}

TEST(ApiRequest, EveryEndpointHasAPathOnItsServer) {
    // An exact count, so adding or removing an endpoint means changing this number too.
    EXPECT_EQ(allUrls().size(), 93u);
    // Looks for "api/" anywhere rather than at the start, as a path may begin with a slash or not.
    for (Urls url : allUrls())
        EXPECT_NE(urlInfo(url).path.find("api/"), std::string_view::npos);
    EXPECT_EQ(urlInfo(Urls::getBuildingBalance).method, UrlMethod::get);
    EXPECT_EQ(urlInfo(Urls::displayImage).method, UrlMethod::get);
    EXPECT_EQ(urlInfo(Urls::getHelpList).server, Servers::crm);
    EXPECT_EQ(urlInfo(Urls::certificateSign).path, "/api/signCertificate");
}
