// The wallet dialog driven through its widgets against the test's server: the balance and the
// transactions, the amount the increase dialog accepts, and which payment link leaves for the
// system's browser.
#include "DashboardWorld.h"
#include "core/support/Snackbar.h"
#include "testkit/EventLoopWait.h"
#include "ui/dashboard/wallet/WalletDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

// Adds to the dashboard world a window for the dialogs to open over and records of what leaves the
// wallet: links meant for the browser and snackbar messages. Tests open the dialog, answer its
// requests by endpoint, then read the widgets and these records.
struct WalletWorld : test::DashboardWorld {
    QWidget window;
    std::vector<QUrl> opened;
    std::vector<std::pair<std::string, std::string>> snackbars;

    WalletWorld() {
        window.resize(1100, 800);
        window.show();
        // Connected in the constructor so that messages raised while the dialog opens are recorded
        // too. The window is the context object, so the connection ends with it.
        QObject::connect(&app.app.snackbar(), &Snackbar::shown, &window,
                         [this](const std::string& title, const std::string& message) {
                             snackbars.emplace_back(title, message);
                         });
    }
    WalletDialog* open() {
        DashboardParts recording = parts();
        // Only this one callback is replaced, in a local set of parts. Links are collected instead
        // of reaching a browser, and returning true reports each one as opened.
        recording.openLink = [this](const QUrl& url) {
            opened.push_back(url);
            return true;
        };
        WalletDialog::open(&window, recording);
        // The dialog is looked up by type over the window, so null means it did not open. Callers
        // check for that before using it.
        return test::dialogOver<WalletDialog>(&window);
    }
    // Answers the oldest waiting request to `endpoint`; false without one.
    bool answer(Urls endpoint, std::optional<std::string> body) {
        // Picks the request by endpoint because an open wallet can have several waiting at once,
        // such as the balance and the transactions. An empty body is passed on as a failed
        // request.
        return app.server.answerOldest(
            endpoint, body ? std::optional(QByteArray::fromStdString(*body)) : std::nullopt);
    }
    // The result points into the server's waiting list, so it should be read before an answer
    // changes that list. Null means no such request is waiting.
    const FakeServerGateway::Request* waitingFor(Urls endpoint) const {
        for (const auto& request : app.server.waiting)
            if (request.endpoint == endpoint) return &request;
        return nullptr;
    }
    // Types `text` into the increase dialog and confirms.
    IncreaseWalletDialog* confirmAmount(WalletDialog& wallet, const QString& text) {
        QTest::mouseClick(wallet.increaseButton(), Qt::LeftButton);
        auto* ask = test::dialogOver<IncreaseWalletDialog>(&window);
        if (!ask) return nullptr;
        // Replaces the field's text in one step, blanks included, so " 15000 " reaches the check
        // untrimmed.
        ask->field()->setText(text);
        QTest::mouseClick(ask->confirmButton(), Qt::LeftButton);
        // Returned whether or not the amount was accepted; null only says that the dialog did not
        // open. An accepted amount closes the dialog, so afterwards the pointer is good for a null
        // check and no more.
        return ask;
    }
};

} // namespace

TEST(WalletDialog, AHeldBalanceShowsWithoutARequestAndAFetchedOneIsKept) {
    {
        WalletWorld world;
        world.user->walletAmount = 25000;
        WalletDialog* wallet = world.open();
        ASSERT_NE(wallet, nullptr);
        EXPECT_FALSE(wallet->balanceLoading());
        EXPECT_EQ(wallet->balanceText(), QStringLiteral("25000 تومان"));
        EXPECT_EQ(world.waitingFor(Urls::getWalletInfo), nullptr);
    }
    const struct {
        std::optional<std::string> reply;
        QString shown;
        // What is shown and what is kept can differ. A reply without an amount, or a failed one,
        // displays 0 but leaves the user's balance unset, so the unknown balance is not recorded
        // as a real zero.
        std::optional<std::int64_t> kept;
    } cases[] = {{R"({"walletAmount": 900})", QStringLiteral("900 تومان"), 900},
                 {R"({"msg": "ok"})", QStringLiteral("0 تومان"), std::nullopt},
                 {std::nullopt, QStringLiteral("0 تومان"), std::nullopt}};
    for (const auto& c : cases) {
        WalletWorld world;
        world.user->walletAmount.reset();
        WalletDialog* wallet = world.open();
        ASSERT_NE(wallet, nullptr);
        EXPECT_TRUE(wallet->balanceLoading());
        ASSERT_TRUE(world.answer(Urls::getWalletInfo, c.reply));
        EXPECT_FALSE(wallet->balanceLoading());
        EXPECT_EQ(wallet->balanceText(), c.shown);
        EXPECT_EQ(world.user->walletAmount, c.kept);
    }
}

TEST(WalletDialog, TransactionsShowTheirTextDateAndSignedColour) {
    WalletWorld world;
    WalletDialog* wallet = world.open();
    ASSERT_NE(wallet, nullptr);
    // The view's index tells the state: 0 while loading, 1 when there is nothing to list, 2 with
    // rows.
    EXPECT_EQ(wallet->transactionsView()->currentIndex(), 0);
    // The date comes from the application's clock, not directly from the system's, so that the
    // first row falls on the day the application takes as today.
    const QString today =
        QDateTime::fromMSecsSinceEpoch(world.app.app.clock().nowMs()).date().toString(Qt::ISODate);
    // The raw string is cut open to insert the date, giving for example "2024-03-20T10:00:00". The
    // first row has an amount of zero, the second has neither text nor date, and the third has an
    // unreadable date and no amount.
    const std::string reply =
        R"({"transactions": {"data": [
            {"description": "شارژ", "created_at": ")" +
        today.toStdString() + R"(T10:00:00", "amount": 0},
            {"amount": -5000},
            {"description": "x", "created_at": "not a date"}]}})";
    ASSERT_TRUE(world.answer(Urls::getWalletTransactions, reply));
    EXPECT_FALSE(wallet->transactionsLoading());
    EXPECT_EQ(wallet->transactionsView()->currentIndex(), 2);
    const auto& rows = wallet->rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].title->text(), QStringLiteral("شارژ"));
    ASSERT_NE(rows[0].subtitle, nullptr);
    EXPECT_EQ(rows[0].subtitle->text(), QStringLiteral("امروز"));
    EXPECT_EQ(rows[0].amount->text(), QStringLiteral("0 تومان"));
    // Zero is the boundary and counts as income. Of these rows only the one with -5000 gets the
    // expense colour.
    EXPECT_TRUE(rows[0].amount->styleSheet().contains(cssColor(WalletDialog::kIncome)));
    EXPECT_EQ(rows[1].title->text(), QStringLiteral("بدون توضیحات"));
    // A missing date leaves the row without a subtitle widget, while an unreadable one is shown as
    // it was received, as the third row checks.
    EXPECT_EQ(rows[1].subtitle, nullptr);
    EXPECT_EQ(rows[1].amount->text(), QStringLiteral("-5000 تومان"));
    EXPECT_TRUE(rows[1].amount->styleSheet().contains(cssColor(WalletDialog::kExpense)));
    ASSERT_NE(rows[2].subtitle, nullptr);
    EXPECT_EQ(rows[2].subtitle->text(), QStringLiteral("not a date"));
    // A missing amount reads as 0 instead of dropping the row.
    EXPECT_EQ(rows[2].amount->text(), QStringLiteral("0 تومان"));
}

TEST(WalletDialog, AFailedOrEmptyListSaysNoTransactionWasFound) {
    // Three ways to have nothing: a failed request, a bare empty array in place of the object, and
    // an object whose data is empty. All must end on the same page with no rows, and none may stay
    // loading.
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>(), std::optional<std::string>(R"({"transactions": []})"),
          std::optional<std::string>(R"({"transactions": {"data": []}})")}) {
        WalletWorld world;
        WalletDialog* wallet = world.open();
        ASSERT_NE(wallet, nullptr);
        ASSERT_TRUE(world.answer(Urls::getWalletTransactions, reply));
        EXPECT_EQ(wallet->transactionsView()->currentIndex(), 1);
        EXPECT_TRUE(wallet->rows().empty());
    }
}

// Today is passed in, so the results do not depend on the day the test runs.
TEST(WalletDialog, DatesAreReadAsWrittenOnThePersianCalendar) {
    const QDate today(2024, 3, 21);
    EXPECT_EQ(WalletDialog::formatDate({}, today), QString());
    // The time and offset are not converted. 23:30Z on the 21st stays the 21st, even where local
    // time is already the 22nd, and 00:10+03:30 on the 20th stays the 20th although it is still
    // the 19th in UTC.
    EXPECT_EQ(WalletDialog::formatDate(QStringLiteral("2024-03-21T23:30:00Z"), today),
              QStringLiteral("امروز"));
    EXPECT_EQ(WalletDialog::formatDate(QStringLiteral("2024-03-20T00:10:00+03:30"), today),
              QStringLiteral("دیروز"));
    // Two days back there is no special word, so the full date appears. This day is the last of
    // the Persian year 1402, which makes an error in the year, month or day visible.
    EXPECT_EQ(WalletDialog::formatDate(QStringLiteral("2024-03-19T09:05:00"), today),
              QStringLiteral("1402/12/29"));
}

TEST(WalletDialog, TheIncreaseDialogAcceptsWholeAmountsOfTenThousandOrMore) {
    const QString empty = QStringLiteral("لطفاً مبلغ را وارد کنید");
    const QString invalid = QStringLiteral("لطفاً یک عدد معتبر وارد کنید");
    const QString minimum = QStringLiteral("مبلغ باید حداقل 10,000 تومان باشد");
    // In each row exactly one of amount and error is filled: an accepted text has no error and a
    // refused one has no amount.
    const struct {
        QString text;
        std::optional<std::int64_t> amount;
        QString error;
    } cases[] = {{QString(), std::nullopt, empty},
                 {QStringLiteral("   "), std::nullopt, empty},
                 {QStringLiteral("12.5"), std::nullopt, invalid},
                 {QStringLiteral("abc"), std::nullopt, invalid},
                 {QStringLiteral("9999"), std::nullopt, minimum},
                 {QStringLiteral("10000"), 10000, QString()},
                 {QStringLiteral("  10000 "), 10000, QString()},
                 {QStringLiteral("250000"), 250000, QString()}};
    for (const auto& c : cases) {
        // The check needs no dialog. Surrounding blanks are ignored, so "  10000 " gives 10000,
        // but blanks alone count as empty. A fraction is invalid rather than rounded, and the
        // limit lies between 9999 and 10000.
        const IncreaseWalletDialog::Checked checked = IncreaseWalletDialog::check(c.text);
        EXPECT_EQ(checked.amount, c.amount) << c.text.toStdString();
        EXPECT_EQ(checked.error, c.error) << c.text.toStdString();
    }
}

TEST(WalletDialog, ARefusedAmountStaysWithItsErrorUntilTypingClearsIt) {
    WalletWorld world;
    WalletDialog* wallet = world.open();
    ASSERT_NE(wallet, nullptr);
    IncreaseWalletDialog* ask = world.confirmAmount(*wallet, QStringLiteral("9999"));
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(test::dialogOver<IncreaseWalletDialog>(&world.window), ask);
    EXPECT_EQ(ask->errorLabel()->text(), QStringLiteral("مبلغ باید حداقل 10,000 تومان باشد"));
    EXPECT_FALSE(ask->errorLabel()->isHidden());
    // A refused amount must not reach the server, so no request may be waiting.
    EXPECT_EQ(world.waitingFor(Urls::increaseWallet), nullptr);
    // The key lands after the text and makes it 99990. The edit alone hides the error, without
    // another confirm.
    QTest::keyClick(ask->field(), Qt::Key_0);
    EXPECT_TRUE(ask->errorLabel()->isHidden());

    // Submitted from the keyboard, a refused amount stays too: Enter presses no button.
    const QPointer<DialogRoute> route(DialogRoute::topmostOver(&world.window));
    ask->field()->setText(QStringLiteral("abc"));
    QTest::keyClick(ask->field(), Qt::Key_Return);
    // Lets a close that Enter might have queued take effect, so that the checks below would notice
    // it.
    test::runPending();
    // The QPointer turns null if the route is destroyed, so this is checked before the route is
    // used.
    ASSERT_FALSE(route.isNull());
    EXPECT_TRUE(route->isVisible());
    EXPECT_EQ(ask->errorLabel()->text(), QStringLiteral("لطفاً یک عدد معتبر وارد کنید"));
    EXPECT_FALSE(ask->errorLabel()->isHidden());
}

// The link is taken from url first and from payment_url when url is null. A url of the wrong type,
// a reply that is not JSON and a failed request all give the connection error. The server's own
// message is shown if it sends one, and a general text otherwise.
TEST(WalletDialog, AnAcceptedAmountAsksForALinkAndOpensOnlyASafeOne) {
    const struct {
        std::optional<std::string> reply;
        std::vector<QUrl> opened;
        std::pair<std::string, std::string> lastSnackbar;
    } cases[] = {
        {R"({"url": "https://pay.example/a", "payment_url": "https://pay.example/b"})",
         {QUrl(QStringLiteral("https://pay.example/a"))},
         {"", "در حال اتصال به درگاه پرداخت..."}},
        {R"({"url": null, "payment_url": "https://pay.example/b"})",
         {QUrl(QStringLiteral("https://pay.example/b"))},
         {"", "در حال اتصال به درگاه پرداخت..."}},
        // Only https leaves for the browser: a file, a script or plain http does not.
        {R"({"url": "file:///etc/passwd"})", {}, {"خطا", "امکان باز کردن لینک پرداخت وجود ندارد"}},
        {R"({"url": "http://pay.example/a"})",
         {},
         {"خطا", "امکان باز کردن لینک پرداخت وجود ندارد"}},
        {R"({"url": "javascript:void"})", {}, {"خطا", "امکان باز کردن لینک پرداخت وجود ندارد"}},
        {R"({"message": "درگاه در دسترس نیست"})", {}, {"خطا", "درگاه در دسترس نیست"}},
        {R"({"msg": "error"})", {}, {"خطا", "خطا در دریافت لینک پرداخت"}},
        {R"({"url": 5})", {}, {"خطا", "خطا در اتصال به سرور"}},
        {"not json", {}, {"خطا", "خطا در اتصال به سرور"}},
        {std::nullopt, {}, {"خطا", "خطا در اتصال به سرور"}},
    };
    for (const auto& c : cases) {
        WalletWorld world;
        // A held balance gives a known value to compare with at the end.
        world.user->walletAmount = 3000;
        WalletDialog* wallet = world.open();
        ASSERT_NE(wallet, nullptr);
        ASSERT_NE(world.confirmAmount(*wallet, QStringLiteral(" 15000 ")), nullptr);
        // The request may leave only after the event loop has run, hence the wait. The pointer
        // returned by the lambda counts as true once the request exists.
        ASSERT_TRUE(test::waitUntil([&] { return world.waitingFor(Urls::increaseWallet); }));
        EXPECT_EQ(world.waitingFor(Urls::increaseWallet)->body, R"({"amount":15000})");
        // The increase dialog must be gone before the server has answered, so closing it does not
        // depend on the reply.
        EXPECT_TRUE(test::waitUntil(
            [&] { return !test::dialogOver<IncreaseWalletDialog>(&world.window); }));
        ASSERT_TRUE(world.answer(Urls::increaseWallet, c.reply));
        // The whole list is compared, so a refused link must leave it empty and an accepted one
        // must be opened exactly once.
        EXPECT_EQ(world.opened, c.opened) << c.reply.value_or("(none)");
        ASSERT_FALSE(world.snackbars.empty());
        // The connecting message comes first whatever the reply will be. When a link opens it is
        // also the last one, and otherwise the error follows it.
        EXPECT_EQ(world.snackbars.front(),
                  (std::pair<std::string, std::string>{"", "در حال اتصال به درگاه پرداخت..."}));
        EXPECT_EQ(world.snackbars.back(), c.lastSnackbar) << c.reply.value_or("(none)");
        // Nothing is refreshed after a link: the balance waits for the next fetch.
        EXPECT_EQ(world.user->walletAmount, 3000);
        EXPECT_EQ(wallet->balanceText(), QStringLiteral("3000 تومان"));
    }
}

// Both shots share one world, whose held balance makes the amount appear without an answer from
// the server.
TEST(WalletDialog, Screenshots) {
    using test::ScreenshotGallery;
    WalletWorld world;
    world.user->walletAmount = 125000;
    const std::string reply = R"({"transactions": {"data": [
        {"description": "افزایش موجودی از درگاه", "created_at": "2024-03-20T09:05:00",
         "amount": 50000},
        {"description": "شارژ ساختمان", "created_at": "2024-03-19T18:30:00", "amount": -20000},
        {"amount": 0}]}})";
    ScreenshotGallery::shootDialog(
        "wallet-dialog", {1100, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            // The language has to be set before the dialog opens, so that its texts are built in
            // the language being shot.
            world.app.app.language() = texts.language();
            // Opened over the gallery's window and not through open(), which would put the dialog
            // over the world's own window.
            WalletDialog::open(window, world.parts());
            // A failed ASSERT inside a lambda leaves only the lambda, so the test itself goes on.
            ASSERT_TRUE(world.answer(Urls::getWalletTransactions, reply));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectShows(shown, QStringLiteral("125000 تومان"));
            test::expectShows(shown, QStringLiteral("-20000 تومان"));
            test::expectShows(shown, QStringLiteral("افزایش موجودی از درگاه"));
            test::expectHeader(shown, texts, QStringLiteral("کیف پول"));
            test::expectReadable(shown);
        });
    ScreenshotGallery::shootDialog(
        "wallet-increase-dialog", {1100, 800},
        [&](const AppLocalizations& texts, QWidget* window) {
            world.app.app.language() = texts.language();
            WalletDialog::open(window, world.parts());
            // Answering with an empty object ends the loading of the list behind the increase
            // dialog.
            ASSERT_TRUE(world.answer(Urls::getWalletTransactions, R"({"transactions": {}})"));
            test::dialogOver<WalletDialog>(window)->showIncreaseWalletDialog();
            auto* ask = test::dialogOver<IncreaseWalletDialog>(window);
            ask->field()->setText(QStringLiteral("9999"));
            // Submits directly, without a click. 9999 is one below the minimum, so the dialog
            // stays open with its error for the picture.
            ask->validateAndSubmit();
        },
        [](QWidget* shown, const AppLocalizations&) {
            test::expectShows(shown, QStringLiteral("مبلغ باید حداقل 10,000 تومان باشد"));
            // The hint is a text of its own beside the error, and both must be visible together.
            test::expectShows(shown, QStringLiteral("حداقل مبلغ: 10,000 تومان"));
        });
}
