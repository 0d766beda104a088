// Adding a remote from the remote list: the IR dialog's choices and its device kinds from the
// server, the RF dialog's templates, and where each choice leads the prepared remote.
#include "RemoteListWorld.h"
#include "ui/items/common/ItemDialog.h"
#include "ui/remote/AddRemoteDialogs.h"
#include "ui/remote/IRCopyRemoteDialog.h"
#include "ui/remote/RemoteNameDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace halvoro {
namespace {

using test::RemoteListWorld;
using W = RemoteListWorld;

// The remote list of `item`, its list confirmed, with the add dialog of the item open.
struct AddWorld : RemoteListWorld {
    // Starts with one IR and one RF remote, so a list size of 2 in the tests means nothing was
    // stored. The item decides which add dialog opens: the IR sender by default, or the RF sender.
    explicit AddWorld(std::int64_t item = kIrSender) {
        loadList({remote("1000001", kIrSender, "TV"),
                  remote("1000002", kRfSender, "Gate", RemoteType::RF)});
        list = open(sender(item));
        // Remembered before the add dialog opens, so that nextScreenShows() and the tests can tell
        // the list's own route from the ones above it.
        listRoute = topRoute();
        answer(Urls::getRemotesVersion, "5");
        QTest::mouseClick(list->addControl(), Qt::LeftButton);
    }
    AddIRRemoteDialog* addIr() { return top<AddIRRemoteDialog>(); }
    AddRFRemoteDialog* addRf() { return top<AddRFRemoteDialog>(); }
    // Answers the add dialog's request for the device kinds.
    void answerDevices(std::optional<QByteArray> reply) {
        answer(Urls::getIRDevices, std::move(reply));
    }
    // Whether a tap beside the topmost dialog closes it.
    bool closesOnTapOutside() {
        // The route may be deleted by the tap. The QPointer then turns null, and it is checked
        // before isVisible() is called.
        const QPointer<DialogRoute> route = topRoute();
        // The click goes to the route itself near its corner, at a point the dialog does not
        // cover. If the dialog allows it, this really closes it, so the caller may have to open it
        // again.
        QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(2, 2));
        test::runPending();
        const bool closed = route.isNull() || !route->isVisible();
        return closed;
    }
    // Types `name` into the rename dialog on top and confirms it.
    // Names the new remote in its own dialog.
    void enterName(const QString& name) {
        auto* naming = top<RemoteNameDialog>();
        ASSERT_NE(naming, nullptr);
        naming->field()->setText(name);
        QTest::mouseClick(naming->doneButton(), Qt::LeftButton);
    }
    // Names a database air conditioner in the renaming dialog.
    void enterNewName(const QString& name) {
        auto* rename = top<RenameDialog>();
        ASSERT_NE(rename, nullptr);
        rename->field()->setText(name);
        QTest::mouseClick(rename->confirmButton(), Qt::LeftButton);
    }

    // Whether a screen that comes after the add dialogs (the editor, the learning, the brand
    // selector; a notice while they are still to come) shows over the list.
    bool nextScreenShows() {
        // The add dialog's route can still be on top for a while after a choice, so a route that
        // holds one of the add dialogs does not count, nor does the list's. The wait ends at the
        // first visible route that is neither.
        return test::waitUntil([this] {
            DialogRoute* route = topRoute();
            return route && route != listRoute && route->isVisible() &&
                   !route->findChild<AddIRRemoteDialog*>() &&
                   !route->findChild<AddRFRemoteDialog*>();
        });
    }

    UniversalRemoteDialog* list = nullptr;
    DialogRoute* listRoute = nullptr;
};

// The ids are deliberately out of order, 5, 9, 7: the kinds keep the server's order, so the air
// conditioner with id 9 is kinds()[1].
constexpr char kDevices[] =
    R"({"msg":"ok","devices":[{"id":5,"name":"TV"},{"id":9,"name":"Air conditioner"},)"
    R"({"id":7,"name":"Projector"}]})";

TEST(AddIRRemote, TheDeviceKindsShowOnceTheServerListedThemAndATapReportsTheKind) {
    AddWorld world;
    auto* add = world.addIr();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->title(), "Add IR Remote");
    // The dialog opens before the server has answered and shows its indicator until then.
    EXPECT_TRUE(add->loading());
    ASSERT_NO_FATAL_FAILURE(world.answerDevices(QByteArray(kDevices)));
    EXPECT_FALSE(add->loading());
    ASSERT_EQ(add->kinds().size(), 3u);
    EXPECT_EQ(add->kinds()[1]->viewType(), 9);
    EXPECT_EQ(add->kinds()[1]->name(), "Air conditioner");

    QTest::mouseClick(add->kinds()[0], Qt::LeftButton);
    ASSERT_TRUE(world.nextScreenShows()) << "the brand selector of the kind";
    // The draft belongs to the list, which prepares it before the add dialog opens. The tap fills
    // in the kind's id and marks the remote as raw.
    const auto& draft = *world.list->newRemote();
    EXPECT_EQ(draft.viewType, 5);
    EXPECT_TRUE(draft.isRaw);
    EXPECT_TRUE(draft.rawFormatFixed);
    EXPECT_TRUE(draft.deepLearn);
    EXPECT_EQ(draft.type, RemoteType::IR);
}

TEST(AddIRRemote, WithoutAnOkListTheIndicatorStaysAndTheThreeButtonsStillWork) {
    // Loading ends with an "ok" reply, even an empty one. A refused reply leaves it running, and
    // the device that reply lists is ignored.
    const struct {
        const char* what;
        std::optional<QByteArray> reply;
        bool loading;
        std::size_t kinds;
    } cases[] = {
        {"no reply", std::nullopt, true, 0},
        {"not ok", QByteArray(R"({"msg":"error","devices":[{"id":5,"name":"TV"}]})"), true, 0},
        {"empty list", QByteArray(R"({"msg":"ok","devices":[]})"), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AddWorld world;
        auto* add = world.addIr();
        ASSERT_NE(add, nullptr);
        ASSERT_NO_FATAL_FAILURE(world.answerDevices(c.reply));
        EXPECT_EQ(add->loading(), c.loading);
        EXPECT_EQ(add->kinds().size(), c.kinds);
        ASSERT_EQ(add->options().size(), 3u);
        // Option 1 is copy. It needs no device kinds, so it has to work while the indicator is
        // still turning.
        QTest::mouseClick(add->options()[1]->button(), Qt::LeftButton);
        EXPECT_NE(world.top<IRCopyRemoteDialog>(), nullptr) << "copy opens";
    }
}

TEST(AddIRRemote, EachChoiceLeadsOnAsTheListSays) {
    // Options count from 0: raw, copy, air conditioner. Copy is left out here because it asks for
    // no name.
    const struct {
        int option;
        bool nameAsked;
        bool nameClosesOnTapOutside;
    } cases[] = {
        {0, true, true},  // raw: named, then the editor
        {2, true, false}, // air conditioner: named, then learned step by step
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        AddWorld world;
        ASSERT_NO_FATAL_FAILURE(world.answerDevices(QByteArray(kDevices)));
        QTest::mouseClick(world.addIr()->options()[std::size_t(c.option)]->button(),
                          Qt::LeftButton);
        auto* naming = world.top<RemoteNameDialog>();
        ASSERT_NE(naming, nullptr);
        EXPECT_EQ(naming->header()->title()->text(), "Enter remote name");
        EXPECT_EQ(naming->field()->text(), "New remote");
        EXPECT_EQ(world.closesOnTapOutside(), c.nameClosesOnTapOutside);
        // The tap outside has closed the naming dialog in this case, so the way through the add
        // dialog is walked again. The new dialog asks for the device kinds anew and needs its own
        // answer.
        if (c.nameClosesOnTapOutside) {
            EXPECT_EQ(world.list->newRemote()->name, "New remote") << "closed: nothing named";
            QTest::mouseClick(world.list->addControl(), Qt::LeftButton);
            ASSERT_NO_FATAL_FAILURE(world.answerDevices(QByteArray(kDevices)));
            QTest::mouseClick(world.addIr()->options()[std::size_t(c.option)]->button(),
                              Qt::LeftButton);
        }
        ASSERT_NO_FATAL_FAILURE(world.enterName(QStringLiteral("Den")));
        const auto& draft = *world.list->newRemote();
        EXPECT_EQ(draft.name, "Den");
        // Both choices leave isRaw false, unlike a tap on a device kind, which sets it.
        EXPECT_TRUE(draft.deepLearn);
        EXPECT_FALSE(draft.isRaw);
        ASSERT_TRUE(world.nextScreenShows()) << "the editor or the learning took it on";
        // Naming changes just the draft, so the list still holds the two remotes it started with.
        EXPECT_EQ(world.remotes().remoteList().size(), 2u) << "only its own screens store it";
    }
}

TEST(AddIRRemote, AnAirConditionerFromTheDatabaseIsNamedAndStoredWithTheFramesButtons) {
    AddWorld world;
    ASSERT_NO_FATAL_FAILURE(world.answerDevices(QByteArray(kDevices)));
    // Tapping the kind with id 9 sets the draft's viewType, which is still there when the remote
    // is stored further down.
    QTest::mouseClick(world.addIr()->kinds()[1], Qt::LeftButton);
    ASSERT_TRUE(world.nextScreenShows());
    world.topRoute()->close();
    // Closing takes some turns of the event loop. The frame must arrive with the list on top
    // again, as it does after a finished selection.
    ASSERT_TRUE(test::waitUntil([&] { return world.topRoute() == world.listRoute; }));
    // The brand selector closed before the server named the brands.
    ASSERT_NO_FATAL_FAILURE(world.answer(Urls::getIRBrands, std::nullopt));
    const std::vector<Json> buttons = {Json{{"name", "Power"}, {"data", "1,2,3"}},
                                       Json{{"name", "C24"}, {"data", "4,5,6"}}};
    // Hands the list a chosen frame directly, in place of going through the brand selector's
    // screens. With airConditioner set, the list asks for a name in the renaming dialog, not in
    // RemoteNameDialog.
    world.list->takeIrFrame({.brand = {{"id", 31}, {"name", "Cool"}},
                             .frame = {{"id", 77}, {"name", "CL-9"}},
                             .buttons = buttons,
                             .airConditioner = true});
    ASSERT_NO_FATAL_FAILURE(world.enterNewName(QStringLiteral("Hall AC")));

    // Two remotes were loaded, so the new one is the third and stands last.
    ASSERT_EQ(world.remotes().remoteList().size(), 3u);
    const auto stored = world.remotes().remoteList().back();
    // Compares the pointers: the list stores the prepared draft itself, not a copy of it.
    EXPECT_EQ(stored, world.list->newRemote());
    EXPECT_EQ(stored->name, "Hall AC");
    EXPECT_TRUE(stored->ac);
    EXPECT_EQ(stored->acButtons, buttons);
    EXPECT_EQ(stored->viewType, 9);
    EXPECT_EQ(stored->brand, "Cool");
    EXPECT_EQ(stored->brandId, 31);
    EXPECT_EQ(stored->frameName, "CL-9");
    EXPECT_EQ(stored->frameId, 77);
    // The upload carries the complete list and goes out before the server has replied.
    EXPECT_EQ(world.uploadedList().size(), 3u);
    // The server refuses: the user reads it, and the remote stays in the list.
    world.server().replyUpload(false);
    // A refusal brings up a notice but rolls nothing back: the remote stays in the stored list and
    // keeps its tile in the grid.
    ASSERT_FALSE(world.snackbars.shown.empty());
    EXPECT_EQ(world.snackbars.shown.back().second, RemoteListSync::kNotSaved);
    EXPECT_EQ(world.remotes().remoteList().back(), stored);
    EXPECT_EQ(RemoteListWorld::tileIds(*world.list->grid()).back(), stored->id);
}

TEST(AddRFRemote, TheTemplatesKeepTheItemAndRegionWithIdsOfTheirOwnNamedInTheLanguage) {
    // Arabic has no names of its own here and gets the English ones.
    const struct {
        Language language;
        std::vector<std::string> names;
    } cases[] = {
        {Language::Persian, {"درب پارکینگ", "پرده عمودی", "پرده افقی", "لوستر"}},
        {Language::English,
         {"parking door", "vertical curtain", "horizontal curtain", "chandelier"}},
        {Language::Arabic,
         {"parking door", "vertical curtain", "horizontal curtain", "chandelier"}},
    };
    // The draft's kind is 19, a value none of the templates has, so a template that kept it would
    // be noticed. Item, region, building, type and deepLearn are the parts that must be carried
    // over.
    URRemote draft(10, W::kRfSender, "New remote", test::kSelectorBedroom);
    draft.type = RemoteType::RF;
    draft.deepLearn = true;
    draft.viewType = 19;
    for (const auto& c : cases) {
        const auto made = AddRFRemoteDialog::templates(draft, c.language);
        std::vector<std::string> names, ids;
        std::vector<std::int64_t> viewTypes;
        std::vector<std::string> layouts;
        for (const auto& remote : made) {
            names.push_back(remote->name);
            ids.push_back(remote->id);
            viewTypes.push_back(remote->viewType);
            EXPECT_EQ(remote->itemId, W::kRfSender);
            EXPECT_EQ(remote->regionId, test::kSelectorBedroom);
            EXPECT_EQ(remote->buildingId, 10);
            EXPECT_EQ(remote->type, RemoteType::RF);
            EXPECT_TRUE(remote->deepLearn);
            // A template sharing the draft's id could not be told apart from it in the list.
            EXPECT_NE(remote->id, draft.id);
            ASSERT_EQ(remote->rows.size(), 1u);
            ASSERT_EQ(remote->rows[0].layouts.size(), 1u);
            layouts.emplace_back(remote->rows[0].layouts[0].type());
        }
        EXPECT_EQ(names, c.names);
        // The order matches the names: parking door 16, vertical curtain 18, horizontal curtain
        // 17, chandelier 12. Tests that choose a template by its place rely on it.
        EXPECT_EQ(viewTypes, (std::vector<std::int64_t>{16, 18, 17, 12}));
        EXPECT_EQ(layouts, (std::vector<std::string>{"UpDownDoorWithPause", "UpDownDoorWithPause",
                                                     "LeftRightWithPause", "OnOff"}));
        // std::unique finds only neighbouring duplicates, so the ids have to be sorted first.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "an id each";
    }
}

TEST(AddRFRemote, ARemoteChosenGoesToTheEditorAndTheRawOneIsThePreparedRemote) {
    const struct {
        int choice; // -1 raw, else the template's place
        std::int64_t viewType;
    } cases[] = {{-1, 19}, {0, 16}, {3, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        AddWorld world(W::kRfSender);
        auto* add = world.addRf();
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->title(), "Add RF Remote");
        // Kept before the click, because choosing a template makes the list's newRemote() a
        // different object.
        const auto draft = world.list->newRemote();
        EXPECT_EQ(draft->type, RemoteType::RF);
        EXPECT_TRUE(draft->deepLearn);
        EXPECT_EQ(draft->viewType, 19);
        ASSERT_EQ(add->kinds().size(), 4u);
        // Raw is an option button, while the templates are listed as kinds, so place 3 is the
        // chandelier with viewType 12.
        if (c.choice < 0)
            QTest::mouseClick(add->options()[0]->button(), Qt::LeftButton);
        else
            QTest::mouseClick(add->kinds()[std::size_t(c.choice)], Qt::LeftButton);
        ASSERT_TRUE(world.nextScreenShows()) << "the editor took it on";
        const auto handed = world.list->newRemote();
        EXPECT_EQ(handed->viewType, c.viewType);
        // The pointers are compared: raw hands on the prepared draft itself, a template its own
        // remote.
        EXPECT_EQ(handed == draft, c.choice < 0);
        EXPECT_EQ(handed->itemId, W::kRfSender);
        EXPECT_EQ(world.remotes().remoteList().size(), 2u);
    }
}

TEST(AddRFRemote, CopyOpensTheCopyDialogForRfRemotes) {
    AddWorld world(W::kRfSender);
    QTest::mouseClick(world.addRf()->options()[1]->button(), Qt::LeftButton);
    auto* copy = world.top<IRCopyRemoteDialog>();
    ASSERT_NE(copy, nullptr);
    // Of the two loaded remotes just the RF one is offered, so the IR remote "TV" must not appear.
    EXPECT_EQ(RemoteListWorld::tileIds(*copy->grid()), std::vector<std::string>{"1000002"});
    // Comes last, since the tap would close the dialog if the rule were broken.
    EXPECT_FALSE(world.closesOnTapOutside());
}

} // namespace
} // namespace halvoro
