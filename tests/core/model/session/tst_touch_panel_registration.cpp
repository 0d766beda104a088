// A wall panel's registration: its identity from the device's serial number, its record kept
// sealed in the store, and what makes it ask for a certificate and a token.
#include "core/model/session/TouchPanelRegistration.h"
#include "core/model/store/InstallKeyFile.h"
#include "core/model/store/SecureValues.h"
#include "core/model/store/StorageManager.h"
#include "core/model/store/StoreKeys.h"
#include "core/support/JsonCodec.h"
#include "testkit/StoreTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace halvoro;

namespace {

struct SealedStore {
    test::StoreTestFolder folder;
    StorageManager store;
    InstallKeyFile key{folder.keyFolder()};
    SecureValues secrets{key, store};
    SealedStore() { store.init(folder.storeFolder()); }
};

TouchPanelRegistration registered() {
    TouchPanelRegistration registration;
    registration.setUid("SN00000000000042");
    registration.deviceId = 77;
    registration.privateKeyPem = "-----BEGIN EC PRIVATE KEY-----\nsecret\n";
    registration.certificatePem = "-----BEGIN CERTIFICATE-----\nC\n";
    registration.certificateFullchainPem = "-----BEGIN CERTIFICATE-----\nC\nF\n";
    registration.certificateSerial = "0A";
    registration.mtlsToken = "token-text";
    return registration;
}

} // namespace

TEST(TouchPanelRegistration, AFreshDeviceTakesItsIdentityFromItsSerialAndStoresNothingYet) {
    SealedStore stored;
    TouchPanelRegistration registration;
    registration.read(stored.secrets, [] { return std::string("SN00000000000042"); });
    EXPECT_EQ(registration.uid, "HV-AND01SN00000000000042");
    EXPECT_EQ(registration.qrCode, "SN00000000000042");
    ASSERT_EQ(registration.pk.size(), 16u);
    EXPECT_TRUE(std::all_of(registration.pk.begin(), registration.pk.end(),
                            [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
    EXPECT_NE(registration.pk, TouchPanelRegistration::generatePK());
    EXPECT_FALSE(stored.store.containsKey(storeKeys::tpConfig));
    EXPECT_EQ(registration.generateQr("panel.example"),
              "https://panel.example/deviceRegister/SN00000000000042");

    TouchPanelRegistration unknown;
    unknown.read(stored.secrets, [] { return std::string(); });
    EXPECT_EQ(unknown.uid, "");
}

TEST(TouchPanelRegistration, SavedAndReadBackItKeepsEveryFieldAndNoSecretInClear) {
    SealedStore stored;
    const TouchPanelRegistration saved = registered();
    ASSERT_TRUE(saved.saveConfigFile(stored.secrets));
    const std::string raw = stored.store.readString(storeKeys::tpConfig);
    for (const char* secret : {"PRIVATE", "token-text", "SN00000000000042"})
        EXPECT_EQ(raw.find(secret), std::string::npos) << secret;

    TouchPanelRegistration read;
    read.read(stored.secrets, [] { return std::string("OTHER"); });
    EXPECT_EQ(read.toJson(), saved.toJson());

    // Under another installation's key the record is unusable: a new identity, unregistered.
    test::StoreTestFolder otherKey;
    InstallKeyFile key(otherKey.keyFolder());
    SecureValues other(key, stored.store);
    TouchPanelRegistration elsewhere;
    elsewhere.read(other, [] { return std::string("SN00000000000042"); });
    EXPECT_EQ(elsewhere.uid, "HV-AND01SN00000000000042");
    EXPECT_EQ(elsewhere.deviceId, 0);
    EXPECT_FALSE(elsewhere.hasCertificate());
}

TEST(TouchPanelRegistration, ARecordIsReadFieldByFieldUntilOneDoesNotRead) {
    const struct {
        const char* why;
        Json record;
        bool complete;
        std::int64_t deviceId;
        std::string uid;
        bool needsToken;
    } cases[] = {
        {"without deviceId: 0, and no token is asked for whatever the certificate",
         {{"pk", "P"},
          {"qrCode", "Q"},
          {"uid", "U"},
          {"deviceCode", 1},
          {"privateKeyPem", "K"},
          {"certificatePem", "C"}},
         true,
         0,
         "U",
         false},
        {"registered with a certificate and no token",
         {{"pk", "P"},
          {"qrCode", "Q"},
          {"uid", "U"},
          {"deviceCode", 1},
          {"deviceId", 5},
          {"privateKeyPem", "K"},
          {"certificatePem", "C"}},
         true,
         5,
         "U",
         true},
        {"a deviceCode that is no integer stops after the uid",
         {{"pk", "P"}, {"qrCode", "Q"}, {"uid", "U"}, {"deviceCode", "1"}, {"deviceId", 5}},
         false,
         0,
         "U",
         false},
        {"a uid that is no text stops before it",
         {{"pk", "P"}, {"qrCode", "Q"}, {"uid", 3}},
         false,
         0,
         "",
         false},
    };
    for (const auto& c : cases) {
        TouchPanelRegistration registration;
        EXPECT_EQ(registration.fill(c.record), c.complete) << c.why;
        EXPECT_EQ(registration.pk, "P") << c.why;
        EXPECT_EQ(registration.uid, c.uid) << c.why;
        EXPECT_EQ(registration.deviceId, c.deviceId) << c.why;
        EXPECT_EQ(registration.needsTokenRefresh(), c.needsToken) << c.why;
    }
}

TEST(TouchPanelRegistration, ClearingForgetsEverythingButTheDefaults) {
    TouchPanelRegistration registration = registered();
    registration.deviceCode = 4;
    registration.clearMtlsToken();
    EXPECT_TRUE(registration.needsTokenRefresh());
    registration.clearAll();
    EXPECT_EQ(registration.toJson(), TouchPanelRegistration().toJson());
    EXPECT_EQ(registration.deviceCode, 1);
    EXPECT_EQ(TouchPanelRegistration::type, "HV-AND01");
}

// The registration data is enciphered under the serial: whatever the system calls this machine,
// the serial must be a key text.
TEST(TouchPanelRegistration, TheSerialIsMadeAKeyText) {
    const struct {
        const char* serial;
        const char* usable;
    } cases[] = {
        {"SN00000000000042", "SN00000000000042"},
        {"0123456789abcdef0123456789abcdef", "0123456789abcdef0123456789abcdef"},
        {"{6F9619FF-8B86-D011-B42D-00C04FC964FF}", "6F9619FF8B86D011B42D00C04FC964FF"},
        {"6F9619FF-8B86-D011-B42D-00C04FC964FF", "6F9619FF8B86D011B42D00C04FC964FF"},
        // echo -n SN0042 | sha256sum, its first 32 digits
        {"SN0042", "7b93e6499b7f8e6bb327ee26e4d4f6fa"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TouchPanelRegistration::usableSerial(c.serial), c.usable) << c.serial;
        TouchPanelRegistration registration;
        registration.setUid(c.serial);
        EXPECT_EQ(registration.uid, std::string("HV-AND01") + c.usable) << c.serial;
        EXPECT_EQ(registration.qrCode, c.usable) << c.serial;
    }
}
