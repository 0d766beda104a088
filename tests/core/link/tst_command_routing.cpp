/*
 * Checks which transport a command leaves by. A table gives a forced mode, the board's mode, its
 * address and the command type; each row sets up a session, sends through a CommunicationManager
 * with two recording transports, and compares their shared log with the expected entry. A mode
 * that no session can be put in is checked on chooseRoute directly. The last test covers a
 * transport that is null when the command is sent.
 */
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/CommandRoute.h"
#include "core/link/Communication.h"
#include "core/link/CommunicationManager.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/item/Item.h"
#include "core/model/scenario/Scenario.h"
#include "core/protocol/bridge/COMM_BR_SEND_TELEGRAM.h"
#include "core/support/JsonCodec.h"
#include "testkit/TransportFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace halvoro;
using halvoro::test::BoardAccount;

namespace {

// Writes down what it was given instead of sending it.
class RecordingTransport : public Communication {
public:
    // Keeps a reference to the log, so the vector must outlive the transport. Both transports of a
    // test write to the same vector, which lets one comparison cover both.
    explicit RecordingTransport(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void send(const Command& command, KnxDevice&) override {
        log_.push_back(name_ + " " + commandTypeName(command.commandType()));
    }
    // Logged as "bytes" instead of a command type, so a raw send where a command was expected
    // fails the comparison.
    void sendDirectly(const QByteArray&, KnxDevice&) override { log_.push_back(name_ + " bytes"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// A command that carries nothing but its type, for rows where the body plays no part in the
// expected route.
class AnyCommand : public Command {
public:
    explicit AnyCommand(CommandTypes type) : type_(type) {}
    CommandTypes commandType() const override { return type_; }
    Json toJson() const override { return Json::object(); }

private:
    CommandTypes type_;
};

// Puts the board's session in `mode` as its link would; false for Wire, which is how a main board
// reports a dependent board, never a session's own mode.
bool putIn(BoardSession& session, ConnectionMode mode) {
    switch (mode) {
    case ConnectionMode::Local:
        session.setLocalUp(true);
        return true;
    case ConnectionMode::Internet:
        session.setBrokerUp(true);
        return true;
    case ConnectionMode::Blocked:
        session.setBlocked(true);
        return true;
    // Callers pass the session of a fresh account, so there is nothing to set for this mode.
    case ConnectionMode::NotConnected:
        return true;
    // Leaves the switch for the false below. As there is no default label, a compiler that warns
    // about unhandled enumerators points here when a mode is added.
    case ConnectionMode::Wire:
        break;
    }
    return false;
}

// Shows what reaches it as its board would.
class RecordingItem : public Item {
public:
    // Keeps each update as text, so a test can tell that sending a telegram did not also show it
    // on the item.
    void onUpdateItem(const Json& json, const Command*) override { shown.push_back(json.dump()); }
    std::vector<std::string> shown;
};

} // namespace

TEST(CommandRouting, Table) {
    using CM = ConnectionMode;
    using T = CommandTypes;
    constexpr auto none = std::nullopt;
    // At this address the command type matters. Unforced, LOGIN and GET_INFO still go by udp in
    // the Local, NotConnected and Blocked rows that use them. A telegram is dropped while the
    // board is Local but goes by mqtt when it is NotConnected, and a search likewise is dropped
    // when Local and goes by mqtt when Blocked. Forced to Local, the search does leave by udp,
    // while the telegram is still dropped.
    const char* kBroadcast = "255.255.255.255";
    const char* kOwnAddress = "127.0.0.5";
    // A forced Local or Internet decides over the board's mode: Local forced on an Internet board
    // gives udp. A forced Blocked or NotConnected does not decide, and the board's mode does:
    // Blocked forced on a Local board gives udp, just as the same row with none. Wire, forced or
    // as the board's mode, sends nothing.
    const struct {
        std::optional<CM> forcedTo;
        CM boardMode;
        const char* ip; // null: not known
        T type;
        bool recording;
        const char* expected; // "udp", "mqtt" or "" (nothing)
    } cases[] = {
        {CM::Local, CM::Internet, kOwnAddress, T::COMM_BR_SEND_TELEGRAM, false, "udp"},
        {CM::Local, CM::Internet, nullptr, T::COMM_BR_SEND_TELEGRAM, false, "udp"},
        {CM::Local, CM::Local, kBroadcast, T::COMM_SYS_GET_INFO, false, "udp"},
        {CM::Local, CM::Local, kBroadcast, T::COMM_SYS_LOGIN, false, "udp"},
        {CM::Local, CM::Local, kBroadcast, T::COMM_SEARCH_BOARD, false, "udp"},
        {CM::Local, CM::NotConnected, kBroadcast, T::COMM_BR_SEND_TELEGRAM, false, ""},
        {CM::Internet, CM::Local, kOwnAddress, T::COMM_BR_SEND_TELEGRAM, false, "mqtt"},
        {CM::Internet, CM::Local, kBroadcast, T::COMM_SYS_LOGIN, false, "mqtt"},
        {none, CM::Local, kOwnAddress, T::COMM_BR_SEND_TELEGRAM, false, "udp"},
        {CM::Blocked, CM::Local, kOwnAddress, T::COMM_BR_SEND_TELEGRAM, false, "udp"},
        {none, CM::Local, kBroadcast, T::COMM_SYS_LOGIN, false, "udp"},
        {none, CM::Local, kBroadcast, T::COMM_SYS_GET_INFO, false, "udp"},
        {none, CM::Local, kBroadcast, T::COMM_BR_SEND_TELEGRAM, false, ""},
        {none, CM::Local, kBroadcast, T::COMM_SEARCH_BOARD, false, ""},
        {none, CM::Internet, kOwnAddress, T::COMM_SYS_LOGIN, false, "mqtt"},
        {CM::NotConnected, CM::Internet, kBroadcast, T::COMM_BR_SEND_TELEGRAM, false, "mqtt"},
        {none, CM::NotConnected, kOwnAddress, T::COMM_BR_SEND_TELEGRAM, false, "udp"},
        {none, CM::NotConnected, nullptr, T::COMM_BR_GET_ALL_ITEM_STATES, false, "udp"},
        {none, CM::Blocked, nullptr, T::COMM_SYS_PING, false, "udp"},
        {none, CM::NotConnected, kBroadcast, T::COMM_SYS_LOGIN, false, "udp"},
        {none, CM::Blocked, kBroadcast, T::COMM_SYS_GET_INFO, false, "udp"},
        {none, CM::NotConnected, kBroadcast, T::COMM_BR_SEND_TELEGRAM, false, "mqtt"},
        {none, CM::Blocked, kBroadcast, T::COMM_SEARCH_BOARD, false, "mqtt"},
        {CM::Wire, CM::Local, kOwnAddress, T::COMM_SYS_LOGIN, false, ""},
        {none, CM::Wire, kOwnAddress, T::COMM_SYS_LOGIN, false, ""},
        {none, CM::Wire, nullptr, T::COMM_BR_SEND_TELEGRAM, false, ""},
        // The link keeps nothing in a scene: a recording building's telegrams went into it
        // before they reached the link (ScenarioRecording in the model), and what does reach
        // the link leaves.
        {none, CM::Local, kOwnAddress, T::COMM_BR_SEND_TELEGRAM, true, "udp"},
        {none, CM::Local, kOwnAddress, T::COMM_BR_GET_ALL_ITEM_STATES, true, "udp"},
        {none, CM::Internet, kOwnAddress, T::COMM_SYS_LOGIN, true, "mqtt"},
    };
    // The id is that of the item added for each row, so a telegram shown locally would reach that
    // item and be noticed.
    const Json packet = {{"id", 77}, {"com", 2}, {"st", 1}};
    for (const auto& c : cases) {
        // A new account for each row, so that no link state, address or recorded packet carries
        // over to the next.
        BoardAccount account;
        auto item = std::make_shared<RecordingItem>();
        item->id = 77;
        account.building().addItem(item);
        account.building().scenarioMode = c.recording;
        KnxDevice& board = account.board5();
        BoardSession& session = account.session5();
        const QHostAddress address =
            c.ip ? QHostAddress(QString::fromLatin1(c.ip)) : QHostAddress();
        // A row with a null ip leaves the session's address unset, which must not be treated like
        // broadcast: such rows without a forced mode expect udp when NotConnected or Blocked.
        if (c.ip) session.setBoardAddress(address);

        const std::string expected = c.expected;
        const std::string what = std::string(commandTypeName(c.type)) + " to " +
                                 (c.ip ? c.ip : "no address") + " in mode " +
                                 std::to_string(int(c.boardMode)) + " expects " + expected;
        if (!putIn(session, c.boardMode)) {
            // No session is in this mode: the choice of transport for it, alone.
            const CommandRoute route = expected == "udp"    ? CommandRoute::LocalUdp
                                       : expected == "mqtt" ? CommandRoute::Mqtt
                                                            : CommandRoute::Nothing;
            EXPECT_EQ(chooseRoute(c.forcedTo, c.boardMode,
                                  address.isEqual(QHostAddress(QHostAddress::Broadcast)), c.type),
                      route)
                << what;
            continue;
        }

        // Declared before the router, so it is destroyed after the transports that refer to it.
        std::vector<std::string> sent;
        CommunicationManager router(account.sessions(),
                                    std::make_unique<RecordingTransport>(sent, "udp"),
                                    std::make_unique<RecordingTransport>(sent, "mqtt"));
        const COMM_BR_SEND_TELEGRAM telegram(std::vector<Json>{packet});
        const AnyCommand other(c.type);
        // Telegram rows send a real telegram with a packet, without which the checks on the item
        // and the scenario would prove little. The cast gives both branches a common type, as
        // neither class derives from the other.
        const Command& command =
            c.type == T::COMM_BR_SEND_TELEGRAM ? static_cast<const Command&>(telegram) : other;
        router.send(command, &board, c.forcedTo);

        const std::vector<std::string> routed =
            expected == "udp" || expected == "mqtt"
                ? std::vector<std::string>{expected + " " + commandTypeName(c.type)}
                : std::vector<std::string>{};
        // Comparing the whole log also catches a command sent twice or by both transports.
        EXPECT_EQ(sent, routed) << what;
        EXPECT_TRUE(item->shown.empty()) << what;
        // This matters most in the rows with scenarioMode set, where a link that recorded would
        // leave the telegram's packet here.
        EXPECT_TRUE(account.building().scenario->packets.empty()) << what;
    }
}

TEST(CommandRouting, ATransportNotInPlaceDropsWhatIsRoutedToIt) {
    BoardAccount account;
    KnxDevice& board = account.board5();
    // A Local board with its own address routes to udp, the transport that is null at first. The
    // mqtt one is in place, so an empty log also shows that the ping was not diverted to it.
    account.session5().setLocalUp(true);
    account.session5().setBoardAddress(QHostAddress(QStringLiteral("127.0.0.5")));
    std::vector<std::string> sent;
    CommunicationManager router(account.sessions(), nullptr,
                                std::make_unique<RecordingTransport>(sent, "mqtt"));
    router.send(AnyCommand(CommandTypes::COMM_SYS_PING), &board);
    EXPECT_TRUE(sent.empty());
    router.setLocalTransport(std::make_unique<RecordingTransport>(sent, "udp"));
    router.send(AnyCommand(CommandTypes::COMM_SYS_PING), &board);
    // One entry for two pings: the first was dropped, not kept until the transport came.
    EXPECT_EQ(sent, std::vector<std::string>{"udp COMM_SYS_PING"});
}
