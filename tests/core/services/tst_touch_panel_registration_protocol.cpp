// An installer's program reads and writes this computer's wall-panel registration over UDP while
// the registration page is open.
#include "core/link/LocalUDP.h"
#include "core/model/store/SecureValues.h"
#include "core/protocol/wire/Cipher.h"
#include "core/services/TouchPanelRegistrationProtocol.h"
#include "core/support/JsonCodec.h"
#include "testkit/EventLoopWait.h"
#include "testkit/TransportFixtures.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

constexpr char kSerial[] = "SN00000000000042";

struct RegistrationWorld {
    test::LoopbackPeer installer;
    test::TestApp app{{.boardPort = installer.port()}};
    Application& application = app.app;
    TouchPanelRegistration& registration = application.auth().registration;
    TouchPanelRegistrationProtocol protocol{{application.auth(), application.secrets(),
                                             application.communicationManager(),
                                             application.touchPanelManager()}};
    int changes = 0;

    RegistrationWorld() {
        registration.setUid(kSerial);
        registration.privateKeyPem = "-----BEGIN EC PRIVATE KEY-----";
        registration.mtlsToken = "token-text";
        application.communicationManager().localUDP()->startListening();
    }
    void send(const Json& message) {
        installer.sendTo(application.communicationManager().localUDP()->localPort(),
                         test::legacyFrame(CommandTypes::COMM_TP_REGISTER, message.dump()));
    }
    // The answers so far, after `count` arrived.
    std::vector<Json> answers(std::size_t count) {
        EXPECT_TRUE(installer.waitFor(count));
        std::vector<Json> out;
        for (const QByteArray& datagram : installer.received)
            out.push_back(parseJson(datagram.toStdString()));
        return out;
    }
    static std::string deciphered(const std::string& data) {
        const std::string text = Cipher(kSerial).decryptBase64(data);
        return text.substr(0, text.rfind('}') + 1);
    }
};

} // namespace

TEST(TouchPanelRegistrationProtocol, AReadIsAnsweredWithWhatAnyLanPeerMaySee) {
    RegistrationWorld world;
    world.protocol.open([&] { ++world.changes; });
    world.send({{"command", 2}});
    const std::vector<Json> answers = world.answers(1);
    ASSERT_EQ(answers.size(), 1u);
    const Json& answer = answers[0];
    EXPECT_EQ(answer["uid"], "HV-AND01SN00000000000042");
    EXPECT_EQ(answer["type"], "HV-AND01");
    EXPECT_EQ(answer["firmware"], 1);
    EXPECT_EQ(answer["result"], 0);
    EXPECT_EQ(answer["command"], 2);
    const Json data = parseJson(RegistrationWorld::deciphered(answer["data"].get<std::string>()));
    EXPECT_EQ(data["pk"], world.registration.pk);
    EXPECT_EQ(data["deviceId"], 0);
    for (const char* secret : {"privateKeyPem", "certificatePem", "mtlsToken"})
        EXPECT_FALSE(data.contains(secret)) << secret;
}

// A Windows machine's id is a GUID of 36 characters: the data must still be there and read.
TEST(TouchPanelRegistrationProtocol, ThePanelsDataReadsWhateverTheMachinesIdLooksLike) {
    RegistrationWorld world;
    world.registration.setUid("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    const std::string data = TouchPanelRegistrationProtocol::encryptData(world.registration);
    ASSERT_FALSE(data.empty());
    const std::string text = Cipher("6F9619FF8B86D011B42D00C04FC964FF").decryptBase64(data);
    EXPECT_EQ(parseJson(text.substr(0, text.rfind('}') + 1))["pk"], world.registration.pk);
}

TEST(TouchPanelRegistrationProtocol, AWriteGivesThePanelItsBoardAndIsSavedButNeverItsSecrets) {
    RegistrationWorld world;
    world.protocol.open([&] { ++world.changes; });
    const Json written{
        {"pk", "fedcba9876543210"}, {"qrCode", kSerial}, {"uid", world.registration.uid},
        {"deviceCode", 1},          {"deviceId", 55},    {"privateKeyPem", "planted"}};
    const Json write{{"command", 1},
                     {"uid", world.registration.uid},
                     {"data", Cipher(kSerial).encryptStringWithZeroPadding(written.dump())}};

    // Before any read the write is applied, without an answer.
    world.send(write);
    ASSERT_TRUE(test::waitUntil([&] { return world.changes == 1; }));
    EXPECT_EQ(world.registration.deviceId, 55);
    EXPECT_EQ(world.registration.pk, "fedcba9876543210");
    EXPECT_EQ(world.registration.privateKeyPem, "-----BEGIN EC PRIVATE KEY-----");
    EXPECT_TRUE(world.application.secrets().readTouchPanelConfig());

    // After a read, a write is answered as it now stands.
    world.send({{"command", 2}});
    world.send(write);
    const std::vector<Json> answers = world.answers(2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1]["command"], 1);
    EXPECT_EQ(parseJson(RegistrationWorld::deciphered(answers[1]["data"]))["deviceId"], 55);
    EXPECT_EQ(world.installer.received.size(), 2u);
}

TEST(TouchPanelRegistrationProtocol, NothingIsTakenOrAnsweredWhileThePageIsClosed) {
    RegistrationWorld world;
    world.protocol.open([&] { ++world.changes; });
    world.protocol.close();
    const std::string pk = world.registration.pk;
    world.send({{"command", 2}});
    world.send({{"command", 1}, {"uid", "HV-AND01OTHER0000000000"}, {"data", ""}});
    // The closed page's messages arrive, and are dropped, before it opens again.
    ASSERT_TRUE(world.installer.waitHandled(
        world.application, world.application.communicationManager().localUDP()->localPort()));
    world.protocol.open([&] { ++world.changes; });
    world.send({{"command", 2}});
    const std::vector<Json> answers = world.answers(1);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(world.changes, 0);
    EXPECT_EQ(world.registration.pk, pk);
    EXPECT_EQ(world.registration.uid, "HV-AND01SN00000000000042");
}
