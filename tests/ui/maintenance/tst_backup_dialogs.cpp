// The backup dialogs: the remote backups opened from the remote list's backup control, listed,
// made of ticked remotes by board, read back and restored into the list; a backup that cannot be
// read changes nothing and says so; the scene backups say which elements did not reach the board
// instead of a success; the pictures of each dialog in fa, en and ar.
#include "../remote/RemoteListWorld.h"
#include "BackupRequests.h"
#include "core/model/catalogue/Employee.h"
#include "core/model/scenario/Scenario.h"
#include "core/protocol/CommandTypes.h"
#include "core/services/backups/RemoteBackups.h"
#include "core/services/backups/ScenarioProgramBackups.h"
#include "ui/maintenance/backups/RemoteBackupDialogs.h"
#include "ui/maintenance/backups/ScenarioProgramBackupDialogs.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/uikit/ScreenshotGallery.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace halvoro {
namespace {

using W = test::RemoteListWorld;

using test::answerFirst;
using test::waitingFor;

// The braces fill BackupScreens by position, so this order has to follow its declaration. The
// dialogs get the world's own clock, snackbar, server and sign-in, which is what lets a test
// advance time, answer requests and read the messages shown.
BackupScreens screensOf(W& world) {
    return {world.colors,          world.language,
            world.world.app.clock, world.world.app.app.snackbar(),
            world.server(),        world.world.app.app.auth()};
}

// Opens the scene or program backups over the world's window: the manager; `restored` (when
// given) learns whether it told its opener of a restore.
ScenarioProgramBackupRestoreDialog* openManager(W& world, BackupRestoreMode mode,
                                                bool* restored = nullptr) {
    // The lambda keeps the pointer itself, not the flag, and the dialog may call it long after
    // this function returned. The caller's bool therefore has to outlive the dialog; the tests
    // declare it next to the world. Without a flag the callback does nothing.
    ScenarioProgramBackupRestoreDialog::open(&world.over.window, screensOf(world),
                                             world.world.app.app.scenarioBackups(), mode,
                                             world.building(), [restored] {
                                                 if (restored) *restored = true;
                                             });
    // Callers assert that this is not null before using it, so a manager that did not open ends
    // the test there instead of crashing it.
    return world.top<ScenarioProgramBackupRestoreDialog>();
}

// Collects the texts below `root` in the order findChildren walks the widget tree, so comparing
// the result with a list checks order as well as content. isVisibleTo(root) asks whether a widget
// would show once `root` does: hidden rows are left out even when `root` itself is not on screen.
QStringList texts(QWidget* root, const char* className) {
    QStringList found;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (widget->inherits(className) && widget->isVisibleTo(root)) {
            // `className` chooses the widgets, the casts choose how to read them. A class that is
            // neither a label nor a check box adds nothing, so a mistyped name gives an empty list
            // rather than an error.
            if (auto* label = qobject_cast<QLabel*>(widget)) found << label->text();
            if (auto* box = qobject_cast<QCheckBox*>(widget)) found << box->text();
        }
    return found;
}

// One run through the whole cycle: list, make, refused save, accepted save, unreadable download,
// restore. The steps build on each other: the bytes uploaded in the middle are the ones downloaded
// at the end, and the version answered at the start is used again when the list changes.
TEST(BackupDialogs, RemotesAreBackedUpFromTheRemoteListAndRestoredIntoIt) {
    W world;
    // loadList can fail with an ASSERT of its own, which leaves only that helper. The wrapper
    // makes such a failure end the test too.
    ASSERT_NO_FATAL_FAILURE(world.loadList(W::remotesOfEverySender()));
    auto* list = world.open();
    ASSERT_NE(list, nullptr);
    // Takes the version request off the queue with version 5, the number the changed list is
    // handed in under further down.
    answerFirst(world.server(), Urls::getRemotesVersion, QByteArray("5"));
    QTest::mouseClick(list->backupControl(), Qt::LeftButton);
    auto* manager = world.top<RemoteBackupRestoreDialog>();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->busy());
    // waitingFor returns a pointer into the server's queue. It holds until answerFirst erases that
    // request, so everything needed from it is checked or copied before the answer.
    const auto* listing = waitingFor(world.server(), Urls::getApiFileInDirectory);
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(listing->query,
              (ServerGateway::Query{{"building_id", "10"}, {"folder_name", "RemoteBackup"}}));
    answerFirst(world.server(), Urls::getApiFileInDirectory,
                R"({"ok":"ok","files":["2024-05-01-10-20-30.data"]})");
    EXPECT_FALSE(manager->busy());
    ASSERT_EQ(manager->rows().size(), 1u);
    // The row is derived from the file name: 2024-05-01-10-20-30 is 12 Ordibehesht 1403 in the
    // Persian calendar, shown with 10:20 and without the seconds.
    test::expectShows(manager, QStringLiteral("12 اردیبهشت 1403 ساعت 10:20"));

    // Made of every remote, grouped by board, the ones without a board last.
    QTest::mouseClick(manager->createButton(), Qt::LeftButton);
    auto* make = world.top<RemoteBackupMakeDialog>();
    ASSERT_NE(make, nullptr);
    EXPECT_EQ(texts(make->content(), "QLabel"),
              (QStringList{"HV-MAIN-1", QStringLiteral("ریموتهای بدون دستگاه")}));
    // Not the order of the list, which runs TV, Gate, Fan, Old, Radio: grouping by board moves
    // Radio ahead of Fan and Old.
    EXPECT_EQ(texts(make->content(), "QCheckBox"),
              (QStringList{"TV", "Gate", "Radio", "Fan", "Old"}));
    EXPECT_FALSE(make->saveButton()->isEnabled()) << "nothing ticked";
    QTest::mouseClick(make->selectAllButton(), Qt::LeftButton);
    EXPECT_EQ(make->selected().size(), 5u);
    QTest::mouseClick(make->saveButton(), Qt::LeftButton);
    // While the upload waits for its answer neither the save nor the selection can be used, so
    // what was sent and what is ticked cannot drift apart.
    EXPECT_FALSE(make->saveButton()->isEnabled()) << "busy";
    EXPECT_FALSE(make->selectAllButton()->isEnabled());
    const auto* upload = waitingFor(world.server(), Urls::saveToApiStorage);
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->query, (ServerGateway::Query{{"building_id", "10"},
                                                   {"folder_name", "RemoteBackup"},
                                                   {"history_file_count", "3"}}));
    EXPECT_EQ(upload->fileField, "file");
    // Copied out because the refusal below erases the request that `upload` points to. The same
    // bytes serve later as the downloaded backup, first cut in half and then whole.
    const QByteArray backup = upload->bytes;
    EXPECT_EQ(backup, remoteBackupBytes(*world.building(),
                                        {"1000001", "1000002", "1000003", "1000004", "1000005"}));
    // Refused first: the dialog stays with its selection.
    answerFirst(world.server(), Urls::saveToApiStorage, std::nullopt);
    // A missing body reaches the dialog as an upload that was not taken. The second click on save
    // then works only because the refusal has made the button usable again.
    EXPECT_EQ(world.snackbars.shown.back().second, backup_texts::kNotSaved);
    EXPECT_EQ(world.top<BackupMakeDialog>(), make);
    EXPECT_EQ(make->selected().size(), 5u);
    QTest::mouseClick(make->saveButton(), Qt::LeftButton);
    answerFirst(world.server(), Urls::saveToApiStorage, QByteArray("OK"));
    // With the make dialog gone the manager is the top dialog again. It does not add the new file
    // by itself but asks the server for the listing, hence the second answer.
    ASSERT_EQ(world.top<BackupManagerDialog>(), manager) << "the make dialog closed";
    EXPECT_TRUE(manager->busy()) << "listing again";
    answerFirst(world.server(), Urls::getApiFileInDirectory,
                R"({"ok":"ok","files":["2024-06-01-08-00-00.data","2024-05-01-10-20-30.data"]})");
    // The message is looked for after a second of the world's clock, so a timer due within that
    // second has run by then.
    world.world.app.clock.advance(1000);
    EXPECT_EQ(world.snackbars.shown.back().second, backup_texts::kSaved);

    // A backup that does not read: said, nothing opened, nothing changed.
    const std::string listBefore = world.remotes().list()->toJson().dump();
    // Rows stand in the order the server listed the files, so row 0 is the June backup; the file
    // name in the request below confirms it.
    QTest::mouseClick(manager->rows().at(0), Qt::LeftButton);
    const auto* fetch = waitingFor(world.server(), Urls::downloadApiFile);
    ASSERT_NE(fetch, nullptr);
    EXPECT_EQ(fetch->query, (ServerGateway::Query{{"building_id", "10"},
                                                  {"folder_name", "RemoteBackup"},
                                                  {"file_name", "2024-06-01-08-00-00.data"}}));
    // Half of the bytes breaks the backup off in the middle, so it cannot be read as a whole. The
    // manager staying on top shows that no review was opened for it.
    answerFirst(world.server(), Urls::downloadApiFile, backup.left(backup.size() / 2));
    EXPECT_EQ(world.snackbars.shown.back(),
              (std::pair<std::string, std::string>{
                  "Error", "The backup cannot be read; nothing was changed"}));
    EXPECT_EQ(world.top<BackupManagerDialog>(), manager);

    // The backup, while the list changed: TV renamed, Gate deleted.
    Json changed = Json::parse(listBefore);
    // Erasing index 1 moves the rest up: the list is now Old TV, Fan, Old, Radio, while the backup
    // still holds all five remotes as they were. The restore thus meets one remote that differs
    // and one that is missing.
    changed[0]["name"] = "Old TV";
    changed.erase(1);
    world.remotes().take(RemoteList::fromJson(changed), 5);
    QTest::mouseClick(manager->rows().at(0), Qt::LeftButton);
    answerFirst(world.server(), Urls::downloadApiFile, backup);
    auto* review = world.top<RemoteRestoreReviewDialog>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(texts(review->content(), "QLabel"),
              (QStringList{QStringLiteral("دستگاه HV-MAIN-1"), QStringLiteral("دستگاه ندارن")}));
    review->tick(3)->setChecked(false); // Old stays out.
    QTest::mouseClick(review->confirmButton(), Qt::LeftButton);
    // Confirming starts an upload, and the button stays off while that waits, so the same restore
    // cannot be sent twice.
    EXPECT_FALSE(review->confirmButton()->isEnabled());
    const Json uploaded = world.uploadedList();
    std::vector<std::string> names;
    for (const Json& remote : uploaded)
        names.push_back(remote["name"]);
    // Traced from Old TV, Fan, Old, Radio: TV takes back index 0 in place, Fan and Radio are
    // replaced where they stand, and Gate, no longer in the list, goes to the end as index 4. Old
    // is still there because an unticked remote is left as it is, not removed.
    EXPECT_EQ(names, (std::vector<std::string>{"TV", "Fan", "Old", "Radio", "Gate"}))
        << "replaced in place, the deleted one appended";
    // Index 4 of the upload against index 1 of the list as it was: Gate changed its place but none
    // of its fields. Comparing the dumps also catches a field lost or altered on the way through
    // the backup.
    EXPECT_EQ(uploaded[4].dump(), Json::parse(listBefore)[1].dump()) << "byte for byte";
    answerFirst(world.server(), Urls::uploadRemotes, QByteArray("OK"));
    EXPECT_EQ(world.snackbars.shown.back().second, "ریموتها با موفقیت بازنشانی شدند");
    // Polled, as the dialogs need not be gone at once. topRoute() is tested first so that top<>()
    // is asked only while some route is open.
    EXPECT_TRUE(test::waitUntil([&] {
        return world.topRoute() && world.top<UniversalRemoteDialog>() == list;
    })) << "review and manager closed, back at the list";
}

// The scene review behaves differently: there, confirming with nothing ticked closes the manager
// as well. Here the manager stays, no list is uploaded and the opener is not told of a restore.
TEST(BackupDialogs, UntickingEveryRemoteClosesOnlyTheReview) {
    W world;
    ASSERT_NO_FATAL_FAILURE(world.loadList(W::remotesOfEverySender()));
    BackupScreens screens = screensOf(world);
    bool restored = false;
    // Opened directly instead of through the list's backup control, so that the restore callback
    // is the test's own and can be watched.
    RemoteBackupRestoreDialog::open(&world.over.window, screens, world.world.app.app.remoteLists(),
                                    world.building(), [&restored] { restored = true; });
    auto* manager = world.top<BackupManagerDialog>();
    ASSERT_NE(manager, nullptr);
    answerFirst(world.server(), Urls::getApiFileInDirectory, R"({"ok":"ok","files":["a.data"]})");
    QTest::mouseClick(manager->rows().at(0), Qt::LeftButton);
    answerFirst(world.server(), Urls::downloadApiFile,
                QByteArray::fromStdString(
                    Json::array({W::remote("1000001", W::kIrSender, "TV").toJson()}).dump()));
    auto* review = world.top<BackupReviewDialog>();
    ASSERT_NE(review, nullptr);
    review->tick(0)->setChecked(false);
    QTest::mouseClick(review->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(world.top<BackupManagerDialog>(), manager);
    // waitingFor gives null when no such request is queued, so false here means that no upload was
    // started.
    EXPECT_FALSE(waitingFor(world.server(), Urls::uploadRemotes)) << "nothing uploaded";
    EXPECT_FALSE(restored);
}

// Each row gives the server's answer and the state it must leave behind: whether the manager still
// waits, and how many backups it lists. The last row also tries the limit.
TEST(BackupDialogs, TheListingFollowsTheServersAnswerAndTheLimitIsFive) {
    const struct {
        const char* what;
        std::optional<QByteArray> answer;
        bool busy;
        std::size_t rows;
    } cases[] = {
        {"a failed request", std::nullopt, false, 0},
        {"not JSON", QByteArray("<html>"), false, 0},
        {"JSON without ok", QByteArray(R"({"ok":"no","files":["a.data"]})"), true, 0},
        {"five files", QByteArray(R"({"ok":"ok","files":["a","b","c","d","e"]})"), false, 5},
    };
    // Every case gets its own world, so no request, row or message of an earlier answer can
    // satisfy a later check.
    for (const auto& c : cases) {
        W world;
        ASSERT_NO_FATAL_FAILURE(world.loadList(W::remotesOfEverySender()));
        RemoteBackupRestoreDialog::open(&world.over.window, screensOf(world),
                                        world.world.app.app.remoteLists(), world.building(), {});
        auto* manager = world.top<BackupManagerDialog>();
        ASSERT_NE(manager, nullptr);
        answerFirst(world.server(), Urls::getApiFileInDirectory, c.answer);
        // Only the answer whose \"ok\" field is not \"ok\" leaves the manager waiting; its file is
        // not listed either. A failed request and a body that is not JSON both end the wait with
        // an empty list.
        EXPECT_EQ(manager->busy(), c.busy) << c.what;
        EXPECT_EQ(manager->rows().size(), c.rows) << c.what;
        // The text for an empty list belongs to a finished listing, so it is not expected while
        // the manager is still busy.
        if (c.rows == 0 && !c.busy)
            test::expectShows(manager, QString::fromUtf8(backup_texts::kNoneFound));
        // The names here are plain letters, so a file whose name is no date still takes a row and
        // counts towards the limit. With five listed, the create button answers with the message
        // instead of a dialog.
        if (c.rows == 5) {
            QTest::mouseClick(manager->createButton(), Qt::LeftButton);
            EXPECT_EQ(world.snackbars.shown.back(),
                      (std::pair<std::string, std::string>{backup_texts::kLimitTitle,
                                                           backup_texts::kLimit}));
            EXPECT_EQ(world.top<BackupManagerDialog>(), manager) << "no make dialog";
        }
    }
}

// Two scenes of the building, both read already.
void twoScenes(Building& building) {
    // `loaded` marks the scene as read. The tests compare the backup with toJson() of these same
    // objects, so the two must not be rebuilt in between.
    const auto scene = [](const char* id, const char* name) {
        auto made = std::make_shared<Scenario>();
        made->id = id;
        made->name = name;
        made->loaded = true;
        return made;
    };
    // The null in the middle stands for a scene that is absent. It puts Morning at index 2 of the
    // building but in the second row of the dialog, so code that mixes up row and index shows
    // itself.
    building.scenarios = {scene("1", "Evening"), nullptr, scene("2", "Morning")};
}

// Only an employee of the building chooses between the user's copies and the employees' own,
// each in its folder with its history count; the create button weighs the limit against the
// list last shown, also while the next one loads.
TEST(BackupDialogs, AnEmployeeKeepsCopiesApartFromTheUsers) {
    const struct {
        bool employee;
        const char* folder;
        const char* history;
    } cases[] = {{false, "Scenario", "5"}, {true, "ScenarioEmp", "3"}};
    for (const auto& c : cases) {
        W world;
        twoScenes(*world.building());
        // The record ties the signed-in user to this building: same building id, same user id, and
        // active. It must be added before the manager opens, as the toggle is expected right after
        // that.
        if (c.employee) {
            auto employee = std::make_shared<Employee>();
            employee->buildingId = world.building()->id;
            employee->employeeId = world.world.app.app.auth().user->id;
            employee->active = true;
            world.world.app.app.auth().user->employees.push_back(employee);
        }
        auto* manager = openManager(world, BackupRestoreMode::Scenario);
        ASSERT_NE(manager, nullptr);
        // Asserted, not just expected, because the employee branch below indexes both buttons.
        ASSERT_EQ(manager->environmentButtons().size(), c.employee ? 2u : 0u) << c.folder;
        EXPECT_EQ(waitingFor(world.server(), Urls::getApiFileInDirectory)->query,
                  (ServerGateway::Query{{"building_id", "10"}, {"folder_name", "Scenario"}}))
            << "the user's copies first";
        answerFirst(world.server(), Urls::getApiFileInDirectory,
                    R"({"ok":"ok","files":["a","b","c","d","e"]})");
        // Both branches end in a second listing that still waits: the employee's by switching to
        // the other folder, the user's by loading the same one again. The checks that follow can
        // therefore be shared.
        if (c.employee) {
            EXPECT_TRUE(manager->environmentButtons()[0]->isChecked());
            QTest::mouseClick(manager->environmentButtons()[1], Qt::LeftButton);
            EXPECT_TRUE(manager->environmentButtons()[1]->isChecked());
            EXPECT_FALSE(manager->environmentButtons()[0]->isChecked());
            EXPECT_EQ(manager->environment(), BackupRestoreEmployeeMode::Employee);
        } else {
            manager->loadData();
        }
        EXPECT_TRUE(manager->busy());
        EXPECT_EQ(waitingFor(world.server(), Urls::getApiFileInDirectory)->query,
                  (ServerGateway::Query{{"building_id", "10"}, {"folder_name", c.folder}}));
        // Still the five last shown: refused.
        QTest::mouseClick(manager->createButton(), Qt::LeftButton);
        // The click comes while the new listing is on its way, so the five files shown before
        // still count and it is refused. After the answer with one file the same click opens the
        // make dialog.
        EXPECT_EQ(world.snackbars.shown.back().second, backup_texts::kLimit);
        answerFirst(world.server(), Urls::getApiFileInDirectory, R"({"ok":"ok","files":["a"]})");
        EXPECT_FALSE(manager->busy());
        QTest::mouseClick(manager->createButton(), Qt::LeftButton);
        auto* make = world.top<ScenarioProgramBackupMakeDialog>();
        ASSERT_NE(make, nullptr) << c.folder;
        EXPECT_EQ(texts(make->content(), "QCheckBox"), (QStringList{"Evening", "Morning"}))
            << "the absent entry takes no row";
        // The methods are called directly here; the clicks on these buttons are covered by the
        // remote test.
        make->selectAll();
        make->saveSelectedBackup();
        const auto* upload = waitingFor(world.server(), Urls::saveToApiStorage);
        ASSERT_NE(upload, nullptr);
        EXPECT_EQ(upload->query, (ServerGateway::Query{{"building_id", "10"},
                                                       {"folder_name", c.folder},
                                                       {"history_file_count", c.history}}));
        // The upload is a plain array of the scenes' JSON in the building's order, taken from
        // indices 0 and 2. The null entry leaves no trace, not even a JSON null.
        EXPECT_EQ(Json::parse(upload->bytes.toStdString()),
                  Json::array({world.building()->scenarios[0]->toJson(),
                               world.building()->scenarios[2]->toJson()}));
        // Here the busy dialog locks the rows and leaves the select button on, whereas the remote
        // make dialog switches that button off during its upload.
        EXPECT_TRUE(make->selectAllButton()->isEnabled()) << "stays usable while busy";
        EXPECT_FALSE(make->rows().at(0)->isEnabled());
    }
}

// With nothing ticked nothing is written, yet the board is asked for its list again and review
// and manager close; the scene list is not told of a restore that wrote nothing.
TEST(BackupDialogs, ConfirmingNoSceneClosesBothAndAsksTheBoardForItsList) {
    W world;
    bool restored = false;
    auto* manager = openManager(world, BackupRestoreMode::Scenario, &restored);
    ASSERT_NE(manager, nullptr);
    answerFirst(world.server(), Urls::getApiFileInDirectory, R"({"ok":"ok","files":["a.data"]})");
    QTest::mouseClick(manager->rows().at(0), Qt::LeftButton);
    answerFirst(world.server(), Urls::downloadApiFile, R"([{"id":"1","name":"Evening"}])");
    auto* review = world.top<ScenarioProgramRestoreReviewDialog>();
    ASSERT_NE(review, nullptr);
    review->tick(0)->setChecked(false);
    // Unticking a row writes into the element's own JSON, and that `enabled` flag is what the test
    // reads back.
    EXPECT_EQ(review->elements()[0]["enabled"], false);
    // Counted before the confirmation and compared as a difference, because the scene list may
    // have been asked for earlier in this world.
    const std::size_t listsBefore = world.world.app.sent.count(CommandTypes::COMM_BR_GET_SCENES);
    review->saveScenarios();
    EXPECT_EQ(world.world.app.sent.count(CommandTypes::COMM_BR_GET_SCENES), listsBefore + 1);
    EXPECT_EQ(world.world.app.sent.count(CommandTypes::COMM_FTP_START), 0u) << "nothing written";
    // No list lies under the manager in this test, so once both dialogs have closed there is no
    // top route at all.
    ASSERT_TRUE(test::waitUntil([&] { return !world.topRoute(); })) << "both closed";
    EXPECT_FALSE(restored);
}

// A backup's remote without an id comes back under a fresh seven-digit one, appended; one that
// does not read as a remote is named, the others restored all the same. A list the server did
// not take stays merged here, and the warning says so.
TEST(BackupDialogs, ARemoteRestoreNamesWhatDidNotReadAndGivesIdsToRemotesWithout) {
    // The same backup is restored twice, once with the upload taken and once refused. Only the
    // warning may differ; the outcomes, the final message and the merged list must be the same.
    for (const bool taken : {true, false}) {
        W world;
        ASSERT_NO_FATAL_FAILURE(world.loadList(W::remotesOfEverySender()));
        const std::size_t before = world.remotes().remoteList().size();
        RemoteBackupRestoreDialog::open(&world.over.window, screensOf(world),
                                        world.world.app.app.remoteLists(), world.building(), {});
        auto* manager = world.top<RemoteBackupRestoreDialog>();
        ASSERT_NE(manager, nullptr);
        answerFirst(world.server(), Urls::getApiFileInDirectory,
                    R"({"ok":"ok","files":["a.data"]})");
        QTest::mouseClick(manager->rows().at(0), Qt::LeftButton);
        // Three entries for three paths: Heater has no id, Broken has a type that does not exist,
        // and Gate carries an id already in the list.
        const Json backup = Json::array({W::remote("", W::kIrSender, "Heater").toJson(),
                                         Json{{"name", "Broken"}, {"type", "no such type"}},
                                         W::remote("1000002", W::kRfSender, "Gate").toJson()});
        answerFirst(world.server(), Urls::downloadApiFile,
                    QByteArray::fromStdString(backup.dump()));
        auto* review = world.top<RemoteRestoreReviewDialog>();
        ASSERT_NE(review, nullptr);
        review->saveRemotes();
        const Json uploaded = world.uploadedList();
        // One more than before: Heater is appended, Gate replaces its own entry and Broken is
        // skipped, so five remotes become six. An assertion, since the lines below read the last
        // entry.
        ASSERT_EQ(uploaded.size(), before + 1);
        const std::string id = uploaded.back()["id"];
        EXPECT_EQ(uploaded.back()["name"], "Heater");
        EXPECT_EQ(id.size(), 7u);
        // The fresh id is a number from 1000000 up to 9999998, which always has seven digits.
        // stoll throws on text that does not start with a number, so an id of another form fails
        // here too.
        EXPECT_GE(std::stoll(id), 1000000);
        EXPECT_LT(std::stoll(id), 9999999);
        answerFirst(world.server(), Urls::uploadRemotes,
                    taken ? std::optional<QByteArray>("ok") : std::nullopt);
        // Outcomes are asked for by position in the backup, not in the list: 0 is Heater, 1 is
        // Broken, 2 is Gate.
        EXPECT_EQ(review->outcome(0), BackupReviewDialog::Outcome::restored);
        EXPECT_EQ(review->outcome(1), BackupReviewDialog::Outcome::failed);
        EXPECT_EQ(review->outcome(2), BackupReviewDialog::Outcome::restored);
        const auto& shown = world.snackbars.shown;
        EXPECT_EQ(shown.back(), (std::pair<std::string, std::string>{
                                    "Error", "These were not restored: Broken"}));
        const std::pair<std::string, std::string> warning{"اخطار", "خطا در ذخیره ریموتها"};
        // The last message is the one naming Broken, in both runs. The warning about the refused
        // upload comes before it, so the whole history is searched, and it must be absent when the
        // server took the list.
        EXPECT_EQ(std::find(shown.begin(), shown.end(), warning) != shown.end(), !taken);
        EXPECT_EQ(world.remotes().remoteList().size(), before + 1) << "merged either way";
    }
}

// A building without remotes: only the selection buttons, and nothing to save.
TEST(BackupDialogs, AnEmptyRemoteListOffersNothingToSave) {
    W world;
    // With no remotes there is nothing to group, so neither rows nor a board heading appear, yet
    // the dialog still opens.
    ASSERT_NO_FATAL_FAILURE(world.loadList({}));
    RemoteBackupRestoreDialog::open(&world.over.window, screensOf(world),
                                    world.world.app.app.remoteLists(), world.building(), {});
    auto* manager = world.top<RemoteBackupRestoreDialog>();
    ASSERT_NE(manager, nullptr);
    answerFirst(world.server(), Urls::getApiFileInDirectory, R"({"ok":"ok","files":[]})");
    QTest::mouseClick(manager->createButton(), Qt::LeftButton);
    auto* make = world.top<RemoteBackupMakeDialog>();
    ASSERT_NE(make, nullptr);
    EXPECT_TRUE(make->rows().empty());
    EXPECT_TRUE(texts(make->content(), "QLabel").isEmpty()) << "no board heading";
    // Selecting all of nothing must leave the selection empty and the save button off; it is the
    // ticks that enable saving, not the press of the button.
    make->selectAll();
    EXPECT_TRUE(make->selected().empty());
    EXPECT_FALSE(make->saveButton()->isEnabled());
    EXPECT_TRUE(make->selectAllButton()->isEnabled());
    EXPECT_TRUE(make->clearAllButton()->isEnabled());
}

TEST(BackupDialogs, ScenesThatDoNotReachTheBoardAreNamedNotReportedRestored) {
    W world;
    bool restored = false;
    auto* manager = openManager(world, BackupRestoreMode::Scenario, &restored);
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->environmentButtons().empty()) << "not an employee";
    EXPECT_EQ(waitingFor(world.server(), Urls::getApiFileInDirectory)->query,
              (ServerGateway::Query{{"building_id", "10"}, {"folder_name", "Scenario"}}));
    answerFirst(world.server(), Urls::getApiFileInDirectory, R"({"ok":"ok","files":["a.data"]})");
    QTest::mouseClick(manager->rows().at(0), Qt::LeftButton);
    // The second scene has no name, which tests how the closing message refers to it.
    answerFirst(world.server(), Urls::downloadApiFile,
                R"([{"id":"1","name":"Evening"},{"id":"2"}])");
    auto* review = world.top<ScenarioProgramRestoreReviewDialog>();
    ASSERT_NE(review, nullptr);
    QTest::mouseClick(review->confirmButton(), Qt::LeftButton);
    // The board answers no transfer here: each element gives up after its own 10 s.
    world.world.app.clock.advance(ScenarioProgramBackups::kWriteWaitMs);
    // One wait per element, and the backup has two: the second wait begins when the first element
    // has given up. After 10 s and another 10 s the restore is over.
    world.world.app.clock.advance(ScenarioProgramBackups::kWriteWaitMs);
    ASSERT_TRUE(test::waitUntil([&] { return !world.topRoute(); })) << "both closed";
    EXPECT_FALSE(restored) << "no success for a restore that did not happen";
    // Both elements are listed, joined by a Persian comma, and the one without a name appears
    // under a fixed text meaning \"no name\".
    EXPECT_EQ(world.snackbars.shown.back(),
              (std::pair<std::string, std::string>{"Error",
                                                   "These were not restored: Evening، بدون نام"}));
}

// A deleted backup is no restore: the scene list is not told of one, and a delete the server
// did not answer keeps the manager waiting.
TEST(BackupDialogs, ADeleteIsConfirmedAndToldAsADelete) {
    // Runs the delete once unanswered and once answered. The program mode is used here, which also
    // shows that its backups lie in a folder of their own.
    for (const bool answered : {false, true}) {
        W world;
        bool restored = false;
        auto* manager = openManager(world, BackupRestoreMode::Program, &restored);
        ASSERT_NE(manager, nullptr);
        answerFirst(world.server(), Urls::getApiFileInDirectory,
                    R"({"ok":"ok","files":["a.data","b.data"]})");
        QTest::mouseClick(manager->deleteButtons().at(0), Qt::LeftButton);
        auto* confirm = world.top<ConfirmationDialog>();
        ASSERT_NE(confirm, nullptr);
        // The confirmation is found by its caption, as the dialog may hold further push buttons.
        // Without this click no delete request would be waiting below.
        for (QPushButton* button : confirm->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Ok")) QTest::mouseClick(button, Qt::LeftButton);
        const auto* request = waitingFor(world.server(), Urls::deleteApiFile);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->query,
                  (ServerGateway::Query{
                      {"building_id", "10"}, {"folder_name", "Program"}, {"file_name", "a.data"}}));
        EXPECT_TRUE(manager->busy());
        // The answer to a delete carries the files that remain, and unlike a listing it needs no
        // \"ok\" field. The manager takes its new list from there; no listing is answered in
        // between.
        answerFirst(world.server(), Urls::deleteApiFile,
                    answered ? std::optional<QByteArray>(R"({"files":["b.data"]})") : std::nullopt);
        EXPECT_EQ(world.snackbars.shown.back().second,
                  answered ? backup_texts::kDeleted : backup_texts::kNotDeleted);
        EXPECT_EQ(manager->busy(), !answered) << "a failed delete keeps the manager waiting";
        if (answered) {
            EXPECT_EQ(manager->files(), std::vector<std::string>{"b.data"});
        }
        EXPECT_FALSE(restored) << "a delete is no restore";
    }
}

// Takes pictures of six dialogs: manager, make and review, for remotes and for scenes. One world
// serves them all, so the opening step has to clear away what the shot before it left.
TEST(BackupDialogs, Screenshots) {
    W world;
    ASSERT_NO_FATAL_FAILURE(world.loadList(W::remotesOfEverySender()));
    // Built through the same function the make dialog's upload is compared with, so the review
    // shows what a real backup of this building holds.
    const QByteArray backup = remoteBackupBytes(
        *world.building(), {"1000001", "1000002", "1000003", "1000004", "1000005"});
    auto scene = std::make_shared<Scenario>();
    scene->id = "1";
    scene->name = "شب بخیر";
    scene->loaded = true;
    auto other = std::make_shared<Scenario>();
    other->id = "2";
    other->name = "Morning";
    world.building()->scenarios = {scene, other};
    // The scene manager as an employee of the building sees it, with the environment toggle.
    auto employee = std::make_shared<Employee>();
    employee->buildingId = world.building()->id;
    employee->employeeId = world.world.app.app.auth().user->id;
    employee->active = true;
    world.world.app.app.auth().user->employees.push_back(employee);
    // The second entry has an id and nothing else, so the scene review has to show its text for an
    // unnamed element, which the check for that shot looks for.
    const QByteArray scenes =
        QByteArray::fromStdString(Json::array({scene->toJson(), Json{{"id", "3"}}}).dump());
    enum class Shot { manager, make, review, sceneManager, sceneMake, sceneReview };
    const std::pair<Shot, const char*> shots[] = {
        {Shot::manager, "backup-remote-manager"}, {Shot::make, "backup-remote-make"},
        {Shot::review, "backup-remote-review"},   {Shot::sceneManager, "backup-scene-manager"},
        {Shot::sceneMake, "backup-scene-make"},   {Shot::sceneReview, "backup-scene-review"}};
    for (const auto& [shot, name] : shots) {
        const bool ofScenes =
            shot == Shot::sceneManager || shot == Shot::sceneMake || shot == Shot::sceneReview;
        // The first callback opens the dialog and brings it into the state to be pictured, the
        // second checks what is shown. `shot` is captured by a copy of its own because C++17 does
        // not let a lambda capture a structured binding directly.
        const QStringList written = test::ScreenshotGallery::shootDialog(
            QString::fromLatin1(name), QSize(900, 700),
            [&, shot = shot, ofScenes](const AppLocalizations& texts, QWidget* window) {
                // Set before screensOf runs, since that hands the world's language to the dialog
                // about to open.
                world.language = texts.language();
                // answerFirst serves the oldest match, so a listing left over from an earlier
                // picture would get the answer meant for this dialog and leave it busy.
                world.server().waiting.clear();
                if (ofScenes)
                    ScenarioProgramBackupRestoreDialog::open(
                        window, screensOf(world), world.world.app.app.scenarioBackups(),
                        BackupRestoreMode::Scenario, world.building(), {});
                else
                    RemoteBackupRestoreDialog::open(window, screensOf(world),
                                                    world.world.app.app.remoteLists(),
                                                    world.building(), {});
                // The dialogs open over the gallery's window, not the world's, so they are looked
                // up there rather than with world.top. A failed ASSERT leaves just this callback;
                // the checks on the picture still follow.
                auto* manager = test::waitForDialogWidget<BackupManagerDialog>(window);
                ASSERT_NE(manager, nullptr);
                answerFirst(
                    world.server(), Urls::getApiFileInDirectory,
                    R"({"ok":"ok","files":["2024-06-01-08-00-00.data","2024-05-01-10-20-30.data"]})");
                // Make and review are reached through the manager, by the same clicks a user would
                // make, so its listing has to be answered first in every shot.
                if (shot == Shot::make || shot == Shot::sceneMake) {
                    QTest::mouseClick(manager->createButton(), Qt::LeftButton);
                    auto* make = test::waitForDialogWidget<BackupMakeDialog>(window);
                    ASSERT_NE(make, nullptr);
                    // One ticked row among unticked ones, so the picture shows both states and an
                    // enabled save button.
                    make->rows().at(0)->setChecked(true);
                }
                if (shot == Shot::review || shot == Shot::sceneReview) {
                    QTest::mouseClick(manager->rows().at(0), Qt::LeftButton);
                    answerFirst(world.server(), Urls::downloadApiFile,
                                shot == Shot::review ? backup : scenes);
                    auto* review = test::waitForDialogWidget<BackupReviewDialog>(window);
                    ASSERT_NE(review, nullptr);
                    // Unticks the second row so that ticked and unticked can be seen side by side.
                    // Both backups hold at least two elements, so index 1 exists.
                    review->tick(1)->setChecked(false);
                }
            },
            [&, shot = shot](QWidget* shown, const AppLocalizations&) {
                // The same texts are expected whatever language is being pictured, so these parts
                // of the dialogs do not change with it. Each case names something that only
                // appears once its dialog has been filled.
                switch (shot) {
                case Shot::manager:
                    test::expectShows(shown, QString::fromUtf8(backup_texts::kAvailable));
                    // The newer file, 2024-06-01-08-00-00, is 12 Khordad 1403 at 08:00; seeing it
                    // means the listing has arrived.
                    test::expectShows(shown, QStringLiteral("12 خرداد 1403 ساعت 08:00"));
                    break;
                case Shot::make:
                    test::expectShows(shown, QStringLiteral("ریموتهای بدون دستگاه"));
                    test::expectShows(shown, QStringLiteral("Radio"));
                    break;
                case Shot::review:
                    test::expectShows(shown, QStringLiteral("دستگاه ندارن"));
                    test::expectShows(shown, QString::fromUtf8(backup_texts::kConfirmRestore));
                    break;
                case Shot::sceneManager:
                    test::expectShows(shown, QStringLiteral("مدیریت نسخه های پشتیبان سناریو"));
                    test::expectShows(shown, QStringLiteral("محیط کارمند"));
                    break;
                case Shot::sceneMake:
                    test::expectShows(shown, QStringLiteral("شب بخیر"));
                    test::expectShows(shown, QString::fromUtf8(backup_texts::kSelectAll));
                    break;
                case Shot::sceneReview:
                    test::expectShows(shown, QStringLiteral("بازبینی سناریو ها"));
                    test::expectShows(shown, QString::fromUtf8(backup_texts::kNoName));
                    break;
                }
            });
        // One picture for each of the three languages. A smaller number means that a language was
        // not written.
        EXPECT_EQ(written.size(), 3);
    }
}

} // namespace
} // namespace halvoro
