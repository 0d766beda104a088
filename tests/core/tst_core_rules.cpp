// A rule of the core that the compiler does not keep by itself: a board's session (how it is
// reached, its keys and counters) is changed by the link alone: no file outside src/core/link
// calls a changing method of BoardSession.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

const QString kRoot = QStringLiteral(HALVORO_SOURCE_DIR);

QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Every .h and .cpp under `folder` of the source tree, as paths relative to the root.
QStringList sourcesUnder(const QString& folder) {
    QStringList paths;
    QDirIterator files(kRoot + QLatin1Char('/') + folder,
                       {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        paths << QDir(kRoot).relativeFilePath(files.next());
    paths.sort();
    return paths;
}

// The text without comments, string and character literals (each replaced by a space, lines
// kept), so that only code is matched.
QString codeOnly(const QString& text) {
    QString out;
    out.reserve(text.size());
    enum class State { Code, Line, Block, String, Char } state = State::Code;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        switch (state) {
        case State::Code:
            if (c == u'/' && next == u'/') {
                state = State::Line;
                ++i;
            } else if (c == u'/' && next == u'*') {
                state = State::Block;
                ++i;
            } else if (c == u'"') {
                state = State::String;
                out += u' ';
            } else if (c == u'\'') {
                state = State::Char;
                out += u' ';
            } else {
                out += c;
            }
            break;
        case State::Line:
            if (c == u'\n') {
                state = State::Code;
                out += c;
            }
            break;
        case State::Block:
            if (c == u'*' && next == u'/') {
                state = State::Code;
                ++i;
            } else if (c == u'\n') {
                out += c;
            }
            break;
        case State::String:
        case State::Char:
            if (c == u'\\') {
                ++i;
            } else if (c == (state == State::String ? u'"' : u'\'')) {
                state = State::Code;
            }
            break;
        }
    }
    return out;
}

// --- the board session's changes

// The changing methods of BoardSession: those declared after the "changes" marker and before
// its signals.
std::set<std::string> sessionChanges(const QString& header) {
    const qsizetype from = header.indexOf(QStringLiteral("// --- changes"));
    const qsizetype to = header.indexOf(QStringLiteral("Q_SIGNALS:"), from);
    std::set<std::string> names;
    if (from < 0 || to < 0) return names;
    static const QRegularExpression method(QStringLiteral(R"((\w+)\s*\()"));
    auto matches = method.globalMatch(codeOnly(header.mid(from, to - from)));
    while (matches.hasNext())
        names.insert(matches.next().captured(1).toStdString());
    return names;
}

// "file:line: calls <name>" for every call of a changing method in `text`.
std::vector<std::string> sessionWrites(const QString& file, const QString& text,
                                       const std::set<std::string>& changes) {
    std::vector<std::string> found;
    static const QRegularExpression call(QStringLiteral(R"((?:\.|->)\s*(\w+)\s*\()"));
    const QStringList lines = codeOnly(text).split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        auto matches = call.globalMatch(lines[n]);
        while (matches.hasNext()) {
            const std::string name = matches.next().captured(1).toStdString();
            if (changes.contains(name))
                found.push_back(file.toStdString() + ":" + std::to_string(n + 1) + ": calls " +
                                name);
        }
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines)
        out += line + '\n';
    return out;
}

TEST(BoardSessionOwnership, OnlyTheLinkChangesABoardsSession) {
    const std::set<std::string> changes =
        sessionChanges(readFile(kRoot + QStringLiteral("/src/core/link/BoardSession.h")));
    ASSERT_TRUE(changes.contains("setBoardAddress"))
        << "the changes marker of BoardSession.h moved";
    ASSERT_TRUE(changes.contains("setLocalUp"));
    std::vector<std::string> found;
    for (const QString& path : sourcesUnder(QStringLiteral("src"))) {
        if (path.startsWith(QStringLiteral("src/core/link/"))) continue;
        for (auto& line : sessionWrites(path, readFile(kRoot + QLatin1Char('/') + path), changes))
            found.push_back(std::move(line));
    }
    EXPECT_TRUE(found.empty()) << joined(found);
}

TEST(BoardSessionOwnership, NamesTheFileAndLineOfAChange) {
    const std::set<std::string> changes = {"setBoardAddress", "setLocalUp"};
    const QString text =
        QStringLiteral("int a;\n"
                       "session.setBoardAddress(address); // setLocalUp( in a comment\n"
                       "const auto mode = session->connectionMode();\n"
                       "log(\"setLocalUp(\");\n"
                       "sessions.of(board)->setLocalUp(true);\n");
    EXPECT_EQ(sessionWrites(QStringLiteral("src/ui/A.cpp"), text, changes),
              (std::vector<std::string>{"src/ui/A.cpp:2: calls setBoardAddress",
                                        "src/ui/A.cpp:5: calls setLocalUp"}));
}

} // namespace
