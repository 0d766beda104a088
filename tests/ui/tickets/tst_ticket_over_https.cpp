// The ticket page against the local API server and a real broker: replies with files reach the
// support desk, a push of the desk on the user's server topic brings the new message into the
// open conversation once, and attachments are saved only inside the downloads folder.
#include "core/link/MQTTServer.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/tickets/TicketConversationPageController.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeApi.h"
#include "testkit/FakeApiApp.h"
#include "testkit/MosquittoBroker.h"
#include "testkit/MqttProbe.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"
#include "ui/shell/ThemeManager.h"
#include "ui/tickets/TicketBubble.h"
#include "ui/tickets/TicketConversationPage.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

constexpr const char* kTicketMobile = "09120000001";

// Members are destroyed from the bottom up: the page goes before the controller it was built on,
// the controller before the app whose services it was given, and the app before the API and the
// broker. Keep that order when adding a member.
struct World {
    test::MosquittoBroker broker;
    std::unique_ptr<test::FakeApi> api;
    test::StoreTestFolder folder;
    std::unique_ptr<test::TestApp> app;
    QTemporaryDir documents;
    QTemporaryDir downloads;
    std::unique_ptr<TicketConversationPageController> controller;
    std::unique_ptr<TicketConversationPage> page;
    // The page's file picker returns this list, so a test fills it before it clicks the attach
    // button.
    QStringList picked;
    // Collects the location of each downloadedTo signal; its size tells how many downloads were
    // announced.
    std::vector<QUrl> locations;

    // The steps depend on each other: the API needs the running broker's host and port, and the
    // app's options are built from the API. A broker that does not start throws, because gtest's
    // ASSERT macros cannot be used in a constructor.
    World() {
        if (!broker.start()) throw std::runtime_error(broker.error().toStdString());
        test::FakeApi::Options options;
        options.brokerHost = broker.host();
        options.brokerPort = broker.port();
        api = std::make_unique<test::FakeApi>(options);
        test::TestApp::Options appOptions = test::againstFakeApi(*api, folder.keyFolder());
        appOptions.settings.trustStorePath = broker.caFile();
        app = std::make_unique<test::TestApp>(appOptions);
        app->app.store().init(folder.storeFolder());
    }
    Application& application() { return app->app; }

    // Signs in as a user would, first the phone number and then the code, and returns once the
    // broker lists the user's topic. Call it before the other helpers, which need the signed-in
    // user.
    void signInAndConnect() {
        bool sent = false;
        application().authFlows().checkPhone(
            kTicketMobile, [&](std::optional<Json> reply) { sent = bool(reply); });
        ASSERT_TRUE(test::waitUntil([&] { return sent; }));
        std::optional<bool> signedIn;
        // The code is read from the API by phone number, so the phone check above must have been
        // answered before this call.
        application().authFlows().login(
            api->lastCode(kTicketMobile).toStdString(), "",
            [&](AuthFlows::SignIn outcome) { signedIn = outcome == AuthFlows::SignIn::signedIn; });
        ASSERT_TRUE(test::waitUntil([&] { return signedIn.has_value(); }));
        ASSERT_TRUE(*signedIn);
        app->clock.advance(1000);
        // The wait asks the broker itself, not the app. MQTT does not hand an unretained message
        // to a client that subscribes after it was published, so a push sent any earlier would be
        // lost.
        const std::string topic = TicketConversationPageController::pushTopic(app->auth().user->id);
        ASSERT_TRUE(test::waitUntil(
            [&] { return broker.subscriptions().contains(QString::fromStdString(topic)); }));
    }

    // Builds the controller and the page over it, then selects building 10, which starts the
    // loading. What the server holds by now comes with that load; messages posted later need a
    // push.
    void openPage() {
        controller = std::make_unique<TicketConversationPageController>(
            TicketConversationPageController::Deps{
                application().auth(), application().server(), app->clock, application().snackbar(),
                application().serverPushes(), application().mainService(), application().language(),
                FileFolders{documents.path(), downloads.path(), documents.path()}});
        QObject::connect(controller.get(), &TicketConversationPageController::downloadedTo,
                         [this](const QUrl& location) { locations.push_back(location); });
        page = std::make_unique<TicketConversationPage>(
            *controller, AppLocalizations(Language::Persian), ThemeColors::forMode(true),
            TicketConversationPage::Actions{
                {}, [this](QWidget*) { return picked; }, [](const QUrl&) { return true; }});
        page->resize(420, 700);
        page->show();
        controller->setBuilding(application().auth().findBuilding(10));
        // Both flags have to clear, so that a test can count bubbles as soon as this returns.
        ASSERT_TRUE(test::waitUntil(
            [&] { return !controller->firstLoad() && !controller->conversationsLoading(); }));
    }

    // Counts the bubbles whose whole text equals `text`. Labels are read as HTML and reduced to
    // plain text first, so markup does not disturb the comparison. A message shown twice gives 2,
    // which is how the tests notice a duplicate.
    int shown(const QString& text) const {
        int count = 0;
        for (TicketBubble* bubble : page->findChildren<TicketBubble*>())
            count +=
                QTextDocumentFragment::fromHtml(bubble->textLabel().text()).toPlainText() == text;
        return count;
    }
    // Returns the first match, or null when there is none. The page owns the bubble, so look it up
    // again after anything that may rebuild the conversation.
    TicketBubble* bubbleSaying(const QString& text) const {
        for (TicketBubble* bubble : page->findChildren<TicketBubble*>())
            if (QTextDocumentFragment::fromHtml(bubble->textLabel().text()).toPlainText() == text)
                return bubble;
        return nullptr;
    }

    // A message of the ticket sent from elsewhere (the desk's side of the test), with files.
    void postElsewhere(const std::string& text,
                       const std::vector<ServerGateway::LocalFile>& files = {}) {
        bool done = false;
        // Posts to ticket 1 through the app's signed-in gateway but past the page's controller, so
        // the open page is not told of the message here.
        application().server().callAtWithFiles(Urls::ticketAnswer, "1",
                                               {{"ticket_id", "1"}, {"message", text}}, "files",
                                               files, [&](std::optional<QByteArray> body) {
                                                   // Set before the check: a failed ASSERT leaves only
                                                   // this lambda, and the wait below should end at once
                                                   // instead of running to its time limit.
                                                   done = true;
                                                   ASSERT_TRUE(body);
                                               });
        ASSERT_TRUE(test::waitUntil([&] { return done; }));
    }
    // Publishes as a separate client of the broker, the way another machine would. The value
    // travels as JSON text inside the JSON message: {"ticket_id": 1} is sent as "value":
    // "{\"ticket_id\":1}", so a reader has to parse twice.
    void push(const Json& value) {
        test::MqttProbe desk({broker.host(), broker.port(), broker.caFile(), {}, {}});
        ASSERT_TRUE(desk.connect()) << desk.error().toStdString();
        const Json message = {{"command", 18}, {"value", value.dump()}};
        ASSERT_TRUE(desk.publish(QString::fromStdString(TicketConversationPageController::pushTopic(
                                     app->auth().user->id)),
                                 QByteArray::fromStdString(message.dump()), 1));
    }
};

} // namespace

// Follows one conversation through a reply with two files, an answer brought in by a push, and
// pushes that must not change it. The exact counts at the end catch a message that was added twice
// as well as one that was lost.
TEST(TicketOverHttps, RepliesWithFilesReachTheDeskAndAPushBringsTheAnswerOnce) {
    World world;
    world.signInAndConnect();
    world.openPage();
    EXPECT_EQ(world.shown(QStringLiteral("We are on it.")), 1);
    EXPECT_FALSE(world.application().auth().findBuilding(10)->ticketBadge);

    QTemporaryDir dir;
    // Each QFile closes at the end of its round, which puts the bytes on disk before the page is
    // given the path. The folder lives to the end of the test, so the paths stay valid during the
    // upload.
    for (const char* name : {"one.txt", "two.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("bytes of ") + name);
        world.picked << file.fileName();
    }
    QTest::mouseClick(&world.page->attachButton(), Qt::LeftButton);
    QTest::keyClicks(&world.page->draftField(), QStringLiteral("two files"));
    QTest::mouseClick(&world.page->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return world.shown(QStringLiteral("two files")) == 1; }));
    TicketBubble* sent = world.bubbleSaying(QStringLiteral("two files"));
    ASSERT_TRUE(sent);
    // Each attachment has one button named "ticketFile", so two buttons mean both files are in the
    // sent message.
    EXPECT_EQ(sent->findChildren<QToolButton*>(QStringLiteral("ticketFile")).size(), 2);
    // The selection is emptied by sending; otherwise the next reply would carry the same files
    // again.
    EXPECT_TRUE(world.controller->pickedFiles().empty());

    // The desk answers; its push names the ticket on the user's server topic.
    world.postElsewhere("The lamp is fixed.");
    // The push carries only ids and no text, so the answer has to be on the server before it is
    // sent.
    world.push({{"user_id", 900}, {"ticket_id", 1}});
    ASSERT_TRUE(
        test::waitUntil([&] { return world.shown(QStringLiteral("The lamp is fixed.")) == 1; }));
    // A second push of the same message and a push of another ticket add nothing.
    world.push({{"user_id", 900}, {"ticket_id", 1}});
    world.push({{"user_id", 900}, {"ticket_id", 2}});
    // The two pushes above should show nothing, which leaves nothing to wait for. This further
    // message gives the test a visible event, after which the counts are taken.
    world.postElsewhere("Anything else?");
    world.push({{"user_id", 900}, {"ticket_id", 1}});
    ASSERT_TRUE(
        test::waitUntil([&] { return world.shown(QStringLiteral("Anything else?")) == 1; }));
    EXPECT_EQ(world.shown(QStringLiteral("The lamp is fixed.")), 1);
    EXPECT_EQ(world.shown(QStringLiteral("two files")), 1);
    EXPECT_EQ(world.shown(QStringLiteral("We are on it.")), 1);
}

// Downloads two attachments of one message, first the plain name and then the climbing one. The
// second half compares against what the first left behind: two files, one location and one
// snackbar.
TEST(TicketOverHttps, AttachmentsAreSavedInsideTheDownloadsFolderOnly) {
    World world;
    world.signInAndConnect();
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("report.txt"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the report");
    // Closing flushes the text to disk; the upload below reads the file by its path.
    file.close();
    // The server's file names: one plain, one that climbs out of the folder.
    world.postElsewhere(
        "files", {{source.toStdString(), "report.txt"}, {source.toStdString(), "../escape.txt"}});
    // Opened after the post, so the message arrives with the first load and no push is needed.
    world.openPage();
    CapturedSnackbars snackbars(world.application().snackbar());
    TicketBubble* bubble = world.bubbleSaying(QStringLiteral("files"));
    ASSERT_TRUE(bubble);
    auto buttons = bubble->findChildren<QToolButton*>(QStringLiteral("ticketFile"));
    // Stops the test here if a button is missing, since both are used by index below: 0 is
    // report.txt and 1 is the climbing name.
    ASSERT_EQ(buttons.size(), 2);

    // An existing file of the same name stays; the download gets a name of its own.
    QFile existing(world.downloads.filePath(QStringLiteral("report.txt")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
    existing.close();
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return !world.locations.empty(); }));
    // The announced location is the folder, not the saved file.
    EXPECT_EQ(world.locations.front(), QUrl::fromLocalFile(world.downloads.path()));
    ASSERT_EQ(snackbars.shown.size(), 1u);
    EXPECT_EQ(snackbars.shown[0],
              std::make_pair(std::string("دانلود"), std::string("فایل با موفقیت دانلود شد")));
    QStringList saved = QDir(world.downloads.path()).entryList(QDir::Files);
    // One is the file written above, the other the download. Taking "report.txt" out of the list
    // leaves the name the download was given, so the test does not depend on how that name is
    // formed.
    ASSERT_EQ(saved.size(), 2);
    saved.removeAll(QStringLiteral("report.txt"));
    QFile copy(world.downloads.filePath(saved.front()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("the report"));
    QFile kept(world.downloads.filePath(QStringLiteral("report.txt")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("mine"));

    // The name that climbs: nothing is written anywhere, nothing is said, the button is back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Fetched again once the deferred deletes have run, because the pointers from before the first
    // download may belong to widgets that have been replaced.
    bubble = world.bubbleSaying(QStringLiteral("files"));
    buttons = bubble->findChildren<QToolButton*>(QStringLiteral("ticketFile"));
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    // The file comes, and is refused where it would be written.
    ASSERT_TRUE(test::waitUntil([&world] {
        // The message with the files is at the front of the list, and files[1] is the climbing
        // name, matching buttons[1].
        return !world.controller->ticket()->conversations.front().files[1]->isDownloading;
    }));
    // Lets queued work run before the checks, so that a late file, signal or snackbar would still
    // be counted.
    test::runPending();
    EXPECT_EQ(QDir(world.downloads.path()).entryList(QDir::Files).size(), 2);
    // The path leads to the parent of the downloads folder, where the name would land if it were
    // simply appended.
    EXPECT_FALSE(QFile::exists(QDir(world.downloads.path()).filePath("../escape.txt")));
    EXPECT_EQ(world.locations.size(), 1u);
    EXPECT_EQ(snackbars.shown.size(), 1u);
    EXPECT_FALSE(world.controller->ticket()->conversations.front().files[1]->isDownloading);
}
