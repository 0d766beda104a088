// An air conditioner renamed and moved in its edit dialog, stored on the local API server over
// HTTPS: the server's list then holds the change, and every other remote as it was.
#include "../toolkit/DialogWindow.h"
#include "app/AppWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/RemoteList.h"
#include "core/model/remote/RemoteListCodec.h"
#include "core/model/remote/URRemote.h"
#include "core/model/session/Auth.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/ServerGateway.h"
#include "testkit/CapturedSnackbars.h"
#include "testkit/FakeApiApp.h"
#include "testkit/SourceTree.h"
#include "testkit/StoreTestFolder.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/ac/ACEditDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/uikit/DialogOver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The message is expected in Persian although the dialog is opened in English, and saved()
// compares it whole.
constexpr char kSaved[] = "ریموت با موفقیت ذخیره شد";

TEST(AcEditOverHttps, TheRenamedAirConditionerIsStoredBesideTheOtherRemotes) {
    // The demo account supplies the building 10 and the regions 11 and 13 that the test relies on.
    test::FakeApi api{{.accountsFile = test::sourceRoot() +
                                       QStringLiteral("/tools/demo/fixtures/demo-account.json"),
                       .brokerHost = {},
                       .brokerPort = 0}};
    // Declared before the app, so the folder with its keys and store is still there while the app
    // is being destroyed.
    test::StoreTestFolder folder;
    test::TestApp app{test::againstFakeApi(api, folder.keyFolder())};
    app.app.store().init(folder.storeFolder());
    ASSERT_TRUE(test::signInThroughFakeApi(app, api, "09123456789"));
    // The building belongs to the signed-in user, so it can be looked up only after the sign-in
    // has succeeded.
    Building& building = *app.app.auth().user->findBuilding(10);
    CapturedSnackbars snackbars{app.app.snackbar()};
    // Counts the messages instead of noting that one came, so a change stored twice would not pass
    // for one.
    const auto saved = [&snackbars] {
        return std::count_if(snackbars.shown.begin(), snackbars.shown.end(),
                             [](const auto& shown) { return shown.second == kSaved; });
    };

    // The list as the server keeps it, an air conditioner and a TV remote, downloaded.
    URRemote cooler(10, 0, "Cooler", 11);
    cooler.viewType = 9;
    cooler.ac = true;
    cooler.code->power = {{10, 11}, {20, 21}};
    const URRemote tv(10, 0, "TV", 11);
    // Empty until the server answers, then true or false, so the wait can tell "no answer yet"
    // from "refused".
    std::optional<bool> uploaded;
    // The list is put on the server first and then fetched by the app's own sync, so the dialog
    // works on a downloaded remote. The file is written with the building's cipher, which the sync
    // needs to read it.
    app.app.server().upload(
        Urls::uploadRemotes, {{"building_id", "10"}}, "remotes",
        RemoteListCodec(building.cipher()).writeFile(Json::array({cooler.toJson(), tv.toJson()})),
        [&](bool done) { uploaded = done; });
    ASSERT_TRUE(test::waitUntil([&] { return uploaded.has_value(); }));
    ASSERT_TRUE(*uploaded);
    RemoteListSync& lists = app.app.remoteLists();
    lists.load(building);
    lists.checkVersion(building);
    ASSERT_TRUE(test::waitUntil([&] { return building.remotes.remoteList().size() == 2; }));
    // The done button stays disabled until the list's version is confirmed, so this has to hold
    // before the dialog opens.
    ASSERT_TRUE(building.remotes.versionValid());

    const ThemeColors colors = ThemeColors::forMode(true);
    const Language language = Language::English;
    const ItemScreenParts parts{
        .context = {colors, language, app.app.snackbar(), app.app.itemRenames()},
        .session = itemSessionOf(app.app)};
    const RemoteScreens screens = remoteScreensOf(parts);
    const std::unique_ptr<QWidget> window = test::dialogWindow();
    // Kept in a variable so that begin() and end() belong to the same container.
    const auto shared = building.remotes.remoteList();
    const auto listed = *std::find_if(shared.begin(), shared.end(),
                                      [](const auto& remote) { return remote->name == "Cooler"; });
    openAcEdit(screens, app.app.auth().user->buildings.at(0), listed, window.get());
    auto* dialog = test::waitForDialogWidget<ACEditDialog>(window.get());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->doneButton()->isEnabled());

    QTest::mouseClick(dialog->nameButton(), Qt::LeftButton);
    auto* renaming = test::waitForDialogWidget<RenameDialog>(window.get());
    ASSERT_NE(renaming, nullptr);
    renaming->field()->setText(QStringLiteral("Bedroom cooler"));
    QTest::mouseClick(renaming->confirmButton(), Qt::LeftButton);
    // The edit dialog must be on top again before its region button is clicked; otherwise the
    // click could meet the rename window still closing.
    ASSERT_EQ(test::waitForDialogWidget<ACEditDialog>(window.get()), dialog);
    QTest::mouseClick(dialog->regionButton(), Qt::LeftButton);
    auto* picker = test::waitForDialogWidget<PickerList>(window.get());
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->entries().at(2), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return listed->regionId == 13; })) << "the bedroom";
    QTest::mouseClick(dialog->doneButton(), Qt::LeftButton);
    // The message marks the end of the upload. Asking for the version any earlier could fetch the
    // list as it was before the change.
    ASSERT_TRUE(test::waitUntil([&] { return saved() == 1; }));

    // What the server now gives anyone who downloads the list.
    std::optional<QByteArray> version;
    // A failed call is turned into "?", so the wait ends at once and the test fails at a later
    // step instead of running into the time limit.
    app.app.server().call(Urls::getRemotesVersion, {{"building_id", "10"}}, true,
                          [&](std::optional<QByteArray> body) { version = body.value_or("?"); });
    ASSERT_TRUE(test::waitUntil([&] { return version.has_value(); }));
    std::optional<QByteArray> file;
    // The download names the version just received, so the file is the one the server now holds as
    // current.
    app.app.server().call(Urls::downloadRemotes,
                          {{"building_id", "10"}, {"version", version->toStdString()}}, true,
                          [&](std::optional<QByteArray> body) { file = body.value_or("?"); });
    ASSERT_TRUE(test::waitUntil([&] { return file.has_value(); }));
    // The file is read with the same cipher that wrote it; an unreadable one gives no list and
    // stops the test here.
    const auto list = RemoteListCodec(building.cipher()).readFile(*file);
    ASSERT_TRUE(list);
    const RemoteList stored = RemoteList::fromJson(*list);
    std::vector<std::string> names;
    for (const auto& remote : stored.remotes()) {
        // Name and region are joined into one text, so the single comparison at the end covers
        // both fields, the number of remotes and their order.
        names.push_back(remote->name + " in " + std::to_string(remote->regionId));
        if (remote->id == cooler.id) {
            EXPECT_EQ(remote->code, cooler.code);
        }
    }
    // The cooler has moved from region 11 to 13 and kept its place in the list, while the TV
    // remote keeps its name and region.
    EXPECT_EQ(names, (std::vector<std::string>{"Bedroom cooler in 13", "TV in 11"}));
}

} // namespace
} // namespace halvoro
