// Pictures of the dashboard, its side menu and wallet tile, and the server's message, inbox and
// help dialogs in Persian, English and Arabic.
#include "testkit/EventLoopWait.h"
#include "ui/dashboard/BuildingView.h"
#include "ui/dashboard/DashboardPage.h"
#include "ui/dashboard/DashboardWorld.h"
#include "ui/dashboard/HelpDialog.h"
#include "ui/dashboard/InboxDialog.h"
#include "ui/dashboard/MessageDialog.h"
#include "ui/dashboard/SideMenu.h"
#include "ui/dashboard/UserDashboard.h"
#include "ui/dashboard/WalletBalanceTile.h"
#include "ui/shell/StatusIndicators.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVariantAnimation>

#include <gtest/gtest.h>

using namespace halvoro;
using test::ScreenshotGallery;

namespace {

// The fixture's two buildings and a third with a long name and an unread ticket answer.
Json threeBuildings() {
    Json account = test::userFixture();
    // A copy, so the changes below leave the second building as it is. The third has the same
    // details apart from its id and its name.
    Json third = account["buildings"][1];
    // The id must be its own, because the test looks this building up by 30 to give it the ticket
    // badge.
    third["id"] = 30;
    third["name"] = "Seaside apartment with a long name";
    account["buildings"].push_back(third);
    return account;
}

// A web site folder holding one message picture, "promo.png".
QString webSiteWithPicture(const QTemporaryDir& dir) {
    // The dialogs look for a message's picture in images/messages below the web site, so the
    // folder has to be laid out the same way.
    QDir(dir.path()).mkpath(QStringLiteral("images/messages"));
    QImage picture(300, 300, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. The gradient is opaque and fills the whole picture, so
    // none of them remain.
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 300, 300);
    gradient.setColorAt(0, QColor(0x3F, 0x51, 0xB5));
    gradient.setColorAt(1, QColor(0xF5, 0xA6, 0x23));
    painter.fillRect(picture.rect(), gradient);
    // Ends the painting before the picture is saved, so the file gets the finished image.
    painter.end();
    picture.save(dir.filePath(QStringLiteral("images/messages/promo.png")));
    // A file address lets the dialog load its picture from the disk, without a network or a
    // server.
    return QUrl::fromLocalFile(dir.path()).toString();
}

} // namespace

TEST(DashboardScreenshots, PagesAndDialogs) {
    // Static, like the site folder and its address below, so partsIn can use them without
    // capturing them. The same world serves all the pictures, which means that what one shot
    // changes in it is still there for the next.
    static test::DashboardWorld world(threeBuildings());
    world.building(30)->ticketBadge = true;
    world.app.app.statics().serverVersion = AppVersion{"11.2.0"};
    // The three messages cover the cases to be drawn: an update with a picture, a text whose box
    // starts out ticked, and one that is hidden and must not appear.
    test::setMessages(
        *world.user,
        {test::serverMessage(1, "نسخه جدید برنامه منتشر شد. برای دریافت آن دکمه دانلود را بزنید.",
                             false, false, ServerMessageType::update, "promo.png"),
         test::serverMessage(2,
                             "سرویس‌ها امشب از ساعت ۲ تا ۳ بامداد "
                             "به‌روزرسانی "
                             "می‌شوند.",
                             true),
         test::serverMessage(3, "A message the user hid earlier.", false, true)});
    static QTemporaryDir site;
    static const QString webSite = webSiteWithPicture(site);
    // The language is set before the parts are taken and the widget is built, so its texts come
    // out in the language of the shot. The parts are made anew each time with the local folder as
    // web site.
    const auto partsIn = [](const AppLocalizations& texts) {
        world.app.app.language() = texts.language();
        DashboardParts parts = world.parts();
        parts.webSite = webSite;
        return parts;
    };

    // One picture for each of the three languages; a smaller number means that a language was left
    // out.
    EXPECT_EQ(ScreenshotGallery::shoot("dashboard", {1100, 700},
                                       [&](const AppLocalizations& texts) {
                                           auto* page = new DashboardPage(partsIn(texts));
                                           BuildingView* card = page->body()->cards()[0];
                                           card->toggleDetails();
                                           // Puts the arrow at the end of its turn, or the picture
                                           // would catch it at some angle on the way.
                                           card->turn().setCurrentTime(BuildingView::kTurnMs);
                                           return page;
                                       })
                  .size(),
              3);
    // Both themes; no broker in this world, so the broker's cloud is struck through.
    ScreenshotGallery::shootThemes(
        "dashboard-themed", {1100, 700},
        [&](const AppLocalizations& texts, const ThemeColors& colors) {
            // The theme is set before the page is built, so the page takes its colours from the
            // right one from the start.
            world.theme.initTheme(colors.dark);
            return new DashboardPage(partsIn(texts));
        },
        [](QWidget* shown, const AppLocalizations&) {
            const auto* broker = shown->findChild<ServerConnectionStatus*>();
            ASSERT_TRUE(broker);
            EXPECT_TRUE(broker->isVisibleTo(shown));
            EXPECT_EQ(broker->view().glyph(), StatusGlyph::cloudOff);
            test::expectReadable(shown);
        });
    // The themed shots leave their last theme in the shared world, so the dark one is set again
    // for all the pictures that follow.
    world.theme.initTheme(true);
    ScreenshotGallery::shoot("dashboard-list", {420, 720}, [&](const AppLocalizations& texts) {
        auto* page = new DashboardPage(partsIn(texts));
        // Here the second card is opened, the one without an administrator or a serial, so the two
        // sets of pictures show different details.
        BuildingView* card = page->body()->cards()[1];
        card->toggleDetails();
        card->turn().setCurrentTime(BuildingView::kTurnMs);
        return page;
    });
    ScreenshotGallery::shoot("dashboard-side-menu", {420, 820}, [&](const AppLocalizations& texts) {
        auto* page = new DashboardPage(partsIn(texts));
        // The menu is opened before the page is handed over, so the picture has it over the narrow
        // layout.
        page->openDrawer();
        return page;
    });
    ScreenshotGallery::shoot("wallet-tile", {304, 56}, [&](const AppLocalizations& texts) {
        auto* tile = new WalletBalanceTile(partsIn(texts), nullptr);
        return tile;
    });
    ScreenshotGallery::shootDialog(
        "message-dialog", {1100, 760}, [&](const AppLocalizations& texts, QWidget* window) {
            MessageDialog::open(window, partsIn(texts), MessageDialog::kAllMessages, false);
            auto* dialog = test::dialogOver<MessageDialog>(window);
            // The picture is loaded after the dialog has opened, and without the wait the shot
            // could show an empty place. The cast gives null for any other widget, which counts as
            // not loaded.
            test::waitUntil([&] {
                auto* picture = qobject_cast<MessagePicture*>(dialog->picture());
                return picture && picture->loaded();
            });
        });
    ScreenshotGallery::shootDialog(
        "message-dialog-second", {1100, 760}, [&](const AppLocalizations& texts, QWidget* window) {
            MessageDialog::open(window, partsIn(texts), MessageDialog::kAllMessages, false);
            // Moves on to the second message. The first one's box is clear, so passing it does not
            // hide it, and the next language starts with the same list.
            test::dialogOver<MessageDialog>(window)->nextButton()->click();
        });
    ScreenshotGallery::shootDialog("inbox-dialog", {1100, 900},
                                   [&](const AppLocalizations& texts, QWidget* window) {
                                       InboxDialog::open(window, partsIn(texts));
                                   });
    // Two topics, so the dialog has a list to draw. The topics come from the caller and not from
    // the application's texts, so they are the same in all three languages.
    const Json topics = Json::parse(R"([{"title": "افزودن ساختمان", "uuid": "a1"},
                                        {"title": "کارت‌های ساختمان", "uuid": "b2"}])");
    ScreenshotGallery::shootDialog(
        "help-dialog", {1100, 700}, [&](const AppLocalizations&, QWidget* window) {
            // The empty argument stands where a topic's page would be opened; nothing is clicked
            // for the picture, so it is not called.
            HelpDialog::open(window, "dashboard", topics, {}, world.theme.colors());
        });
    ScreenshotGallery::shootDialog(
        "help-dialog-empty", {1100, 700}, [&](const AppLocalizations&, QWidget* window) {
            HelpDialog::open(window, "dashboard", Json::array(), {}, world.theme.colors());
        });
}
