// The layers only look down: every #include under src/ (and of the simulated board) goes to its
// own layer or one below it. A lower layer that must reach up declares an interface instead.
// Inside the model, its sub-folders are ordered the same way, from the records that stand alone
// up to the account and the board database.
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
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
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

// From the bottom up; "account" is the model's own folder (User, ServerMessage).
const std::vector<std::string> kModelOrder = {
    "time",     "store",    "catalogue", "music",   "ticket", "board",
    "item",     "items",    "remote",    "layout",  "files",  "camera",
    "scenario", "building", "session",   "account", "boarddb"};

// The includes that still run up, by folder: records reach their building, their account and
// the session's ports through the session's context, and an item its region. Each goes when
// its records are handed narrow ports instead; none may be added.
const std::set<std::pair<std::string, std::string>> kModelUpwardYetAllowed = {
    {"board", "item"},        {"board", "items"},      {"board", "building"},
    {"board", "session"},     {"session", "account"},  {"board", "account"},
    {"item", "items"},        {"item", "layout"},      {"item", "building"},
    {"item", "session"},      {"item", "account"},     {"items", "remote"},
    {"items", "building"},    {"items", "session"},    {"items", "account"},
    {"remote", "building"},   {"remote", "session"},   {"remote", "account"},
    {"layout", "building"},   {"layout", "session"},   {"layout", "account"},
    {"camera", "building"},   {"camera", "session"},   {"camera", "account"},
    {"scenario", "building"}, {"building", "session"}, {"building", "account"},
};

// The model sub-folder of a path under core/model/ ("account" for the folder itself); "" for
// a path outside the model.
std::string modelFolderOf(const QString& path) {
    static const QRegularExpression model(
        QStringLiteral("(?:^|/)core/model/(?:([a-z]+)/)?(?:[^/]+/)*[^/]+$"));
    const auto match = model.match(path);
    if (!match.hasMatch()) return {};
    return match.captured(1).isEmpty() ? "account" : match.captured(1).toStdString();
}

int modelRank(const std::string& folder) {
    const auto found = std::find(kModelOrder.begin(), kModelOrder.end(), folder);
    return found == kModelOrder.end() ? -1 : int(found - kModelOrder.begin());
}

// The model folders every model file of `text` includes, as (from, to) pairs, and
// "file:line: ..." for an include into an unknown folder or up the order outside `allowed`.
struct ModelIncludes {
    std::set<std::pair<std::string, std::string>> edges;
    std::vector<std::string> violations;
};

void readModelIncludes(const QString& file, const QString& text,
                       const std::set<std::pair<std::string, std::string>>& allowed,
                       ModelIncludes& into) {
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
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
        into.edges.insert({from, to});
        if (!allowed.contains({from, to})) into.violations.push_back(line + ", up the order");
    }
}

TEST(IncludeDirection, TheModelsFoldersLookDownTheirOrder) {
    ModelIncludes found;
    for (const QString& path : test::sourcesUnder(QStringLiteral("src/core/model")))
        readModelIncludes(path, test::readSource(path), kModelUpwardYetAllowed, found);
    ASSERT_FALSE(found.edges.empty()) << "sources not found";
    EXPECT_TRUE(found.violations.empty()) << test::joinedLines(found.violations);
    // An allowance whose includes are gone is struck off, so that it cannot come back.
    for (const auto& edge : kModelUpwardYetAllowed)
        EXPECT_TRUE(found.edges.contains(edge))
            << edge.first << " no longer includes " << edge.second << ": drop the allowance";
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
    };
    for (const Case& c : cases) {
        ModelIncludes found;
        readModelIncludes(QString::fromUtf8(c.file), QString::fromUtf8(c.text), {}, found);
        EXPECT_EQ(found.violations, c.violations) << c.file;
    }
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
