// The ticket page driven through its widgets against the test's gateway: day groups on the
// Persian calendar, paging with one request in flight, the newest end, sending, the size limit
// of files and the links of messages.
#include "ui/tickets/TicketPageWorld.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace halvoro;
using test::message;
using test::pageReply;

namespace {

constexpr auto kOwn = test::kOwnCrmId;
constexpr auto kDesk = test::kDeskCrmId;

struct GroupingCase {
    const char* name;
    // The only page, newest first.
    Json page;
    QStringList rows;
    // googletest finds this function by the argument's type and prints the case's name instead of
    // its raw contents.
    friend void PrintTo(const GroupingCase& tested, std::ostream* out) { *out << tested.name; }
};

class TicketDayGroups : public ::testing::TestWithParam<GroupingCase> {};

} // namespace

TEST_P(TicketDayGroups, EachDayIsHeadedByItsLabel) {
    test::TicketPageWorld world;
    world.open();
    ASSERT_EQ(world.waitingFor(Urls::getConversation), 1u);
    // Page 1 of 1: there is nothing older to wait for, so every day, the oldest too, has its
    // badge.
    world.reply(pageReply(1, 1, GetParam().page));
    EXPECT_EQ(world.rows(), GetParam().rows);
    // Holds for the case without messages as well: an empty answer also ends the progress display.
    EXPECT_FALSE(world.page->showsOnlyProgress());
}

// The answer lists the newest first and the page shows the oldest first, so the order is turned
// round. Counted from 1 May 2024, that day is headed "today", 30 April "yesterday", and 28 April
// by its Persian date, 1403/2/9. The times also show that a "T" separator and a fraction of a
// second are accepted. 19 and 20 March 2024 fall on either side of the Persian new year:
// 1402/12/29 and 1403/1/1.
INSTANTIATE_TEST_SUITE_P(
    PersianCalendar, TicketDayGroups,
    ::testing::Values(GroupingCase{"ThreeDays",
                                   Json::array({message(6, kDesk, "d", "2024-05-01 10:00:00"),
                                                message(5, kOwn, "c", "2024-05-01 09:00:00"),
                                                message(4, kDesk, "b", "2024-04-30 23:59:59"),
                                                message(3, kOwn, "a2", "2024-04-28T08:00:00"),
                                                message(2, kOwn, "a1", "2024-04-28 07:00:00.5")}),
                                   {"[1403/2/9]", "a1", "a2", "[دیروز]", "b", "[امروز]", "c", "d"}},
                      GroupingCase{"OneDay",
                                   Json::array({message(2, kDesk, "b", "2024-05-01 10:00:00"),
                                                message(1, kOwn, "a", "2024-05-01 09:00:00")}),
                                   {"[امروز]", "a", "b"}},
                      GroupingCase{"AcrossTheYear",
                                   Json::array({message(2, kDesk, "b", "2024-03-20 10:00:00"),
                                                message(1, kOwn, "a", "2024-03-19 09:00:00")}),
                                   {"[1402/12/29]", "a", "[1403/1/1]", "b"}},
                      GroupingCase{"Empty", Json::array(), {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(TicketConversationPage, OnePageRequestIsInFlightAndOlderPagesLoadAtTheTop) {
    test::TicketPageWorld world;
    // Lower than the world's usual 700: two messages leave this height unfilled, while the
    // fourteen of pages 1 and 2 together overflow it.
    world.page->resize(420, 400);
    world.open();
    // A first page that does not fill the window asks for the next by itself.
    world.reply(pageReply(1, 3,
                          Json::array({message(9, kDesk, "p1 b", "2024-05-01 10:00:00"),
                                       message(8, kOwn, "p1 a", "2024-04-30 10:00:00")})));
    ASSERT_EQ(world.waitingFor(Urls::getConversation), 1u);
    EXPECT_EQ(world.app.server.waiting.front().query,
              (ServerGateway::Query{{"ticket_id", "1"}, {"page", "2"}}));
    // The ticket's id is sent twice, in the query and as the URL's parameter.
    EXPECT_EQ(world.app.server.waiting.front().urlParam, "1");
    // Refresh meanwhile: dropped, not queued.
    QTest::mouseClick(&world.page->refreshButton(), Qt::LeftButton);
    QTest::mouseClick(&world.page->refreshButton(), Qt::LeftButton);
    EXPECT_EQ(world.waitingFor(Urls::getConversation), 1u);
    EXPECT_FALSE(world.page->showsOnlyProgress()) << "the list stays while a page loads";

    // Twelve messages of one day, 29 April, with ids falling from 7 to -4. The last, "p2 11" with
    // id -4, comes again in page 3 and must still be shown once.
    Json older = Json::array();
    for (int i = 0; i < 12; ++i)
        older.push_back(message(7 - i, kDesk, "p2 " + std::to_string(i), "2024-04-29 10:00:00"));
    world.reply(pageReply(2, 3, older));
    // With page 3 still to come, the top row is a message without its day's badge, since older
    // messages of that day may follow. The badge, [1403/2/10], is there once page 3 has arrived.
    EXPECT_EQ(world.rows().front(), QStringLiteral("p2 11"));
    EXPECT_EQ(world.waitingFor(Urls::getConversation), 0u) << "the window is full";
    QScrollBar* bar = world.page->messageList().verticalScrollBar();
    // If everything fitted the window, minimum and maximum would be equal and the scroll checks
    // that follow would prove nothing.
    ASSERT_LT(bar->minimum(), bar->maximum());
    EXPECT_EQ(bar->value(), bar->maximum()) << "the newest stay in view";

    // Reaching the top of the list is what asks for the next older page.
    bar->setValue(bar->minimum());
    ASSERT_EQ(world.waitingFor(Urls::getConversation), 1u);
    // The query is an ordered list: entry 0 is the ticket's id and entry 1 the page.
    EXPECT_EQ(world.app.server.waiting.front().query[1].second, "3");
    // The last page, with one message of page 2 again (pages shift as messages arrive).
    world.reply(pageReply(3, 3,
                          Json::array({message(-4, kDesk, "p2 11", "2024-04-29 10:00:00"),
                                       message(-5, kOwn, "oldest", "2024-04-28 10:00:00")})));
    const QStringList rows = world.rows();
    EXPECT_EQ(rows.mid(0, 3), (QStringList{"[1403/2/9]", "oldest", "[1403/2/10]"}));
    EXPECT_EQ(rows.count(QStringLiteral("p2 11")), 1);

    // The top again, past the last page: asked for, and nothing is added.
    bar->setValue(bar->maximum());
    // A scroll bar sends no signal when it is set to the value it already has, so the top is
    // reached anew by way of the bottom.
    bar->setValue(bar->minimum());
    ASSERT_EQ(world.waitingFor(Urls::getConversation), 1u);
    EXPECT_EQ(world.app.server.waiting.front().query[1].second, "4");
    world.reply(pageReply(4, 3, Json::array()));
    EXPECT_EQ(world.rows(), rows);

    // The same building again: page 1 afresh, nothing twice.
    world.controller->setBuilding(world.building);
    // The ticket of this building is already known, so its conversation is asked for at once,
    // without another ticket request.
    ASSERT_EQ(world.waitingFor(Urls::getConversation), 1u);
    EXPECT_EQ(world.app.server.waiting.front().query[1].second, "1");
    world.reply(pageReply(1, 3,
                          Json::array({message(9, kDesk, "p1 b", "2024-05-01 10:00:00"),
                                       message(8, kOwn, "p1 a", "2024-04-30 10:00:00")})));
    EXPECT_EQ(world.rows().count(QStringLiteral("p1 b")), 1);
    EXPECT_EQ(world.controller->currentPage(), 1);
}

TEST(TicketConversationPage, AnotherBuildingStartsOverAtPageOne) {
    test::TicketPageWorld world;
    world.open();
    // Answered as page 2 of 3, so the controller stands beyond page one when the building changes.
    world.reply(pageReply(2, 3, Json::array({message(9, kDesk, "villa", "2024-05-01 10:00:00")})));
    // Answers the requests that are still open, so that the only one left after the switch belongs
    // to the new building. Page 3 of 3 is the last, which lets the loop end.
    while (!world.app.server.waiting.empty())
        world.reply(pageReply(3, 3, Json::array()));
    const auto office = world.app.auth().user->buildings[1];
    world.controller->setBuilding(office);
    ASSERT_EQ(world.waitingFor(Urls::tickets), 1u);
    // The bodies are compared as text, so the order of the keys counts too.
    EXPECT_EQ(world.app.server.waiting.front().body,
              Json({{"hv_building_id", office->id}, {"page", 1}}).dump());
    // The new building has no ticket and so no conversation to load. The rows of the old one have
    // to be gone all the same, and the page count back at one.
    world.reply(test::ticketReply(0));
    EXPECT_TRUE(world.rows().isEmpty());
    EXPECT_EQ(world.controller->currentPage(), 1);
    EXPECT_EQ(world.page->title().text().toStdString(), "گفتگوی " + office->name);
}

TEST(TicketConversationPage, NewestEndGetsTheNewBadgeOnlyAfterAnotherDay) {
    // The message "b" is from today in both runs; only the age of "a" differs. If "a" is from
    // today too, there is a single group and the sent messages join it. If "a" is from 20 April
    // (1403/2/1), the list holds two days and the sent messages go under a badge of their own,
    // "new".
    for (const bool olderDayLoaded : {false, true}) {
        SCOPED_TRACE(olderDayLoaded);
        test::TicketPageWorld world;
        world.open();
        world.reply(pageReply(1, 1,
                              Json::array({message(2, kDesk, "b", "2024-05-01 10:00:00"),
                                           message(1, kOwn, "a",
                                                   olderDayLoaded ? "2024-04-20 09:00:00"
                                                                  : "2024-05-01 09:00:00")})));
        for (const char* text : {"first", "second"}) {
            QTest::keyClicks(&world.page->draftField(), QString::fromLatin1(text));
            QTest::mouseClick(&world.page->sendButton(), Qt::LeftButton);
            // Each sent message comes back with an id of its own, 10 and then 11, so the second
            // cannot be taken for a repeat of the first.
            world.reply(QByteArray::fromStdString(Json{
                {"ticketConversation",
                 message(text[0] == 'f' ? 10 : 11, kOwn, text,
                         "2024-05-01 11:00:00")}}.dump()));
        }
        // Three rows are enough to show a second badge, which would stand between "first" and
        // "second" if every sent message opened a group.
        const QStringList bottom = world.rows().mid(world.rows().size() - 3);
        if (olderDayLoaded)
            EXPECT_EQ(bottom, (QStringList{"[جدید]", "first", "second"}));
        else
            EXPECT_EQ(bottom, (QStringList{"b", "first", "second"}));
        // lastDate() gives the label of the oldest group, which messages added at the bottom must
        // not change.
        EXPECT_EQ(world.controller->lastDate(), olderDayLoaded ? "1403/2/1" : "امروز")
            << "the group at the top keeps its label";
    }
}

TEST(TicketConversationPage, TheFirstMessageCreatesTheTicketAndTheNextNamesIt) {
    test::TicketPageWorld world;
    // The account has no ticket for the building, so there is no conversation to ask for.
    world.open(0);
    EXPECT_EQ(world.waitingFor(Urls::getConversation), 0u);
    EXPECT_TRUE(world.rows().isEmpty());

    // Nothing without a text, even with a file.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("photo.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(10));
    file.close();
    world.picked = {file.fileName()};
    QTest::mouseClick(&world.page->attachButton(), Qt::LeftButton);
    QTest::mouseClick(&world.page->sendButton(), Qt::LeftButton);
    // The refused send keeps the picked file, which goes out below once there is a text.
    EXPECT_TRUE(world.app.server.waiting.empty());
    ASSERT_FALSE(world.snackbars.shown.empty());
    // The notice says that the text of the answer is required.
    EXPECT_EQ(world.snackbars.shown.back(),
              std::make_pair(std::string("توجه"), std::string("متن پاسخ به تیکت الزامی است")));

    QTest::keyClicks(&world.page->draftField(), QStringLiteral("hello"));
    QTest::mouseClick(&world.page->sendButton(), Qt::LeftButton);
    ASSERT_EQ(world.app.server.waiting.size(), 1u);
    // A reference into the gateway's waiting list, valid only until the reply below takes the
    // request off it.
    const auto& first = world.app.server.waiting.front();
    EXPECT_EQ(first.endpoint, Urls::ticketAnswer);
    // No ticket exists yet, so the URL's parameter is empty and the query names the building and a
    // title, made of the building's id and name, instead of a ticket.
    EXPECT_EQ(first.urlParam, "");
    EXPECT_EQ(first.query, (ServerGateway::Query{{"hv_building_id", "10"},
                                                 {"title", "10_" + world.building->name},
                                                 {"message", "hello"}}));
    ASSERT_EQ(first.files.size(), 1u);
    EXPECT_EQ(first.fileField, "files");
    EXPECT_EQ(first.files[0].name, "photo.png");
    EXPECT_FALSE(world.page->sendButton().isEnabled()) << "while it is sent";

    // The message in the answer belongs to ticket 77. The page learns the id from here, and the
    // next send has to name it.
    world.reply(QByteArray::fromStdString(Json{
        {"ticketConversation", message(40, kOwn, "hello", "2024-05-01 11:00:00", Json::array(),
                                       77)}}.dump()));
    EXPECT_TRUE(world.page->sendButton().isEnabled());
    EXPECT_EQ(world.page->draftField().toPlainText(), QString());
    EXPECT_TRUE(world.page->filesRow().isHidden());
    // There was no group of today to join, so the first message stands under the "new" badge.
    EXPECT_EQ(world.rows(), (QStringList{"[جدید]", "hello"}));

    // Blanks are a text, sent as they are, now to the ticket the first message made.
    QTest::keyClicks(&world.page->draftField(), QStringLiteral("   "));
    QTest::mouseClick(&world.page->sendButton(), Qt::LeftButton);
    ASSERT_EQ(world.app.server.waiting.size(), 1u);
    EXPECT_EQ(world.app.server.waiting.front().urlParam, "77");
    EXPECT_EQ(world.app.server.waiting.front().query,
              (ServerGateway::Query{{"ticket_id", "77"}, {"message", "   "}}));
    EXPECT_TRUE(world.app.server.waiting.front().files.empty());
    // A failed send keeps the draft for another try.
    world.app.server.reply(std::nullopt);
    world.settle();
    EXPECT_EQ(world.page->draftField().toPlainText(), QStringLiteral("   "));
}

TEST(TicketConversationPage, FilesOfEightMebibytesOrMoreAreRefused) {
    struct Case {
        const char* name;
        qint64 size;
        bool accepted;
    };
    // 8 MiB is 8 x 1024 x 1024 = 8,388,608 bytes. A file of exactly that size is refused, and one
    // byte less is accepted.
    const Case cases[] = {{"small.txt", 1, true},
                          {"edge.bin", 8'388'607, true},
                          {"limit.bin", 8'388'608, false},
                          {"nine.bin", 9'000'000, false}};
    test::TicketPageWorld world;
    world.open();
    world.reply(pageReply(1, 1, Json::array()));
    QTemporaryDir dir;
    for (const Case& each : cases) {
        // The file is closed at the end of each round, before the page gets to read it.
        QFile file(dir.filePath(QString::fromLatin1(each.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(each.size));
        world.picked << file.fileName();
    }
    // One press hands over all four files, so a refused file must not take the accepted ones with
    // it.
    QTest::mouseClick(&world.page->attachButton(), Qt::LeftButton);
    world.settle();
    QStringList chips;
    for (QLabel* label : world.page->filesRow().findChildren<QLabel*>())
        chips << label->text();
    EXPECT_EQ(chips, (QStringList{"small.txt", "edge.bin"}));
    std::vector<std::string> refused;
    // Each refused file has a notice of its own, with the file's name as the title and the limit
    // of 8 megabytes as the text.
    for (const auto& [title, text] : world.snackbars.shown) {
        EXPECT_EQ(text, "حداکثر حجم فایل قابل آپلود 8 مگابایت است");
        refused.push_back(title);
    }
    EXPECT_EQ(refused, (std::vector<std::string>{"limit.bin", "nine.bin"}));
    EXPECT_TRUE(world.page->filesRow().isVisibleTo(world.page.get()));

    // The red button drops its file.
    auto buttons = world.page->filesRow().findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    // The buttons stand in the order of the files, so the first belongs to small.txt, and edge.bin
    // is what stays.
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    world.settle();
    ASSERT_EQ(world.controller->pickedFiles().size(), 1u);
    EXPECT_EQ(world.controller->pickedFiles()[0].name, QStringLiteral("edge.bin"));
}

TEST(TicketConversationPage, MessageLinksOpenOnlyForWebAndMail) {
    test::TicketPageWorld world;
    world.open();
    world.reply(pageReply(
        1, 1,
        Json::array({message(1, kDesk,
                             "See www.example.com/help?a=1&b=2, write to help@example.com or "
                             "<a href=\"file:///etc/passwd\">this</a>",
                             "2024-05-01 10:00:00")})));
    TicketBubble* bubble = world.bubbleSaying(
        QStringLiteral("See www.example.com/help?a=1&b=2, write to help@example.com or "
                       "<a href=\"file:///etc/passwd\">this</a>"));
    ASSERT_TRUE(bubble) << "the markup of a message shows as typed";
    const QString html = bubble->textLabel().text();
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"http://www.example.com/help?a=1&amp;b=2\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("href=\"mailto:help@example.com\"")));
    EXPECT_FALSE(html.contains(QStringLiteral("href=\"file:")));

    const std::pair<const char*, bool> links[] = {
        {"http://example.com", true},      {"https://example.com/a", true},
        {"mailto:help@example.com", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},    {"smb://host/share", false},
        {"ftp://example.com", false},      {"HTTPS://EXAMPLE.COM", true}};
    for (const auto& [href, opens] : links) {
        // Cleared in each round, so the count below is for this link alone.
        world.linksOpened.clear();
        // Sends the label's signal as a click would. This way the page's own choice of schemes is
        // tested, even for links that a bubble would not make itself. Case makes no difference:
        // "HTTPS" opens like "https".
        Q_EMIT bubble->textLabel().linkActivated(QString::fromLatin1(href));
        EXPECT_EQ(world.linksOpened.size(), opens ? 1u : 0u) << href;
    }
}

TEST(TicketConversationPage, Screenshots) {
    using test::ScreenshotGallery;
    // The pages stay with their worlds until the gallery is done with them.
    static std::vector<std::unique_ptr<test::TicketPageWorld>> worlds;
    static QTemporaryDir dir;
    QFile photo(dir.filePath(QStringLiteral("hall-lamp.jpg")));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly) && photo.resize(2048));
    photo.close();
    // ticket_conversation_id 5 is the id of the message that carries this file in the page below.
    const Json attachment = Json::array(
        {{{"id", 70}, {"ticket_conversation_id", 5}, {"title", "wiring.pdf"}, {"address", "a"}}});
    // Newest first, as the server sends them: two messages from the known day, one from the day
    // before and one from 28 April, so that each kind of day label is in the picture.
    const Json page = Json::array(
        {message(6, kDesk, "لطفا کلید را یک بار خاموش و روشن کنید. راهنما: www.example.com/help",
                 "2024-05-01 10:20:30"),
         message(5, kDesk, "نقشه سیم کشی پیوست شد.", "2024-05-01 09:05:00", attachment),
         message(4, kOwn, "The hall lamp does not answer since last night.", "2024-04-30 22:10:00"),
         message(3, kOwn, "سلام، چراغ سالن روشن نمی شود", "2024-04-28 08:00:00")});
    for (const bool compose : {false, true}) {
        ScreenshotGallery::shoot(
            compose ? "ticket-compose" : "ticket-page", {420, 700},
            [&](const AppLocalizations& texts) {
                auto world = std::make_unique<test::TicketPageWorld>(texts.language());
                world->open();
                world->reply(pageReply(1, 1, page));
                if (compose) {
                    // Has to be set before the press, because the page's file picker returns it at
                    // once.
                    world->picked = {photo.fileName()};
                    QTest::mouseClick(&world->page->attachButton(), Qt::LeftButton);
                    QTest::keyClicks(&world->page->draftField(),
                                     QStringLiteral("Thank you, it works"));
                }
                // open() has shown the page as a window of its own; it is hidden before it is
                // handed over.
                world->page->hide();
                // release() passes the page to the gallery, which deletes it. If the world still
                // owned it, it would be deleted twice. The world itself is kept, because the page
                // goes on using its controller.
                QWidget* shown = world->page.release();
                worlds.push_back(std::move(world));
                return shown;
            });
    }
    // A ticket without messages says so where the messages would be.
    ScreenshotGallery::shoot(
        "ticket-empty", {420, 700},
        [&](const AppLocalizations& texts) {
            auto world = std::make_unique<test::TicketPageWorld>(texts.language());
            world->open();
            // The empty conversation has to be answered too: until then the page is still waiting
            // and cannot know that there are no messages.
            world->reply(pageReply(1, 1, Json::array()));
            world->page->hide();
            QWidget* shown = world->page.release();
            worlds.push_back(std::move(world));
            return shown;
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectShows(shown, texts.noTicketMessagesYet());
            test::expectReadable(shown);
        });
    // The gallery has dropped the pages: their controllers and applications go now.
    worlds.clear();
}
