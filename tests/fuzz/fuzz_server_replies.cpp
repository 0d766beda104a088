// Feeds arbitrary bytes as the server's answer to the session's requests: byte 0 picks the
// request (sign-in, synchronisation, status, settings, support desk, building users, tickets),
// the rest is the answer's body, handed to the real services of a signed-in application.

#include "core/model/User.h"
#include "core/model/ticket/CrmInfo.h"
#include "core/model/ticket/Ticket.h"
#include "core/model/ticket/TicketConversation.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/MainService.h"
#include "core/services/session/UsersService.h"
#include "core/support/AppLogger.h"
#include "core/support/JsonCodec.h"
#include "core/support/JsonRead.h"
#include "testkit/ModelFixtures.h"
#include "testkit/TestApp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>

using namespace halvoro;

namespace {

enum class Request : std::uint8_t {
    signIn,
    synchronisation,
    status,
    settings,
    supportDesk,
    buildingUsers,
    tickets,
    count
};

test::TestApp* app = nullptr;
Json* account = nullptr;

// Every list entry of `key` read with `read`; entries that fail are what the screens skip.
template <typename Read> void readEach(const Json& reply, std::string_view key, Read read) {
    const Json* list = json::find(reply, key);
    if (!list || !list->is_array()) return;
    for (const Json& entry : *list) {
        try {
            read(entry);
        } catch (const std::exception&) {
        }
    }
}

void readTickets(const QByteArray& body) {
    const Json reply = parseJsonOrDiscarded(body.toStdString());
    const std::vector<CrmInfo> crmValues = {{1, 2, "open", "v"}};
    if (const Json* tickets = json::find(reply, "tickets"))
        readEach(*tickets, "data",
                 [&](const Json& entry) { (void)Ticket::fromJson(entry, crmValues); });
    readEach(reply, "conversations",
             [](const Json& entry) { (void)TicketConversation::fromJson(entry); });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication qtApp(*argc, *argv);
    static QTemporaryDir storeFolder;
    AppLogger::setLevel(AppLogger::Level::Fatal);
    app = new test::TestApp();
    app->app.store().init(storeFolder.path());
    account = new Json(test::userFixture());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto request = Request(data[0] % std::uint8_t(Request::count));
    const QByteArray body(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    Application& application = app->app;
    app->signIn(*account);
    switch (request) {
    case Request::signIn:
        application.authFlows().login("1234", "", {});
        break;
    case Request::synchronisation:
        application.authFlows().synchronize({});
        break;
    case Request::status:
        application.mainService().getStatus();
        break;
    case Request::settings:
        application.mainService().downloadServerSettings();
        break;
    case Request::supportDesk:
        application.mainService().getCrmInfo();
        break;
    case Request::buildingUsers:
        application.usersService().refreshUsers(10, {});
        break;
    case Request::tickets:
        readTickets(body);
        return 0;
    case Request::count:
        return 0;
    }
    if (!app->server.waiting.empty()) app->server.reply(body);
    // What the answer started (a synchronisation, a page) is dropped unanswered.
    app->server.waiting.clear();
    app->clock.advance(0);
    application.auth().isSyncing = false;
    return 0;
}
