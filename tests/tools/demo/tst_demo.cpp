// The demo launcher as the user runs it: the demo account signs in through the real API
// stand-in with the printed code, its buildings' boards answer on UDP and switch their lights,
// and however the launcher ends, nothing it started or wrote is left.
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/link/MQTTServer.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/ItemType.h"
#include "core/model/item/ItemTypes.h"
#include "core/model/items/gsm/Gsm.h"
#include "core/model/items/newlight/NewLight.h"
#include "core/model/items/pixel/Pixel.h"
#include "core/model/items/rgb/Rgb.h"
#include "core/model/items/security/Security.h"
#include "core/model/items/stair/Stair.h"
#include "core/model/items/swl/Swl.h"
#include "core/services/session/AuthFlows.h"
#include "core/support/JsonCodec.h"
#include "core/support/ServerGateway.h"
#include "core/support/SingleTabGuardImpl.h"
#include "core/support/Urls.h"
#include "testkit/DemoLauncher.h"
#include "testkit/EventLoopWait.h"
#include "testkit/StoreTestFolder.h"
#include "testkit/TestApp.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <set>
#include <sys/prctl.h>

using namespace halvoro;

namespace {

using Launcher = test::DemoLauncher;

// The processes whose command line names anything inside `folder`.
std::vector<QString> processesUsing(const QString& folder) {
    // Directories of /proc that belong to no process, such as /proc/sys, hold no cmdline file, so
    // the open below fails and they are skipped. A process that ends between the listing and the
    // open drops out the same way.
    std::vector<QString> found;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        // The kernel separates the arguments in cmdline with NUL bytes, so the folder is looked
        // for in the raw bytes rather than in a split list. It is a plain substring match: a path
        // deeper inside the folder counts as well.
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(folder.toUtf8()))
            found.push_back(pid);
    }
    return found;
}

// Ends the launcher as `end` does, and checks that no process it started and no file it wrote
// is left.
void expectNothingLeftAfter(const std::function<void()>& end, Launcher& launcher,
                            const QString& settingsPath, int expectedExit) {
    // The folder of the settings file stands for everything the demo wrote. Only its path is kept,
    // as text, so it can still be asked about once the folder itself has been deleted.
    const QString folder = QFileInfo(settingsPath).absolutePath();
    // Without this check the empty result expected after the end would prove nothing, since a
    // search that finds no process at all would pass too. A failing ASSERT leaves this helper
    // alone, so end() is then not run.
    ASSERT_FALSE(processesUsing(folder).empty()) << "the demo's processes were not found";
    end();
    // The exit code depends on how the demo ended: 0 after the interrupt signal, 1 after the
    // application crashed. The processes and the folder are looked at only after this wait, when
    // the launcher has had its time to clean up.
    EXPECT_EQ(launcher.waitForEnd(), expectedExit) << launcher.lines.join(u'\n').toStdString();
    EXPECT_TRUE(processesUsing(folder).empty());
    EXPECT_FALSE(QFileInfo::exists(folder));
}

} // namespace

TEST(DemoLauncher, DemoAccountSignsInWithThePrintedCodeAndItsBoardsAnswer) {
    Launcher launcher({QStringLiteral("--no-app")});
    const QString settingsPath = launcher.waitUntilReady();
    ASSERT_FALSE(settingsPath.isEmpty()) << launcher.lines.join(u'\n').toStdString();
    const auto [mobile, code] = launcher.waitForSignIn();
    ASSERT_FALSE(mobile.isEmpty());
    // Addresses are kept by board id, because the boards of the synchronised buildings are matched
    // to them by id later. The port is a single value that each matching line overwrites, so the
    // boards are taken to share one port.
    std::map<std::int64_t, QHostAddress> boardAddresses;
    quint16 boardPort = 0;
    // Group 1 is the board's id, group 2 its address and group 3 its port. The name between the
    // brackets is matched by a greedy ".+", so it may contain spaces, and the anchors keep other
    // lines that mention a board from matching.
    static const QRegularExpression boardLine(
        QStringLiteral("^demo board (\\d+) \\S+ \\(.+\\) at (\\S+) port (\\d+)$"));
    for (const QString& line : launcher.lines)
        if (const auto board = boardLine.match(line); board.hasMatch()) {
            boardAddresses[board.captured(1).toLongLong()] = QHostAddress(board.captured(2));
            boardPort = quint16(board.captured(3).toUInt());
        }

    // The application as the launcher would start it: the settings file it wrote.
    test::StoreTestFolder folder;
    // The port has to be in the options before the TestApp is built from them, because the
    // application is constructed with the options as they are at that moment. The store folder is
    // the test's own.
    test::TestApp::Options options = Launcher::appOptions(settingsPath, folder);
    options.boardPort = boardPort;
    test::TestApp world(options);
    Application& app = world.app;
    app.store().init(folder.storeFolder());

    // The flag turns true only for a reply with a value, so a refused or failed request leaves it
    // false and shows up as a wait that runs out. The login comes after it, since the code is for
    // the request just made.
    bool codeSent = false;
    app.authFlows().checkPhone(mobile.toStdString(),
                               [&](std::optional<Json> reply) { codeSent = bool(reply); });
    ASSERT_TRUE(test::waitUntil([&] { return codeSent; }));
    // The optional keeps "no answer yet" apart from "answered, but not signed in": the wait ends
    // on any outcome, and the value is judged afterwards. A refusal therefore fails at once
    // instead of using up the waiting time.
    std::optional<bool> signedIn;
    app.authFlows().login(code.toStdString(), "", [&](AuthFlows::SignIn outcome) {
        signedIn = outcome == AuthFlows::SignIn::signedIn;
    });
    ASSERT_TRUE(test::waitUntil([&] { return signedIn.has_value(); }));
    ASSERT_TRUE(*signedIn);
    const std::shared_ptr<User> user = app.auth().user;
    ASSERT_TRUE(user);
    ASSERT_EQ(user->buildings.size(), 2u);

    // Every kind that makes an item is there, made.
    std::set<ItemTypes> kinds;
    // An item carries just the id of its type, so the type's name is looked up in the user's own
    // list and turned into the enum value. The set folds several items of one kind into one entry.
    // The lookup result is dereferenced, so the names must be ones the enum knows.
    for (const auto& building : user->buildings)
        for (const auto& item : building->items())
            for (const auto& type : user->itemTypes)
                if (type->id == item->itemTypeId) kinds.insert(*itemTypesNamed(type->name));
// The list of kinds calls the first macro for a kind that has an item class and the second for a
// kind that has none. The first expands to nothing and the second to an enumerator with a comma,
// which leaves the initialiser of noItem with just the kinds that make no item.
#define HALVORO_DEMO_MAKES_ITEM(name, Class)
#define HALVORO_DEMO_MAKES_NONE(name) ItemTypes::name,
    const std::set<ItemTypes> noItem = {
        HALVORO_ITEM_KINDS(HALVORO_DEMO_MAKES_ITEM, HALVORO_DEMO_MAKES_NONE)};
#undef HALVORO_DEMO_MAKES_NONE
#undef HALVORO_DEMO_MAKES_ITEM
    // The two counts add up to the total when the kinds the account shows and the kinds without an
    // item cover the enum between them. A new kind with a class but no item in the demo account
    // leaves the sum one short.
    EXPECT_EQ(kinds.size() + noItem.size(), itemTypesCount);

    // The server settings name the demo's broker, which the link reaches with the demo's CA.
    world.clock.advance(1000);
    // The list may still be empty at the first polls, so it is tested before front() is read,
    // which would be undefined on an empty container.
    EXPECT_TRUE(test::waitUntil([&] {
        const auto& links = app.communicationManager().mqttServer()->connections();
        return !links.empty() && links.front()->isConnected();
    }));

    // Each board answers at its address, and a light on it switches.
    app.communicationManager().initReceiver();
    ASSERT_EQ(boardAddresses.size(), 4u);
    for (const auto& building : user->buildings)
        for (const auto& board : building->devices) {
            // The id is asserted first because operator[] on the map would otherwise insert an
            // empty address for an unknown board. The address is set before the login is sent, so
            // that the login has somewhere to go.
            ASSERT_TRUE(boardAddresses.contains(board->id)) << board->id;
            BoardSession& session = app.boardSessions().of(*board);
            session.setBoardAddress(boardAddresses[board->id]);
            app.boardLink().sendLogin(*board);
            EXPECT_TRUE(test::waitUntil([&] { return session.localUp(); })) << board->uid;
        }
    // The cast gives null both for a missing item and for an item of another class, so the
    // assertion after it covers the two cases before the pointer is used. The casts further down
    // rely on the same.
    const auto light = std::dynamic_pointer_cast<Swl>(user->buildings[0]->findItem(1001));
    ASSERT_TRUE(light);
    light->onClick();
    EXPECT_TRUE(test::waitUntil([&] { return light->st == 1; }));
    // The colour lights of both buildings switch too.
    const auto strip = std::dynamic_pointer_cast<Rgb>(user->buildings[0]->findItem(1003));
    const auto ceiling = std::dynamic_pointer_cast<NewLight>(user->buildings[1]->findItem(2029));
    ASSERT_TRUE(strip && ceiling);
    strip->onClick();
    ceiling->onClick();
    EXPECT_TRUE(test::waitUntil([&] { return strip->st == 1 && ceiling->st == 1; }));
    // The stair light answers as a fresh board's, its effects offered, and switches; the pixel
    // strip is an RGB strip of three rows and switches.
    const auto stair = std::dynamic_pointer_cast<Stair>(user->buildings[0]->findItem(1017));
    const auto pixels = std::dynamic_pointer_cast<Pixel>(user->buildings[0]->findItem(1027));
    ASSERT_TRUE(stair && pixels);
    EXPECT_EQ(pixels->type, PixelType::rgb);
    EXPECT_EQ(pixels->devices.size(), 3u);
    stair->fullStateRequest();
    // The count is not there when the request returns; it is filled in by the board's answer,
    // which arrives while waitUntil polls. Switching the stair light comes after it, so the
    // effects are shown to come from the request.
    EXPECT_TRUE(test::waitUntil([&] { return stair->effectsCount == 20; }));
    stair->onClick();
    pixels->onClick();
    EXPECT_TRUE(test::waitUntil([&] { return stair->st == 1 && pixels->st == 1; }));
    // The alarm panel arms and disarms; the code its user types at it is printed with the
    // sign-in code.
    const auto alarm = std::dynamic_pointer_cast<Security>(user->buildings[0]->findItem(1019));
    ASSERT_TRUE(alarm);
    // The brackets of the name are escaped, and the one capturing group holds the four digits.
    // They are compared with the password stored for the panel's user, which has to be deciphered
    // with the building's help first.
    const auto panelCode = launcher.waitForLine(QRegularExpression(
        QStringLiteral("^demo alarm panel: Alarm \\(Demo Villa\\), code (\\d{4})$")));
    ASSERT_TRUE(panelCode.hasMatch()) << launcher.lines.join(u'\n').toStdString();
    // The options are filled in before users[0] is read, and the size is asserted so that the
    // index is valid.
    ASSERT_EQ(alarm->fillOptions().users.size(), 1u);
    EXPECT_EQ(alarm->users[0].decryptedPassword(*user->buildings[0]),
              panelCode.captured(1).toStdString());
    alarm->stateRequest();
    // The state is fetched and seen to be 0 before arming, so the change to 1 below is the effect
    // of setActivation(1) and not a leftover. Disarming then has to bring it back to 0.
    ASSERT_TRUE(test::waitUntil([&] { return alarm->status == 0; }));
    ASSERT_TRUE(alarm->setActivation(1)) << "its zones come from its options";
    EXPECT_TRUE(test::waitUntil([&] { return alarm->status == 1; }));
    ASSERT_TRUE(alarm->setActivation(0));
    EXPECT_TRUE(test::waitUntil([&] { return alarm->status == 0; }));
    // The GSM gateway tells its operator and answers a charge inquiry.
    const auto gsm = std::dynamic_pointer_cast<Gsm>(user->buildings[0]->findItem(1020));
    ASSERT_TRUE(gsm);
    gsm->fullStateRequest();
    gsm->sendUssd("*140*11#", true);
    EXPECT_TRUE(test::waitUntil(
        [&] { return !gsm->operatorName.empty() && !gsm->lastUssdAnswer.empty(); }));

    // Ctrl-C.
    expectNothingLeftAfter([&] { ::kill(pid_t(launcher.process.processId()), SIGINT); }, launcher,
                           settingsPath, 0);
}

TEST(DemoLauncher, ApplicationCrashingStopsTheDemo) {
    // A shell plays the application: it blocks on reading a line and then sends SIGSEGV to its own
    // process, which "$$" names. The arguments after "--" are the shell's, not the launcher's.
    // Blocking first lets the demo become ready before the crash.
    Launcher launcher({QStringLiteral("--app"), QStringLiteral("/bin/sh"), QStringLiteral("--"),
                       QStringLiteral("-c"), QStringLiteral("read line; kill -SEGV $$")});
    const QString settingsPath = launcher.waitUntilReady();
    ASSERT_FALSE(settingsPath.isEmpty()) << launcher.lines.join(u'\n').toStdString();
    // The application shares the launcher's input: a line lets it crash.
    expectNothingLeftAfter([&] { launcher.process.write("go\n"); }, launcher, settingsPath, 1);
}

TEST(DemoLauncher, ASecondStartWhileTheApplicationRunsOnlyBringsItsWindowToTheFront) {
    // A home of its own, so that no other test's demo meets this copy.
    QTemporaryDir home;
    // The guard's name is derived from the home folder, so the launcher below, given the same
    // HOME, meets this claim. It must be claimed before the launcher starts, or the launcher would
    // find nobody running and go on.
    SingleTabGuardImpl running(SingleTabGuardImpl::nameFor(home.path()));
    ASSERT_TRUE(running.checkAndClaim());
    int activations = 0;
    QObject::connect(&running, &SingleTabGuardImpl::activationRequested,
                     [&activations] { ++activations; });
    // The system's environment is copied and just HOME is replaced, so the launcher still finds
    // its programs and libraries through the other variables.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    Launcher launcher({}, environment);
    EXPECT_EQ(launcher.waitForEnd(), 0);
    EXPECT_TRUE(test::waitUntil([&] { return activations == 1; }));
    EXPECT_TRUE(launcher.lines.filter(QStringLiteral("demo ready")).isEmpty())
        << "nothing of a second demo starts";
    EXPECT_FALSE(launcher.lines.filter(QStringLiteral("already runs")).isEmpty());
}

TEST(DemoLauncher, ABoardThatStopsStartsAgainAloneAndTheDemoGoesOn) {
    Launcher launcher({QStringLiteral("--no-app")});
    ASSERT_FALSE(launcher.waitUntilReady().isEmpty()) << launcher.lines.join(u'\n').toStdString();
    const auto items = launcher.waitForLine(
        QRegularExpression(QStringLiteral("^demo board (\\d+) items: (\\S+) ")));
    ASSERT_TRUE(items.hasMatch());
    // The items file's path is printed by the launcher and also stands on the board's command
    // line, which makes it a way to find that one process. Exactly one match is required, because
    // the first entry is the one that gets killed.
    const std::vector<QString> before = processesUsing(items.captured(2));
    ASSERT_EQ(before.size(), 1u) << "the board's process";
    ::kill(pid_t(before.front().toLongLong()), SIGKILL);

    const auto ended = launcher.waitForLine(
        QRegularExpression(QStringLiteral("^demo: boardsim \\S+ (.+); it starts again")));
    ASSERT_TRUE(ended.hasMatch()) << launcher.lines.join(u'\n').toStdString();
    // SIGKILL is signal 9. The check stops after the number, so further text inside the brackets
    // may vary.
    EXPECT_TRUE(ended.captured(1).startsWith(QStringLiteral("was stopped (signal 9")))
        << ended.captured(1).toStdString() << ": a board stopped is no crash";
    EXPECT_TRUE(
        launcher.waitForLine(QRegularExpression(QStringLiteral("started again$"))).hasMatch())
        << launcher.lines.join(u'\n').toStdString();
    EXPECT_EQ(launcher.process.state(), QProcess::Running) << "the demo goes on";
    // The same items path finds the new process, which shows that the board came back with the
    // same file. The different process id shows that it is a new process and not the old one still
    // listed.
    const std::vector<QString> after = processesUsing(items.captured(2));
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after.front(), before.front());
}

TEST(DemoLauncher, ASecondRunOnTheSameHomeFindsTheUserSignedInAndTheBoardsAsTheyWere) {
    QTemporaryDir home;
    test::StoreTestFolder store;
    // EXPECT is used here because the lambda returns a value, and a failing ASSERT returns without
    // one, which does not compile in such a function.
    const auto settingsOf = [&](Launcher& launcher) {
        const QString settingsPath = launcher.waitUntilReady();
        EXPECT_FALSE(settingsPath.isEmpty()) << launcher.lines.join(u'\n').toStdString();
        return settingsPath;
    };
    {
        Launcher first({QStringLiteral("--no-app"), QStringLiteral("--home"), home.path()});
        const QString settingsPath = settingsOf(first);
        const auto [mobile, code] = first.waitForSignIn();
        test::TestApp world(Launcher::appOptions(settingsPath, store));
        world.app.store().init(store.storeFolder());
        bool codeSent = false;
        world.app.authFlows().checkPhone(
            mobile.toStdString(), [&](std::optional<Json> reply) { codeSent = bool(reply); });
        ASSERT_TRUE(test::waitUntil([&] { return codeSent; }));
        std::optional<AuthFlows::SignIn> outcome;
        world.app.authFlows().login(code.toStdString(), "",
                                    [&](AuthFlows::SignIn signIn) { outcome = signIn; });
        ASSERT_TRUE(test::waitUntil([&] { return outcome.has_value(); }));
        ASSERT_EQ(outcome, AuthFlows::SignIn::signedIn);
        // The server keeps its sessions as hashes, never the token itself.
        QFile kept(home.filePath(QStringLiteral("api-tokens.json")));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        const std::string token = world.app.auth().user->getToken(Servers::halvoro);
        ASSERT_FALSE(token.empty());
        EXPECT_FALSE(kept.readAll().contains(QByteArray::fromStdString(token)));
        ::kill(pid_t(first.process.processId()), SIGINT);
        ASSERT_EQ(first.waitForEnd(), 0);
    }
    for (const char* folder : {"config", "data", "cache"})
        EXPECT_TRUE(QDir(home.filePath(QString::fromLatin1(folder))).exists()) << folder;
    // The boards keep their files and items there too; a light left on in its items file is on
    // when its board starts again.
    EXPECT_TRUE(QDir(home.filePath(QStringLiteral("boards/HV-DEMO-0100/0"))).exists());
    const QString itemsPath = home.filePath(QStringLiteral("boards/HV-DEMO-0100.json"));
    // A missing file, text that is no JSON or a list without the light all end in an empty object.
    // The callers read it with value() and a default, so such a case fails a comparison instead of
    // throwing.
    const auto lightIn = [&itemsPath] {
        QFile file(itemsPath);
        const Json items = file.open(QIODevice::ReadOnly)
                               ? parseJsonOrDiscarded(file.readAll().toStdString())
                               : Json();
        for (const Json& item : items.is_array() ? items : Json::array())
            if (item.is_object() && item.value("id", Json()) == 1001) return item;
        return Json::object();
    };
    Json light = lightIn();
    ASSERT_EQ(light.value("kind", Json()), "swLight");
    light["st"] = 1;
    {
        QFile file(itemsPath);
        // The file is rewritten as an array with this one light in it. The inner block closes the
        // file, and so flushes it, before the second launcher starts and its board reads it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(Json::array({light}).dump()));
    }

    Launcher second({QStringLiteral("--no-app"), QStringLiteral("--home"), home.path()});
    const QString settingsPath = settingsOf(second);
    const auto items =
        second.waitForLine(QRegularExpression(QStringLiteral("^demo board 100 items: (\\S+) ")));
    EXPECT_EQ(items.captured(1), itemsPath);
    EXPECT_EQ(lightIn().value("st", Json()), 1);
    test::TestApp world(Launcher::appOptions(settingsPath, store));
    world.app.store().init(store.storeFolder());
    world.app.authFlows().auth();
    ASSERT_TRUE(test::waitUntil([&] { return world.app.auth().user != nullptr; }))
        << "the stored session is restored";
    // The outer optional tells whether the callback has run, the inner one whether a body came
    // with it. The wait looks at the outer one alone, so a failed call ends the wait and is
    // reported by the check after it.
    std::optional<std::optional<QByteArray>> answer;
    world.app.server().call(Urls::synchronization, {}, true,
                            [&](std::optional<QByteArray> body) { answer = std::move(body); });
    ASSERT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(answer->has_value()) << "the restarted server knows the session";
    EXPECT_TRUE(world.app.auth().user) << "and nobody was signed out";
}

TEST(DemoLauncher, AClientLeftRunningReachesADemoStartedAgainOnTheSameHome) {
    QTemporaryDir home;
    test::StoreTestFolder store;
    // Held by pointer so that the first launcher can be destroyed in the middle of the test,
    // before the second one starts, while the client built from its settings stays alive.
    auto first = std::make_unique<Launcher>(
        QStringList{QStringLiteral("--no-app"), QStringLiteral("--home"), home.path()});
    const QString settingsPath = first->waitUntilReady();
    ASSERT_FALSE(settingsPath.isEmpty()) << first->lines.join(u'\n').toStdString();
    const QString mobile = first->waitForSignIn().first;
    test::TestApp world(Launcher::appOptions(settingsPath, store));
    world.app.store().init(store.storeFolder());
    const auto codeSent = [&] {
        bool sent = false;
        world.app.authFlows().checkPhone(mobile.toStdString(),
                                         [&](std::optional<Json> reply) { sent = bool(reply); });
        return test::waitUntil([&] { return sent; });
    };
    ASSERT_TRUE(codeSent());

    // The demo stops and starts again while the client runs on with what it read at its start.
    ::kill(pid_t(first->process.processId()), SIGINT);
    ASSERT_EQ(first->waitForEnd(), 0);
    first.reset();
    Launcher second({QStringLiteral("--no-app"), QStringLiteral("--home"), home.path()});
    ASSERT_FALSE(second.waitUntilReady().isEmpty()) << second.lines.join(u'\n').toStdString();
    EXPECT_TRUE(codeSent()) << "same address, same certificate authority";
}
