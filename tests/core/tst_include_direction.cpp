// The layers only look down: every #include under src/ (and of the simulated board) goes to its
// own layer or one below it. A lower layer that must reach up declares an interface instead.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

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

std::vector<std::string> violationsUnder(const QString& root, const QString& folder) {
    std::vector<std::string> found;
    QDirIterator files(root + QLatin1Char('/') + folder,
                       {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            found.push_back(path.toStdString() + ": unreadable");
            continue;
        }
        const QString relative = QDir(root).relativeFilePath(path);
        for (auto& line : violations(relative, QString::fromUtf8(file.readAll())))
            found.push_back(std::move(line));
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines)
        out += line + '\n';
    return out;
}

TEST(IncludeDirection, EveryIncludeGoesDownOrStaysInItsLayer) {
    const QString root = QStringLiteral(HALVORO_SOURCE_DIR);
    std::vector<std::string> found = violationsUnder(root, QStringLiteral("src"));
    for (const char* tool : {"tools/boardsim", "tools/fakeapi", "tools/demo"})
        for (auto& line : violationsUnder(root, QString::fromLatin1(tool)))
            found.push_back(std::move(line));
    EXPECT_TRUE(found.empty()) << joined(found);
    EXPECT_FALSE(QDir(root + QStringLiteral("/src/core/model")).isEmpty()) << "sources not found";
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
