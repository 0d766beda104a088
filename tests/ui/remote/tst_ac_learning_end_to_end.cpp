// A new air conditioner learned through its dialog from the simulated main board's IR remote
// over loopback UDP: the board listens from the dialog's opening, captures each key pressed at
// it, and stops listening at done, when the remote with its 2 power and 17 temperature codes is
// stored and uploaded.
#include "../toolkit/DialogWindow.h"
#include "BoardSimulator.h"
#include "app/AppWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/URRemote.h"
#include "core/model/store/StorageManager.h"
#include "core/services/building/RemoteListSync.h"
#include "testkit/EventLoopWait.h"
#include "testkit/SimulatedBoardWorld.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/ac/AddACRemoteDialog.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

using Code = std::vector<std::int64_t>;

TEST(ACLearningEndToEnd, AnAirConditionerIsLearnedFromKeysPressedAtTheBoard) {
    const std::int64_t itemId = test::itemIdOf(ItemTypes::universalIrRemote);
    test::SimulatedBoardWorld board;
    board.boardItems = Json::array({Json{{"id", itemId}, {"kind", "universalIrRemote"}}});
    ASSERT_NO_FATAL_FAILURE(
        board.start(test::BoardRoute::UdpWithKeys, {}, true, test::itemRecordsOfEveryKind()));
    test::TestApp& app = board.world->app;
    const auto building = board.world->user().buildings.at(0);
    // The building's remote list, its version confirmed by the server.
    app.app.store().writeString("Remotes_10", "[]");
    app.app.store().writeString("Remotes_10_version", "5");
    app.app.remoteLists().load(*building);
    app.app.remoteLists().checkVersion(*building);
    ASSERT_EQ(app.server.waiting.size(), 1u);
    app.server.reply("5");
    ASSERT_TRUE(building->remotes.versionValid());

    Language language = Language::English;
    const ItemDialogContext context{test::darkColors(), language, app.app.snackbar(),
                                    app.app.itemRenames()};
    const RemoteScreens screens =
        remoteScreensOf(ItemScreenParts{.context = context, .session = itemSessionOf(app.app)});
    const auto item = findUniversalRemote(*building, itemId);
    ASSERT_TRUE(item);
    std::vector<bool> learnReplies;
    QObject::connect(
        item.get(), &UniversalRemote::learnReplied, item.get(),
        [&](const Json& reply) { learnReplies.push_back(reply.value("enable", false)); });
    auto remote = std::make_shared<URRemote>(10, itemId, "Hall AC", item->regionId);
    remote->deepLearn = true;

    test::DialogOverWindow over{QSize(1280, 800)};
    auto* dialog = new AddACRemoteDialog({screens, building, item, remote});
    over.open(dialog);
    // The board listens, and hears at once a key that no step asked for.
    ASSERT_TRUE(test::waitUntil([&] { return item->capturedId == 1; }));
    EXPECT_EQ(learnReplies, std::vector<bool>{true});
    EXPECT_EQ(dialog->step(), LearnSteps::ModeSelect);
    const auto choose = [&](const QString& label) {
        for (QAbstractButton* button : dialog->choiceButtons())
            if (button->accessibleName() == label) QTest::mouseClick(button, Qt::LeftButton);
    };
    choose("Cool");
    choose("Auto");
    ASSERT_EQ(dialog->step(), LearnSteps::PowerOff);

    // Off, on, then 17 to 32 °C: each key's code ends in its number.
    for (std::int64_t key = 1; key <= 18; ++key) {
        board.simulator->pressRemoteKey(itemId,
                                        Json{{"data", Code{9000, 4500, key}}, {"isRaw", true}});
        ASSERT_TRUE(test::waitUntil([&] {
            return std::int64_t(remote->code->power.size() + remote->code->temp.size()) ==
                   key + (key >= 2 ? 1 : 0);
        })) << key;
    }
    EXPECT_EQ(dialog->step(), LearnSteps::Save);
    const ACCode learned = *remote->code;
    EXPECT_EQ(learned.power, (std::vector<Code>{{9000, 4500, 1}, {9000, 4500, 2}}));
    ASSERT_EQ(learned.temp.size(), 17u);
    EXPECT_EQ(learned.temp[1], (Code{9000, 4500, 3})) << "17 °C";
    EXPECT_EQ(learned.temp[16], (Code{9000, 4500, 18})) << "32 °C";
    EXPECT_TRUE(remote->isRaw);

    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
    ASSERT_TRUE(over.closed());
    // The board stopped listening.
    ASSERT_TRUE(test::waitUntil([&] { return learnReplies.size() == 2; }));
    EXPECT_FALSE(learnReplies[1]);
    const auto stored = building->remotes.remoteList();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->name, "Hall AC");
    EXPECT_EQ(stored[0]->viewType, 9);
    EXPECT_EQ(stored[0]->code, learned);
    EXPECT_TRUE(
        std::any_of(app.server.waiting.begin(), app.server.waiting.end(),
                    [](const auto& request) { return request.endpoint == Urls::uploadRemotes; }));
}

} // namespace
} // namespace halvoro
