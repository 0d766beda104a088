/*
 * Drives the remote editor and the dialogs it opens by clicking their buttons, then checks the
 * remote, the dialogs and the requests that result. Most tests load the remote list first and open
 * the editor on a shared remote, which the editor changes in place, so the test reads edits
 * straight from its own pointer. Requests stay in the server's waiting queue until the test
 * answers them, which lets it look at the state before and after a reply. Choices made in a dialog
 * over the editor may arrive later, so those checks wait for them. The last tests build the
 * smaller dialogs directly, without the editor.
 */
#include "RemoteEditorWorld.h"
#include "core/model/remote/URIds.h"
#include "core/model/remote/URRowLayout.h"
#include "ui/remote/IRRowSettingDialog.h"
#include "ui/remote/IconSelectorDialog.h"
#include "ui/remote/RemoteLayoutSelectorDialog.h"
#include "ui/remote/RemoteNameDialog.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QLineEdit>
#include <QTest>

#include <set>

namespace halvoro {
namespace {

using test::buttonShowing;
using test::newRemote;
using test::RemoteEditorWorld;

// A row of `kinds`, every key without a code.
URRow editorRowOf(std::initializer_list<URLayouts> kinds, URRowAlign align = URRowAlign::center) {
    // Centred unless told otherwise, as is a row the editor adds itself.
    URRow row{.align = align, .layouts = {}};
    for (const URLayouts kind : kinds)
        row.layouts.push_back(URLayout::fromType(kind));
    return row;
}

// Every key of `remote` given a code.
void learnEveryKey(URRemote& remote) {
    // Any data that is not empty counts as a code. A test that needs a key without one clears it
    // after this call.
    for (URRow& row : remote.rows)
        for (URLayout& group : row.layouts)
            for (URKey& key : group.keys)
                key.data = {9000, 4500, 560};
}

// Keeps the order of the groups, so comparing the result checks their places as well as their
// kinds.
std::vector<URLayouts> groupKindsOf(const URRow& row) {
    std::vector<URLayouts> kinds;
    for (const URLayout& group : row.layouts)
        kinds.push_back(group.kind);
    return kinds;
}

// Reads the kind from the property each button carries, not from its text or picture, in the order
// the dialog lists its buttons.
std::vector<URLayouts> kindsOfferedIn(const RemoteLayoutSelectorDialog& dialog) {
    std::vector<URLayouts> kinds;
    for (const auto* button : dialog.buttons())
        kinds.push_back(static_cast<URLayouts>(button->property("layoutKind").toInt()));
    return kinds;
}

// The fixture is the world itself, and GoogleTest makes a new one for each test. Loops inside a
// test share one world, so they have to close the editor at the end of a pass before opening the
// next.
class RemoteEditorTest : public ::testing::Test, public RemoteEditorWorld {};

TEST_F(RemoteEditorTest, EditOpensTheEditorWhichATapBesideClosesUnlessTheAddFlowAsksOtherwise) {
    const struct {
        const char* name;
        std::function<void(const std::shared_ptr<URRemote>&)> open;
        bool closesOnTapBeside;
    } cases[] = {
        {"edit",
         [this](const std::shared_ptr<URRemote>& remote) {
             editRemote(screens, buildingPtr(), remote, window.get());
         },
         true},
        {"brand or RF add flow",
         [this](const std::shared_ptr<URRemote>& remote) {
             openRemoteEditor(screens, buildingPtr(), item(), remote, false, window.get());
         },
         false},
    };
    ASSERT_NO_FATAL_FAILURE(loadList());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(newRemote());
        ASSERT_TRUE(over<URRemoteEditDialog>());
        // Guarded by a QPointer because a tap that closes the dialog may also delete the route,
        // and the lines below still ask about it.
        QPointer<DialogRoute> route = DialogRoute::topmostOver(window.get());
        // The route covers the window, so a point near its top left corner lies beside the dialog.
        QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(5, 5));
        test::runPending();
        // Deleted and merely hidden both count as closed, since the deletion may come later than
        // the closing.
        EXPECT_EQ(route.isNull() || !route->isVisible(), c.closesOnTapBeside);
        // Needed for the case that stays open. The next pass would otherwise find this editor
        // under its own.
        if (route) route->reject();
        ASSERT_TRUE(test::waitUntil([&] { return route.isNull(); }));
    }
}

TEST_F(RemoteEditorTest, DoneOnARemoteWithoutRowsWarnsAndStoresNothing) {
    ASSERT_NO_FATAL_FAILURE(loadList());
    auto* editor = open(newRemote());
    ASSERT_TRUE(editor);

    editor->doneButton()->click();

    auto* warning = over<DetailsDialog>();
    ASSERT_TRUE(warning);
    test::expectShows(warning, QStringLiteral("Add at least one layer"));
    test::expectShows(warning, QStringLiteral("Warning"));
    // The warning takes the place of the save: no upload is sent and the list held in memory stays
    // empty too.
    EXPECT_TRUE(server().waiting.empty());
    EXPECT_TRUE(building().remotes.remoteList().empty());
}

TEST_F(RemoteEditorTest, AKeyWithoutCodeAsksAndCancelKeepsTheEditorWithNothingStored) {
    ASSERT_NO_FATAL_FAILURE(loadList());
    auto remote = newRemote();
    remote->rows = {editorRowOf({URLayouts::Power, URLayouts::Volume})};
    learnEveryKey(*remote);
    // One key out of three loses its code, the second of Volume. A single gap is enough to bring
    // up the question.
    remote->rows[0].layouts[1].keys[1].data.clear();
    auto* editor = open(remote);
    ASSERT_TRUE(editor);

    editor->doneButton()->click();
    auto* question = over<ConfirmationDialog>();
    ASSERT_TRUE(question);
    test::expectShows(question, QStringLiteral("No code defined for some buttons. Continue?"));
    buttonShowing(question, QStringLiteral("Cancel"))->click();

    // Cancel closes the question only. Waiting until the editor's route is on top again makes sure
    // the second Done below meets the editor and not the old question.
    ASSERT_TRUE(
        test::waitUntil([&] { return DialogRoute::topmostOver(window.get()) == editorRoute; }));
    EXPECT_TRUE(editorOpen());
    EXPECT_TRUE(server().waiting.empty());
    EXPECT_TRUE(building().remotes.remoteList().empty());

    // Done asks again, as the key is still empty. Ok then stores the remote as it stands, so the
    // upload equals the remote with the gap in it.
    editor->doneButton()->click();
    buttonShowing(over<ConfirmationDialog>(), QStringLiteral("Ok"))->click();
    ASSERT_TRUE(test::waitUntil([&] { return !server().waiting.empty(); }));
    EXPECT_EQ(uploadedList(), Json::array({remote->toJson()}));
}

TEST_F(RemoteEditorTest, DoneStoresTheEditedRemoteAndClosesOnceTheServerHasIt) {
    ASSERT_NO_FATAL_FAILURE(loadList());
    auto remote = newRemote("Old");
    remote->rows = {editorRowOf({URLayouts::Power})};
    learnEveryKey(*remote);
    auto* editor = open(remote);
    ASSERT_TRUE(editor);
    editor->nameButton()->click();
    auto* rename = over<RenameDialog>();
    ASSERT_TRUE(rename);
    test::expectShows(rename, QStringLiteral("Rename remote"));
    rename->field()->setText(QStringLiteral("Living TV"));
    rename->confirmButton()->click();
    // `nameButton()` can be null, as it is while a brand's buttons load, so the pointer is tested
    // before its text is read.
    ASSERT_TRUE(test::waitUntil(
        [&] { return editor->nameButton() && editor->nameButton()->text() == "Living TV"; }));

    editor->doneButton()->click();

    // The upload is waiting but not answered yet. This is the moment in which the editor has to be
    // still open; only the reply below closes it.
    const Json uploaded = uploadedList();
    ASSERT_EQ(uploaded.size(), 1u);
    EXPECT_EQ(uploaded[0]["name"], "Living TV");
    EXPECT_EQ(uploaded[0], remote->toJson());
    EXPECT_TRUE(editorOpen()) << "closed before the server had the remote";
    server().replyUpload(true);
    EXPECT_TRUE(editorClosed());
    EXPECT_EQ(snackbars.shown.front().second, "ریموت با موفقیت ذخیره شد");
}

TEST_F(RemoteEditorTest, ASaveThatFailsSaysSoAndKeepsTheEditorWithTheEdits) {
    ASSERT_NO_FATAL_FAILURE(loadList());
    auto remote = newRemote();
    remote->rows = {editorRowOf({URLayouts::Mute})};
    learnEveryKey(*remote);
    auto* editor = open(remote);
    ASSERT_TRUE(editor);
    // Changed on the shared remote while the editor is open. The upload has to carry this name,
    // which shows that the editor saves the object it was given and not a copy taken at opening.
    remote->name = "Edited";

    editor->doneButton()->click();
    server().replyUpload(false);

    test::runPending();
    EXPECT_TRUE(editorOpen());
    EXPECT_EQ(remote->name, "Edited");
    ASSERT_EQ(snackbars.shown.size(), 1u);
    EXPECT_EQ(snackbars.shown[0].second, RemoteListSync::kNotSaved);
    // Done has to be usable again after a failure, so that the user can retry. The second click
    // sends a new upload with the same edits, and this time the reply closes the editor.
    EXPECT_TRUE(editor->doneButton()->isEnabled());
    editor->doneButton()->click();
    EXPECT_EQ(uploadedList()[0]["name"], "Edited");
    server().replyUpload(true);
    EXPECT_TRUE(editorClosed());
}

TEST_F(RemoteEditorTest, WhileTheListsVersionIsUnknownNothingThatStoresOrDeletesIsEnabled) {
    // With `false` the list is loaded without a known version.
    ASSERT_NO_FATAL_FAILURE(loadList(false));
    auto remote = newRemote();
    remote->rows = {editorRowOf({URLayouts::Power})};
    auto* editor = open(remote);
    ASSERT_TRUE(editor);

    EXPECT_FALSE(editor->doneButton()->isEnabled());
    EXPECT_FALSE(editor->addRowButton()->isEnabled());
    EXPECT_FALSE(editor->rows().at(0).remove->isEnabled());
    // Adding a control, the row's settings and the name change just the open remote, so they stay
    // enabled while Done, adding a row and removing a row do not.
    EXPECT_TRUE(editor->rows().at(0).add->isEnabled());
    EXPECT_TRUE(editor->rows().at(0).settings->isEnabled());
    EXPECT_TRUE(editor->nameButton()->isEnabled());
}

TEST_F(RemoteEditorTest, ARemoteWhoseRegionIsGoneTakesItsItemsRegion) {
    const struct {
        std::int64_t regionId;
        std::int64_t expected;
        const char* shown;
    } cases[] = {{999, test::kSelectorKitchen, "Kitchen"},
                 {test::kSelectorHall, test::kSelectorHall, "Hall"}};
    ASSERT_NO_FATAL_FAILURE(loadList());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regionId);
        auto remote = newRemote();
        remote->regionId = c.regionId;
        auto* editor = open(remote);
        ASSERT_TRUE(editor);
        // The new region is written to the remote as the editor opens, before anything is clicked
        // or saved.
        EXPECT_EQ(remote->regionId, c.expected);
        EXPECT_EQ(editor->regionButton()->text(), c.shown);
        editorRoute->reject();
        ASSERT_TRUE(editorClosed());
    }
}

TEST_F(RemoteEditorTest, TheRegionPickerOffersTheBuildingsRegionsAndMovesTheRemote) {
    ASSERT_NO_FATAL_FAILURE(loadList());
    auto remote = newRemote();
    auto* editor = open(remote);
    ASSERT_TRUE(editor);

    editor->regionButton()->click();
    auto* picker = over<PickerList>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), "Select Region");
    ASSERT_EQ(picker->entries().size(), 4u);
    // The fourth entry is Store. The remote gets the region first and the button's text follows,
    // hence the two waits.
    picker->entries()[3]->click();

    ASSERT_TRUE(test::waitUntil([&] { return remote->regionId == test::kSelectorStore; }));
    ASSERT_TRUE(test::waitUntil([&] { return editor->regionButton()->text() == "Store"; }));
}

TEST_F(RemoteEditorTest, TheIconChosenBecomesTheRemotesDeviceKind) {
    ASSERT_NO_FATAL_FAILURE(loadList());
    auto remote = newRemote();
    auto* editor = open(remote);
    ASSERT_TRUE(editor);

    editor->iconButton()->click();
    auto* icons = over<IconSelectorDialog>();
    ASSERT_TRUE(icons);
    // Icon ids start at 1 for an infrared item, so the button at index 4 carries id 5, which
    // becomes the `viewType`.
    icons->buttons().at(4)->click();

    ASSERT_TRUE(test::waitUntil([&] { return remote->viewType == 5; }));
}

TEST_F(RemoteEditorTest, ABrandRemoteWithoutRowsGetsTheDefaultRowsFilledFromTheBrandsButtons) {
    ASSERT_NO_FATAL_FAILURE(loadList());
    auto remote = newRemote();
    // The frame id makes the editor ask for the brand's buttons, and it goes into the query as
    // text. The brand and frame names only show up in the title.
    remote->frameId = 77;
    remote->brand = "Sony";
    remote->frameName = "RM-ED";
    auto* editor = open(remote);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->loading());
    EXPECT_EQ(editor->nameButton(), nullptr) << "only the progress indicator shows";
    ASSERT_EQ(server().waiting.size(), 1u);
    EXPECT_EQ(server().waiting.front().endpoint, Urls::getIRButtons);
    EXPECT_EQ(server().waiting.front().query, (ServerGateway::Query{{"frame_id", "77"}}));

    // The answer mixes the cases that matter: a plain code, a button missing from the list (volume
    // down), two names for the same key ("CH+" and "Channel_Up") and a code that is not all
    // numbers ("5,x").
    const Json buttons = Json::array({
        {{"name", "Power"}, {"data", "9000,4500,560"}},
        {{"name", "Volume_Up"}, {"data", "1,2"}},
        {{"name", "CH+"}, {"data", "3"}},
        {{"name", "Channel_Up"}, {"data", "4"}},
        {{"name", "Navigate_Left"}, {"data", "5,x"}},
        {{"name", "OK"}, {"data", "6"}},
    });
    server().reply(QByteArray::fromStdString(Json{{"msg", "ok"}, {"buttons", buttons}}.dump()));

    EXPECT_FALSE(editor->loading());
    // The default rows are made once the answer is in: Power alone at the start of the line, then
    // Volume, Navigator and Page centred.
    ASSERT_EQ(remote->rows.size(), 2u);
    EXPECT_EQ(remote->rows[0].align, URRowAlign::start);
    EXPECT_EQ(groupKindsOf(remote->rows[0]), std::vector<URLayouts>{URLayouts::Power});
    EXPECT_EQ(remote->rows[1].align, URRowAlign::center);
    EXPECT_EQ(groupKindsOf(remote->rows[1]),
              (std::vector<URLayouts>{URLayouts::Volume, URLayouts::Navigator, URLayouts::Page}));
    // Addresses a key by row, group and place in the group. For example `code(1, 2, 0)` is the
    // first key of Page in the second row, which gets 3 from "CH+" and not 4 from "Channel_Up".
    const auto code = [&](std::size_t row, std::size_t group, std::size_t key) {
        return remote->rows[row].layouts[group].keys[key].data;
    };
    using KeyCode = std::vector<std::int64_t>;
    EXPECT_EQ(code(0, 0, 0), (KeyCode{9000, 4500, 560}));
    EXPECT_EQ(code(1, 0, 0), (KeyCode{1, 2})) << "volume up";
    EXPECT_EQ(code(1, 0, 1), KeyCode{}) << "volume down has no button";
    EXPECT_EQ(code(1, 1, 2), KeyCode{}) << "left's code does not read";
    EXPECT_EQ(code(1, 1, 4), KeyCode{6}) << "ok";
    EXPECT_EQ(code(1, 2, 0), KeyCode{3}) << "page up takes the first button of its names";
    // Group ids come from the time, and the four default groups are made together, so equal ids
    // would be easy to get. The set drops duplicates, so a size of 4 proves them distinct, and one
    // of them has to be the id of the clock's current time.
    std::set<std::string> ids;
    for (const URRow& row : remote->rows)
        for (const URLayout& group : row.layouts)
            ids.insert(group.id);
    EXPECT_EQ(ids.size(), 4u) << "each default group has its own id";
    EXPECT_TRUE(ids.count(keyGroupId(QDateTime::fromMSecsSinceEpoch(world.app.clock.nowMs()))));
    test::expectShows(editor, QStringLiteral("Sony - RM-ED"));
    EXPECT_EQ(editor->rows().size(), 2u);
}

TEST_F(RemoteEditorTest, ABrandRemoteKeepsItsRowsAndALayoutAddedLaterIsFilled) {
    ASSERT_NO_FATAL_FAILURE(loadList());
    auto remote = newRemote();
    remote->frameId = 77;
    remote->rows = {editorRowOf({URLayouts::Power})};
    // A copy by value, because the editor works on the remote's own rows and a reference would
    // change along with them.
    const URRow before = remote->rows[0];
    auto* editor = open(remote);
    ASSERT_TRUE(editor);
    server().reply(QByteArray::fromStdString(
        Json{{"msg", "ok"}, {"buttons", Json::array({{{"name", "Mute"}, {"data", "7,8"}}})}}
            .dump()));
    // A remote that already has rows gets no default ones, and its keys are not filled from the
    // answer either.
    ASSERT_EQ(remote->rows.size(), 1u);
    EXPECT_EQ(remote->rows[0], before);

    editor->rows().at(0).add->click();
    auto* selector = over<RemoteLayoutSelectorDialog>();
    ASSERT_TRUE(selector);
    for (auto* button : selector->buttons())
        if (button->property("layoutKind").toInt() == int(URLayouts::Mute)) button->click();

    ASSERT_TRUE(test::waitUntil([&] { return remote->rows[0].layouts.size() == 2; }));
    EXPECT_EQ(remote->rows[0].layouts[1].kind, URLayouts::Mute);
    // The brand's buttons are kept after loading, so a layout added later takes its codes from
    // them: "7,8" becomes {7, 8}.
    EXPECT_EQ(remote->rows[0].layouts[1].keys[0].data, (std::vector<std::int64_t>{7, 8}));
    EXPECT_NE(remote->rows[0].layouts[1].id, remote->rows[0].layouts[0].id);
}

TEST_F(RemoteEditorTest, ABrandAnswerOtherThanOkKeepsTheProgressAndDoneStillWorks) {
    const struct {
        const char* name;
        // A body whose `msg` is not "ok" is a refusal, and no body at all is a failed request.
        // Both have to end the same way.
        std::optional<QByteArray> body;
    } cases[] = {{"refused", QByteArray(R"({"msg":"no"})")}, {"failed", std::nullopt}};
    ASSERT_NO_FATAL_FAILURE(loadList());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto remote = newRemote();
        remote->frameId = 77;
        auto* editor = open(remote);
        ASSERT_TRUE(editor);
        server().reply(c.body);
        EXPECT_TRUE(editor->loading());
        EXPECT_TRUE(remote->rows.empty());
        // The editor keeps showing its progress without any rows, yet Done stays enabled.
        EXPECT_TRUE(editor->doneButton()->isEnabled());
        editorRoute->reject();
        ASSERT_TRUE(editorClosed());
    }
}

TEST_F(RemoteEditorTest, AddControlOffersTheRowsFreeUnits) {
    const struct {
        // The second case is the third with Power added. Navigator and Volume leave room for the
        // same five kinds that a space of 3 offers in the selector's own test, and Power uses that
        // room up.
        std::vector<URLayouts> kinds;
        std::vector<URLayouts> offered;
    } cases[] = {
        {{URLayouts::KeypadFour}, {}},
        {{URLayouts::Navigator, URLayouts::Volume, URLayouts::Power}, {}},
        {{URLayouts::Navigator, URLayouts::Volume},
         {URLayouts::Power, URLayouts::Input, URLayouts::Volume, URLayouts::Page, URLayouts::Mute}},
    };
    ASSERT_NO_FATAL_FAILURE(loadList());
    for (const auto& c : cases) {
        auto remote = newRemote();
        URRow row;
        for (const URLayouts kind : c.kinds)
            row.layouts.push_back(URLayout::fromType(kind));
        remote->rows = {row};
        auto* editor = open(remote);
        ASSERT_TRUE(editor);
        editor->rows().at(0).add->click();
        auto* selector = over<RemoteLayoutSelectorDialog>();
        ASSERT_TRUE(selector);
        EXPECT_EQ(kindsOfferedIn(*selector), c.offered);
        // The selector lies over the editor, so it is closed first.
        DialogRoute::topmostOver(window.get())->reject();
        editorRoute->reject();
        ASSERT_TRUE(editorClosed());
    }
}

TEST_F(RemoteEditorTest, AddRowMakesACentredRowOfTheChosenLayout) {
    ASSERT_NO_FATAL_FAILURE(loadList());
    auto remote = newRemote();
    auto* editor = open(remote);
    ASSERT_TRUE(editor);

    editor->addRowButton()->click();
    auto* selector = over<RemoteLayoutSelectorDialog>();
    ASSERT_TRUE(selector);
    // An empty row has room for every kind. In the infrared order Power, Input, Volume, Page,
    // Navigator, index 4 is Navigator.
    EXPECT_EQ(selector->buttons().size(), 15u);
    selector->buttons().at(4)->click();

    ASSERT_TRUE(test::waitUntil([&] { return remote->rows.size() == 1; }));
    EXPECT_EQ(remote->rows[0].align, URRowAlign::center);
    EXPECT_EQ(groupKindsOf(remote->rows[0]), std::vector<URLayouts>{URLayouts::Navigator});
    ASSERT_TRUE(test::waitUntil([&] { return editor->rows().size() == 1; }));
}

TEST_F(RemoteEditorTest, DeletingARowOrALayoutTakesEffectAtOnce) {
    ASSERT_NO_FATAL_FAILURE(loadList());
    auto remote = newRemote();
    remote->rows = {editorRowOf({URLayouts::Power, URLayouts::Mute}),
                    editorRowOf({URLayouts::OnOff})};
    auto* editor = open(remote);
    ASSERT_TRUE(editor);

    // Remote and editor are compared right after the click, without waiting, because the deletion
    // has to take effect before control returns.
    editor->rows().at(1).remove->click();
    EXPECT_EQ(remote->rows.size(), 1u);
    EXPECT_EQ(editor->rows().size(), 1u);
    EXPECT_EQ(DialogRoute::topmostOver(window.get()), editorRoute) << "nothing asks";

    editor->rows().at(0).settings->click();
    auto* settings = over<IRRowSettingDialog>();
    ASSERT_TRUE(settings);
    test::expectShows(settings, QStringLiteral("Row settings"));
    ASSERT_EQ(settings->deleteButtons().size(), 2u);
    settings->deleteButtons()[0]->click();
    // Deleting the first group, Power, changes the row at once, while the settings dialog rebuilds
    // its list of delete buttons a little later, so only that part is waited for.
    EXPECT_EQ(groupKindsOf(remote->rows[0]), std::vector<URLayouts>{URLayouts::Mute});
    EXPECT_EQ(DialogRoute::topmostOver(window.get())->content(), settings) << "nothing asks";
    ASSERT_TRUE(test::waitUntil([&] { return settings->deleteButtons().size() == 1; }));
    EXPECT_TRUE(editor->rows().at(0).card->isVisible());
}

// The toggles stand from right to left and put the groups where they say: at the right of the
// line, which is where a right-to-left line starts and an English one ends.
TEST(IRRowSettingDialog, TogglesSetTheAlignmentThatPutsTheGroupsWhereTheySay) {
    const struct {
        Language language;
        // Indexed like the toggles, with index 0 at the right. The right is the start of a Persian
        // or Arabic line but the end of an English one, so only the first and last entries swap;
        // centre and space between are the same in either direction.
        URRowAlign aligns[IRRowSettingDialog::kToggles];
    } cases[] = {
        {Language::Persian,
         {URRowAlign::start, URRowAlign::center, URRowAlign::spaceBetween, URRowAlign::end}},
        {Language::Arabic,
         {URRowAlign::start, URRowAlign::center, URRowAlign::spaceBetween, URRowAlign::end}},
        {Language::English,
         {URRowAlign::end, URRowAlign::center, URRowAlign::spaceBetween, URRowAlign::start}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(languageCode(c.language)));
        URRow row = editorRowOf({URLayouts::Power});
        int changes = 0;
        IRRowSettingDialog dialog(
            row, [&] { ++changes; }, test::darkColors(), c.language);
        for (std::size_t index = 0; index < IRRowSettingDialog::kToggles; ++index) {
            dialog.toggles()[index]->click();
            EXPECT_EQ(row.align, c.aligns[index]) << index;
            // Exactly one toggle may be selected, the one just clicked.
            for (std::size_t other = 0; other < IRRowSettingDialog::kToggles; ++other)
                EXPECT_EQ(dialog.isSelected()[other], other == index);
        }
        // The row starts centred and each click chooses another alignment than the one before, so
        // four clicks report four changes.
        EXPECT_EQ(changes, 4);
    }
}

TEST(RemoteLayoutSelectorDialog, OffersTheKindsThatFitInTheItemsOrder) {
    using enum URLayouts;
    // An RF item gets the kinds in the reverse order of an infrared one. A space of 12 is an empty
    // row and fits all fifteen kinds, while 0 fits none.
    const struct {
        bool ir;
        std::int64_t space;
        std::vector<URLayouts> offered;
    } cases[] = {
        {true, 3, {Power, Input, Volume, Page, Mute}},
        {false, 3, {Mute, Page, Volume, Input, Power}},
        {true, 0, {}},
        {true,
         12,
         {Power, Input, Volume, Page, Navigator, Keypad, KeypadFour, Alphabet, Mute,
          UpDownDoorWithPause, LeftRightWithPause, OpenCloseWithPause, OpenClose, EnableDisable,
          OnOff}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.space) + (c.ir ? " IR" : " RF"));
        EXPECT_EQ(RemoteLayoutSelectorDialog::offeredKinds(c.ir, c.space), c.offered);
    }
}

TEST_F(RemoteEditorTest, PickersFollowTheItemsKind) {
    const struct {
        std::int64_t item;
        std::int64_t firstIcon;
        URLayouts firstLayout;
    } cases[] = {{kIrItem, 1, URLayouts::Power}, {kRfItem, 19, URLayouts::OnOff}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        std::vector<std::int64_t> chosen;
        IconSelectorDialog icons(
            item(c.item), [&](std::int64_t id) { chosen.push_back(id); }, test::darkColors(),
            language);
        // Eighteen icons fit ids from 1 to 19 with 9 left out. An infrared item starts at 1 and an
        // RF item at 19, the other end.
        ASSERT_EQ(icons.buttons().size(), 18u);
        EXPECT_EQ(icons.buttons().front()->property("iconId").toLongLong(), c.firstIcon);
        for (const auto* button : icons.buttons())
            EXPECT_NE(button->property("iconId").toLongLong(), 9) << "the air conditioner";
        RemoteLayoutSelectorDialog layouts(item(c.item), 12, {}, test::darkColors(), language);
        EXPECT_EQ(kindsOfferedIn(layouts).front(), c.firstLayout);
    }
}

TEST(RemoteNameDialog, TheTickHandsOnWhatTheLineHoldsEvenEmpty) {
    // The empty line is a case of its own: the dialog has to hand it on and close, not hold it
    // back. Qt treats a null and an empty QString as equal, so the comparison below holds for
    // either.
    const QString cases[] = {QStringLiteral("Kitchen TV"), QString()};
    for (const QString& typed : cases) {
        test::DialogOverWindow over{QSize(1280, 800)};
        std::vector<QString> handed;
        auto* dialog = new RemoteNameDialog(
            QStringLiteral("TV"), QStringLiteral("Remote name"),
            [&](const QString& name) { handed.push_back(name); }, test::darkColors());
        over.open(dialog);
        EXPECT_EQ(dialog->field()->text(), "TV");
        // The line runs from right to left even for a name in Latin letters such as this one.
        EXPECT_EQ(dialog->field()->layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(dialog->field()->font().pixelSize(), 30);
        dialog->field()->setText(typed);
        dialog->doneButton()->click();
        ASSERT_TRUE(over.closed());
        EXPECT_EQ(handed, std::vector<QString>{typed});
    }
}

TEST(RemoteEditorSizes, DialogsTakeTheirShareOfTheWindowUpToTheirMost) {
    const struct {
        const char* name;
        // Each dialog's size is a static function of the window's size, so it can be checked
        // without building the dialog.
        QSizeF (*size)(QSizeF);
        QSizeF small;
        QSizeF large;
    } cases[] = {
        {"editor", &URRemoteEditDialog::dialogSize, {360, 540}, {450, 700}},
        {"row settings", &IRRowSettingDialog::dialogSize, {300, 600}, {300, 800}},
        {"icons", &IconSelectorDialog::dialogSize, {360, 540}, {400, 600}},
        {"layouts", &RemoteLayoutSelectorDialog::dialogSize, {360, 540}, {400, 900}},
        {"name", &RemoteNameDialog::dialogSize, {360, 200}, {500, 200}},
    };
    // In a window of 400 by 600 the editor takes nine tenths each way, 360 by 540. At 2000 by 2000
    // that would be 1800, so its limits of 450 and 700 apply. Row settings keep their width of 300
    // and the name dialog its height of 200 in both windows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.size({400, 600}), c.small);
        EXPECT_EQ(c.size({2000, 2000}), c.large);
    }
}

} // namespace
} // namespace halvoro
