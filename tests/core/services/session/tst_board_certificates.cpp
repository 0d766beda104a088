// A board's certificate end to end: its signing request read from the simulated board, signed
// by the local API server and written back; and how a preparation ends otherwise.
#include "core/services/cert/CertificateManager.h"
#include "core/services/cert/EcdsaCsrGenerator.h"
#include "core/services/session/MainService.h"
#include "testkit/CapturedLog.h"
#include "testkit/DeviceCertificates.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LinkWorld.h"
#include "testkit/SimulatedBoardWorld.h"

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

const QString kCsrPath = QStringLiteral("/0:/csr.txt");
const QString kCertPath = QStringLiteral("/0:/deviceCert");

// A main service of `app` whose board certificates are signed through `context`.
struct CertificateService {
    // service is handed the address of certificates, so both must live together in this struct and
    // be destroyed together.
    CertificateService(Application& app, ApiContext& context)
        : certificates(context),
          service({app.auth(), app.store(), app.secrets(), app.server(), app.communicationManager(),
                   app.serverSettings(), app.authFlows(), app.routes(), app.statics(),
                   &app.fileTransfers(), &certificates}) {}
    // Declared ahead of service because members are built in this order and destroyed in reverse:
    // the manager exists before service gets its address and outlives it.
    CertificateManager certificates;
    MainService service;
};

bool logHas(const CapturedLog& log, const std::string& line) {
    return log.text().contains(QString::fromStdString(line));
}

// Counts by path alone, so a signing request that the API refused is counted like one it granted.
int signingRequests(test::FakeApi& api) {
    int count = 0;
    for (const Json& request : api.requests())
        count += request["path"] == "/api/signCertificate";
    return count;
}

class BoardCertificates : public ::testing::Test, protected test::SimulatedBoardWorld {
protected:
    // A fatal failure in start() ends SetUp as a fatal failure too, and GoogleTest then skips the
    // test body instead of running it on a half-started world.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(test::BoardRoute::UdpWithoutKeys)); }

    // Built on the first call and kept, so repeated calls in one test see the same
    // certificatesInProgress and the same attempted marks.
    CertificateService& service() {
        if (!service_) {
            client_ = std::make_unique<test::FakeApiClient>(server.api(), app());
            service_ = std::make_unique<CertificateService>(app(), client_->context);
        }
        return *service_;
    }
    // An empty certificatesInProgress says that the preparation is over, not how it went; the log,
    // the API's requests and the board's files tell the outcome.
    bool waitUntilEnded() {
        return test::waitUntil([this] { return service().service.certificatesInProgress.empty(); });
    }

    CapturedLog log;
    test::DeviceCertificateApi server;
    std::unique_ptr<test::FakeApiClient> client_;
    // Declared last so that it is destroyed first, while the client context it signs through and
    // the API behind that are still there.
    std::unique_ptr<CertificateService> service_;
};

} // namespace

TEST_F(BoardCertificates, TheBoardsRequestIsSignedAndItsCertificateWrittenBackOnce) {
    const std::string csr =
        EcdsaCsrGenerator::generateCSR(test::kCertBoardUid, EcKeyPair::generate(), "board");
    // As a board stores it: a C string.
    ASSERT_TRUE(simulator->fileStore().put(kCsrPath, QByteArray::fromStdString(csr) + '\0'));

    service().service.prepareDeviceCert(board());
    // The second call comes before the event loop has run, so the first is still in progress and
    // this one must return without starting another transfer.
    service().service.prepareDeviceCert(board());
    EXPECT_TRUE(logHas(log, "prepareDeviceCert skipped, already in progress for HV-MAIN-1"));
    ASSERT_TRUE(waitUntilEnded());

    EXPECT_TRUE(logHas(log, "prepareDeviceCert finished for HV-MAIN-1 with sendResult=0"))
        << log.text().toStdString();
    EXPECT_TRUE(service().service.certificateAttempted(board()));
    // Two calls were made and one was skipped, hence a single request.
    EXPECT_EQ(signingRequests(server.api()), 1);
    const auto written = simulator->fileStore().get(kCertPath);
    ASSERT_TRUE(written.has_value());
    // The full chain (certificate and CA) as a C string.
    EXPECT_TRUE(written->startsWith("-----BEGIN CERTIFICATE-----"));
    EXPECT_EQ(written->count("-----BEGIN CERTIFICATE-----"), 2);
    // chopped(1) takes off the closing NUL, so the second half checks that the text itself ends
    // with the last PEM line and its line break.
    EXPECT_TRUE(written->endsWith('\0') && written->chopped(1).endsWith("-----\n"));

    // Now nothing is in progress, so it is the attempted mark that stops this third call; the
    // count of signing requests stays at 1.
    service().service.prepareDeviceCert(board());
    EXPECT_TRUE(logHas(
        log, "prepareDeviceCert skipped, already attempted in this app session for HV-MAIN-1"));
    EXPECT_EQ(signingRequests(server.api()), 1);
}

TEST_F(BoardCertificates, ARequestOfOnlyNulsIsNotSentForSigning) {
    // The file exists and is 24 bytes long, so reading it succeeds and the preparation has to fail
    // on the content.
    ASSERT_TRUE(simulator->fileStore().put(kCsrPath, QByteArray(24, '\0')));
    service().service.prepareDeviceCert(board());
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_TRUE(logHas(log, "prepareDeviceCert failed, invalid CSR content for HV-MAIN-1"))
        << log.text().toStdString();
    EXPECT_EQ(signingRequests(server.api()), 0);
    // A failed preparation marks the board as well, which keeps it from being tried again in the
    // same app session.
    EXPECT_TRUE(service().service.certificateAttempted(board()));
    EXPECT_FALSE(simulator->fileStore().exists(kCertPath));
}

TEST_F(BoardCertificates, ARefusedSigningWritesNothing) {
    // Unlike the NULs this is readable text, so it gets past the content check and ends with the
    // signing error's own message in the log.
    ASSERT_TRUE(simulator->fileStore().put(kCsrPath, "not a certificate request"));
    service().service.prepareDeviceCert(board());
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_TRUE(logHas(log, "prepareDeviceCert failed for HV-MAIN-1: CertificateException: The "
                            "certificate signing request is invalid."))
        << log.text().toStdString();
    EXPECT_TRUE(service().service.certificateAttempted(board()));
    EXPECT_FALSE(simulator->fileStore().exists(kCertPath));
}

// A board that never answers, on the manual clock.
TEST(BoardCertificateTimeLimit, APreparationThatHearsNothingEndsAsATimeOutAndMarksTheBoard) {
    const struct {
        const char* why;
        // What happens to the transfer meanwhile.
        std::function<void(Application&)> meanwhile;
        // Must be a multiple of 1000, as the clock below moves in steps of one second.
        std::int64_t endsAtMs;
    } cases[] = {
        {"the transfer's own 20 s silence limit", [](Application&) {}, 20'000},
        // A synchronisation drops transfers without telling their callers: the wait's own
        // limit ends it.
        {"the transfer dropped", [](Application& app) { app.fileTransfers().removeAllButMusic(); },
         30'000},
    };
    for (const auto& c : cases) {
        CapturedLog log;
        test::LinkWorld world;
        CertificateService certificates(world.app(), world.app().apiContext());
        KnxDevice& board = world.main();
        certificates.service.prepareDeviceCert(board);
        // Runs after prepareDeviceCert so that there is already a transfer to drop.
        c.meanwhile(world.app());
        // Stops one step short of the limit: for 20'000 it advances 19 times, to 19 s, where the
        // preparation must still be running; the single advance after the checks reaches 20 s and
        // must end it.
        for (std::int64_t at = 1000; at < c.endsAtMs; at += 1000)
            world.clock.advance(1000);
        EXPECT_FALSE(certificates.service.certificatesInProgress.empty()) << c.why;
        EXPECT_FALSE(certificates.service.certificateAttempted(board)) << c.why;
        world.clock.advance(1000);
        EXPECT_TRUE(certificates.service.certificatesInProgress.empty()) << c.why;
        EXPECT_TRUE(certificates.service.certificateAttempted(board)) << c.why;
        // Both ways of ending leave the same time-out line, so callers reading the log see no
        // difference between them.
        EXPECT_TRUE(logHas(log, "prepareDeviceCert timeout for " + board.uid))
            << c.why << ": " << log.text().toStdString();
    }
}
