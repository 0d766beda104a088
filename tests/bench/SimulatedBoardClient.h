#pragma once

#include "BenchLoop.h"
#include "BoardSimulator.h"
#include "BoardThread.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "testkit/AccountWorld.h"
#include "testkit/ItemFixtures.h"
#include "testkit/TestApp.h"

#include <functional>
#include <memory>

namespace halvoro::bench {

// A client signed in to the item world's account whose main board (100, "HV-MAIN-1") is a
// simulated board on loopback UDP, the two in an encrypted session: what a benchmark of board
// reports and telegrams runs against.
class SimulatedBoardClient {
public:
    static constexpr char kBoardKey[] = "0123456789abcdef";

    // The board keeps `boardItems` (its items file). With `ownThread` it runs on a thread of its
    // own (`simulator()` is then not to be used).
    explicit SimulatedBoardClient(const Json& boardItems, bool ownThread = false)
        : simulator_(ownThread ? nullptr
                               : std::make_unique<boardsim::BoardSimulator>(configFor(boardItems))),
          thread_(ownThread ? std::make_unique<BoardThread>(configFor(boardItems)) : nullptr) {}

    // Starts the board, signs in to the account (every kind's item, then `shape`'s changes) and
    // logs in to the board: null once the session is up, else what failed.
    const char* connect(const std::function<void(Json& account)>& shape = {}) {
        if (simulator_ && !simulator_->start()) return "the board did not start";
        const quint16 port = simulator_ ? simulator_->port() : thread_->port();
        if (port == 0) return "the board did not start";
        client_ = std::make_unique<test::TestApp>(
            test::TestApp::Options{.sendForReal = true, .boardPort = port});
        Json account = test::itemWorldAccount(test::itemRecordsOfEveryKind());
        account["buildings"][0]["devices"][0]["pk"] = kBoardKey;
        if (shape) shape(account);
        user_ = client_->signIn(account);
        KnxDevice& board = *building().getDevice();
        client_->app.communicationManager().initReceiver();
        BoardSession& session = client_->app.boardSessions().of(board);
        session.setBoardAddress(QHostAddress(QHostAddress::LocalHost));
        client_->app.boardLink().sendLogin(board);
        if (!runUntil(
                [&session] { return session.localUp() && session.keys().sessionKey.size() >= 16; }))
            return "no session with the board";
        return nullptr;
    }

    boardsim::BoardSimulator& simulator() { return *simulator_; }
    test::TestApp& client() { return *client_; }
    Building& building() { return *user_->buildings.at(0); }

private:
    static boardsim::BoardSimConfig configFor(const Json& boardItems) {
        boardsim::BoardSimConfig config;
        config.id = 100;
        config.uid = "HV-MAIN-1";
        config.keyText = kBoardKey;
        config.infoLabel = test::kInfoLabel;
        config.commonSession = 0x11110001;
        config.itemsJson = QByteArray::fromStdString(boardItems.dump());
        return config;
    }

    std::unique_ptr<boardsim::BoardSimulator> simulator_;
    std::unique_ptr<BoardThread> thread_;
    std::unique_ptr<test::TestApp> client_;
    std::shared_ptr<User> user_;
};

} // namespace halvoro::bench
