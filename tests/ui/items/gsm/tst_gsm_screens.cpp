// A GSM module's tile and its dialog, driven through their widgets, with what reaches the board
// and the server and what shows.
#include "../ItemDialogWorld.h"
#include "../ShownWidget.h"
#include "../voicerecorder/WavFileCapture.h"
#include "core/model/items/gsm/Gsm.h"
#include "core/model/items/voicerecorder/VoiceRecorder.h"
#include "core/services/session/GsmNumberEdit.h"
#include "core/support/ServerGateway.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ItemWorld.h"
#include "ui/items/common/ItemPictureView.h"
#include "ui/items/gsm/GsmDialog.h"
#include "ui/items/gsm/GsmDialogController.h"
#include "ui/items/gsm/GsmPresenter.h"
#include "ui/items/gsm/SignalBars.h"
#include "ui/items/voicerecorder/RecorderBackend.h"
#include "ui/items/voicerecorder/VoiceRecorderGsmWidgetRecord.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// Exercises the GSM dialog without a board or a real server: reports go in through onUpdateItem(),
// commands are read back with packets(), and server requests wait in a queue until the test
// replies. GsmWorld owns one controller that its dialogs share, which is how a typed code or an
// open operator row passes from one dialog to the next. Looking at the packets uses them up, so
// each comparison covers what was sent since the last one. answer() and submitText() work the
// smaller dialogs that open on top, and report by their result whether there was one to work.
constexpr std::int64_t kSecondGsmId = 9020;

// Every kind, and a second GSM module on a board of its own, without a voice recorder.
Json recordsWithASecondModule() {
    Json records = test::itemRecordsOfEveryKind();
    // The records are indexed by the kind's number. This takes a copy, so the first module stays
    // as it was and the new one has the remaining fields a module needs.
    Json second = records[std::size_t(ItemTypes::gsmModule)];
    second["id"] = kSecondGsmId;
    // A device of its own is what leaves this module without a recorder, since the recorder's
    // record names another board.
    second["device_id"] = 9999;
    second["name"] = "second module";
    records.push_back(second);
    return records;
}

struct GsmWorld : test::ItemDialogWorld {
    GsmWorld() : ItemDialogWorld(recordsWithASecondModule()) {}

    std::shared_ptr<Gsm> gsm() { return items.item<Gsm>(ItemTypes::gsmModule); }
    std::shared_ptr<Gsm> secondGsm() {
        // Looked up by id, because a search by kind cannot tell the two modules apart.
        return std::dynamic_pointer_cast<Gsm>(items.building().findItem(kSecondGsmId));
    }
    GsmDialog* open(const std::shared_ptr<Gsm>& module) {
        // Named in full because this open() hides the base class's function of the same name.
        return ItemDialogWorld::open(new GsmDialog({.gsm = module,
                                                    .controller = controller,
                                                    .context = context,
                                                    .makeRecorderBackend = backend}));
    }
    // Refers to the folder declared below it. That works because the folder is read only when the
    // function is called, and by then the whole world has been built.
    std::function<std::unique_ptr<RecorderBackend>()> backend = [this] {
        return std::make_unique<RecorderBackend>(
            folder.path(), std::make_unique<test::WavFileCapture>(test::WavFileCapture::tone(1)));
    };
    QTemporaryDir folder;
    // Outlives the dialogs that refer to it. Number edits run through the real editGsmNumber(),
    // with the test's server at the far end, so the request itself can be checked.
    GsmDialogController controller{
        items.app.app.snackbar(),
        [this](const std::shared_ptr<Gsm>& module, const std::string& number) {
            editGsmNumber(items.app.server, items.app.app.auth(), items.app.app.authFlows(), module,
                          number);
        }};
    CapturedSnackbars snackbars{items.app.app.snackbar()};
};

// Presses the button showing `text` in the topmost dialog of type `Dialog`.
template <typename Dialog> bool answer(const QString& text) {
    auto* dialog = test::waitShown<Dialog>();
    // Returns false instead of asserting, because the fatal ASSERT macros work only in functions
    // that return void. Callers wrap the call in ASSERT_TRUE.
    if (!dialog) return false;
    for (QPushButton* button : dialog->template findChildren<QPushButton*>())
        if (button->text() == text) {
            // Returns straight after the click, so no other button is touched once the click may
            // have closed the dialog.
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    return false;
}

bool submitText(const QString& text) {
    auto* input = test::waitShown<RenameDialog>();
    if (!input) return false;
    // Replaces whatever the field held, so an empty text really submits an empty one.
    input->field()->setText(text);
    QTest::mouseClick(input->confirmButton(), Qt::LeftButton);
    return true;
}

TEST(GsmTile, TapAsksTheModulesStateAndOpensItsDialog) {
    GsmWorld world;
    GsmPresenter presenter({.context = world.context,
                            .editNumber = {},
                            .showHelp = {},
                            .makeRecorderBackend = world.backend});
    const auto gsm = world.gsm();
    auto* view = dynamic_cast<ItemPictureView*>(presenter.makeView(*gsm));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->picture(), ImagesList::SimCard);
    // The view was made without a parent, so the test has to delete it.
    delete view;
    presenter.onClick(gsm, &world.over.window);
    EXPECT_NE(test::waitShown<GsmDialog>(), nullptr);
    const std::vector<Json> sent = world.packets();
    // Guards the access to sent[0]; the comparison of the whole list afterwards also rules out a
    // third packet.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], (Json{{"id", gsm->id}, {"com", 4}})) << "the module's state first";
    const auto recorder = world.items.item<VoiceRecorder>(ItemTypes::voiceRecorder);
    EXPECT_EQ(sent, std::vector<Json>({Json{{"id", gsm->id}, {"com", 4}},
                                       Json{{"id", recorder->id}, {"com", 7}}}))
        << "then its recorder tab asks the board's recordings";
}

TEST(GsmDialog, TheBoardsReportShowsOperatorSignalAndAnswer) {
    GsmWorld world;
    auto* dialog = world.open(world.gsm());
    world.gsm()->onUpdateItem(
        parseJson(R"({"operator": "Irancell", "signal": 16, "hexResult": "0634062706310698"})"));
    // The answer arrives as hex, four digits to a UTF-16 unit: 0634, 0627, 0631 and 0698 are the
    // four letters of the word expected below.
    EXPECT_EQ(dialog->operatorName()->text(), "Irancell");
    EXPECT_EQ(dialog->signal()->litBars(), 3);
    EXPECT_EQ(dialog->answer()->text(), "شارژ");
    const struct {
        std::int64_t signal;
        int bars;
    } scale[] = {{0, 0}, {1, 1}, {8, 2}, {23, 3}, {24, 4}, {31, 4}, {99, 4}, {-3, 0}};
    // The bars go up in steps of eight: 1 lights one, 8 two, 16 and 23 three, 24 four. Larger
    // values such as 99 stay at four, and zero or less lights none.
    for (const auto& step : scale) {
        dialog->signal()->setStrength(step.signal);
        EXPECT_EQ(dialog->signal()->litBars(), step.bars) << step.signal;
    }
}

TEST(GsmDialog, TheActivationGatesTheCardsUntilTheSimIsActive) {
    GsmWorld world;
    const auto gsm = world.gsm();
    auto* dialog = world.open(gsm);
    // A module that has not reported its activation counts as usable: the button is hidden and the
    // cards are open. Only an explicit false closes them.
    EXPECT_FALSE(dialog->activation()->isVisible()) << "not reported yet";
    EXPECT_TRUE(dialog->gatedCards()->isEnabled());

    gsm->onUpdateItem(parseJson(R"({"active": false})"));
    ASSERT_TRUE(dialog->activation()->isVisible());
    EXPECT_EQ(dialog->activation()->text(), "فعال کردن این سیمکارت");
    EXPECT_FALSE(dialog->gatedCards()->isEnabled());
    EXPECT_NE(dialog->gatedCards()->graphicsEffect(), nullptr) << "dimmed";
    // The button lies inside the disabled cards, and Qt passes no mouse input to a disabled
    // widget. The check that follows looks once and does not wait, as no dialog is expected.
    QTest::mouseClick(dialog->ussdButton(), Qt::LeftButton);
    EXPECT_EQ(test::shownWidget<RenameDialog>(), nullptr) << "a dimmed card ignores taps";

    // Unlike the internet switch, this does not wait for the board: no report is fed in between
    // the click and the checks, yet the cards open and the text changes.
    dialog->activation()->click();
    EXPECT_EQ(world.packets(),
              std::vector<Json>({Json{{"id", gsm->id}, {"com", 1}, {"active", true}}}));
    EXPECT_TRUE(dialog->gatedCards()->isEnabled()) << "usable at once";
    EXPECT_EQ(dialog->gatedCards()->graphicsEffect(), nullptr);
    EXPECT_EQ(dialog->activation()->text(), "این سیمکارت فعال است");
    EXPECT_FALSE(dialog->activation()->isEnabled()) << "no way back from here";
}

TEST(GsmDialog, TypedCodesAreSentAndRememberedAcrossDialogsAndModules) {
    GsmWorld world;
    auto* dialog = world.open(world.gsm());
    EXPECT_EQ(dialog->ussdButton()->text(), "Run USSD");
    // The second round sends an empty code, which is not treated as a cancelled dialog. Each round
    // reads its packets, so the next one starts with an empty log and its wait is a real one.
    for (const char* code : {"*140*11#", ""}) {
        QTest::mouseClick(dialog->ussdButton(), Qt::LeftButton);
        ASSERT_TRUE(submitText(code));
        ASSERT_TRUE(test::waitUntil([&] { return !world.items.app.sent.all.empty(); }));
        EXPECT_EQ(world.packets(),
                  std::vector<Json>(
                      {Json{{"id", world.gsm()->id}, {"com", 5}, {"ussd", code}, {"cancel", 0}}}))
            << "an empty code is sent too: " << code;
        EXPECT_EQ(world.snackbars.shown.back(),
                  (std::pair<std::string, std::string>{"لطفا شکیبا باشید",
                                                       "دستگاه در حال پردازش دستور می باشد"}));
    }
    QTest::mouseClick(dialog->ussdButton(), Qt::LeftButton);
    ASSERT_TRUE(submitText("*555*4#"));
    // The code last typed becomes the button's text, which here also serves as the sign that the
    // input has been handled.
    ASSERT_TRUE(test::waitUntil([&] { return dialog->ussdButton()->text() == "*555*4#"; }));
    // The first dialog has to be gone before the second opens, so that the remembered code is seen
    // to outlast it.
    ASSERT_TRUE(DialogRoute::closeEnclosing(dialog));
    ASSERT_TRUE(test::waitUntil([] { return !test::shownWidget<GsmDialog>(); }));

    auto* other = world.open(world.secondGsm());
    // Both the dialog and the module are new, so the code can only have come from the shared
    // controller.
    EXPECT_EQ(other->ussdButton()->text(), "*555*4#");
    EXPECT_EQ(world.controller.shownItem(), world.secondGsm());
}

TEST(GsmDialog, OperatorLogosSendTheirInquiriesAndTheRowStays) {
    GsmWorld world;
    auto* dialog = world.open(world.gsm());
    QTest::mouseClick(dialog->chargeInquiryButton(), Qt::LeftButton);
    // Page 1 is the row of operators. Opening it sends nothing, as the first comparison below
    // allows for the logo's packet alone.
    EXPECT_EQ(dialog->ussdForms()->currentIndex(), 1);
    const char* codes[] = {"*555*1*2#", "*140*11#", "*140#"};
    for (int logo = 0; logo < 3; ++logo) {
        // The logos start at index 1, because index 0 is the way back to the typed code. Their
        // inquiries carry cancel 1, where a typed code carries 0.
        dialog->operatorRowButtons()[logo + 1]->click();
        EXPECT_EQ(world.packets(),
                  std::vector<Json>({Json{
                      {"id", world.gsm()->id}, {"com", 5}, {"ussd", codes[logo]}, {"cancel", 1}}}));
        EXPECT_EQ(dialog->ussdForms()->currentIndex(), 1) << "the row stays";
    }
    dialog->operatorRowButtons()[0]->click();
    EXPECT_EQ(dialog->ussdForms()->currentIndex(), 0);
}

TEST(GsmDialog, SimInternetGoesOffOnlyAfterTheWarningAndTheSwitchFollowsTheBoard) {
    GsmWorld world;
    const auto gsm = world.gsm();
    auto* dialog = world.open(gsm);
    ASSERT_TRUE(dialog->internetSwitch()->isChecked());
    // Switching off asks first. The click neither moves the switch nor sends a packet; the command
    // goes out only after the confirmation.
    QTest::mouseClick(dialog->internetSwitch(), Qt::LeftButton);
    EXPECT_TRUE(dialog->internetSwitch()->isChecked()) << "until the board says";
    EXPECT_TRUE(world.packets().empty()) << "asked first";
    ASSERT_TRUE(answer<ConfirmationDialog>("Ok"));
    EXPECT_EQ(world.packets(),
              std::vector<Json>({Json{{"id", gsm->id}, {"enableInternet", false}, {"com", 2}}}));
    // The command carried a boolean, but the report brings a number, and 0 must count as off.
    // Switching on again needs no confirmation, so its packet is there right after the click.
    gsm->onUpdateItem(parseJson(R"({"enableInternet": 0})"));
    EXPECT_FALSE(dialog->internetSwitch()->isChecked());
    QTest::mouseClick(dialog->internetSwitch(), Qt::LeftButton);
    EXPECT_EQ(world.packets(),
              std::vector<Json>({Json{{"id", gsm->id}, {"enableInternet", true}, {"com", 2}}}))
        << "on at once";
}

TEST(GsmDialog, TheNumberIsShownAtOnceAndKeptOnTheServer) {
    GsmWorld world;
    const auto gsm = world.gsm();
    auto* dialog = world.open(gsm);
    EXPECT_EQ(dialog->numberButton()->text(), "09120000002");
    auto& server = world.items.app.server;
    // Drops the requests made while the world was being set up, so that the count of one below is
    // the edit alone.
    server.waiting.clear();

    QTest::mouseClick(dialog->numberButton(), Qt::LeftButton);
    ASSERT_TRUE(submitText("09121112233"));
    ASSERT_EQ(server.waiting.size(), 1u);
    EXPECT_EQ(server.waiting.front().endpoint, Urls::editGsm);
    EXPECT_EQ(server.waiting.front().query,
              (ServerGateway::Query{{"id", std::to_string(gsm->id)}, {"mobile", "09121112233"}}));
    EXPECT_EQ(dialog->numberButton()->text(), "09121112233") << "before the server answers";
    // The reply also takes the request off the queue; without it the deletion would be the second
    // one waiting and the next count would fail.
    server.reply(QByteArray(R"({"msg": "ok"})"));

    QTest::mouseClick(dialog->deleteNumberButton(), Qt::LeftButton);
    ASSERT_TRUE(answer<ConfirmationDialog>("Ok"));
    ASSERT_EQ(server.waiting.size(), 1u);
    // Deleting is an edit with an empty number: the second query field is mobile.
    EXPECT_EQ(server.waiting.front().query.at(1).second, "");
    server.reply(QByteArray(R"({"msg": "error"})"));
    // An error does not bring the old number back. The item and the button stay empty even though
    // the server did not accept the change.
    EXPECT_EQ(gsm->mobile, "") << "the server's refusal leaves the local number";
    EXPECT_EQ(dialog->numberButton()->text(), "");
}

TEST(GsmDialog, OnlyABoardWithAVoiceRecorderGivesTheRecordingTab) {
    GsmWorld world;
    auto* withRecorder = world.open(world.gsm());
    ASSERT_NE(withRecorder->tabs(), nullptr);
    EXPECT_EQ(withRecorder->tabs()->tabText(0), "تنظیمات");
    EXPECT_EQ(withRecorder->tabs()->tabText(1), "ضبط صدا");
    EXPECT_NE(withRecorder->recorderSection(), nullptr);
    auto* without = world.open(world.secondGsm());
    // Without a recorder there is no tab widget at all, so tabs() and recorderSection() are null
    // and the main section stands directly in the dialog. Code that switches tabs has to check for
    // this.
    EXPECT_EQ(without->tabs(), nullptr);
    EXPECT_EQ(without->recorderSection(), nullptr);
    EXPECT_TRUE(without->mainSection()->isVisible());
}

TEST(GsmScreens, Screenshots) {
    GsmWorld world;
    const auto gsm = world.gsm();
    // The list of recordings belongs to the recorder item and not to the GSM module, so it is
    // reported there, once, ahead of the state that shows the recordings tab.
    world.items.item<VoiceRecorder>(ItemTypes::voiceRecorder)
        ->onUpdateItem(
            parseJson(R"({"files": [{"name": "خوش آمدید.mp3"}, {"name": "alarm.mp3"}]})"));
    const struct {
        const char* name;
        const char* report;
        bool operatorRow;
        int tab;
    } states[] = {
        {"gsm-dialog", R"({"active": true, "operator": "MCI", "signal": 20,
                          "result": "اعتبار شما 125000 ریال است"})",
         false, 0},
        {"gsm-dialog-operators", R"({"active": true})", true, 0},
        {"gsm-dialog-inactive", R"({"active": false, "signal": 5})", false, 0},
        {"gsm-dialog-recordings", R"({"active": true})", false, 1},
    };
    for (const auto& state : states) {
        gsm->onUpdateItem(parseJson(state.report));
        // Set for each state, false included: the controller remembers the row from one dialog to
        // the next, and the row opened for the second picture would otherwise still be there in
        // the third.
        world.controller.showOperatorRow(state.operatorRow);
        test::ScreenshotGallery::shootDialog(
            state.name, {1280, 1000},
            [&world, &state, gsm](const AppLocalizations& texts, QWidget* window) {
                // The language must be in place before the dialog is constructed from the world's
                // context.
                world.language = texts.language();
                auto* dialog = new GsmDialog({.gsm = gsm,
                                              .controller = world.controller,
                                              .context = world.context,
                                              .makeRecorderBackend = world.backend,
                                              .showHelp = [](const std::string&) {}});
                // tabs() can be used unchecked because this module's board has a recorder.
                dialog->tabs()->setCurrentIndex(state.tab);
                DialogRoute::open(window, dialog);
            },
            [&state](QWidget* shown, const AppLocalizations& texts) {
                const Language language = texts.language();
                // The state with the operator row gets no text check, because the row takes the
                // place of the form with the inquiry button. The heading of the recordings list is
                // expected in Persian whatever the language.
                if (state.tab == 1) {
                    test::expectShows(shown, QStringLiteral("لیست صداهای ضبط شده دستگاه:"));
                    test::expectShows(shown, QStringLiteral("alarm.mp3"));
                } else if (!state.operatorRow) {
                    test::expectShows(
                        shown, textIn(language, "شماره دستگاه", "Device number", "Device number"));
                    test::expectShows(shown, textIn(language, "استعلام شارژ", "Charge Inquiry",
                                                    "Charge Inquiry"));
                }
            });
    }
    test::ScreenshotGallery::shoot("gsm-tile", {120, 120},
                                   [](const AppLocalizations&) { return makeGsmView(); });
}

} // namespace
} // namespace halvoro
