// The layers only look down: every #include under src/ (and of the simulated board) goes to its
// own layer or one below it. A lower layer that must reach up declares an interface instead.
// Inside the model, its sub-folders are ordered the same way, from the records that stand alone
// up to the account and the board database; inside the screens, the toolkit sees only the shell.
#include "testkit/SourceTree.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace test = halvoro::test;

// Each layer and the layers its files may include, its own included.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"support", {"support"}},
    {"protocol", {"support", "protocol"}},
    {"model", {"support", "protocol", "model"}},
    {"link", {"support", "protocol", "model", "link"}},
    {"services", {"support", "protocol", "model", "link", "services"}},
    {"ui", {"support", "protocol", "model", "link", "services", "ui"}},
    {"app", {"support", "protocol", "model", "link", "services", "ui", "app"}},
    // A simulated board speaks the protocol and sees nothing of the client.
    {"boardsim", {"support", "protocol"}},
    // The stand-in for the maker's API knows the wire forms only, not the client's records.
    {"fakeapi", {"support", "protocol"}},
    // The demo launcher runs those tools and knows no more than they do.
    {"demo", {"support", "protocol"}},
};

// A quoted #include, the included path captured.
const QRegularExpression& includeLine() {
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    return include;
}

// The layer of a file or of an included path ("core/link/LocalUDP.h", "app/main.cpp");
// "" for a path that names no layer (a system header, a file of the same folder).
std::string layerOf(const QString& path) {
    static const QRegularExpression core(QStringLiteral("^(?:.*/)?core/([a-z]+)/"));
    static const QRegularExpression top(QStringLiteral("^(?:.*/)?(ui|app)/"));
    static const QRegularExpression tool(QStringLiteral("^(?:.*/)?tools/(boardsim|fakeapi|demo)/"));
    for (const auto* pattern : {&core, &top, &tool}) {
        const auto match = pattern->match(path);
        if (match.hasMatch()) return match.captured(1).toStdString();
    }
    return {};
}

// "file:line: <layer> includes <path> (<layer>)" for every include that goes up or sideways.
std::vector<std::string> violations(const QString& file, const QString& text) {
    const QRegularExpression& include = includeLine();
    std::vector<std::string> found;
    const std::string from = layerOf(file);
    if (from.empty()) return {file.toStdString() + ": in no layer"};
    const auto allowed = kAllowed.find(from);
    if (allowed == kAllowed.end()) return {file.toStdString() + ": unknown layer " + from};
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const auto match = include.match(lines[n]);
        if (!match.hasMatch()) continue;
        const QString target = match.captured(1);
        const std::string to = layerOf(target);
        if (to.empty() || allowed->second.contains(to)) continue;
        found.push_back(file.toStdString() + ":" + std::to_string(n + 1) + ": " + from +
                        " includes " + target.toStdString() + " (" + to + ")");
    }
    return found;
}

std::vector<std::string> violationsUnder(const QString& folder) {
    std::vector<std::string> found;
    for (const QString& path : test::sourcesUnder(folder))
        for (auto& line : violations(path, test::readSource(path)))
            found.push_back(std::move(line));
    return found;
}

// --- the model's sub-folders

// From the bottom up; "account" is the model's own folder (User, ServerMessage). The programs,
// "scenario/program", stand apart from the scenes, above the building: a program's conditions
// and actions describe themselves by the building's items, keys, scenes and remotes, while a
// building holds its scenes.
const std::vector<std::string> kModelOrder = {
    "time",    "store",   "catalogue", "music",  "ticket",   "board",    "item",
    "items",   "remote",  "layout",    "camera", "scenario", "building", "scenario/program",
    "session", "account", "boarddb"};

// The includes that still run up, by file (under core/model/) and the folder it reaches:
// records find their building, their account and the session's ports by id, so that a record
// replaced at synchronisation never leaves another dangling. Kept by file, so that a new record
// cannot add one; each goes when its file is handed narrow ports instead, and is struck off.
using UpwardAllowances = std::map<std::string, std::set<std::string>>;
const UpwardAllowances kModelUpwardYetAllowed = {
    {"board/BoardLookup.cpp", {"building"}},
    {"board/KnxDevice.cpp", {"building"}},
    {"board/KnxDeviceQueries.cpp", {"account", "building", "item", "session"}},
    {"building/Building.cpp", {"account", "session"}},
    {"building/BuildingAccess.cpp", {"account", "session"}},
    {"building/BuildingController.cpp", {"account", "session"}},
    {"building/BuildingItemAccess.cpp", {"account"}},
    {"building/RegionSwitch.cpp", {"session"}},
    {"camera/Camera.cpp", {"account", "building", "session"}},
    {"camera/CameraRegion.cpp", {"building"}},
    {"item/Item.cpp", {"account", "building", "layout", "session"}},
    {"item/OnOffItem.h", {"items"}},
    {"items/hubswitch/HubSwitch.cpp", {"building"}},
    {"items/key/HvKey.cpp", {"building"}},
    {"items/musicplayer/MusicPlayer.cpp", {"session"}},
    {"items/pixel/Pixel.cpp", {"session"}},
    {"items/remote/UniversalRemote.cpp", {"account", "building", "remote", "session"}},
    {"items/security/Security.cpp", {"account", "building", "session"}},
    {"items/security/SecurityUser.cpp", {"account", "building"}},
    {"items/security/SecurityZone.cpp", {"building"}},
    {"items/touchkey/TouchKeyToggle.cpp", {"account", "building", "session"}},
    {"items/touchpanel/TouchPanel.cpp", {"account", "building", "session"}},
    {"items/voicerecorder/VoiceRecorder.cpp", {"session"}},
    {"layout/Floor.cpp", {"account", "building", "session"}},
    {"layout/ItemGroup.cpp", {"account", "building", "session"}},
    {"layout/Region.cpp", {"building"}},
    {"remote/URRemote.cpp", {"account", "building", "session"}},
    {"scenario/ScenarioRecording.cpp", {"building"}},
    {"session/Auth.cpp", {"account"}},
    {"session/StoredSession.cpp", {"account"}},
};

// The model sub-folder of a path under core/model/ ("account" for the folder itself, a nested
// folder where the order names it, as "scenario/program"); "" for a path outside the model.
std::string modelFolderOf(const QString& path) {
    static const QRegularExpression model(
        QStringLiteral("(?:^|/)core/model/(?:([a-z]+)/(?:([a-z]+)/)?)?(?:[^/]+/)*[^/]+$"));
    const auto match = model.match(path);
    if (!match.hasMatch()) return {};
    if (match.captured(1).isEmpty()) return "account";
    const std::string folder = match.captured(1).toStdString();
    const std::string nested = folder + "/" + match.captured(2).toStdString();
    if (!match.captured(2).isEmpty() &&
        std::find(kModelOrder.begin(), kModelOrder.end(), nested) != kModelOrder.end())
        return nested;
    return folder;
}

int modelRank(const std::string& folder) {
    const auto found = std::find(kModelOrder.begin(), kModelOrder.end(), folder);
    return found == kModelOrder.end() ? -1 : int(found - kModelOrder.begin());
}

// The includes of the model file `file` (text `text`) that run up the order, and
// "file:line: ..." for an include into an unknown folder or up the order outside `allowed`.
struct ModelIncludes {
    // (file under core/model/, folder) of each include up the order.
    std::set<std::pair<std::string, std::string>> upward;
    std::vector<std::string> violations;
};

void readModelIncludes(const QString& file, const QString& text, const UpwardAllowances& allowed,
                       ModelIncludes& into) {
    const QRegularExpression& include = includeLine();
    const std::string from = modelFolderOf(file);
    if (from.empty()) return;
    const std::string where = file.toStdString() + ":";
    if (modelRank(from) < 0) {
        into.violations.push_back(where + " model folder " + from + " has no place in the order");
        return;
    }
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const auto match = include.match(lines[n]);
        if (!match.hasMatch()) continue;
        const std::string to = modelFolderOf(match.captured(1));
        if (to.empty() || to == from) continue;
        const std::string line = where + std::to_string(n + 1) + ": " + from + " includes " +
                                 match.captured(1).toStdString() + " (" + to + ")";
        if (modelRank(to) < 0) {
            into.violations.push_back(line + ", a folder with no place in the order");
            continue;
        }
        if (modelRank(to) < modelRank(from)) continue;
        const std::string inModel =
            file.mid(file.indexOf(QLatin1String("core/model/")) + 11).toStdString();
        into.upward.insert({inModel, to});
        const auto allowance = allowed.find(inModel);
        if (allowance == allowed.end() || !allowance->second.contains(to))
            into.violations.push_back(line + ", up the order");
    }
}

TEST(IncludeDirection, TheModelsFoldersLookDownTheirOrder) {
    ModelIncludes found;
    for (const QString& path : test::sourcesUnder(QStringLiteral("src/core/model")))
        readModelIncludes(path, test::readSource(path), kModelUpwardYetAllowed, found);
    ASSERT_FALSE(found.upward.empty()) << "sources not found";
    EXPECT_TRUE(found.violations.empty()) << test::joinedLines(found.violations);
    // An allowance whose includes are gone is struck off, so that it cannot come back.
    for (const auto& [file, folders] : kModelUpwardYetAllowed)
        for (const std::string& folder : folders)
            EXPECT_TRUE(found.upward.contains({file, folder}))
                << file << " no longer includes " << folder << ": drop the allowance";
}

TEST(IncludeDirection, NamesAModelIncludeUpTheOrderOrIntoAFolderWithoutAPlace) {
    struct Case {
        const char* file;
        const char* text;
        std::vector<std::string> violations;
    };
    const Case cases[] = {
        {"src/core/model/building/Building.cpp",
         "#include \"core/model/item/Item.h\"\n#include \"core/model/User.h\"\n",
         {"src/core/model/building/Building.cpp:2: building includes core/model/User.h (account), "
          "up the order"}},
        {"src/core/model/item/Item.cpp",
         "#include \"core/model/items/swl/Swl.h\"",
         {"src/core/model/item/Item.cpp:1: item includes core/model/items/swl/Swl.h (items), up "
          "the order"}},
        {"src/core/model/User.cpp", "#include \"core/model/board/KnxDevice.h\"", {}},
        {"src/core/model/time/Time.cpp",
         "#include \"core/model/gadgets/Gadget.h\"",
         {"src/core/model/time/Time.cpp:1: time includes core/model/gadgets/Gadget.h (gadgets), a "
          "folder with no place in the order"}},
        {"src/core/model/gadgets/Gadget.cpp",
         "#include \"core/model/time/Time.h\"",
         {"src/core/model/gadgets/Gadget.cpp: model folder gadgets has no place in the order"}},
        {"src/core/link/LocalUDP.cpp", "#include \"core/model/User.h\"", {}},
        {"src/core/model/scenario/program/conditions/KeyCondition.cpp",
         "#include \"core/model/building/Building.h\"\n#include \"core/model/scenario/Scenario.h\"",
         {}},
        {"src/core/model/scenario/Scenario.cpp",
         "#include \"core/model/scenario/program/SmartScenario.h\"",
         {"src/core/model/scenario/Scenario.cpp:1: scenario includes "
          "core/model/scenario/program/SmartScenario.h (scenario/program), up the order"}},
    };
    for (const Case& c : cases) {
        ModelIncludes found;
        readModelIncludes(QString::fromUtf8(c.file), QString::fromUtf8(c.text), {}, found);
        EXPECT_EQ(found.violations, c.violations) << c.file;
    }
}

// A new record in a folder that still has an allowance gets none of it.
TEST(IncludeDirection, AnUpwardAllowanceCoversItsOwnFileOnly) {
    const UpwardAllowances allowed = {{"items/key/HvKey.cpp", {"building"}}};
    const QString include = QStringLiteral("#include \"core/model/building/Building.h\"\n");
    ModelIncludes found;
    readModelIncludes(QStringLiteral("src/core/model/items/key/HvKey.cpp"), include, allowed,
                      found);
    readModelIncludes(QStringLiteral("src/core/model/items/lamp/Lamp.cpp"), include, allowed,
                      found);
    EXPECT_EQ(found.violations,
              std::vector<std::string>{"src/core/model/items/lamp/Lamp.cpp:1: items includes "
                                       "core/model/building/Building.h (building), up the order"});
}

TEST(IncludeDirection, EveryIncludeGoesDownOrStaysInItsLayer) {
    std::vector<std::string> found = violationsUnder(QStringLiteral("src"));
    for (const char* tool : {"tools/boardsim", "tools/fakeapi", "tools/demo"})
        for (auto& line : violationsUnder(QString::fromLatin1(tool)))
            found.push_back(std::move(line));
    EXPECT_TRUE(found.empty()) << test::joinedLines(found);
    EXPECT_FALSE(test::sourcesUnder(QStringLiteral("src/core/model")).isEmpty())
        << "sources not found";
}

// --- the toolkit

// The toolkit is what any screen may take as it is: of the screens' layer it includes only the
// shell and itself, never a screen area or the item kinds' screens. "file:line: ..." for each
// include of `text` (the file `file` under src/ui/toolkit/) that goes elsewhere in the ui.
std::vector<std::string> toolkitViolations(const QString& file, const QString& text) {
    static const QRegularExpression screens(QStringLiteral("^ui/(?!toolkit/|shell/)"));
    const QRegularExpression& include = includeLine();
    std::vector<std::string> found;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const auto match = include.match(lines[n]);
        if (match.hasMatch() && screens.match(match.captured(1)).hasMatch())
            found.push_back(file.toStdString() + ":" + std::to_string(n + 1) + ": includes " +
                            match.captured(1).toStdString());
    }
    return found;
}

TEST(IncludeDirection, TheToolkitIncludesOnlyTheShellAndItselfOfTheScreens) {
    std::vector<std::string> found;
    const QStringList sources = test::sourcesUnder(QStringLiteral("src/ui/toolkit"));
    ASSERT_FALSE(sources.isEmpty()) << "sources not found";
    for (const QString& path : sources)
        for (auto& line : toolkitViolations(path, test::readSource(path)))
            found.push_back(std::move(line));
    EXPECT_TRUE(found.empty()) << test::joinedLines(found);
}

TEST(IncludeDirection, NamesAToolkitIncludeOfAScreenArea) {
    EXPECT_EQ(toolkitViolations(QStringLiteral("src/ui/toolkit/frames/A.cpp"),
                                QStringLiteral("#include \"ui/toolkit/frames/A.h\"\n"
                                               "#include \"core/model/item/Item.h\"\n"
                                               "#include \"ui/shell/ThemeManager.h\"\n"
                                               "#include \"ui/items/common/FollowsItems.h\"\n"
                                               "#include \"ui/maintenance/LogDialog.h\"\n")),
              (std::vector<std::string>{
                  "src/ui/toolkit/frames/A.cpp:4: includes ui/items/common/FollowsItems.h",
                  "src/ui/toolkit/frames/A.cpp:5: includes ui/maintenance/LogDialog.h"}));
}

TEST(IncludeDirection, NamesTheFileAndLineOfAnIncludeThatGoesUpOrSideways) {
    struct Case {
        const char* file;
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"src/core/model/item/Item.cpp",
         "#include \"core/model/item/Item.h\"\n\n#include \"core/link/CommunicationManager.h\"\n",
         {"src/core/model/item/Item.cpp:3: model includes core/link/CommunicationManager.h "
          "(link)"}},
        {"src/core/protocol/Command.cpp",
         "#include \"core/services/Auth.h\"",
         {"src/core/protocol/Command.cpp:1: protocol includes core/services/Auth.h (services)"}},
        {"src/core/link/LocalUDP.cpp",
         "#include \"core/services/ServiceManager.h\"",
         {"src/core/link/LocalUDP.cpp:1: link includes core/services/ServiceManager.h (services)"}},
        {"tools/boardsim/BoardSimulator.cpp",
         "#include \"core/model/User.h\"",
         {"tools/boardsim/BoardSimulator.cpp:1: boardsim includes core/model/User.h (model)"}},
        {"tools/demo/Demo.cpp",
         "#include \"core/services/api/ApiGateway.h\"",
         {"tools/demo/Demo.cpp:1: demo includes core/services/api/ApiGateway.h (services)"}},
        {"src/core/services/A.cpp", "#include \"core/support/Json.h\"\n#include <QString>\n", {}},
        {"src/app/main.cpp",
         "#include \"core/link/LocalUDP.h\"\n#include \"BoardSimulator.h\"",
         {}},
        {"src/core/support/A.cpp",
         "  #  include \"core/model/User.h\"",
         {"src/core/support/A.cpp:1: support includes core/model/User.h (model)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(violations(QString::fromUtf8(c.file), QString::fromUtf8(c.text)), c.expected)
            << c.file;
}

} // namespace
