// Wall panel items reach their panels through the application's real link: a beat's answer on a
// UDP socket, the panel database in its folder.
#include "core/link/LocalUDP.h"
#include "core/link/TouchPanelLink.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/touchpanel/TouchPanel.h"
#include "core/protocol/mqtt/COMM_TP_FIND.h"
#include "core/protocol/wire/LegacyFrame.h"
#include "testkit/AccountWorld.h"
#include "testkit/TestApp.h"
#include "testkit/TransportFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace halvoro;

namespace {

constexpr std::int64_t kPanelId = 60;

// The credentials planted here must not reach the panel's database file, and version 4 is the
// number the find answer carries. The token is a code made from the access token and a phone
// number, so the database test looks for the access token itself.
Json accountWithAPanel() {
    Json account = test::itemWorldAccount(Json::array({Json{{"id", kPanelId},
                                                            {"item_type_id", 37},
                                                            {"building_id", 10},
                                                            {"region_id", 11},
                                                            {"device_id", 100},
                                                            {"name", "Panel"},
                                                            {"options", Json::object()}}}));
    account["token"] = test::panelCodeFor("the-access-token", "09120000001");
    account["crmToken"] = "crm-secret";
    account["password"] = "pass-secret";
    account["buildings"][0]["version"] = 4;
    return account;
}

// An application with the panel signed in and started: it took its number and wrote its
// database.
class TouchPanelOverTheLink : public ::testing::Test {
protected:
    TouchPanelOverTheLink() : app({.boardPort = panelSide.port()}) {
        app.app.communicationManager().localUDP()->startListening();
        app.signIn(accountWithAPanel())->initItems();
        app.clock.advance(1000);
    }

    // Must stay declared before app: members are initialised in declaration order, and app's
    // options take the port this socket has bound.
    test::LoopbackPeer panelSide;
    test::TestApp app;
};

TEST_F(TouchPanelOverTheLink, FindsGoToEveryoneUntilABeatThenToTheBeatsAddress) {
    auto& panel = dynamic_cast<TouchPanel&>(*app.auth().user->buildings.at(0)->findItem(kPanelId));
    // Before any beat the find goes to every panel: here the settings' broadcast address.
    panel.sendTPFind();
    // Waiting here pins the order: the first find has arrived before the beat gives the panel an
    // address. The second is set off by the beat, as the test calls sendTPFind() once.
    ASSERT_TRUE(panelSide.waitFor(1));
    app.app.touchPanelManager().updateTouchPanelItem({{"uid", "HV-MAIN-1"}, {"fromTP", true}},
                                                     QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(panel.ip, "127.0.0.1");
    ASSERT_TRUE(panelSide.waitFor(2));
    for (const QByteArray& answer : panelSide.received) {
        EXPECT_EQ(answer.left(3), QByteArray::fromHex("000701")) << "a plain find frame";
        EXPECT_EQ(
            LegacyFrame::messageParser(answer, ""),
            R"({"uid":"HV-MAIN-1","fromMaster":true,"forceUpdate":false,"version":4,"port":1})");
    }
}

TEST_F(TouchPanelOverTheLink, TheDatabaseFileIsTheUsersAloneAndHoldsNoCredential) {
    const auto path = app.app.touchPanelLink().databasePath("HV-MAIN-1");
    ASSERT_TRUE(path);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(*path).constData(), &status), 0);
    // The mask drops the file-type bits that st_mode also holds; 0600 leaves the owner read and
    // write and everyone else nothing.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    QFile file(*path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The raw bytes are searched rather than chosen fields, so a credential fails the test under
    // whatever key or depth it was written.
    for (const char* secret : {"crm-secret", "pass-secret", "the-access-token"})
        EXPECT_FALSE(text.contains(secret)) << secret;
    const Json database = Json::parse(text.toStdString());
    EXPECT_EQ(database["token"], "");
    EXPECT_EQ(database["buildings"][0]["id"], 10);
}

TEST(TouchPanelLink, AUidThatIsNoPlainFileNameWritesNothing) {
    test::TestApp app;
    QTemporaryDir root;
    // The folder sits one level below the temporary root, so a file written beside it shows up in
    // the root's listing, and one left inside it shows up in isEmpty().
    const QString folder = root.path() + QStringLiteral("/panels");
    ASSERT_TRUE(QDir().mkpath(folder));
    TouchPanelLink link(app.app.communicationManager(), QHostAddress(QHostAddress::LocalHost),
                        folder);
    // Dots alone, either kind of slash, a space and a non-ASCII letter are refused, as is the
    // empty uid; the accepted HV-AND01_2.b further down shows that letters, digits, dash,
    // underscore and an inner dot pass.
    const char* refused[] = {"", ".", "..", "../outside", "a/b", "/etc/x", "a\\b", "a b", "ü"};
    for (const char* uid : refused)
        EXPECT_FALSE(link.writePanelDatabase(uid, "{}")) << uid;
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("panels")});
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(link.writePanelDatabase("HV-AND01_2.b", "{}"),
              QString(folder + QStringLiteral("/tpDB-HV-AND01_2.b")).toStdString());
    // A link planted where the file goes is not followed.
    ASSERT_TRUE(QFile::link(root.path() + QStringLiteral("/target"),
                            folder + QStringLiteral("/tpDB-planted")));
    // The link's target does not exist, so a write that followed the link would create it; the
    // false result alone would not show that nothing was written there.
    EXPECT_FALSE(link.writePanelDatabase("planted", "{}"));
    EXPECT_FALSE(QFile::exists(root.path() + QStringLiteral("/target")));
}

} // namespace
