// Rules of the core that the compiler does not keep by itself:
// - a board's session (how it is reached, its keys and counters) is changed by the link alone:
//   no file outside src/core/link calls a changing method of BoardSession;
// - a class of the core tells of its changes by Qt signal: none has a public std::function
//   member, a single slot that a second screen would overwrite. Structs (parameter records and
//   per-call options) may carry callbacks;
// - families are interfaces: no code outside a kind's own folders casts to the kind's class, and
//   the board link names no item kind;
// - records stay records: the model names no snackbar and no server, the session context the
//   records carry keeps to four ports, and no screen sends a board command itself.
#include "testkit/SourceTree.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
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

// --- families are interfaces

// "line: text" findings are made "file:line: text".
using Findings = std::vector<std::string>;

// The item kinds' classes: each class defined under src/core/model/items/<kind>/ that derives,
// itself or through its bases, from Item (or a family base of model/item), with its kind folder.
std::map<std::string, std::string> kindClasses() {
    static const QRegularExpression folder(QStringLiteral("^src/core/model/items/([a-z0-9]+)/"));
    static const QRegularExpression definition(
        QStringLiteral(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*([^{;]*)\{)"));
    static const QRegularExpression base(QStringLiteral(R"((?:^|,)\s*(?:\w+\s+)?([\w:]+))"));
    std::map<std::string, std::pair<std::string, QStringList>> defined;
    for (const QString& path : sourcesUnder(QStringLiteral("src/core/model/items"))) {
        const auto kind = folder.match(path);
        if (!kind.hasMatch() || kind.captured(1) == u"common" || !path.endsWith(u".h")) continue;
        auto matches = definition.globalMatch(codeOnly(readSource(path)));
        while (matches.hasNext()) {
            const auto match = matches.next();
            QStringList bases;
            auto named = base.globalMatch(match.captured(2));
            while (named.hasNext())
                bases << named.next().captured(1);
            defined[match.captured(1).toStdString()] = {kind.captured(1).toStdString(), bases};
        }
    }
    std::set<QString> items = {QStringLiteral("Item"), QStringLiteral("OnOffItem")};
    std::map<std::string, std::string> classes;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, kindAndBases] : defined) {
            if (classes.contains(name)) continue;
            for (const QString& parent : kindAndBases.second)
                if (items.contains(parent)) {
                    classes[name] = kindAndBases.first;
                    items.insert(QString::fromStdString(name));
                    grew = true;
                    break;
                }
        }
    }
    return classes;
}

// Whether `file` lies in one of the kind's own folders (its records or its screens).
bool inKindFolders(const QString& file, const std::string& kind) {
    const QString name = QString::fromStdString(kind);
    return file.startsWith(QStringLiteral("src/core/model/items/%1/").arg(name)) ||
           file.startsWith(QStringLiteral("src/ui/items/%1/").arg(name));
}

// "file:line: casts to <Class> (<kind>)" for every cast of `text` to a kind's class outside that
// kind's folders: a family question is a virtual of the record, not a list of classes.
Findings castsToKinds(const QString& file, const QString& text,
                      const std::map<std::string, std::string>& classes) {
    static const QRegularExpression cast(QStringLiteral(
        R"(\b(?:dynamic_cast|dynamic_pointer_cast|qobject_cast)\s*<\s*(?:const\s+)?(\w+))"));
    Findings found;
    const QStringList lines = codeOnly(text).split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        auto matches = cast.globalMatch(lines[n]);
        while (matches.hasNext()) {
            const std::string target = matches.next().captured(1).toStdString();
            const auto kind = classes.find(target);
            if (kind != classes.end() && !inKindFolders(file, kind->second))
                found.push_back(file.toStdString() + ":" + std::to_string(n + 1) + ": casts to " +
                                target + " (" + kind->second + ")");
        }
    }
    return found;
}

// "file:line: names <Class>" for every include of a kind's folder and every name of a kind's
// class in the code of `text`.
Findings namedKinds(const QString& file, const QString& text,
                    const std::map<std::string, std::string>& classes) {
    static const QRegularExpression include(
        QStringLiteral(R"re(^\s*#\s*include\s*"core/model/items/([a-z0-9]+)/)re"));
    static const QRegularExpression word(QStringLiteral(R"(\b[A-Za-z_]\w*\b)"));
    Findings found;
    const QStringList raw = text.split(QLatin1Char('\n'));
    const QStringList code = codeOnly(text).split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < code.size(); ++n) {
        const std::string where = file.toStdString() + ":" + std::to_string(n + 1) + ": names ";
        if (const auto folder = include.match(raw[n]);
            folder.hasMatch() && folder.captured(1) != u"common")
            found.push_back(where + "items/" + folder.captured(1).toStdString());
        auto matches = word.globalMatch(code[n]);
        while (matches.hasNext()) {
            const std::string name = matches.next().captured(0).toStdString();
            if (classes.contains(name)) found.push_back(where + name);
        }
    }
    return found;
}

TEST(Families, NoCodeOutsideAKindsFoldersCastsToItsClass) {
    const auto classes = kindClasses();
    ASSERT_TRUE(classes.contains("Dimmer") && classes.contains("Security")) << "kinds not found";
    Findings found;
    for (const QString& path : sourcesUnder(QStringLiteral("src")))
        for (auto& line : castsToKinds(path, readSource(path), classes))
            found.push_back(std::move(line));
    EXPECT_TRUE(found.empty()) << joinedLines(found);
}

TEST(Families, TheBoardLinkNamesNoItemKind) {
    const auto classes = kindClasses();
    Findings found;
    for (const QString& path : sourcesUnder(QStringLiteral("src/core/link")))
        for (auto& line : namedKinds(path, readSource(path), classes))
            found.push_back(std::move(line));
    EXPECT_TRUE(found.empty()) << joinedLines(found);
}

TEST(Families, NamesACastToAKindOutsideItsFoldersAndAKindTheLinkNames) {
    const std::map<std::string, std::string> classes = {{"Dimmer", "dimmer"},
                                                        {"Security", "security"}};
    const QString text = QStringLiteral(
        "auto* d = dynamic_cast<const Dimmer*>(item);\n"
        "auto s = std::dynamic_pointer_cast<Security>(item); // dynamic_cast<Dimmer*> here\n"
        "auto* o = dynamic_cast<const OnOffItem*>(item);\n"
        "auto* w = qobject_cast< Security *>(object);\n");
    EXPECT_EQ(castsToKinds(QStringLiteral("src/core/model/building/A.cpp"), text, classes),
              (Findings{"src/core/model/building/A.cpp:1: casts to Dimmer (dimmer)",
                        "src/core/model/building/A.cpp:2: casts to Security (security)",
                        "src/core/model/building/A.cpp:4: casts to Security (security)"}));
    EXPECT_EQ(castsToKinds(QStringLiteral("src/ui/items/dimmer/A.cpp"), text, classes),
              (Findings{"src/ui/items/dimmer/A.cpp:2: casts to Security (security)",
                        "src/ui/items/dimmer/A.cpp:4: casts to Security (security)"}))
        << "a kind's screens may cast to their own record";
    EXPECT_EQ(namedKinds(QStringLiteral("src/core/link/A.cpp"),
                         QStringLiteral("#include \"core/model/items/security/Security.h\"\n"
                                        "#include \"core/model/items/common/Sensor.h\"\n"
                                        "// a Security panel\n"
                                        "panels = building.getSecurities(); Dimmer d;\n"),
                         classes),
              (Findings{"src/core/link/A.cpp:1: names items/security",
                        "src/core/link/A.cpp:4: names Dimmer"}));
}

// --- records stay records

// "file:line: names <Name>" for every name of `names` in the code of `text`, and every include
// of a header named after one.
Findings namesOf(const QString& file, const QString& text, const std::set<std::string>& names) {
    static const QRegularExpression include(
        QStringLiteral(R"re(^\s*#\s*include\s*"(?:[^"]*/)?(\w+)\.h")re"));
    static const QRegularExpression word(QStringLiteral(R"(\b[A-Za-z_]\w*\b)"));
    Findings found;
    const QStringList raw = text.split(QLatin1Char('\n'));
    const QStringList code = codeOnly(text).split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < code.size(); ++n) {
        const std::string where = file.toStdString() + ":" + std::to_string(n + 1) + ": names ";
        if (const auto header = include.match(raw[n]);
            header.hasMatch() && names.contains(header.captured(1).toStdString()))
            found.push_back(where + header.captured(1).toStdString() + ".h");
        auto matches = word.globalMatch(code[n]);
        while (matches.hasNext()) {
            const std::string name = matches.next().captured(0).toStdString();
            if (names.contains(name)) found.push_back(where + name);
        }
    }
    return found;
}

// What tells the user or talks to the maker's servers (their endpoints among it): a record
// does neither.
const std::set<std::string> kUserAndServer = {"Snackbar",        "SnackbarToast",  "ServerGateway",
                                              "ApiManager",      "ApiGateway",     "ApiContext",
                                              "MyHttpOverrides", "MTLSHttpClient", "Urls"};

// The data members of the struct SessionContext in `header`: its ports.
std::vector<std::string> sessionPorts(const QString& header) {
    static const QRegularExpression member(
        QStringLiteral(R"(^\s*(?:const\s+)?[\w:<>]+\s*[*&]?\s*(\w+)\s*(?:=[^;(]*)?;)"));
    const QString code = codeOnly(header);
    const qsizetype from = code.indexOf(QStringLiteral("struct SessionContext {"));
    const qsizetype to = code.indexOf(QStringLiteral("};"), from);
    std::vector<std::string> ports;
    if (from < 0 || to < 0) return ports;
    for (const QString& line : code.mid(from, to - from).split(QLatin1Char('\n')).mid(1)) {
        const auto match = member.match(line);
        if (match.hasMatch()) ports.push_back(match.captured(1).toStdString());
    }
    return ports;
}

TEST(Records, TheModelNamesNoSnackbarAndNoServer) {
    Findings found;
    for (const QString& path : sourcesUnder(QStringLiteral("src/core/model")))
        for (auto& line : namesOf(path, readSource(path), kUserAndServer))
            found.push_back(std::move(line));
    EXPECT_TRUE(found.empty()) << joinedLines(found);
}

TEST(Records, TheSessionContextKeepsToFourPorts) {
    const auto ports =
        sessionPorts(readSource(QStringLiteral("src/core/model/session/SessionContext.h")));
    ASSERT_FALSE(ports.empty()) << "SessionContext not found";
    EXPECT_LE(ports.size(), 4u) << joinedLines(ports);
}

TEST(Records, NoScreenSendsABoardCommandItself) {
    Findings found;
    for (const QString& path : sourcesUnder(QStringLiteral("src/ui")))
        for (auto& line : namesOf(path, readSource(path), {"CommandRouter"}))
            found.push_back(std::move(line));
    EXPECT_TRUE(found.empty()) << joinedLines(found);
}

TEST(Records, NamesWhatARecordMustNotNameAndCountsTheContextsPorts) {
    EXPECT_EQ(namesOf(QStringLiteral("src/core/model/A.cpp"),
                      QStringLiteral("#include \"core/support/Snackbar.h\"\n"
                                     "// tells the Snackbar\n"
                                     "void f(const Snackbar& s, SnackbarToast t);\n"
                                     "log(\"ServerGateway\"); server.callAt(Urls::a);\n"),
                      kUserAndServer),
              (Findings{"src/core/model/A.cpp:1: names Snackbar.h",
                        "src/core/model/A.cpp:3: names Snackbar",
                        "src/core/model/A.cpp:3: names SnackbarToast",
                        "src/core/model/A.cpp:4: names Urls"}));
    EXPECT_EQ(sessionPorts(QStringLiteral("struct Other {\n  int a;\n};\n"
                                          "struct SessionContext {\n"
                                          "    Auth* auth = nullptr;\n"
                                          "    // Where it goes.\n"
                                          "    const Snackbar* snackbar = nullptr;\n"
                                          "    ItemPort* items;\n"
                                          "    User* user() const;\n"
                                          "};\n")),
              (std::vector<std::string>{"auth", "snackbar", "items"}));
}

} // namespace
