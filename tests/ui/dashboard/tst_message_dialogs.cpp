// The server's message, inbox and help dialogs driven through their widgets, and which links
// leave for the system's handler.
#include "DashboardWorld.h"
#include "core/services/session/MainService.h"
#include "testkit/EventLoopWait.h"
#include "ui/dashboard/DashboardPage.h"
#include "ui/dashboard/HelpDialog.h"
#include "ui/dashboard/InboxDialog.h"
#include "ui/dashboard/MessageDialog.h"
#include "ui/shell/ExternalLinks.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// A world with a window of its own for the dialogs and a record of the links they open. The parts
// it hands out refer back to it, so it has to outlive the dialogs built from them.
struct MessageWorld : test::DashboardWorld {
    // Hides the base's member of the same name, which is a pointer to the application's window.
    // Tests that use this world therefore write &world.window.
    QWidget window;
    std::vector<QUrl> opened;

    // The window has to be shown, because a widget counts as visible only when the windows and
    // widgets around it are.
    MessageWorld() {
        window.resize(1100, 800);
        window.show();
    }
    // The name inside is the same as the base's method, so the call needs this->. Links are
    // written down and reported as opened, so no browser is started by a test.
    DashboardParts recordingParts() {
        DashboardParts parts = this->parts();
        parts.openLink = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        return parts;
    }
    // Takes kAllMessages for the whole list or the id of one message. It returns the message
    // dialog found over the window, whose messages may be empty when the id matches none.
    MessageDialog* open(std::int64_t messageId, bool barrierDismissible = false) {
        MessageDialog::open(&window, recordingParts(), messageId, barrierDismissible);
        return test::dialogOver<MessageDialog>(&window);
    }
    // Closes through the button in the header, as a user would. A dialog must be open and its
    // content must be a BaseDialogStructure, since neither the route nor the cast is tested.
    void closeTop() {
        DialogRoute* route = DialogRoute::topmostOver(&window);
        QTest::mouseClick(
            dynamic_cast<BaseDialogStructure*>(route->content())->header()->closeButton(),
            Qt::LeftButton);
    }
    // A copy of the ids at this moment, so a result kept by a test does not follow later changes.
    std::vector<std::int64_t> hidden() { return app.app.mainService().hiddenMessages; }
};

} // namespace

TEST(MessageDialog, NextWalksTheMessagesAndHidesThoseTickedOnTheWay) {
    MessageWorld world;
    test::setMessages(*world.user,
                      {test::serverMessage(1, "first"), test::serverMessage(2, "second", true),
                       test::serverMessage(3, "third"),
                       test::serverMessage(4, "hidden", false, true)});
    MessageDialog* dialog = world.open(MessageDialog::kAllMessages);
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->messages().size(), 3u) << "the hidden one stays out";
    EXPECT_EQ(dialog->textLabel()->text(), QStringLiteral("first"));
    EXPECT_TRUE(dialog->nextButton()->isVisible());
    EXPECT_FALSE(dialog->onceShowBox()->isChecked());

    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->textLabel()->text(), QStringLiteral("second"));
    EXPECT_TRUE(dialog->onceShowBox()->isChecked()) << "the server's once_show";
    // Passing a message hides it if its box is ticked at that moment, and the first one's was
    // clear.
    EXPECT_TRUE(world.hidden().empty()) << "the first was not ticked";

    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->textLabel()->text(), QStringLiteral("third"));
    EXPECT_FALSE(dialog->nextButton()->isVisible());
    // The second message was hidden on leaving it, through the tick that came from the server; the
    // user did not touch the box.
    EXPECT_EQ(world.hidden(), std::vector<std::int64_t>{2});
    // The list is already in the store while the dialog is still open, so it does not depend on
    // how the dialog is closed.
    EXPECT_EQ(world.app.app.store().readString(storeKeys::hiddenMessages), "[2]");

    // Closed with the third's box clear: the third is not hidden.
    world.closeTop();
    EXPECT_EQ(world.hidden(), std::vector<std::int64_t>{2});
    EXPECT_TRUE(world.app.app.mainService().messagesShown);
}

TEST(MessageDialog, ClosingHidesTheMessageOnScreenWhenItsBoxIsTickedByTheUser) {
    MessageWorld world;
    test::setMessages(*world.user, {test::serverMessage(5, "five")});
    MessageDialog* dialog = world.open(MessageDialog::kAllMessages);
    // The box is ticked with the keyboard, which goes through the same toggling as a user's own
    // and not through a setter.
    QTest::keyClick(dialog->onceShowBox(), Qt::Key_Space);
    ASSERT_TRUE(dialog->onceShowBox()->isChecked());
    // The tick reaches the message's record at once, before the dialog is closed and the message
    // hidden.
    EXPECT_TRUE((*world.user->messages)[0]->onceShow) << "kept for the rest of the run";
    // Escape closes it as well.
    QTest::keyClick(DialogRoute::topmostOver(&world.window), Qt::Key_Escape);
    EXPECT_EQ(world.hidden(), std::vector<std::int64_t>{5});
    EXPECT_TRUE(world.app.app.mainService().messagesShown);
}

TEST(MessageDialog, AnUpdateOffersTheDownloadAndAPictureComesFromTheMessagesFolder) {
    MessageWorld world;
    std::vector<QUrl> fetched;
    // The picture's name has slashes, steps to the folder above and a space, which would lead out
    // of the folder if it were joined to the address as it is.
    test::setMessages(*world.user,
                      {test::serverMessage(1, "new version", false, false,
                                           ServerMessageType::update, "../../etc/a b.png"),
                       test::serverMessage(2, "plain")});
    DashboardParts parts = world.recordingParts();
    parts.webSite = QStringLiteral("https://maker.example/");
    // Keeps the address and returns null, so the test fetches nothing from the network.
    parts.fetchPicture = [&](const QUrl& url) {
        fetched.push_back(url);
        return nullptr;
    };
    MessageDialog::open(&world.window, parts, MessageDialog::kAllMessages, false);
    MessageDialog* dialog = test::dialogOver<MessageDialog>(&world.window);
    ASSERT_TRUE(dialog->picture());
    ASSERT_EQ(fetched.size(), 1u);
    // The fully encoded form is needed for the comparison, because the usual one shows %20 as a
    // space. Each slash in the name has become %2F and thus no longer parts folders.
    EXPECT_EQ(fetched[0].toString(QUrl::FullyEncoded),
              QStringLiteral("https://maker.example/images/messages/..%2F..%2Fetc%2Fa%20b.png"))
        << "the name stays one segment of the folder";
    ASSERT_TRUE(dialog->downloadButton()->isVisible());
    QTest::mouseClick(dialog->downloadButton(), Qt::LeftButton);
    // The download opens the web site itself, not an address taken from the message.
    EXPECT_EQ(world.opened, std::vector<QUrl>{QUrl(QStringLiteral("https://maker.example/"))});

    // The same dialog goes on to a message without a picture or an update, so both must disappear
    // and not stay from the one before.
    QTest::mouseClick(dialog->nextButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->picture()) << "no picture named";
    EXPECT_FALSE(dialog->downloadButton()->isVisible());
}

TEST(MessageDialog, TheServerTextIsShownAsPlainText) {
    MessageWorld world;
    test::setMessages(*world.user,
                      {test::serverMessage(1, "<a href='file:///etc/passwd'>x</a><img src='q'>")});
    MessageDialog* dialog = world.open(MessageDialog::kAllMessages);
    // By default a QLabel guesses whether its text is rich, and would draw these tags as a link
    // and an image. As plain text they appear as the characters they are.
    EXPECT_EQ(dialog->textLabel()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(dialog->textLabel()->openExternalLinks());
}

TEST(MessageDialog, WithNoMatchingMessageItShowsNothingAndHidesNothing) {
    MessageWorld world;
    // The message has its box ticked by the server, so it would be hidden if it were shown and
    // closed. The id 99 belongs to none, and closing the empty dialog must leave message 1 alone.
    test::setMessages(*world.user, {test::serverMessage(1, "one", true)});
    MessageDialog* dialog = world.open(99);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->messages().empty());
    EXPECT_FALSE(dialog->nextButton()->isVisible());
    EXPECT_FALSE(dialog->onceShowBox()->isVisible());
    world.closeTop();
    EXPECT_TRUE(world.hidden().empty());
}

TEST(InboxDialog, ListsHiddenMessagesTooAndOpensOneAloneOverItself) {
    MessageWorld world;
    test::setMessages(*world.user,
                      {test::serverMessage(1, "one"), test::serverMessage(2, "two", false, true),
                       test::serverMessage(3, "three")});
    InboxDialog::open(&world.window, world.recordingParts());
    auto* inbox = test::dialogOver<InboxDialog>(&world.window);
    ASSERT_TRUE(inbox);
    ASSERT_EQ(inbox->buttons().size(), 3);
    // Lets the layout run, since the sizes compared below are not settled before.
    QCoreApplication::processEvents();
    // The buttons keep a shape of 6 to 1. Sizes are whole pixels, and one pixel of height makes 6
    // of width, hence the tolerance: a height of 50 allows widths from 294 to 306.
    for (const QPushButton* button : inbox->buttons())
        EXPECT_NEAR(button->width(), 6 * button->height(), 6);

    // The second button belongs to the hidden message. Asking for it by its own button shows it
    // all the same, and alone, so there is nothing to go on to.
    QTest::mouseClick(inbox->buttons()[1], Qt::LeftButton);
    MessageDialog* message = test::dialogOver<MessageDialog>(&world.window);
    ASSERT_TRUE(message);
    ASSERT_EQ(message->messages().size(), 1u);
    EXPECT_EQ(message->messages()[0].id, 2);
    EXPECT_FALSE(message->nextButton()->isVisible());
    // A tap beside the message closes it and leaves the inbox.
    DialogRoute* route = DialogRoute::topmostOver(&world.window);
    // The corner lies outside the dialog. A message opened from the inbox may be closed this way,
    // unlike those the dashboard opens by itself.
    QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(3, 3));
    // Waits until the inbox is the dialog on top again. Comparing the pointers makes sure that it
    // is the same inbox and not a new one.
    ASSERT_TRUE(
        test::waitUntil([&] { return test::dialogOver<InboxDialog>(&world.window) == inbox; }));
    EXPECT_TRUE(world.app.app.mainService().messagesShown);
}

TEST(HelpDialog, TopicsOpenTheirPagesAndStayOpenWithoutTopicsItSaysSo) {
    MessageWorld world;
    std::vector<std::pair<std::string, std::string>> opened;
    HelpDialog::open(
        &world.window, "dashboard",
        Json::parse(R"([{"title": "one", "uuid": "u1"}, {"title": "two", "uuid": "u2"}])"),
        [&](const std::string& uuid, const std::string& tag) { opened.emplace_back(uuid, tag); },
        world.theme.colors());
    auto* help = test::dialogOver<HelpDialog>(&world.window);
    ASSERT_EQ(help->buttons().size(), 2);
    EXPECT_EQ(help->buttons()[1]->text(), QStringLiteral("two"));
    QTest::mouseClick(help->buttons()[1], Qt::LeftButton);
    // The tag given when the dialog was opened comes back with the topic's uuid, so the receiver
    // knows which page the help was asked for.
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, std::string>>{{"u2", "dashboard"}}));
    EXPECT_EQ(test::dialogOver<HelpDialog>(&world.window), help) << "it stays open";
    DialogRoute::closeEnclosing(help);

    // Built directly, without a route or a window, which is enough to look at its content. There
    // are no topics to click, so it needs no function to open them.
    HelpDialog empty("dashboard", Json::array(), {}, world.theme.colors());
    EXPECT_TRUE(empty.buttons().isEmpty());
    ASSERT_TRUE(empty.emptyText());
    EXPECT_EQ(empty.emptyText()->text(), QStringLiteral("اطلاعاتی جهت نمایش وجود ندارد"));
}

TEST(HelpDialog, TheDashboardsHelpButtonAsksForItsTopicsAndShowsSeveral) {
    test::DashboardWorld world;
    world.window->resize(1100, 800);
    world.window->show();
    // The window is the page's parent and deletes it, so the plain pointer needs no delete here.
    auto* page = new DashboardPage(world.parts(), world.window.get());
    page->resize(world.window->size());
    page->show();
    QTest::mouseClick(page->helpButton(), Qt::LeftButton);
    ASSERT_EQ(world.requests(Urls::getHelpList), 1u);
    EXPECT_EQ(world.app.server.waiting.back().query, (ServerGateway::Query{{"tag", "dashboard"}}));
    // Leaves the last waiting request alone in the list, so the reply below goes to the help
    // request and not to one the page sent when it opened. The check above ensures that the list
    // is not empty.
    world.app.server.waiting.erase(world.app.server.waiting.begin(),
                                   world.app.server.waiting.end() - 1);
    // Two topics, so there is a choice to be made and the dialog has to appear with a button for
    // both.
    world.app.server.reply(
        QByteArray(R"([{"title": "a", "uuid": "1"}, {"title": "b", "uuid": "2"}])"));
    auto* help = test::dialogOver<HelpDialog>(world.window.get());
    ASSERT_TRUE(help);
    EXPECT_EQ(help->buttons().size(), 2);
}

TEST(ExternalLinks, OnlyWebPagesAndMailAddressesLeave) {
    const struct {
        const char* url;
        bool leaves;
    } cases[] = {
        {"https://maker.example/download", true},
        {"http://maker.example", true},
        {"HTTPS://maker.example", true},
        {"mailto:support@maker.example", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://host/share", false},
        {"ms-settings:network", false},
        {"https:///no-host", false},
        {"mailto:", false},
        {"/images/messages/a.png", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isExternalLink(QUrl(QString::fromUtf8(c.url))), c.leaves) << c.url;
}
