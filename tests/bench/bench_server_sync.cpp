// Synchronising the account from the local API server over HTTPS (request, download, parse,
// typed model, store write) against a bare download of the same bytes with the network manager
// and a plain JSON parse, side by side in one process.
#include "BenchAccount.h"
#include "BenchLoop.h"
#include "core/model/User.h"
#include "core/services/session/AuthFlows.h"
#include "testkit/FakeApi.h"
#include "testkit/FakeApiApp.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <memory>

namespace {

using halvoro::Json;
constexpr const char* kMobile = "09120000000";

// The local API server serving one account of `items` items.
std::unique_ptr<halvoro::test::FakeApi> serverWith(const QTemporaryDir& folder, int items) {
    // The account is filed under kMobile, the same number signIn() asks for, so the two cannot
    // drift apart. accountRecord() gives text, which is parsed here so that it nests as an object
    // in the fixture and not as a quoted string.
    const Json fixture = {
        {"accounts",
         Json::array({{{"mobile", kMobile},
                       {"user", halvoro::parseJson(halvoro::bench::accountRecord(items))}}})}};
    const QString path = folder.filePath(QStringLiteral("accounts.json"));
    QFile file(path);
    // Null tells the benchmark to skip with an error, as there is no fixture to serve.
    if (!file.open(QIODevice::WriteOnly)) return nullptr;
    file.write(QByteArray::fromStdString(fixture.dump()));
    // Closed before the server is made, so that no byte is still in QFile's buffer when the server
    // is given the path.
    file.close();
    halvoro::test::FakeApi::Options options;
    options.accountsFile = path;
    return std::make_unique<halvoro::test::FakeApi>(options);
}

halvoro::test::TestApp::Options againstServer(const halvoro::test::FakeApi& api) {
    return halvoro::test::againstFakeApi(api);
}

// Signs in in two steps, each of which starts a request and runs the event loop until its callback
// has answered. The phone check has to finish first, because the code for the login is read from
// the server afterwards. False means a refusal or a wait that ran out.
bool signIn(halvoro::test::TestApp& app, halvoro::test::FakeApi& api) {
    bool sent = false;
    // An empty reply leaves `sent` false, so a failed check shows up as a wait that reaches its
    // limit.
    app.app.authFlows().checkPhone(kMobile, [&](std::optional<Json> reply) { sent = bool(reply); });
    if (!halvoro::bench::runUntil([&] { return sent; }, 10000)) return false;
    // Empty means no answer yet, so a refusal ends the wait at once and only success gives true.
    std::optional<bool> signedIn;
    app.app.authFlows().login(api.lastCode(kMobile).toStdString(), "",
                              [&](halvoro::AuthFlows::SignIn outcome) {
                                  signedIn = outcome == halvoro::AuthFlows::SignIn::signedIn;
                              });
    return halvoro::bench::runUntil([&] { return signedIn.has_value(); }, 30000) && *signedIn;
}

void BM_SyncOverBareDownload(benchmark::State& state) {
    QTemporaryDir folder;
    const auto api = serverWith(folder, int(state.range(0)));
    if (!api) return state.SkipWithError("fixture not written");
    halvoro::test::StoreTestFolder store;
    halvoro::test::TestApp app(againstServer(*api));
    app.app.store().init(store.storeFolder());
    if (!signIn(app, *api)) return state.SkipWithError("sign-in failed");
    // The token exists only after sign-in, and the bare download needs it to ask for the same
    // account.
    const QByteArray bearer = "Bearer " + QByteArray::fromStdString(app.auth().user->getToken());

    QNetworkAccessManager bare;
    // Built once, outside both timed sides, so that the download's figure holds no cost of putting
    // the request together.
    const QNetworkRequest request = [&] {
        QNetworkRequest plain =
            api->networkRequest(api->url(QStringLiteral("/api/synchronization")));
        plain.setRawHeader("Authorization", bearer);
        plain.setRawHeader("Accept", "application/json");
        plain.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        return plain;
    }();
    const halvoro::bench::Side download{
        "bareUs", "bare download failed", [&] {
            QNetworkReply* reply = bare.post(request, QByteArray());
            if (!halvoro::bench::runUntil([&] { return reply->isFinished(); }, 30000)) return false;
            const bool ok = reply->error() == QNetworkReply::NoError;
            const QByteArray body = reply->readAll();
            // The body has been copied out by now; deleteLater() leaves the reply to be freed by a
            // later turn of the event loop.
            reply->deleteLater();
            const Json parsed = Json::parse(body.constData(), body.constData() + body.size());
            benchmark::DoNotOptimize(parsed);
            return ok && parsed.is_object();
        }};
    const halvoro::bench::Side synchronise{
        "syncUs", "synchronisation failed", [&] {
            std::optional<bool> synced;
            app.app.authFlows().synchronize({}, [&](bool ok) { synced = ok; });
            return halvoro::bench::runUntil([&] { return synced.has_value(); }, 30000) && *synced;
        }};
    halvoro::bench::sideBySide(state, download, synchronise);
}
// The argument is the number of items in the account, read through state.range(0).
BENCHMARK(BM_SyncOverBareDownload)
    ->Arg(100)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return halvoro::bench::runOnEventLoop(argc, argv);
}
