// The package manager and the database uploader: the lookup row and what it refuses before
// asking, the package section with its saved (green) and added boards, the Save and send buttons
// by the draft, the uploader's three stages and its failure line, and the pictures in fa, en
// and ar.
#include "core/model/User.h"
#include "core/services/packages/PackageService.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/PackageFixtures.h"
#include "testkit/TestApp.h"
#include "ui/maintenance/packages/PackageDatabaseUploaderDialog.h"
#include "ui/maintenance/packages/PackageManagerDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

struct PackageScreensWorld {
    test::TestApp app;
    // Signing in goes through app, so this member has to stay declared after it: members are
    // initialised in declaration order.
    std::shared_ptr<User> user = app.signIn(test::packageStaffAccount());
    ThemeColors colors = ThemeColors::forMode(true);

    // Only the language varies between callers. The snackbar is the one CapturedSnackbars is built
    // on in the tests, which is how the messages of a dialog reach them.
    PackageScreensParts parts(Language language) {
        return {.service = app.app.packages(),
                .snackbar = app.app.snackbar(),
                .theme = colors,
                .language = language,
                .webSite = "https://example.test",
                .images = nullptr};
    }
    // A successful reply to the request that has waited longest. With two requests waiting, the
    // order in which they were asked decides which dialog gets it.
    void answer(const Json& reply) { app.server.reply(QByteArray::fromStdString(reply.dump())); }
    // The details of the main board with one sub-board reserved.
    Json details() const {
        // The 42 listed under subVersions is also the number given to the reserved board, so
        // HV-SUB-0501 fits the main board. The board is already reserved, so the draft starts with
        // one saved sub-board.
        return Json{
            {"device", test::packageBoard(300, "HV-PKG-0300", 40, 7)},
            {"subVersions", Json::array({Json{{"id", 42}}})},
            {"reservedDevices", Json::array({test::packageBoard(501, "HV-SUB-0501", 42, 8)})}};
    }
    // Runs the whole lookup before returning, so the caller gets a dialog that already shows the
    // package and whose uidField() is null. No other request may be waiting when it is called, or
    // the details would answer that one instead.
    PackageManagerDialog* lookedUp(Language language, QWidget* window) {
        PackageManagerDialog* dialog = PackageManagerDialog::open(window, parts(language));
        dialog->uidField()->setText(QStringLiteral("HV-PKG-0300"));
        dialog->checkMainDevice();
        answer(details());
        return dialog;
    }
};

// Drops the titles and keeps the messages in the order shown, so back() is the latest one.
QStringList messagesOf(const CapturedSnackbars& said) {
    QStringList messages;
    for (const auto& [title, message] : said.shown)
        messages << QString::fromStdString(message);
    return messages;
}

// Reads the saved flag of each sub-board card in child order. Comparing the whole vector therefore
// checks the number of cards and their order as well as their colour state. A card without the
// property would read as false, that is, not saved.
std::vector<bool> savedCards(QWidget* shown) {
    std::vector<bool> saved;
    for (QWidget* card : shown->findChildren<QWidget*>(QStringLiteral("packageBoard")))
        saved.push_back(card->property("saved").toBool());
    return saved;
}

} // namespace

TEST(PackageManagerDialog, AUidThatTakesNoSubBoardsIsRefusedBeforeAsking) {
    PackageScreensWorld s;
    CapturedSnackbars said(s.app.app.snackbar());
    QWidget window;
    window.resize(900, 700);
    PackageManagerDialog* dialog = PackageManagerDialog::open(&window, s.parts(Language::English));
    dialog->uidField()->setText(QStringLiteral("HV-SUB-0501"));
    dialog->checkMainDevice();
    // An empty queue shows that the uid was turned down by the dialog itself and no request was
    // made.
    EXPECT_TRUE(s.app.server.waiting.empty());
    EXPECT_EQ(messagesOf(said),
              QStringList{QStringLiteral("دستگاه قابلیت گرفتن زیر مجموعه ندارد")});

    // While asking, the field and the button wait; a failed request says so and keeps the row.
    dialog->uidField()->setText(QStringLiteral("HV-PKG-0300"));
    // This uid passes the dialog's own check, so exactly one request goes out and the row stays
    // locked until it is answered.
    dialog->checkMainDevice();
    ASSERT_EQ(s.app.server.waiting.size(), 1u);
    EXPECT_TRUE(dialog->loading());
    EXPECT_FALSE(dialog->uidField()->isEnabled());
    // A reply of nullopt stands for a request that failed, as opposed to one answered with a body.
    s.app.server.reply(std::nullopt);
    EXPECT_FALSE(dialog->loading());
    // uidField() is null once a package is shown, so a non-null field here means the dialog went
    // back to the lookup row.
    ASSERT_NE(dialog->uidField(), nullptr);
    EXPECT_EQ(dialog->uidField()->text(), "HV-PKG-0300");
    // One message from the refusal above and one from the failed request.
    EXPECT_EQ(messagesOf(said).size(), 2);
    EXPECT_EQ(messagesOf(said).back(), "The server did not answer");
}

// One draft goes through its whole life here: looked up, extended, partly saved, reduced, not
// saved, forgotten. Each block relies on the boards left by the one before, so the blocks can't be
// reordered.
TEST(PackageManagerDialog, SaveAndSendFollowTheDraft) {
    PackageScreensWorld s;
    CapturedSnackbars said(s.app.app.snackbar());
    QWidget window;
    window.resize(900, 700);
    PackageManagerDialog* dialog = s.lookedUp(Language::English, &window);
    ASSERT_TRUE(dialog->draft().mainBoardFound());
    EXPECT_EQ(dialog->uidField(), nullptr) << "the row makes way for the package";
    EXPECT_TRUE(dialog->sendButton()->isEnabled()) << "reserved on the server: sent at once";
    // The window is never shown, so isVisible() would be false whatever the dialog did.
    // isVisibleTo(dialog) tells whether the button would appear along with its dialog.
    EXPECT_FALSE(dialog->saveButton()->isVisibleTo(dialog));

    // A refused uid leaves the draft alone: it does not turn up in the save request checked below.
    dialog->addSubDevice(QStringLiteral("HV-KEY-1"));
    EXPECT_EQ(
        messagesOf(said).back(),
        QStringLiteral("این دستگاه قابلیت اضافه شدن به عنوان زیر مجموعه دستگاه فوق را ندارد"));
    dialog->addSubDevice(QStringLiteral("HV-SUB-0502"));
    dialog->addSubDevice(QStringLiteral("HV-SUB-0999"));
    // The two new boards are not yet known to the server, so sending has to wait for a save.
    EXPECT_FALSE(dialog->sendButton()->isEnabled());
    EXPECT_TRUE(dialog->saveButton()->isVisibleTo(dialog));

    dialog->saveChanges();
    ASSERT_EQ(s.app.server.waiting.size(), 1u);
    // The request carries the full list, the board that was already reserved included, in the
    // order of the draft. It is compared as text, so the order of the keys counts too.
    EXPECT_EQ(
        s.app.server.waiting[0].body,
        R"({"uid":"HV-PKG-0300","reservedDevices":["HV-SUB-0501","HV-SUB-0502","HV-SUB-0999"]})");
    // The server confirms two of the three boards and leaves out HV-SUB-0999.
    s.answer(
        Json{{"reservedDevices", Json::array({test::packageBoard(501, "HV-SUB-0501", 42, 8),
                                              test::packageBoard(502, "HV-SUB-0502", 42, 8)})}});
    // A partial save gives two messages, first that some boards were not saved, then that the
    // changes were.
    const QStringList last = messagesOf(said).mid(messagesOf(said).size() - 2);
    EXPECT_EQ(last, (QStringList{QStringLiteral("برخی از دستگاه های شما ذخیره نشدند"),
                                 QStringLiteral("تغییرات با موفقیت ذخیره شد")}));
    EXPECT_EQ(savedCards(dialog), (std::vector<bool>{true, true, false}))
        << "only the boards the server returned turn green";
    // The unconfirmed board is still listed, yet it no longer holds back sending: the save was
    // answered, and Save stays hidden until the draft changes again.
    EXPECT_TRUE(dialog->sendButton()->isEnabled());
    EXPECT_FALSE(dialog->saveButton()->isVisibleTo(dialog));

    // Removing a board is a change to save, so Save comes back. Send stays enabled beside it,
    // because the two boards left are both saved.
    dialog->removeSubDevice("HV-SUB-0999");
    EXPECT_TRUE(dialog->saveButton()->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->sendButton()->isEnabled());

    // A failed save keeps Save.
    dialog->saveChanges();
    s.app.server.reply(std::nullopt);
    EXPECT_TRUE(dialog->saveButton()->isVisibleTo(dialog));
    EXPECT_EQ(messagesOf(said).back(), "The changes were not saved");

    dialog->forgetMainDevice();
    // The lookup row returns for another uid, and without a main board there is nothing to send.
    EXPECT_NE(dialog->uidField(), nullptr);
    EXPECT_FALSE(dialog->sendButton()->isEnabled());
}

TEST(PackageDatabaseUploaderDialog, StagesAndFailure) {
    PackageScreensWorld s;
    QWidget window;
    window.resize(900, 700);
    // Each uploader asks for the default items as it opens, so two requests wait in opening order:
    // the first reply goes to ok and the second to failing.
    auto* ok = PackageDatabaseUploaderDialog::open(&window, s.parts(Language::English),
                                                   test::packageBoard(300, "HV-PKG-0300", 40, 7),
                                                   {test::packageBoard(501, "HV-SUB-0501", 42, 8)});
    auto* failing = PackageDatabaseUploaderDialog::open(
        &window, s.parts(Language::English), test::packageBoard(300, "HV-PKG-0300", 40, 7), {});
    // Reads the stage that a card keeps as an integer property. A card that is not found reads as
    // failed, so expecting working, none or done also proves that the card exists.
    const auto stage = [](QWidget* dialog, const char* name) {
        QWidget* card = dialog->findChild<QWidget*>(QString::fromLatin1(name));
        return card ? PackageUpload::Stage(card->property("stage").toInt())
                    : PackageUpload::Stage::failed;
    };
    EXPECT_EQ(stage(ok, "prepareStage"), PackageUpload::Stage::working);
    EXPECT_EQ(stage(ok, "connectStage"), PackageUpload::Stage::none);
    s.answer(Json{{"versionDefaultItemType", test::packageDefaultItems()}});
    EXPECT_EQ(stage(ok, "prepareStage"), PackageUpload::Stage::done);
    // Connecting and sending start together once the default items are in.
    EXPECT_EQ(stage(ok, "connectStage"), PackageUpload::Stage::working);
    EXPECT_EQ(stage(ok, "sendStage"), PackageUpload::Stage::working);
    // The upload adds one temporary board to the signed-in user.
    EXPECT_EQ(s.user->extraDevices.size(), 1u);

    s.app.server.reply(std::nullopt);
    EXPECT_EQ(stage(failing, "prepareStage"), PackageUpload::Stage::failed);
    auto* failure = failing->findChild<QLabel*>(QStringLiteral("failure"));
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->text(), "The default items could not be fetched from the server");

    // Closing takes the temporary board away.
    ASSERT_TRUE(DialogRoute::closeEnclosing(ok));
    // The board may go only after the close call has returned, so the test lets the event loop run
    // until the list is empty.
    EXPECT_TRUE(test::waitUntil([&] { return s.user->extraDevices.empty(); }));
}

// Each shot is taken in three languages over one shared world. An opener must therefore answer the
// requests it causes before it returns, or the next reply would go to a leftover request of the
// previous picture.
TEST(PackageDialogs, Screenshots) {
    PackageScreensWorld s;
    const QStringList lookup = test::ScreenshotGallery::shootDialog(
        "package-manager-lookup", QSize(900, 700),
        [&](const AppLocalizations& texts, QWidget* window) {
            PackageManagerDialog::open(window, s.parts(texts.language()))
                ->uidField()
                ->setText(QStringLiteral("HV-PKG-0300"));
        },
        [&](QWidget* shown, const AppLocalizations&) {
            test::expectShows(shown, QStringLiteral("استعلام"));
            auto* field = shown->findChild<QLineEdit*>(QStringLiteral("uidField"));
            ASSERT_NE(field, nullptr);
            // Holds in fa and ar too, where the layout around the field runs from right to left: a
            // uid is Latin text.
            EXPECT_EQ(field->layoutDirection(), Qt::LeftToRight);
        });
    EXPECT_EQ(lookup.size(), 3);
    const QStringList package = test::ScreenshotGallery::shootDialog(
        "package-manager", QSize(900, 700),
        [&](const AppLocalizations& texts, QWidget* window) {
            // Saved with one board the server does not know: the others turn green.
            PackageManagerDialog* dialog = s.lookedUp(texts.language(), window);
            dialog->addSubDevice(QStringLiteral("HV-SUB-0502"));
            dialog->addSubDevice(QStringLiteral("HV-SUB-0999"));
            dialog->saveChanges();
            s.answer(Json{
                {"reservedDevices", Json::array({test::packageBoard(501, "HV-SUB-0501", 42, 8),
                                                 test::packageBoard(502, "HV-SUB-0502", 42, 8)})}});
        },
        [&](QWidget* shown, const AppLocalizations&) {
            test::expectShows(shown, QStringLiteral("دستگاه های اضافه شده"));
            test::expectShows(shown, QStringLiteral("HV-SUB-0999"));
            // The flags follow the order of the draft: the reserved board, then the two added
            // ones, of which the server returned only HV-SUB-0502.
            EXPECT_EQ(savedCards(shown), (std::vector<bool>{true, true, false}));
            EXPECT_NE(shown->findChild<QWidget*>(QStringLiteral("mainBoard")), nullptr);
        });
    EXPECT_EQ(package.size(), 3);
    const QStringList uploader = test::ScreenshotGallery::shootDialog(
        "package-database-uploader", QSize(900, 700),
        [&](const AppLocalizations& texts, QWidget* window) {
            PackageDatabaseUploaderDialog::open(window, s.parts(texts.language()),
                                                test::packageBoard(300, "HV-PKG-0300", 40, 7),
                                                {test::packageBoard(501, "HV-SUB-0501", 42, 8)});
            s.answer(Json{{"versionDefaultItemType", test::packageDefaultItems()}});
        },
        [&](QWidget* shown, const AppLocalizations&) {
            test::expectShows(shown, QStringLiteral("ارسال دیتابیس پکیج"));
            test::expectShows(shown, QStringLiteral("لطفا از ارتباط دستگاه اطمینان حاصل فرمایید"));
        });
    EXPECT_EQ(uploader.size(), 3);
    const QStringList failed = test::ScreenshotGallery::shootDialog(
        "package-database-uploader-failed", QSize(900, 700),
        [&](const AppLocalizations& texts, QWidget* window) {
            PackageDatabaseUploaderDialog::open(window, s.parts(texts.language()),
                                                test::packageBoard(300, "HV-PKG-0300", 40, 7), {});
            // The failure comes while the default items are being fetched, so the picture shows
            // the first stage failed.
            s.app.server.reply(std::nullopt);
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            // The texts are given in the order fa, en, ar, and textIn picks the one for the
            // language of the shot.
            test::expectShows(shown,
                              textIn(texts.language(), "اقلام پیش فرض از سرور دریافت نشد",
                                     "The default items could not be fetched from the server",
                                     "تعذر جلب العناصر الافتراضية من الخادم"));
        });
    EXPECT_EQ(failed.size(), 3);
}

} // namespace halvoro
