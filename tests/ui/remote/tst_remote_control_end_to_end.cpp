// A key learned and pressed on a remote's control screen against the simulated main board over
// loopback UDP: the board captures the key pressed in its reach, the key holds that code, the
// remote's list goes to the server with it, and a press plays it on the board, whose
// acknowledgement the screen's bar shows.
#include "BoardSimulator.h"
#include "RemoteControlWorld.h"
#include "SimulatedUniversalRemote.h"
#include "core/model/remote/RemoteListCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/remote/IRRemoteDialog.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/URRemoteButtonEditDialog.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

TEST(RemoteControlEndToEnd, AKeyLearnedFromTheBoardIsSavedAndPlayedWithTheBoardsAcknowledgement) {
    const std::int64_t irItem = test::itemIdOf(ItemTypes::universalIrRemote);
    test::SimulatedBoardWorld board;
    board.boardItems = Json::array({Json{{"id", irItem}, {"kind", "universalIrRemote"}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    board.app().language() = Language::English;
    const ThemeColors colors = ThemeColors::forMode(true);
    const RemoteScreens screens = test::remoteScreensIn(board.app(), colors);
    CapturedSnackbars snackbars(board.app().snackbar());
    const std::shared_ptr<Building> building = board.world->user().buildings.at(0);
    building->remotes.take(RemoteList::fromJson(Json::array({test::tvRemote(irItem)->toJson()})),
                           1);
    building->remotes.setVersionValid(true);
    const std::shared_ptr<URRemote> tv = building->remotes.remoteList().at(0);
    URKey& volumeDown = tv->rows.at(0).layouts.at(1).keys.at(1);
    ASSERT_TRUE(volumeDown.data.empty());

    test::DialogOverWindow over{{1280, 800}};
    openRemoteControl(screens, building, tv, &over.window);
    auto* screen = test::waitForDialogWidget<IRRemoteDialog>(&over.window);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->keyButtons().size(), 10) << "Power, Volume, Navigator and Page";
    QTest::mouseClick(screen->keyButtons().at(2), Qt::LeftButton);

    // The board confirms learn mode, and the dialog takes the key pressed at it.
    auto* learning = test::waitForDialogWidget<URRemoteButtonEditDialog>(&over.window);
    ASSERT_TRUE(learning);
    const std::vector<std::int64_t> pressed(
        std::begin(boardsim::SimulatedUniversalRemote::kPressedKey),
        std::end(boardsim::SimulatedUniversalRemote::kPressedKey));
    ASSERT_TRUE(test::waitUntil([&] { return volumeDown.data == pressed; }));
    EXPECT_EQ(volumeDown.v, 1);
    EXPECT_EQ(tv->freq, 38000) << "the board names no frequency";
    EXPECT_FALSE(learning->learning());

    auto* frame =
        dynamic_cast<BaseDialogStructure*>(DialogRoute::topmostOver(&over.window)->content());
    ASSERT_TRUE(frame);
    QTest::mouseClick(frame->header()->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil(
        [&] { return test::waitForDialogWidget<IRRemoteDialog>(&over.window) == screen; }));

    // The list the server is given holds the learned key.
    auto& server = board.world->app.server;
    ASSERT_TRUE(test::waitUntil([&] {
        return std::any_of(server.waiting.begin(), server.waiting.end(), [](const auto& request) {
            return request.endpoint == Urls::uploadRemotes;
        });
    }));
    const auto upload =
        std::find_if(server.waiting.begin(), server.waiting.end(),
                     [](const auto& r) { return r.endpoint == Urls::uploadRemotes; });
    const JsonValue uploaded = RemoteListCodec(building->cipher()).readFile(upload->bytes);
    ASSERT_TRUE(uploaded);
    const URRemote stored = URRemote::fromJson(uploaded->at(0));
    EXPECT_EQ(stored.rows.at(0).layouts.at(1).keys.at(1).data, pressed);
    EXPECT_EQ(stored.rows.at(0).layouts.at(1).keys.at(1).v, 1);
    upload->uploaded(true);
    EXPECT_EQ(snackbars.shown.back().second, "ریموت با موفقیت ذخیره شد");

    // Pressed, the key's code reaches the board, which plays and acknowledges it.
    QTest::mouseClick(screen->keyButtons().at(2), Qt::LeftButton);
    EXPECT_EQ(screen->shownSendStatus(), UniversalRemote::sending);
    ASSERT_TRUE(test::waitUntil(
        [&] { return screen->shownSendStatus() == UniversalRemote::acknowledged; }));
    const auto& queue = findUniversalRemote(*building, irItem)->sendQueue;
    ASSERT_FALSE(queue.empty());
    EXPECT_EQ(queue.back()["keyId"], volumeDown.id);
    EXPECT_EQ(queue.back()["data"], Json(pressed));
}

} // namespace
} // namespace halvoro
