// The Bluetooth access request: the code field holds at most six digits, Ok sends the typed
// number and Cancel a refusal to the board that asked, an empty code sends nothing, the frame's
// close button answers nothing, each way ends the request once; and its pictures in fa, en and
// ar.
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/protocol/CommandTypes.h"
#include "core/services/devices/BluetoothAccessService.h"
#include "testkit/EventLoopWait.h"
#include "ui/building/BuildingWorld.h"
#include "ui/maintenance/BluetoothRequestDialog.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

struct RequestWorld : test::BuildingWorld {
    RequestWorld() {
        window.resize(900, 800);
        window.show();
    }
    BluetoothAccessRequest request(const Json& body) {
        return *BluetoothAccessRequest::read(body, world.mainBoard());
    }
    BluetoothRequestDialog* open(Language shown, QWidget* over,
                                 const Json& body = Json{
                                     {"name", "Sara"}, {"id", 1}, {"port", 2}}) {
        return BluetoothRequestDialog::open(
            over, request(body), {app().app.bluetoothAccess(), colors, shown}, [this] { ++done; });
    }
    std::vector<Json> answers() {
        std::vector<Json> sent;
        for (const auto& one : app().sent.of(CommandTypes::COMM_AUDIO_BT_KEY_RESPONSE)) {
            EXPECT_EQ(one.device, &world.mainBoard()) << "to the board that asked";
            sent.push_back(one.json);
        }
        return sent;
    }

    // How many times a dialog ended its request; the dialogs go with the window.
    int done = 0;
    QWidget window;
};

// Each character typed as a key press carrying it, a Persian digit too.
void typeInto(QLineEdit* field, const QString& text) {
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(field, &press);
    }
}

} // namespace

TEST(BluetoothRequestDialog, TheCodeFieldHoldsAtMostSixDigits) {
    struct Case {
        const char* typed;
        const char* held;
    };
    const std::vector<Case> cases{
        {"123456", "123456"}, {"1234567", "123456"}, {"12a3", "123"}, {"۱۲", ""}, {"-5", "5"}};
    RequestWorld s;
    BluetoothRequestDialog* dialog = s.open(Language::English, &s.window);
    for (const Case& c : cases) {
        dialog->codeField()->clear();
        typeInto(dialog->codeField(), QString::fromUtf8(c.typed));
        EXPECT_EQ(dialog->codeField()->text(), QString::fromUtf8(c.held)) << c.typed;
    }
}

TEST(BluetoothRequestDialog, OkSendsTheTypedNumberAndCancelARefusal) {
    struct Case {
        const char* typed;
        bool ok;
        Json sent;
    };
    const std::vector<Case> cases{
        {"000123", true, Json{{"code", 123}, {"accept", 1}, {"port", 2}}},
        {"482915", true, Json{{"code", 482915}, {"accept", 1}, {"port", 2}}},
        {"77", false, Json{{"code", 0}, {"accept", 0}, {"port", 2}}},
    };
    for (const Case& c : cases) {
        RequestWorld s;
        QPointer<BluetoothRequestDialog> dialog = s.open(Language::English, &s.window);
        QTest::keyClicks(dialog->codeField(), QString::fromLatin1(c.typed));
        (c.ok ? dialog->okButton() : dialog->cancelButton())->click();
        const auto sent = s.answers();
        ASSERT_EQ(sent.size(), 1u) << c.typed;
        for (const char* key : {"code", "accept", "port"})
            EXPECT_EQ(sent[0].at(key), c.sent.at(key)) << c.typed << " " << key;
        EXPECT_EQ(s.done, 1) << c.typed;
        ASSERT_TRUE(test::waitUntil([&] { return dialog.isNull(); })) << "closed";
        EXPECT_EQ(s.done, 1) << "ended once";
    }
}

TEST(BluetoothRequestDialog, OkWithoutACodeSendsNothingAndStays) {
    RequestWorld s;
    BluetoothRequestDialog* dialog = s.open(Language::English, &s.window);
    dialog->okButton()->click();
    EXPECT_TRUE(s.answers().empty());
    EXPECT_EQ(s.done, 0);
    EXPECT_NE(DialogRoute::topmostOver(&s.window), nullptr);
}

TEST(BluetoothRequestDialog, TheCloseButtonAnswersNothingButEndsTheRequest) {
    RequestWorld s;
    QPointer<BluetoothRequestDialog> dialog = s.open(Language::English, &s.window);
    QTest::keyClicks(dialog->codeField(), QStringLiteral("123"));
    dialog->header()->closeButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return dialog.isNull(); }));
    EXPECT_TRUE(s.answers().empty());
    EXPECT_EQ(s.done, 1);
}

TEST(BluetoothRequestDialog, TheQuestionNamesTheUserAndThePlayer) {
    RequestWorld s;
    const std::int64_t playerId = s.building().getMusicPlayers().front()->id;
    const QString named = BluetoothRequestDialog::question(
        s.request(Json{{"name", "Sara"}, {"id", playerId}, {"port", 1}}));
    const QString player = QString::fromStdString(s.building().findItem(playerId)->name());
    EXPECT_TRUE(named.contains(QStringLiteral("Sara\u2069به بلوتوث ")))
        << "no blank after the name";
    EXPECT_TRUE(named.contains(player));
    const QString unknown = BluetoothRequestDialog::question(
        s.request(Json{{"name", "Sara"}, {"id", 424242}, {"port", 1}}));
    EXPECT_TRUE(unknown.contains(QStringLiteral("424242"))) << "a missing player by its number";
}

TEST(BluetoothRequestDialog, Screenshots) {
    RequestWorld s;
    const std::int64_t playerId = s.building().getMusicPlayers().front()->id;
    const QStringList shots = test::ScreenshotGallery::shootDialog(
        "bluetooth-request", QSize(900, 700),
        [&](const AppLocalizations& texts, QWidget* window) {
            BluetoothRequestDialog* dialog =
                s.open(texts.language(), window,
                       Json{{"name", "Sara's phone"}, {"id", playerId}, {"port", 1}});
            dialog->codeField()->setText(QStringLiteral("4821"));
        },
        [&](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, QStringLiteral("دسترسی به بلوتوث"));
            test::expectShows(shown, QStringLiteral("کد"));
            test::expectShows(shown, texts.ok());
            test::expectShows(shown, texts.cancel());
        });
    EXPECT_EQ(shots.size(), 3);
}

} // namespace halvoro
