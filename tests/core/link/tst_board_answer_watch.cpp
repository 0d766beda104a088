#include "core/link/BoardAnswerWatch.h"
#include "core/link/BoardMessage.h"
#include "core/link/BoardMessageRouter.h"
#include "core/link/BoardSessions.h"
#include "core/model/board/KnxDevice.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "testkit/ManualClock.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// One board watched on a manual clock; the board is heard from as the router hears it.
class Watched {
public:
    Watched() {
        QObject::connect(&watch, &BoardAnswerWatch::stoppedAnswering, [this] { ++told; });
    }

    void telegram(std::int64_t itemId = 7) { watch.expectAnswer(board, itemId); }
    void heard() {
        MessageOrigin origin;
        origin.authenticated = true;
        const CommandTypeBytes ping = commandTypeBytes(CommandTypes::COMM_SYS_PING);
        router.route(BoardMessage(LegacyFrame::legacyFrame(false, ping, QByteArray("{}")), origin,
                                  nullptr, &board));
    }

    halvoro::test::ManualClock clock;
    BoardSessions sessions;
    BoardMessageRouter router{sessions, clock};
    BoardAnswerWatch watch{router, sessions, clock};
    KnxDevice board{5, "B5"};
    int told = 0;
};

} // namespace

// A wait's limit runs from its first telegram, whatever came before it.
TEST(BoardAnswerWatch, ABoardNotHeardWithinTheLimitOfItsFirstTelegramStopsAnswering) {
    constexpr std::int64_t limit = BoardAnswerWatch::kAnswerMs;
    struct Step {
        std::int64_t atMs;
        enum { Telegram, Heard } what;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
        // When the board counts as not answering; 0: never.
        std::int64_t stopsAtMs;
    } cases[] = {
        {"one telegram, no answer", {{0, Step::Telegram}}, limit},
        {"a later telegram waits with the first",
         {{0, Step::Telegram}, {2000, Step::Telegram}},
         limit},
        {"answered in time", {{0, Step::Telegram}, {limit - 1, Step::Heard}}, 0},
        {"a wait after an answer has its own limit",
         {{0, Step::Telegram}, {1000, Step::Heard}, {2000, Step::Telegram}},
         2000 + limit},
        {"each of many taps answered",
         {{0, Step::Telegram},
          {10, Step::Heard},
          {2990, Step::Telegram},
          {3010, Step::Heard},
          {5990, Step::Telegram},
          {6000, Step::Heard}},
         0},
        {"the last of many taps unanswered",
         {{0, Step::Telegram}, {10, Step::Heard}, {2990, Step::Telegram}},
         2990 + limit},
    };
    for (const auto& c : cases) {
        Watched watched;
        std::int64_t now = 0;
        // Moves to `atMs` and checks the board's state on the way, a millisecond at a time
        // around the expected moment.
        const auto moveTo = [&](std::int64_t atMs) {
            for (; now < atMs; ++now) {
                watched.clock.advance(1);
                const bool stopped = c.stopsAtMs != 0 && now + 1 >= c.stopsAtMs;
                ASSERT_EQ(watched.watch.notAnswering(watched.board), stopped)
                    << c.name << " at " << now + 1;
            }
        };
        for (const Step& step : c.steps) {
            moveTo(step.atMs);
            if (step.what == Step::Telegram)
                watched.telegram();
            else
                watched.heard();
        }
        moveTo(c.steps.back().atMs + 2 * limit);
        EXPECT_EQ(watched.told, c.stopsAtMs != 0 ? 1 : 0) << c.name;
    }
}

// A board answering every tap at once keeps one pending task of the clock, not one per tap.
TEST(BoardAnswerWatch, TapsAnsweredAtOnceLeaveNoTasksBehind) {
    Watched watched;
    for (int tap = 0; tap < 1000; ++tap) {
        watched.telegram();
        watched.heard();
        watched.clock.advance(1);
    }
    EXPECT_LE(watched.clock.pendingTasks(), 1u);
    watched.clock.advance(BoardAnswerWatch::kAnswerMs);
    EXPECT_EQ(watched.clock.pendingTasks(), 0u) << "quiet once no wait is left";
    EXPECT_FALSE(watched.watch.notAnswering(watched.board));
    EXPECT_EQ(watched.told, 0);
}

// Heard again, a board that stopped answering takes telegrams again.
TEST(BoardAnswerWatch, ABoardHeardAgainAnswersAgain) {
    Watched watched;
    watched.telegram();
    watched.clock.advance(BoardAnswerWatch::kAnswerMs);
    ASSERT_TRUE(watched.watch.notAnswering(watched.board));
    watched.heard();
    EXPECT_FALSE(watched.watch.notAnswering(watched.board));
    watched.telegram();
    watched.clock.advance(BoardAnswerWatch::kAnswerMs);
    EXPECT_TRUE(watched.watch.notAnswering(watched.board));
    EXPECT_EQ(watched.told, 2);
}
