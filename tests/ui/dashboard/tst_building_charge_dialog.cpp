// The building charge dialog driven through its widgets against the test's server: the amount
// table, the two balances and their refresh, the transactions as listed, a refused or failed
// charge that keeps the amount and the balance, and its pictures in fa, en and ar.
#include "DashboardWorld.h"
#include "core/support/Snackbar.h"
#include "testkit/EventLoopWait.h"
#include "ui/dashboard/wallet/BuildingChargeDialog.h"
#include "ui/dashboard/wallet/WalletDialog.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// Drives the building charge dialog by keys and clicks against a fake server that holds each
// request until the test answers it, so loading and submitting can be checked in between. A test
// sets the account's wallet first, because the dialog decides on opening whether it has to ask for
// it, then opens the dialog and answers the building balance it requests. A charge goes from the
// amount field through a confirmation to one request, whose reply is checked in the dialog, the
// user and the building alike. This id is the building charged, and it appears as "10" in the
// requests.
constexpr std::int64_t kChargedVilla = 10;

// Adds a plain window for dialogs to open over and a record of the snackbars shown. The window
// here hides the base's member of the same name, so inside this struct the name means the plain
// widget and not the application window. As a member of the derived part it is destroyed before
// the app and theme in the base.
struct ChargeWorld : test::DashboardWorld {
    QWidget window;
    std::vector<std::pair<std::string, std::string>> snackbars;

    ChargeWorld() {
        window.resize(1100, 800);
        window.show();
        QObject::connect(&app.app.snackbar(), &Snackbar::shown, &window,
                         [this](const std::string& title, const std::string& message) {
                             snackbars.emplace_back(title, message);
                         });
    }
    // Persian is the default because the tests compare against Persian wording; the pictures pass
    // a language of their own.
    BuildingChargeParts chargeParts(Language language = Language::Persian) {
        return {app.app.buildingSettings(),
                app.app.profileService(),
                app.app.authFlows(),
                app.app.auth(),
                app.app.snackbar(),
                theme.colors(),
                language};
    }
    // Finds the dialog as the topmost one over the window and gives null if it is not there, hence
    // the assertion after each call. The wallet must be set on the user before this.
    BuildingChargeDialog* open() {
        BuildingChargeDialog::open(&window, building(kChargedVilla), chargeParts());
        return test::dialogOver<BuildingChargeDialog>(&window);
    }
    // The pointer leads into the server's own list of waiting requests, so read what is needed
    // from it before answering that request.
    const FakeServerGateway::Request* waitingFor(Urls endpoint) const {
        for (const auto& request : app.server.waiting)
            if (request.endpoint == endpoint) return &request;
        return nullptr;
    }
    // Answers the oldest waiting request to `endpoint`; false without one.
    bool answer(Urls endpoint, std::optional<std::string> body) {
        // No body at all stands for a request that failed, while any text, even one that is not
        // JSON, arrives as a reply.
        return app.server.answerOldest(
            endpoint, body ? std::optional(QByteArray::fromStdString(*body)) : std::nullopt);
    }
    // Presses the confirmation's Ok.
    bool confirm() {
        // Only a confirmation that is topmost counts, and its button is found by the Persian
        // caption. The result is false if either is absent, and the search ends at the click,
        // since that may already start closing the dialog.
        auto* asked = test::dialogOver<ConfirmationDialog>(&window);
        if (!asked) return false;
        const QString ok = uiText(AppLocalizations(Language::Persian).ok());
        for (QPushButton* button : asked->findChildren<QPushButton*>())
            if (button->text() == ok) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        return false;
    }
};

} // namespace

// The checks run in the order empty, not a whole number, below the minimum, beyond the wallet, and
// the first that applies gives the message. So 4999 with a wallet of 0 breaks two rules but
// reports the minimum. A wallet that is not known sets no upper limit, which is why 900000 passes
// without one, and an amount equal to the wallet is allowed.
TEST(BuildingChargeDialog, TheAmountTableFirstMatchWins) {
    const QString empty = QStringLiteral("لطفا مبلغ را وارد کنید");
    const QString whole = QStringLiteral("مبلغ باید یک عدد صحیح باشد");
    const QString minimum = QStringLiteral("حداقل مبلغ 5000 تومان است");
    const QString beyond = QStringLiteral("مبلغ نمیتواند بیشتر از موجودی کیف پول باشد");
    const struct {
        const char* text;
        std::optional<std::int64_t> wallet;
        QString error;
    } cases[] = {
        {"", 8000, empty},
        {"12.5", 8000, whole},
        {"abc", std::nullopt, whole},
        // Beyond any integer: refused as one, not wrapped round.
        {"99999999999999999999", std::nullopt, whole},
        {"4999", 8000, minimum},
        {"4999", std::nullopt, minimum},
        {"4999", 0, minimum},
        {"5000", 8000, {}},
        {"5000", 4000, beyond},
        {"8000", 8000, {}},
        {"8001", 8000, beyond},
        {"900000", std::nullopt, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildingChargeDialog::validateAmount(QString::fromLatin1(c.text), c.wallet),
                  c.error)
            << c.text << " with " << c.wallet.value_or(-1);
}

TEST(BuildingChargeDialog, TheFieldTakesDigitsOnlyAndSaysAtOnceWhatIsWrong) {
    ChargeWorld world;
    world.user->walletAmount = 8000;
    BuildingChargeDialog* dialog = world.open();
    ASSERT_NE(dialog, nullptr);
    // The letter, the point and the minus are dropped as they are typed, leaving 8001, which is
    // one more than the wallet of 8000.
    QTest::keyClicks(dialog->amountField(), QStringLiteral("8a0.0-1"));
    EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("8001"));
    EXPECT_EQ(dialog->errorLabel()->text(),
              QStringLiteral("مبلغ نمیتواند بیشتر از موجودی کیف پول باشد"));
    // Leaves 800, now under the minimum, so the message has to change with the key and not wait
    // for a submit.
    QTest::keyClick(dialog->amountField(), Qt::Key_Backspace);
    EXPECT_EQ(dialog->errorLabel()->text(), QStringLiteral("حداقل مبلغ 5000 تومان است"));
    // Makes it 8000, exactly the wallet, which is valid and hides the message.
    QTest::keyClicks(dialog->amountField(), QStringLiteral("0"));
    EXPECT_TRUE(dialog->errorLabel()->isHidden());
}

// The wallet the account holds shows without a request, its refresh always asks; a failed read
// keeps what was shown. "Take the whole balance" puts the wallet into the field.
TEST(BuildingChargeDialog, TheBalancesLoadRefreshAndFillIn) {
    ChargeWorld world;
    world.user->walletAmount = 8000;
    BuildingChargeDialog* dialog = world.open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->walletLoading());
    EXPECT_EQ(dialog->walletText(), QStringLiteral("8000 تومان"));
    EXPECT_EQ(world.waitingFor(Urls::getWalletInfo), nullptr);
    EXPECT_TRUE(dialog->buildingLoading());
    // Opening the dialog asks for the building's balance by itself, unlike the wallet, which the
    // account already holds here.
    const FakeServerGateway::Request* read = world.waitingFor(Urls::getBuildingBalance);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->urlParam, "10");
    EXPECT_TRUE(read->withToken);
    ASSERT_TRUE(world.answer(Urls::getBuildingBalance,
                             R"({"balance": 9100, "logs": {"data": [{"type": "increase"}]}})"));
    EXPECT_FALSE(dialog->buildingLoading());
    EXPECT_EQ(dialog->buildingText(), QStringLiteral("9100 تومان"));
    // The reply is written to the building as well as to the label, so other users of the model
    // see the new balance.
    EXPECT_EQ(world.building(kChargedVilla)->balance, 9100);
    EXPECT_EQ(dialog->rows().size(), 1u);

    // A failed read of either ends its loading and keeps the last amount and transactions.
    QTest::mouseClick(dialog->walletRefresh(), Qt::LeftButton);
    EXPECT_TRUE(dialog->walletLoading());
    ASSERT_TRUE(world.answer(Urls::getWalletInfo, std::nullopt));
    EXPECT_EQ(dialog->walletText(), QStringLiteral("8000 تومان"));
    QTest::mouseClick(dialog->buildingRefresh(), Qt::LeftButton);
    EXPECT_TRUE(dialog->buildingLoading());
    // A balance of null counts as a failed read even though the reply is valid JSON. It must not
    // clear the amount or the one transaction listed before.
    ASSERT_TRUE(world.answer(Urls::getBuildingBalance, R"({"balance": null})"));
    EXPECT_FALSE(dialog->buildingLoading());
    EXPECT_EQ(dialog->buildingText(), QStringLiteral("9100 تومان"));
    EXPECT_EQ(dialog->rows().size(), 1u);
    EXPECT_FALSE(dialog->logsCard()->isHidden());

    QTest::mouseClick(dialog->walletRefresh(), Qt::LeftButton);
    ASSERT_TRUE(world.answer(Urls::getWalletInfo, R"({"walletAmount": 12000})"));
    EXPECT_EQ(dialog->walletText(), QStringLiteral("12000 تومان"));
    EXPECT_EQ(world.user->walletAmount, 12000);
    // A digit typed beforehand shows that the button replaces the text: adding to it would not
    // leave 12000. It also leaves an error under the field for the button to clear.
    QTest::keyClicks(dialog->amountField(), QStringLiteral("1"));
    QTest::mouseClick(dialog->fullBalanceButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("12000"));
    EXPECT_TRUE(dialog->errorLabel()->isHidden());
}

TEST(BuildingChargeDialog, TheWholeBalanceIsTakenOnlyFromAWalletHoldingSomething) {
    // Zero is a known but empty wallet, while no value means it is not known and has to be asked
    // for first.
    for (const std::optional<std::int64_t> wallet :
         {std::optional<std::int64_t>(0), std::optional<std::int64_t>()}) {
        ChargeWorld world;
        world.user->walletAmount = wallet;
        BuildingChargeDialog* dialog = world.open();
        ASSERT_NE(dialog, nullptr);
        if (!wallet) {
            EXPECT_TRUE(dialog->walletLoading());
            // The reply parses but names no wallet amount, so the wallet stays unknown and the
            // label says so instead of showing 0.
            ASSERT_TRUE(world.answer(Urls::getWalletInfo, R"({"msg": "ok"})"));
            EXPECT_EQ(dialog->walletText(), QStringLiteral("نامشخص"));
        }
        // A valid amount is put in first, so that a 0 or an empty text written by the button would
        // be noticed.
        dialog->amountField()->setText(QStringLiteral("7000"));
        QTest::mouseClick(dialog->fullBalanceButton(), Qt::LeftButton);
        EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("7000"));
    }
}

TEST(BuildingChargeDialog, TransactionsShowTheirDateLabelAndSignedAmount) {
    ChargeWorld world;
    BuildingChargeDialog* dialog = world.open();
    ASSERT_NE(dialog, nullptr);
    // The card stays hidden until there are transactions to list.
    EXPECT_TRUE(dialog->logsCard()->isHidden());
    // Each entry leaves out or varies something. The second has no amount, so its balance of 5000
    // is shown; the third has neither, which gives +0. A description comes before the type's own
    // label, an unknown type is shown as written, and an entry without a type gets a general word.
    // A date that cannot be read is shown unchanged, and a missing one as unknown. The readable
    // times turn into the Persian calendar, where 2024-03-20 is 1403/1/1.
    ASSERT_TRUE(world.answer(Urls::getBuildingBalance, R"({"balance": 100, "logs": {"data": [
        {"type": "sms", "amount": -300, "created_at": "2024-03-20T09:05:00"},
        {"type": "increase", "balance": 5000, "created_at": "2024-03-20T23:59:00+03:30"},
        {"type": "monthly", "description": "هزینه سرور", "date": "1403/1/2"},
        {"type": "refund", "amount": 0, "created_at": "yesterday"},
        {"amount": 12}]}})"));
    const struct {
        QString date;
        QString label;
        QString amount;
        QColor colour;
    } rows[] = {
        {"1403/1/1 09:05", "پیامک سیم کارت مجازی", "-300 تومان", WalletDialog::kExpense},
        // Taken as written, whatever zone it names.
        {"1403/1/1 23:59", "افزایش موجودی", "+5000 تومان", WalletDialog::kIncome},
        {"1403/1/2", "هزینه سرور", "+0 تومان", WalletDialog::kIncome},
        {"yesterday", "refund", "+0 تومان", WalletDialog::kIncome},
        {"نامشخص", "تراکنش", "+12 تومان", WalletDialog::kIncome},
    };
    // The loop indexes both lists with one counter, so a different number of rows has to stop the
    // test here.
    ASSERT_EQ(dialog->rows().size(), std::size(rows));
    EXPECT_FALSE(dialog->logsCard()->isHidden());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const BuildingChargeDialog::Row& row = dialog->rows()[i];
        EXPECT_EQ(row.date->text(), rows[i].date);
        ASSERT_NE(row.label, nullptr);
        EXPECT_EQ(row.label->text(), rows[i].label);
        EXPECT_EQ(row.amount->text(), rows[i].amount);
        // The colour goes with the sign: negative amounts are expenses, and zero counts as income,
        // as its plus sign does.
        EXPECT_TRUE(row.amount->styleSheet().contains(cssColor(rows[i].colour)));
    }
}

// A refused or failed charge says why under the field, keeps the amount typed and the balances,
// and lets the button be pressed again; Cancel sends nothing.
TEST(BuildingChargeDialog, ARefusedOrFailedChargeSaysWhyAndChangesNothing) {
    const QString refused = QStringLiteral("خطا در افزایش شارژ");
    const QString failed = QStringLiteral("خطا در ارتباط با سرور");
    // A refusal is a reply that reads well but carries no new balance, and the server's own "no"
    // is not what the user sees. A balance of the wrong type, such as the text "9000", is treated
    // like broken JSON or no reply at all: a failed connection.
    const struct {
        std::optional<std::string> reply;
        QString error;
    } cases[] = {
        {R"({"msg": "error", "message": "no"})", refused},
        {R"({"balance": null})", refused},
        {R"({"balance": "9000"})", failed},
        {"not json", failed},
        {std::nullopt, failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.value_or("(none)"));
        // Each case gets a world of its own, so no request, snackbar or balance is carried over
        // from the one before.
        ChargeWorld world;
        world.user->walletAmount = 8000;
        BuildingChargeDialog* dialog = world.open();
        ASSERT_NE(dialog, nullptr);
        // Sets the balance of 1500 that must still stand after the charge has failed.
        ASSERT_TRUE(world.answer(Urls::getBuildingBalance, R"({"balance": 1500})"));
        QTest::keyClicks(dialog->amountField(), QStringLiteral("6000"));
        QTest::mouseClick(dialog->chargeButton(), Qt::LeftButton);
        auto* asked = test::dialogOver<ConfirmationDialog>(&world.window);
        ASSERT_NE(asked, nullptr);
        test::expectShows(asked, QStringLiteral("آیا از برداشت 6000 تومان از کیف پول و افزودن به "
                                                "شارژ ساختمان اطمینان دارید؟"));
        // The confirmation may be destroyed while the charge is under way, and this pointer then
        // turns null instead of dangling. The comparison further down still works: with the first
        // one gone, any confirmation found is a second one.
        const QPointer<ConfirmationDialog> first(asked);
        ASSERT_TRUE(world.confirm());
        // The request need not be out when the click returns, so the event loop runs until it is
        // waiting at the server.
        ASSERT_TRUE(
            test::waitUntil([&] { return world.waitingFor(Urls::increaseBuildingBalance); }));
        const FakeServerGateway::Request* sent = world.waitingFor(Urls::increaseBuildingBalance);
        EXPECT_EQ(sent->urlParam, "10");
        EXPECT_EQ(sent->body, R"({"amount":6000})");
        // The request is held unanswered here, which is the only time the submitting state can be
        // seen.
        EXPECT_TRUE(dialog->submitting());
        EXPECT_FALSE(dialog->chargeButton()->isEnabled());
        EXPECT_TRUE(dialog->chargeButton()->text().isEmpty()) << "a ring instead of its words";
        // Submitting from the keyboard meanwhile starts no second charge.
        QTest::keyClick(dialog->amountField(), Qt::Key_Return);
        auto* again = test::dialogOver<ConfirmationDialog>(&world.window);
        EXPECT_TRUE(!again || again == first.data()) << "no second confirmation";
        EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("6000"));
        // After this the request is no longer waiting, so the pointer to it taken above must not
        // be used again.
        ASSERT_TRUE(world.answer(Urls::increaseBuildingBalance, c.reply));
        EXPECT_FALSE(dialog->submitting());
        EXPECT_TRUE(dialog->chargeButton()->isEnabled());
        EXPECT_EQ(dialog->errorLabel()->text(), c.error);
        EXPECT_FALSE(dialog->errorLabel()->isHidden());
        EXPECT_EQ(dialog->amountField()->text(), QStringLiteral("6000"));
        EXPECT_EQ(world.building(kChargedVilla)->balance, 1500);
        EXPECT_EQ(dialog->buildingText(), QStringLiteral("1500 تومان"));
        EXPECT_EQ(world.user->walletAmount, 8000);
        // A charge that did not go through leaves the wallet as it was, so there is no reason to
        // read it again.
        EXPECT_EQ(world.waitingFor(Urls::getWalletInfo), nullptr);
        EXPECT_TRUE(world.snackbars.empty());
    }

    ChargeWorld world;
    world.user->walletAmount = 8000;
    BuildingChargeDialog* dialog = world.open();
    ASSERT_NE(dialog, nullptr);
    // An amount beyond the wallet asks nothing.
    QTest::keyClicks(dialog->amountField(), QStringLiteral("9000"));
    // With 9000 typed against a wallet of 8000 the check stops the charge before the confirmation
    // is opened.
    QTest::mouseClick(dialog->chargeButton(), Qt::LeftButton);
    EXPECT_EQ(test::dialogOver<ConfirmationDialog>(&world.window), nullptr);
    dialog->amountField()->setText(QStringLiteral("6000"));
    QTest::mouseClick(dialog->chargeButton(), Qt::LeftButton);
    auto* asked = test::dialogOver<ConfirmationDialog>(&world.window);
    ASSERT_NE(asked, nullptr);
    for (QPushButton* button : asked->findChildren<QPushButton*>())
        if (button->text() == uiText(AppLocalizations(Language::Persian).cancel()))
            QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(
        test::waitUntil([&] { return !test::dialogOver<ConfirmationDialog>(&world.window); }));
    // Lets work queued by the closing dialog run first, since a request sent late would otherwise
    // escape the check below.
    test::runPending();
    EXPECT_EQ(world.waitingFor(Urls::increaseBuildingBalance), nullptr);
    EXPECT_FALSE(dialog->submitting());
}

TEST(BuildingChargeDialog, Screenshots) {
    using test::ScreenshotGallery;
    // One world serves every language: the dialog is opened anew for each picture over the window
    // handed in, while the account and the server stay the same.
    ChargeWorld world;
    world.user->walletAmount = 250000;
    // The amounts add up to the balance shown: 150000 - 300 - 29700 = 120000. The last entry gives
    // its amount as a balance, so the picture covers that form too.
    const std::string reply = R"({"balance": 120000, "logs": {"data": [
        {"type": "increase", "amount": 150000, "created_at": "2024-03-20T09:05:00"},
        {"type": "sms", "amount": -300, "created_at": "2024-03-21T18:30:00"},
        {"type": "monthly", "description": "هزینه ماهانه سرور", "balance": -29700,
         "date": "1403/1/5"}]}})";
    ScreenshotGallery::shootDialog(
        "building-charge-dialog", {1100, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            BuildingChargeDialog::open(window, world.building(kChargedVilla),
                                       world.chargeParts(texts.language()));
            // Each opening sends its own balance request, and without this answer the picture
            // would show the loading state and no transactions.
            ASSERT_TRUE(world.answer(Urls::getBuildingBalance, reply));
            auto* dialog = test::dialogOver<BuildingChargeDialog>(window);
            // 4000 is below the minimum of 5000, so the picture includes the message under the
            // field.
            QTest::keyClicks(dialog->amountField(), QStringLiteral("4000"));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            // The same Persian wording is looked for whichever language the picture is taken in.
            test::expectHeader(shown, texts, QStringLiteral("شارژ ساختمان"));
            test::expectShows(shown, QStringLiteral("250000 تومان"));
            test::expectShows(shown, QStringLiteral("120000 تومان"));
            test::expectShows(shown, QStringLiteral("حداقل مبلغ 5000 تومان است"));
            test::expectShows(shown, QStringLiteral("پیامک سیم کارت مجازی"));
            // This is the first transaction's time, 2024-03-20 at 09:05, in the Persian calendar.
            test::expectShows(shown, QStringLiteral("1403/1/1 09:05"));
            test::expectReadable(shown);
        });
}
