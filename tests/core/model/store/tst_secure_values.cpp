#include "core/model/store/InstallKeyFile.h"
#include "core/model/store/SecureValues.h"
#include "core/model/store/StoreKeys.h"
#include "core/protocol/wire/Cipher.h"
#include "core/support/JsonTextWriter.h"
#include "testkit/StoreTestFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace halvoro;
using halvoro::test::modeOf;

namespace {

const std::string kUser = R"({"id":7,"mobile":"09121234567","token":"secret-token"})";
// As the server writes them: a raw line break inside a text is not strict JSON.
const std::string kSettings = "{\"mqtt\":{\"password\":\"broker-secret\"},\"note\":\"a\nb\"}";
const std::string kMobile = "09121234567";

class SecureValuesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.init(files.storeFolder())); }

    QByteArray keyFileBytes() const {
        QFile file(keys.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void replaceKeyFile(const QByteArray& bytes) {
        QFile file(keys.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    test::StoreTestFolder files;
    InstallKeyFile keys{files.keyFolder()};
    StorageManager store;
    SecureValues secure{keys, store};
};

// The key a stored record would have had if it were derived from the mobile number.
std::string mobileKeyText(const std::string& mobile) {
    return QByteArray::fromStdString(mobile).toBase64().toStdString();
}

} // namespace

TEST_F(SecureValuesTest, EachValueRoundTripsAcrossARestart) {
    ASSERT_TRUE(secure.writeUser(kUser));
    ASSERT_TRUE(secure.writeServerConfigs(kSettings));
    // Guest records of every padding length, 1 to 16 bytes.
    for (int extra = 0; extra < 16; ++extra) {
        const std::string guest = R"({"uuid":")" + std::string(std::size_t(extra), 'g') + "\"}";
        ASSERT_TRUE(secure.writeGuest(guest));
        EXPECT_EQ(secure.readGuest(), guest) << "length " << guest.size();
    }

    StorageManager reopenedStore;
    ASSERT_TRUE(reopenedStore.init(files.storeFolder()));
    InstallKeyFile reopenedKeys(files.keyFolder());
    const SecureValues reopened(reopenedKeys, reopenedStore);
    EXPECT_EQ(reopened.readUser(), kUser);
    EXPECT_EQ(reopened.readServerConfigs(), kSettings);
    EXPECT_EQ(reopened.readGuest(), R"({"uuid":"ggggggggggggggg"})");
}

TEST_F(SecureValuesTest, NothingIsStoredWithoutAValue) {
    EXPECT_EQ(secure.readUser(), std::nullopt);
    EXPECT_EQ(secure.readGuest(), std::nullopt);
    EXPECT_EQ(secure.readServerConfigs(), std::nullopt);
    EXPECT_FALSE(QFile::exists(keys.path())); // reading makes no key
}

TEST_F(SecureValuesTest, StoredFormIsTheLegacyCipherUnderTheInstallKeyNotTheMobileNumber) {
    store.writeString(storeKeys::mobile, kMobile);
    ASSERT_TRUE(secure.writeUser(kUser));
    ASSERT_TRUE(secure.writeServerConfigs(kSettings));
    const std::string storedUser = store.readString(storeKeys::user);
    const std::string storedSettings = store.readString(storeKeys::serverConfigs);
    EXPECT_EQ(storedUser.find("secret-token"), std::string::npos);

    const Cipher byMobile(mobileKeyText(kMobile));
    EXPECT_EQ(byMobile.decryptBase64(storedUser).find("secret-token"), std::string::npos);
    EXPECT_EQ(byMobile.decryptBase64(storedSettings).find("broker-secret"), std::string::npos);

    // Base64 of AES-ECB: PKCS#7 padding for the record, zero padding for the settings.
    const Cipher byInstallKey(keys.readKey()->toHex().toStdString());
    EXPECT_EQ(storedUser, byInstallKey.encryptString(kUser));
    EXPECT_EQ(storedSettings, byInstallKey.encryptStringWithZeroPadding(kSettings));
}

TEST_F(SecureValuesTest, AMissingOrGarbledKeyMeansNoStoredSession) {
    store.writeString(storeKeys::mobile, kMobile);
    ASSERT_TRUE(secure.writeUser(kUser));
    ASSERT_TRUE(secure.writeGuest(kUser));
    const std::string sealedUser = store.readString(storeKeys::user);
    const QByteArray goodKey = keyFileBytes();

    const std::pair<const char*, QByteArray> keyFiles[] = {
        {"garbled", "not a key at all"},
        {"wrong length", goodKey.left(30)},
        {"not hexadecimal", QByteArray(32, 'z')},
        {"another key", QByteArray(32, '7')},
    };
    for (const auto& [what, bytes] : keyFiles) {
        SCOPED_TRACE(what);
        replaceKeyFile(bytes);
        EXPECT_EQ(secure.readUser(), std::nullopt);
        EXPECT_EQ(secure.readGuest(), std::nullopt);
        EXPECT_EQ(keyFileBytes(), bytes); // reading never replaces the key
    }
    QFile::remove(keys.path());
    EXPECT_EQ(secure.readUser(), std::nullopt);

    // The other keys are untouched.
    EXPECT_EQ(store.readString(storeKeys::user), sealedUser);
    EXPECT_EQ(store.readString(storeKeys::mobile), kMobile);
    EXPECT_TRUE(store.containsKey(storeKeys::guest));
}

TEST_F(SecureValuesTest, AWriteAfterAGarbledKeyMakesANewKeyAndKeepsTheOldFile) {
    ASSERT_TRUE(secure.writeUser(kUser));
    replaceKeyFile("garbled");
    ASSERT_TRUE(secure.writeUser(kUser));
    EXPECT_EQ(secure.readUser(), kUser);
    const QStringList aside =
        QDir(files.keyFolder()).entryList({QStringLiteral("install.key.broken-*")}, QDir::Files);
    EXPECT_EQ(aside.size(), 1);
}

TEST_F(SecureValuesTest, TheKeyLivesApartAndOnlyTheUserCanReadIt) {
    ASSERT_TRUE(secure.writeUser(kUser));
    EXPECT_EQ(modeOf(keys.path()), 0600);
    EXPECT_EQ(modeOf(files.keyFolder()), 0700);
    EXPECT_EQ(modeOf(StorageManager::filePath(files.storeFolder())), 0600);
    EXPECT_EQ(keys.readKey()->size(), InstallKeyStore::kKeyBytes);
    EXPECT_NE(InstallKeyFile::defaultFolder(), StorageManager::defaultFolder());
}

// A record sealed as it is written reads back as the text written, however large; one that
// fails in the middle of its writing leaves the record stored before.
TEST_F(SecureValuesTest, ARecordIsSealedAsItIsWrittenAndAFailedOneLeavesTheLastOne) {
    const auto manyItems = [](JsonTextWriter& out) {
        out.beginObject().key("items").beginArray();
        for (std::int64_t i = 0; i < 20'000; ++i)
            out.beginObject().key("id").value(i).key("token").value("secret-token").endObject();
        out.endArray().endObject();
    };
    JsonTextWriter whole;
    manyItems(whole);
    const std::string expected = whole.take();
    ASSERT_GT(expected.size(), 200'000u);
    for (const std::size_t guess : {std::size_t{0}, expected.size(), std::size_t{10}}) {
        ASSERT_TRUE(secure.writeUserRecord(manyItems, guess));
        EXPECT_EQ(secure.readUser(), expected);
    }
    const std::string sealed = store.readString(storeKeys::user);
    EXPECT_EQ(sealed.find("secret-token"), std::string::npos);

    const auto brokenHalfway = [&manyItems](JsonTextWriter& out) {
        manyItems(out);
        out.value(std::string_view("\xff"));
    };
    EXPECT_FALSE(secure.writeUserRecord(brokenHalfway, expected.size()));
    EXPECT_FALSE(secure.writeGuestRecord(brokenHalfway, 0));
    EXPECT_EQ(store.readString(storeKeys::user), sealed);
    EXPECT_FALSE(store.containsKey(storeKeys::guest));
}

TEST_F(SecureValuesTest, AValueThatDoesNotDecipherIsAbsent) {
    ASSERT_TRUE(secure.writeUser(kUser));
    for (const char* stored : {"", "not base64 !", "AAAA", "QUJDREVGR0hJSktMTU5PUA=="}) {
        store.writeString(storeKeys::user, stored);
        EXPECT_EQ(secure.readUser(), std::nullopt) << stored;
    }
}
