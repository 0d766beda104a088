// A board that logs in with an older database than the account's gets the new one written by
// file transfer, on the simulated board.
#include "core/model/boarddb/BoardDb.h"
#include "core/services/ServiceManager.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"

using namespace halvoro;

TEST(BoardUploadsEndToEnd, ABoardWithAnOlderDatabaseGetsTheNewOneWritten) {
    test::SimulatedBoardWorld world;
    world.boardDatabaseVersion = 1;
    world.accountDatabaseVersion = 2;
    ASSERT_NO_FATAL_FAILURE(world.start(test::BoardRoute::UdpWithKeys));
    AuthenticationManagement& uploads = world.app().serviceManager().authenticationManagement;
    std::vector<std::string> updated;
    QObject::connect(&uploads, &AuthenticationManagement::databaseUpdated,
                     [&](const std::string& uid) { updated.push_back(uid); });

    ASSERT_TRUE(test::waitUntil([&] { return uploads.databaseUploaded(world.board()); }));
    const auto written = world.simulator->fileStore().get(QStringLiteral("/0:/db.json"));
    ASSERT_TRUE(written);
    // The board keeps text files as C strings.
    QByteArray text = *written;
    if (text.endsWith('\0')) text.chop(1);
    EXPECT_EQ(text.toStdString(), BoardDb::textOfBoard(world.world->building(), world.board()));
    EXPECT_EQ(updated, std::vector<std::string>{"HV-MAIN-1"});
    // From then on the board reports the version it was given: nothing is written again.
    world.simulator->sendPing();
    EXPECT_TRUE(test::waitUntil([&] { return world.session().report().dv == 2; }));
}
