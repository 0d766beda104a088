// What lets the compiler cache hit in a clone at another path: no compile definition names a
// folder of the clone or of the build (such a definition is hashed into every object of its
// target). The build's own compile commands are read.
#include "testkit/BuildPaths.h"
#include "testkit/SourceTree.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using halvoro::test::buildRoot;
using halvoro::test::joinedLines;
using halvoro::test::sourceRoot;

// Each definition (-D) of the compile commands `commands` (compile_commands.json) that names one
// of `folders`, with the file it compiles.
std::vector<std::string> definitionsNaming(const QByteArray& commands, const QStringList& folders) {
    std::vector<std::string> found;
    static const QRegularExpression definition(QStringLiteral(R"((?:^|\s)(-D\S+))"));
    for (const QJsonValue entry : QJsonDocument::fromJson(commands).array()) {
        const QJsonObject object = entry.toObject();
        auto matches = definition.globalMatch(object.value(QStringLiteral("command")).toString());
        while (matches.hasNext()) {
            const QString flag = matches.next().captured(1);
            for (const QString& folder : folders)
                if (flag.contains(folder)) {
                    found.push_back(object.value(QStringLiteral("file")).toString().toStdString() +
                                    ": " + flag.toStdString());
                    break;
                }
        }
    }
    return found;
}

TEST(CompilerCache, NoCompileDefinitionNamesTheClonesOrTheBuildsFolder) {
    QFile file(buildRoot() + QStringLiteral("/compile_commands.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray commands = file.readAll();
    ASSERT_GT(QJsonDocument::fromJson(commands).array().size(), 100);
    const std::vector<std::string> found = definitionsNaming(commands, {sourceRoot(), buildRoot()});
    EXPECT_TRUE(found.empty()) << joinedLines(found);
}

TEST(CompilerCache, NamesADefinitionOfAFolderAndNoOtherFlag) {
    const QByteArray commands = R"([
        {"directory": "/clone/build", "file": "/clone/a.cpp",
         "command": "c++ -DQT_CORE_LIB -DDATA=\\\"/clone/tests\\\" -I/clone/src -c /clone/a.cpp"},
        {"directory": "/clone/build", "file": "/clone/b.cpp",
         "command": "c++ -DTOOL=\\\"/elsewhere/tool\\\" -fmacro-prefix-map=/clone/= -c /clone/b.cpp"}
    ])";
    EXPECT_EQ(definitionsNaming(commands, {QStringLiteral("/clone")}),
              std::vector<std::string>{"/clone/a.cpp: -DDATA=\\\"/clone/tests\\\""});
}

} // namespace
