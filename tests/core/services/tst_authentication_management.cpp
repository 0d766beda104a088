// What the services make of the boards' session replies: the certificate service for a board
// whose certificate is not valid, accepted logins for the uploader, and the replies screens wait
// for. What the link makes of them is tested with the board link keeper.
#include "core/link/BoardMessageRouter.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/services/ServiceManager.h"
#include "core/services/session/MainService.h"
#include "testkit/CommandTypesPrinter.h"
#include "testkit/LinkWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// The message type under which the tests below deliver their login replies.
constexpr auto kLoginCommand = CommandTypes::COMM_SYS_LOGIN;
const QHostAddress kAuthBoardAddress(QStringLiteral("192.168.1.50"));
// A reply straight from the local network, not yet authenticated. The tests use it unless they
// pass another origin.
const MessageOrigin kAuthLocalOrigin{
    .sender = kAuthBoardAddress, .fromMqtt = false, .authenticated = false, .mqttConnection = {}};

// GoogleTest builds a new fixture for each test, so a test starts with its own world and no signal
// connections.
class AuthenticationTest : public ::testing::Test {
protected:
    // The body is delivered as text, so parsing is part of what is tested. Without a board the
    // reply goes to the main board.
    void receive(CommandTypes type, const Json& body,
                 const MessageOrigin& origin = kAuthLocalOrigin, KnxDevice* board = nullptr) {
        world.deliver(board ? *board : world.main(), type, body.dump(), origin);
    }
    // With r at 0 the login is accepted; the tests use 3 for a refused one. The other fields stay
    // readable, so a test changes just the one it is about.
    static Json loginReply(std::int64_t r, std::int64_t uv = 3) {
        return {{"r", r},     {"boardId", "HV-MAIN-1"}, {"sv", 12}, {"dv", 4}, {"uv", uv},
                {"tick", 900}};
    }

    test::LinkWorld world;
    // Initialised from world, so it has to stay declared after it.
    AuthenticationManagement& handlers = world.app().serviceManager().authenticationManagement;
};

// Four replies, two signals. The refused one (r 3) and the unreadable one give nothing. The
// stranger's reply is delivered for the main board but reported as NOT-OURS, so the id comes from
// the reply and not from the board it was delivered for.
TEST_F(AuthenticationTest, AcceptedLoginsReachTheUploader) {
    std::vector<std::string> loggedIn;
    QObject::connect(&handlers, &AuthenticationManagement::boardLoggedIn,
                     [&loggedIn](const std::string& boardId) { loggedIn.push_back(boardId); });
    receive(kLoginCommand, loginReply(3));
    Json stranger = loginReply(0);
    stranger["boardId"] = "NOT-OURS";
    receive(kLoginCommand, stranger);
    // Here r is 0, but uv is text and boardId is absent: a good result code alone does not make an
    // accepted login.
    receive(kLoginCommand, Json{{"r", 0}, {"uv", "three"}});
    receive(kLoginCommand, loginReply(0));
    EXPECT_EQ(loggedIn, (std::vector<std::string>{"NOT-OURS", "HV-MAIN-1"}))
        << "the uploader hears of any accepted login";
}

TEST_F(AuthenticationTest, InvalidCertificateStartsTheServiceOncePerBoard) {
    struct Case {
        Json certValid;
        int started;
    };
    // Text counts as well as numbers and booleans, whatever its case and surrounding spaces:
    // "FALSE" and " 0 " both mean not valid. Null says nothing about the certificate and starts
    // nothing.
    const Case cases[] = {{"FALSE", 1}, {" 0 ", 1}, {0, 1}, {false, 1},
                          {"yes", 0},   {true, 0},  {1, 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        // A new world for each value, because the record of an attempt would keep the next case
        // from starting.
        test::LinkWorld fresh;
        MainService& service = fresh.app().mainService();
        const std::string uid = fresh.main().uid;
        Json reply = loginReply(0);
        reply["certValid"] = c.certValid;
        fresh.deliver(fresh.main(), kLoginCommand, reply.dump(), kAuthLocalOrigin);
        // The count for one uid is 0 or 1 here. Adding the count after the second login gives 2 if
        // the service were started again, so a total of 1 proves a single start.
        int started = int(service.certificatesInProgress.count(uid));
        // The board never answers: the preparation ends, and the record is not tried again.
        fresh.clock.advance(30'000);
        // Must be empty before the second login, or the count below would see the first run
        // instead of a new one.
        EXPECT_TRUE(service.certificatesInProgress.empty()) << c.certValid.dump();
        fresh.deliver(fresh.main(), kLoginCommand, reply.dump(), kAuthLocalOrigin);
        started += int(service.certificatesInProgress.count(uid));
        EXPECT_EQ(started, c.started) << c.certValid.dump();
        // The attempt stays on record after the preparation has ended; that record holds back the
        // second start.
        EXPECT_EQ(service.certificateAttempted(fresh.main()), c.started == 1) << c.certValid.dump();
    }
}

TEST_F(AuthenticationTest, RepliesForScreensGoToTheirSignals) {
    Json time, location, search;
    // Goes through the router with a null board, unlike receive(), which always names one.
    const auto searchAnswer = [this](const char* uid) {
        // Anyone on the LAN may answer a search: it comes for no board.
        world.app().boardMessages().route(test::boardMessage(
            nullptr, CommandTypes::COMM_SEARCH_BOARD, Json{{"uid", uid}}.dump(), kAuthLocalOrigin));
    };
    // Nothing is connected yet: a reply no screen waits for must pass without harm.
    receive(CommandTypes::COMM_SYS_GET_TIME, Json{{"r", 0}});
    searchAnswer("X");
    QObject::connect(&handlers, &AuthenticationManagement::boardTimeAnswered,
                     [&time](const Json& reply) { time = reply; });
    QObject::connect(&handlers, &AuthenticationManagement::boardLocationAnswered,
                     [&location](const Json& reply) { location = reply; });
    QObject::connect(&handlers, &AuthenticationManagement::boardSearchAnswered,
                     [&search](const Json& reply) { search = reply; });
    receive(CommandTypes::COMM_SYS_GET_TIME, Json{{"r", 0}, {"h", 9}});
    receive(CommandTypes::COMM_SYS_SET_LOCATION, Json{{"r", 0}, {"lat", 1}});
    // No slot here belongs to this reply. Were it sent to the time or location signal, it would
    // replace the stored reply with one lacking "h" or "lat", and the checks below would fail.
    receive(CommandTypes::COMM_SYS_RELOAD_DATABASE, Json{{"r", 0}});
    searchAnswer("Y");
    EXPECT_EQ(time["h"], 9);
    EXPECT_EQ(location["lat"], 1);
    EXPECT_EQ(search["uid"], "Y");
}

} // namespace
