/*
 * Checks the code entry of the alarm panel: whose code the typed one is compared with, what a
 * wrong and a right code lead to, and when the button for a new code is offered. The tests build a
 * Panel, a fixture world whose panel options hold two users with different codes, and hand its
 * panel and building to LoginDialog. The comparison is tested directly, without a window. The
 * typed flow runs in a window, where the state of the dialog's route during the answer shows that
 * closing comes first.
 */
#include "../../toolkit/PadOverWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/security/Security.h"
#include "core/support/JsonCodec.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemFixtures.h"
#include "testkit/ItemWorld.h"
#include "ui/items/security/LoginDialog.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

const ThemeColors kLoginDark = ThemeColors::forMode(true);
const AppLocalizations kLoginEnglish(Language::English);

// The alarm panel of a building whose signed-in member (id 1) may be its support staff too;
// member 2 administers the panel.
struct Panel {
    // Declared first, so it is built before the two pointers taken from it and destroyed after
    // them.
    test::ItemWorld world;
    std::shared_ptr<Security> security;
    std::shared_ptr<Building> building;

    // The role is fixed here, through the account record the world is built from, so a test that
    // needs the other role builds another Panel.
    explicit Panel(bool employee)
        : world(test::itemRecordsOfEveryKind(), [employee](Json& account) {
              // This mobile is the one member 2's panel code is derived with below; the two must
              // stay the same.
              account["buildings"][0]["users"].push_back(
                  Json{{"id", 2}, {"mobile", "09120000002"}});
              // The entry ties member 1 to building 10 as active staff. Without the key the
              // account is a plain member.
              if (employee)
                  account["employees"] =
                      Json::array({Json{{"building_id", 10}, {"employee_id", 1}, {"active", 1}}});
          }) {
        security = world.item<Security>(ItemTypes::security);
        building = world.user().buildings.at(0);
        // Member 1 is no administrator, so the two roles need different codes: 1111 opens the
        // panel for the member, 2222 for support staff.
        const Json users =
            Json::array({Json{{"user_id", 1},
                              {"is_admin", 0},
                              {"password", test::panelCodeFor("1111", "09120000001")}},
                         Json{{"user_id", 2},
                              {"is_admin", 1},
                              {"password", test::panelCodeFor("2222", "09120000002")}}});
        security->options = parseJson(Json{{"users", users}}.dump());
    }
};

TEST(LoginDialog, TheCodeIsComparedWithTheRightPanelUser) {
    const struct {
        const char* name;
        bool employee;
        const char* code;
        LoginDialog::Check check;
    } cases[] = {
        {"the member's own code", false, "1111", LoginDialog::Check::Right},
        {"another user's code", false, "2222", LoginDialog::Check::Wrong},
        {"support staff: the administrator's code", true, "2222", LoginDialog::Check::Right},
        {"support staff: their own entry does not count", true, "1111", LoginDialog::Check::Wrong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Panel p(c.employee);
        EXPECT_EQ(LoginDialog::check(*p.security, *p.building, c.code), c.check);
    }
    // The one panel user here is 9, not the signed-in member 1, and has no password. There is
    // nothing to compare with, which must be told apart from a wrong code.
    Panel nobody(false);
    nobody.security->options = parseJson(R"({"users": [{"user_id": 9, "is_admin": 1}]})");
    EXPECT_EQ(LoginDialog::check(*nobody.security, *nobody.building, "1111"),
              LoginDialog::Check::NoCode);
}

TEST(LoginDialog, ARightCodeClosesThenAnswersAWrongOneWarnsAndStays) {
    Panel p(false);
    Snackbar snackbar;
    CapturedSnackbars shown(snackbar);
    test::PadOverWindow o;
    int changes = 0;
    std::vector<bool> answers;
    auto* pad =
        o.open(new LoginDialog({.onResult =
                                    [&](bool right) {
                                        answers.push_back(right);
                                        // Taken inside the answer, as a look afterwards could not
                                        // tell whether the pad closed before or after it.
                                        o.openDuringAnswer = o.route->isVisible();
                                    },
                                .title = "Alarm",
                                .showChangePassword = true,
                                .onChangePassword = [&] { ++changes; }},
                               p.security, p.building, snackbar, kLoginEnglish, kLoginDark));
    // This is a valid code of the panel, but the administrator's, so it is wrong for member 1.
    o.type(pad, "2222");
    ASSERT_EQ(shown.shown.size(), 1u);
    EXPECT_EQ(shown.shown[0].first, "Warning");
    EXPECT_EQ(shown.shown[0].second, "Password is not correct");
    EXPECT_TRUE(o.route->isVisible());
    QPushButton* change = nullptr;
    for (auto* button : pad->findChildren<QPushButton*>())
        if (button->text() == "Change Password") change = button;
    ASSERT_NE(change, nullptr);
    // The button calls back without ending the entry: the same pad goes on taking digits below.
    QTest::mouseClick(change, Qt::LeftButton);
    EXPECT_EQ(changes, 1);
    // A refused code stays in the keypad, so its four digits have to be deleted before 1111 can be
    // typed.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(pad->keypad(), Qt::Key_Backspace);
    o.type(pad, "1111");
    // One entry in all: the refused code gave no answer, not even false.
    EXPECT_EQ(answers, std::vector<bool>({true}));
    EXPECT_FALSE(o.openDuringAnswer);
    // The pad is hidden at once, but its route is destroyed later by the event loop, hence the
    // wait.
    EXPECT_TRUE(test::waitUntil([&] { return o.route.isNull(); }));
}

TEST(LoginDialog, SupportStaffGetNoChangePasswordButton) {
    Panel p(true);
    Snackbar snackbar;
    LoginDialog pad(
        {.onResult = {}, .title = "Alarm", .showChangePassword = true, .onChangePassword = {}},
        p.security, p.building, snackbar, kLoginEnglish, kLoginDark);
    // The button was asked for in the options above; the support role outweighs that.
    for (auto* button : pad.findChildren<QPushButton*>())
        EXPECT_NE(button->text(), QStringLiteral("Change Password"));
}

TEST(LoginDialog, Screenshots) {
    using test::ScreenshotGallery;
    const QSize window(1000, 760);
    Panel p(false);
    // Being static, it can be used in the lambda below without a capture.
    static Snackbar snackbar;
    ScreenshotGallery::shootDialog(
        "login-dialog", window,
        [&p](const AppLocalizations& texts, QWidget* w) {
            DialogRoute::open(
                w, new LoginDialog(
                       {.onResult = {},
                        .title = QString::fromUtf8(texts.warning().data(), texts.warning().size()),
                        .showChangePassword = true,
                        .onChangePassword = {}},
                       p.security, p.building, snackbar, texts, kLoginDark));
        },
        [](QWidget* shown, const AppLocalizations& texts) {
            test::expectHeader(shown, texts, uiText(texts.warning()));
            test::expectShows(shown, texts.changePassword());
        });
}

} // namespace
} // namespace halvoro
