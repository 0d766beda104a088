// Rules of the core that the compiler does not keep by itself:
// - a board's session (how it is reached, its keys and counters) is changed by the link alone:
//   no file outside src/core/link calls a changing method of BoardSession;
// - a class of the core tells of its changes by Qt signal: none has a public std::function
//   member, a single slot that a second screen would overwrite. Structs (parameter records and
//   per-call options) may carry callbacks.
#include "testkit/SourceTree.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using halvoro::test::joinedLines;
using halvoro::test::readSource;
using halvoro::test::sourcesUnder;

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

TEST(BoardSessionOwnership, OnlyTheLinkChangesABoardsSession) {
    const std::set<std::string> changes =
        sessionChanges(readSource(QStringLiteral("src/core/link/BoardSession.h")));
    ASSERT_TRUE(changes.contains("setBoardAddress"))
        << "the changes marker of BoardSession.h moved";
    ASSERT_TRUE(changes.contains("setLocalUp"));
    std::vector<std::string> found;
    for (const QString& path : sourcesUnder(QStringLiteral("src"))) {
        if (path.startsWith(QStringLiteral("src/core/link/"))) continue;
        for (auto& line : sessionWrites(path, readSource(path), changes))
            found.push_back(std::move(line));
    }
    EXPECT_TRUE(found.empty()) << joinedLines(found);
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

// --- public callbacks

// The names declared as std::function aliases ("using Done = std::function<...>") in `text`.
QStringList callbackAliases(const QString& text) {
    static const QRegularExpression alias(
        QStringLiteral(R"(\busing\s+(\w+)\s*=\s*std::function\b)"));
    QStringList names;
    auto matches = alias.globalMatch(codeOnly(text));
    while (matches.hasNext())
        names << matches.next().captured(1);
    return names;
}

// "file:line: <member>" for every public std::function member (of that type or of one of
// `aliases`) of a class in `text`. Scopes are followed by braces: a class starts private, a
// struct public, and function bodies, enums and namespaces hold no members.
std::vector<std::string> publicCallbacks(const QString& file, const QString& text,
                                         const QStringList& aliases) {
    // An access label, wherever it stands in the statement (after Q_OBJECT, say).
    static const QRegularExpression access(QStringLiteral(
        R"((?<![:\w])(public|protected|private|Q_SIGNALS|Q_SLOTS)\s*(?:Q_SLOTS\s*)?:(?!:))"));
    static const QRegularExpression opensType(QStringLiteral(R"(\b(class|struct)\s+\w+[^;{()]*$)"));
    static const QRegularExpression enumType(QStringLiteral(R"(\benum\s+(?:class|struct)\b)"));
    const QString types = aliases.isEmpty() ? QStringLiteral("std::function<.*>")
                                            : QStringLiteral("std::function<.*>|(?:\\w+::)?(?:%1)")
                                                  .arg(aliases.join(QLatin1Char('|')));
    const QRegularExpression member(
        QStringLiteral(
            R"(^\s*(?:(?:static|inline|const|mutable)\s+)*(?:%1)\s+(\w+)\s*(?:=[^;]*)?$)")
            .arg(types),
        QRegularExpression::DotMatchesEverythingOption);
    struct Scope {
        bool isClass;  // members are checked
        bool isPublic; // in a public section now
    };
    std::vector<Scope> scopes;
    std::vector<std::string> found;
    QString statement;
    int line = 1;
    for (const QChar c : codeOnly(text)) {
        if (c == u'\n') ++line;
        if (c != u'{' && c != u';' && c != u'}') {
            statement += c;
            continue;
        }
        QString rest = statement;
        statement.clear();
        for (auto label = access.match(rest); label.hasMatch(); label = access.match(rest)) {
            if (!scopes.empty()) scopes.back().isPublic = label.captured(1) == u"public";
            rest = rest.mid(label.capturedEnd());
        }
        const bool inPublicClass =
            !scopes.empty() && scopes.back().isClass && scopes.back().isPublic;
        // A member initialised with braces ("Sink s{};") ends its name at the brace.
        if (inPublicClass && c != u'}') {
            const auto declaration = member.match(rest);
            if (declaration.hasMatch())
                found.push_back(file.toStdString() + ":" + std::to_string(line) + ": " +
                                declaration.captured(1).toStdString());
        }
        if (c == u'{') {
            const auto type = opensType.match(rest);
            if (type.hasMatch() && !enumType.match(rest).hasMatch())
                scopes.push_back({type.captured(1) == u"class", type.captured(1) == u"struct"});
            else
                scopes.push_back({false, false});
        } else if (c == u'}') {
            if (!scopes.empty()) scopes.pop_back();
        }
    }
    return found;
}

TEST(Notifications, NoClassOfTheCoreHasAPublicCallbackMember) {
    const QStringList headers = sourcesUnder(QStringLiteral("src/core"))
                                    .filter(QRegularExpression(QStringLiteral(R"(\.h$)")));
    ASSERT_FALSE(headers.isEmpty()) << "sources not found";
    QStringList aliases;
    for (const QString& path : headers)
        aliases << callbackAliases(readSource(path));
    std::vector<std::string> found;
    for (const QString& path : headers)
        for (auto& line : publicCallbacks(path, readSource(path), aliases))
            found.push_back(std::move(line));
    EXPECT_TRUE(found.empty()) << joinedLines(found);
}

TEST(Notifications, NamesAPublicCallbackOfAClassAndNothingElse) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a public member of a class",
         "class A {\npublic:\n    std::function<void(int, const Json& j)> onX;\n};",
         {"A.h:3: onX"}},
        {"an alias type, initialised",
         "class A {\npublic:\n  Sink sink = {};\n};",
         {"A.h:3: sink"}},
        {"private and protected members", "class A {\n  Sink a;\nprotected:\n  Sink b;\n};", {}},
        {"a struct's member", "struct Parts {\n  std::function<void()> done;\n};", {}},
        {"a parameter and a function returning one",
         "class A {\npublic:\n  void f(std::function<void()> done);\n  Sink make();\n};",
         {}},
        {"a local in an inline body",
         "class A {\npublic:\n  void f() {\n    std::function<void()> g;\n  }\n};",
         {}},
        {"after Q_OBJECT, initialised with braces",
         "class A : public QObject {\n  Q_OBJECT\npublic:\n  Sink s{};\n};",
         {"A.h:4: s"}},
        {"a nested class's base list keeps the outer section",
         "class A {\n  class B : public C {\n  };\n  Sink s;\n};",
         {}},
        {"a class nested in a struct, after an enum class",
         "struct S {\n  enum class E { a };\n  class C {\n  public:\n    Sink s;\n  };\n};",
         {"A.h:5: s"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(publicCallbacks(QStringLiteral("A.h"), QString::fromUtf8(c.text),
                                  {QStringLiteral("Sink")}),
                  c.expected)
            << c.name;
}

} // namespace
