#include "core/model/store/DefaultLocale.h"
#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "core/support/JsonCodec.h"
#include "testkit/StoreTestFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

using namespace halvoro;
using halvoro::test::modeOf;

namespace {

class StorageManagerTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.init(folder())); }
    // Opens the store again from its file, as the next run of the program does.
    void restart() { ASSERT_TRUE(store.init(folder())); }
    QString folder() const { return files.storeFolder(); }
    QString storeFile() const { return StorageManager::filePath(folder()); }
    QStringList setAside() const {
        return QDir(folder()).entryList({QStringLiteral("*.broken-*")}, QDir::Files);
    }

    test::StoreTestFolder files;
    StorageManager store;
};

void writeRaw(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readRaw(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(StorageManagerTest, ValuesSurviveARestartAndAbsentKeysReadEmpty) {
    EXPECT_EQ(store.readString("never written"), "");
    EXPECT_FALSE(store.containsKey("never written"));

    EXPECT_TRUE(store.writeString(storeKeys::mobile, "09121234567"));
    EXPECT_EQ(store.readString(storeKeys::mobile), "09121234567"); // seen at once
    EXPECT_TRUE(store.writeString(storeKeys::settings(42), R"({"order":[3,1]})"));
    EXPECT_TRUE(store.writeString("empty", ""));
    restart();

    StorageManager nextRun;
    ASSERT_TRUE(nextRun.init(folder()));
    EXPECT_EQ(nextRun.readString(storeKeys::mobile), "09121234567");
    EXPECT_EQ(store.readString("Settings_42"), R"({"order":[3,1]})");
    EXPECT_TRUE(store.containsKey("empty"));
}

TEST_F(StorageManagerTest, FilesAreReadableOnlyByTheUser) {
    ASSERT_TRUE(store.writeString("a", "b"));
    EXPECT_EQ(modeOf(folder()), 0700);
    EXPECT_EQ(modeOf(storeFile()), 0600);
    // A file left with wider permissions is narrowed by the next write.
    QFile::setPermissions(storeFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    ASSERT_TRUE(store.writeString("a", "c"));
    EXPECT_EQ(modeOf(storeFile()), 0600);
}

TEST_F(StorageManagerTest, RemoveAndClear) {
    // Dropping unreadable support-desk records keeps everything else.
    store.writeString(storeKeys::crmInfo, "[not json");
    store.writeString(storeKeys::locale, "en");
    store.writeString(storeKeys::user, "sealed");
    EXPECT_TRUE(store.remove(storeKeys::crmInfo));
    restart();
    EXPECT_FALSE(store.containsKey(storeKeys::crmInfo));
    EXPECT_EQ(store.readString(storeKeys::locale), "en");
    EXPECT_EQ(store.readString(storeKeys::user), "sealed");

    EXPECT_TRUE(store.clear());
    restart();
    EXPECT_FALSE(store.containsKey(storeKeys::locale));
    EXPECT_FALSE(store.containsKey(storeKeys::user));
}

TEST_F(StorageManagerTest, TheLanguageSurvivesRestartsUntilTheStoreIsErased) {
    EXPECT_EQ(getDefaultLocale(store), Language::Persian);
    store.writeString(storeKeys::locale, "en");
    restart();
    EXPECT_EQ(getDefaultLocale(store), Language::English);
    restart();
    EXPECT_EQ(getDefaultLocale(store), Language::English);
    store.clear();
    restart();
    EXPECT_EQ(getDefaultLocale(store), Language::Persian);
}

TEST_F(StorageManagerTest, BooleansAreParsedStrictly) {
    const std::pair<const char*, std::optional<bool>> cases[] = {
        {"true", true},      {"false", false},        {"True", std::nullopt}, {"yes", std::nullopt},
        {"1", std::nullopt}, {" true", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        store.writeString("flag", text);
        EXPECT_EQ(store.readBool("flag"), expected) << text;
    }
    EXPECT_EQ(store.readBool("absent"), std::nullopt);

    // "isTP" must be exactly "true" to mark a touch panel.
    store.writeString(storeKeys::isTP, "True");
    EXPECT_FALSE(store.readBool(storeKeys::isTP).value_or(false));

    // "showLogout" that is not a boolean counts as shown; toggling writes the negation.
    store.writeString(storeKeys::showLogout, "yes");
    const bool shown = store.readBool(storeKeys::showLogout).value_or(true);
    EXPECT_TRUE(shown);
    store.writeBool(storeKeys::showLogout, !shown);
    EXPECT_EQ(store.readString(storeKeys::showLogout), "false");
}

TEST_F(StorageManagerTest, ReadsJsonObjectsOnly) {
    store.writeString("object", R"({"a": 1})");
    store.writeString("list", "[1, 2]");
    store.writeString("broken", "{\"a\":");
    const JsonValue object = store.readJson("object");
    ASSERT_TRUE(object.hasValue());
    EXPECT_EQ((*object)["a"], 1);
    EXPECT_FALSE(store.readJson("list").hasValue());
    EXPECT_FALSE(store.readJson("broken").hasValue());
    EXPECT_FALSE(store.readJson("absent").hasValue());
}

TEST_F(StorageManagerTest, ACorruptFileIsSetAsideNotOverwritten) {
    const QByteArray corrupt[] = {
        "",
        "{\"user\": \"abc", // cut short
        "[\"user\"]",       // not an object
        "{\"user\": 5}",    // not a text value
        QByteArray("\x00\xff\x13garbage", 10),
        "{\"user\": \"a\"} x",      // text after the object
        "{\"user\": \"a\",}",       // a comma with nothing after it
        "{\"user\": \"a\tb\"}",     // a raw control character in a text
        "{\"user\": \"\xff\xfe\"}", // a text that is not UTF-8
        "{\"user\": \"a\\\"}",      // the closing quote escaped
        // Nested far deeper than any record: refused before it costs the stack.
        QByteArray("{\"user\": ") + QByteArray(200'000, '[') + QByteArray(200'000, ']') + "}",
    };
    for (const QByteArray& bytes : corrupt) {
        SCOPED_TRACE(bytes.toStdString());
        for (const QString& name : setAside())
            QFile::remove(QDir(folder()).filePath(name));
        writeRaw(storeFile(), bytes);

        EXPECT_TRUE(store.init(folder()));
        EXPECT_FALSE(store.containsKey(storeKeys::user));
        ASSERT_EQ(setAside().size(), 1);
        EXPECT_EQ(readRaw(QDir(folder()).filePath(setAside().first())), bytes);

        EXPECT_TRUE(store.writeString(storeKeys::locale, "en"));
        restart();
        EXPECT_EQ(store.readString(storeKeys::locale), "en");
        EXPECT_EQ(readRaw(QDir(folder()).filePath(setAside().first())), bytes);
    }
}

TEST_F(StorageManagerTest, ReadsEveryWayOfWritingTheSameTexts) {
    const struct {
        const char* file;
        const char* key;
        std::string value;
    } cases[] = {
        {R"({"locale":"fa"})", "locale", "fa"},
        {"\n{ \"locale\" :\t\"fa\" ,\r\n \"x\": \"\" }\n", "locale", "fa"},
        {R"({"a":"q\"uote\\"})", "a", "q\"uote\\"},
        {R"({"a":"ends in a backslash\\"})", "a", "ends in a backslash\\"},
        {R"({"a":"\u0041\n\/"})", "a", "A\n/"},
        {R"({"زبان":"فارسی"})", "زبان", "فارسی"},
        {R"({"a":"first","a":"last"})", "a", "last"},
        {"\xef\xbb\xbf{\"a\":\"after a byte-order mark\"}", "a", "after a byte-order mark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeRaw(storeFile(), c.file);
        restart();
        EXPECT_EQ(store.readString(c.key), c.value);
        EXPECT_TRUE(setAside().isEmpty());
    }
}

// Each value is written into the file as it is held, escaped where JSON needs it, in the order
// of the keys.
TEST_F(StorageManagerTest, TheFileIsOneCompactJsonObjectOfTheValues) {
    const std::string large(100'000, 'v');
    ASSERT_TRUE(store.writeString("b", "q\"uote\nline"));
    ASSERT_TRUE(store.writeString("زبان", "فارسی"));
    ASSERT_TRUE(store.writeString("a", large));
    EXPECT_EQ(readRaw(storeFile()).toStdString(),
              R"({"a":")" + large + R"(","b":"q\"uote\nline","زبان":"فارسی"})");
    restart();
    EXPECT_EQ(store.readString("a"), large);
    EXPECT_EQ(store.readString("b"), "q\"uote\nline");
}

TEST(StorageManager, AFailedWriteIsReportedButSeenInMemory) {
    test::StoreTestFolder files;
    // The store's folder cannot be made below a plain file.
    writeRaw(files.dir.filePath(QStringLiteral("plain")), "x");
    StorageManager store;
    EXPECT_FALSE(store.init(files.dir.filePath(QStringLiteral("plain/data"))));
    EXPECT_FALSE(store.writeString("key", "value"));
    EXPECT_EQ(store.readString("key"), "value");
}

TEST_F(StorageManagerTest, RefusesTextThatIsNotUtf8) {
    store.writeString("key", "old");
    EXPECT_FALSE(store.writeString("key", "\xff\xfe"));
    EXPECT_FALSE(store.writeString("\xc3", "value"));
    restart();
    EXPECT_EQ(store.readString("key"), "old");
}

TEST(StorageManager, RefusesALinkOrAFolderOfOthersInsteadOfFollowingIt) {
    const struct {
        const char* what;
        std::function<QString(const QDir&)> prepare; // gives the data folder
    } cases[] = {
        {"the store file is a link",
         [](const QDir& root) {
             root.mkpath(QStringLiteral("data"));
             QFile::link(root.filePath(QStringLiteral("elsewhere.json")),
                         root.filePath(QStringLiteral("data/store.json")));
             return root.filePath(QStringLiteral("data"));
         }},
        {"the data folder is a link",
         [](const QDir& root) {
             root.mkpath(QStringLiteral("real"));
             QFile::link(root.filePath(QStringLiteral("real")),
                         root.filePath(QStringLiteral("data")));
             return root.filePath(QStringLiteral("data"));
         }},
        {"others may write to the data folder",
         [](const QDir& root) {
             root.mkpath(QStringLiteral("data"));
             QFile::setPermissions(root.filePath(QStringLiteral("data")),
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                       QFile::WriteOther | QFile::ExeOther);
             return root.filePath(QStringLiteral("data"));
         }},
    };
    for (const auto& c : cases) {
        test::StoreTestFolder files;
        const QDir root(files.dir.path());
        writeRaw(root.filePath(QStringLiteral("elsewhere.json")), R"({"planted":"yes"})");
        const QString folder = c.prepare(root);
        StorageManager store;
        EXPECT_FALSE(store.init(folder)) << c.what;
        EXPECT_FALSE(store.containsKey("planted")) << c.what << ": nothing read through it";
        EXPECT_FALSE(store.writeString("key", "value")) << c.what << ": nothing written";
        EXPECT_EQ(readRaw(root.filePath(QStringLiteral("elsewhere.json"))), R"({"planted":"yes"})")
            << c.what;
        EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("real/store.json")))) << c.what;
    }
}

TEST(StorageManager, RefusesADataFolderOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "handing a folder to another user needs root";
    test::StoreTestFolder files;
    const QString folder = files.dir.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chown(folder.toLocal8Bit().constData(), 65534, 65534), 0);
    StorageManager store;
    EXPECT_FALSE(store.init(folder));
    EXPECT_FALSE(store.writeString("key", "value"));
}
