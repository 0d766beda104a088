// A remote built in the editor against the local API server over HTTPS: its rows, name and
// region go into the building's list, which the server keeps and hands back to the next
// download.
#include "../toolkit/DialogWindow.h"
#include "app/AppWindow.h"
#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/items/remote/UniversalRemote.h"
#include "core/model/remote/BuildingRemotes.h"
#include "core/model/remote/URRemote.h"
#include "core/model/session/Auth.h"
#include "core/model/store/StorageManager.h"
#include "core/services/building/RemoteListSync.h"
#include "core/support/JsonCodec.h"
#include "testkit/FakeApi.h"
#include "testkit/FakeApiApp.h"
#include "testkit/SourceTree.h"
#include "testkit/StoreTestFolder.h"
#include "ui/items/ItemScreenParts.h"
#include "ui/remote/RemoteEntry.h"
#include "ui/remote/RemoteLayoutSelectorDialog.h"
#include "ui/remote/RemoteScreens.h"
#include "ui/remote/URRemoteEditDialog.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/uikit/DialogOver.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace halvoro {
namespace {

// The Villa (10) and its kitchen (12) have to match ids the accounts fixture already holds. The
// sender (1099) and its type (50) are added by the helper below, so they must stay clear of the
// fixture's own ids.
constexpr std::int64_t kEditorVilla = 10, kEditorKitchen = 12, kEditorSender = 1099,
                       kEditorSenderType = 50;

// The server's accounts with an IR sender in the Villa's kitchen.
QString accountsWithAnIrSender(const QTemporaryDir& dir) {
    // The fixture in the source tree is only read. The changed copy goes into dir, whose files are
    // removed with it, so dir has to outlive the server that is given the path.
    QFile source(test::sourceRoot() + QStringLiteral("/tools/fakeapi/fixtures/accounts.json"));
    source.open(QIODevice::ReadOnly);
    Json fixture = parseJsonOrDiscarded(source.readAll().toStdString());
    Json& user = fixture["accounts"][0]["user"];
    // A copy of the first type, so the new one has the fields a type needs and differs just in id
    // and name. user is a reference, so what is pushed through it lands in fixture.
    Json type = user["itemTypes"][0];
    type["id"] = kEditorSenderType;
    type["name"] = "universalIrRemote";
    user["itemTypes"].push_back(type);
    user["buildings"][0]["items"].push_back(Json{{"id", kEditorSender},
                                                 {"item_type_id", kEditorSenderType},
                                                 {"building_id", kEditorVilla},
                                                 {"region_id", kEditorKitchen},
                                                 {"device_id", 100},
                                                 {"on", 0},
                                                 {"name", "IR sender"},
                                                 {"options", Json::object()}});
    const QString path = dir.filePath(QStringLiteral("accounts.json"));
    // Closed, and so flushed, when the function returns: the caller gets the path of a complete
    // file.
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(QByteArray::fromStdString(fixture.dump()));
    return path;
}

// Gives the first visible button below root whose text matches exactly, or null when there is
// none. Hidden buttons are passed over, as a dialog may hold ones the user cannot click.
QAbstractButton* editorButtonWithText(QWidget* root, const QString& text) {
    for (auto* button : root->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text() == text) return button;
    return nullptr;
}

TEST(RemoteEditorOverHttps, ARemoteBuiltInTheEditorIsKeptByTheServer) {
    QTemporaryDir dir;
    // The accounts file is written while the options are built, so it is there before the server
    // starts. dir is declared first and so is destroyed after the server.
    test::FakeApi api{{.accountsFile = accountsWithAnIrSender(dir), .brokerHost = {}}};
    test::StoreTestFolder folder;
    test::TestApp app{test::againstFakeApi(api, folder.keyFolder())};
    app.app.store().init(folder.storeFolder());
    ASSERT_TRUE(test::signInThroughFakeApi(app, api, "09120000001"));
    const std::shared_ptr<Building> villa = app.app.auth().user->buildings.at(0);
    ASSERT_EQ(villa->id, kEditorVilla);
    const auto sender = findUniversalRemote(*villa, kEditorSender);
    ASSERT_TRUE(sender);
    RemoteListSync& lists = app.app.remoteLists();
    lists.load(*villa);
    app.clock.advance(5000);
    ASSERT_TRUE(test::waitUntil([&] { return villa->remotes.versionValid(); }));
    // Taken once the list's version is valid, as the baseline for the end of the test: a higher
    // version there means that the upload was counted.
    const std::int64_t versionBefore = villa->remotes.version();

    Language language = Language::English;
    const ItemDialogContext context{test::darkColors(), language, app.app.snackbar(),
                                    app.app.itemRenames()};
    const RemoteScreens screens =
        remoteScreensOf(ItemScreenParts{.context = context, .session = itemSessionOf(app.app)});
    test::DialogOverWindow over{QSize(1280, 800)};
    // Region 999 stands for one the building no longer has. Opening the editor is expected to put
    // the sender's region, 12, into this same record.
    auto remote = std::make_shared<URRemote>(kEditorVilla, kEditorSender, "TV", 999);
    openRemoteEditor(screens, villa, sender, remote, false, &over.window);
    auto* editor = test::waitForDialogWidget<URRemoteEditDialog>(&over.window);
    ASSERT_TRUE(editor);
    EXPECT_EQ(remote->regionId, kEditorKitchen) << "the sender's region, as the remote's is gone";

    QTest::mouseClick(editor->addRowButton(), Qt::LeftButton);
    auto* layouts = test::waitForDialogWidget<RemoteLayoutSelectorDialog>(&over.window);
    ASSERT_TRUE(layouts);
    // The first layout offered is the power key, which the last check finds again in the list read
    // back.
    QTest::mouseClick(layouts->buttons().at(0), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return editor->rows().size() == 1; }));
    QTest::mouseClick(editor->nameButton(), Qt::LeftButton);
    auto* rename = test::waitForDialogWidget<RenameDialog>(&over.window);
    ASSERT_TRUE(rename);
    // With the old name selected, the typed keys replace "TV" instead of being added to it.
    rename->field()->selectAll();
    QTest::keyClicks(rename->field(), QStringLiteral("Kitchen TV"));
    QTest::mouseClick(rename->confirmButton(), Qt::LeftButton);
    // The editor works on the test's own record, so the new name can be read from remote before
    // anything is uploaded.
    ASSERT_TRUE(test::waitUntil([&] { return remote->name == "Kitchen TV"; }));

    // Done does not finish the editing by itself: it brings up a question, and the editor closes
    // after that is answered with Ok.
    QTest::mouseClick(editor->doneButton(), Qt::LeftButton);
    auto* question = test::waitForDialogWidget<ConfirmationDialog>(&over.window);
    ASSERT_TRUE(question);
    QTest::mouseClick(editorButtonWithText(question, QStringLiteral("Ok")), Qt::LeftButton);
    ASSERT_TRUE(over.closed()) << "the editor closes once the server has the list";

    // The upload raised the server's version, so the list comes back from the server.
    ASSERT_TRUE(test::waitUntil([&] { return villa->remotes.version() > versionBefore; }));
    const auto kept = villa->remotes.remoteList();
    ASSERT_EQ(kept.size(), 1u);
    // Compares the pointers, while the next check compares the contents. Together they show that
    // the list holds a new object with the same data, which a list that merely kept the editor's
    // record would fail.
    EXPECT_NE(kept[0], remote) << "read back, not the editor's record";
    EXPECT_EQ(kept[0]->toJson(), remote->toJson());
    EXPECT_EQ(kept[0]->name, "Kitchen TV");
    ASSERT_EQ(kept[0]->rows.size(), 1u);
    EXPECT_EQ(kept[0]->rows[0].layouts.at(0).kind, URLayouts::Power);
}

} // namespace
} // namespace halvoro
