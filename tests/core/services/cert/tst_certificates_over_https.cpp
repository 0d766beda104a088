// Signing of touch-panel and board certificates by the local API server, and the mutual-TLS
// client with the certificate it gave out.
#include "core/model/board/KnxDevice.h"
#include "core/services/cert/CertificateManager.h"
#include "core/services/cert/EcdsaCsrGenerator.h"
#include "core/services/cert/MTLSHttpClient.h"
#include "core/services/session/TouchPanelCredentials.h"
#include "core/support/JsonCodec.h"
#include "testca/TestCertificates.h"
#include "testkit/DeviceCertificates.h"
#include "testkit/EventLoopWait.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

const char* const kSignPath = "/api/signCertificate";

class Certificates : public ::testing::Test {
protected:
    Certificates() {
        app.auth().registration.uid = test::kPanelUid;
        app.auth().registration.pk = test::kPanelPk;
        board.pk = test::kCertBoardPk;
    }

    CertificateManager::Outcome
    wait(const std::function<void(CertificateManager&, CertificateManager::Answer)>& call) {
        std::optional<CertificateManager::Outcome> outcome;
        call(manager, [&outcome](CertificateManager::Outcome o) { outcome = std::move(o); });
        EXPECT_TRUE(test::waitUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(CertificateException("no answer"));
    }
    CertificateManager::Outcome requestPanel() {
        return wait([](CertificateManager& m, auto answer) {
            m.requestCertificate("1234", test::kPanelUid, std::move(answer));
        });
    }
    CertificateManager::Outcome signBoard(const std::string& csr) {
        return wait([this, csr](CertificateManager& m, auto answer) {
            m.signCSR(csr, board, std::move(answer));
        });
    }
    static std::string boardCsr() {
        return EcdsaCsrGenerator::generateCSR("HV-MAIN-1", EcKeyPair::generate(), "board");
    }
    MTLSHttpClient::Outcome post(MTLSHttpClient& mtls, const QUrl& url) {
        std::optional<MTLSHttpClient::Outcome> outcome;
        mtls.post(url, TouchPanelCredentials::buildGetTokenBody(app.auth().registration).dump(),
                  {{"X-Panel", "1"}},
                  [&outcome](MTLSHttpClient::Outcome o) { outcome = std::move(o); });
        EXPECT_TRUE(test::waitUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(MTLSException("no answer"));
    }
    void fault(const Json& body) {
        server.api().setFault({{"path", kSignPath}, {"status", 200}, {"body", body}});
    }

    test::DeviceCertificateApi server;
    test::TestApp app;
    test::FakeApiClient client{server.api(), app.app};
    CertificateManager manager{client.context};
    KnxDevice board{100, test::kCertBoardUid};
};

std::string messageOf(const CertificateManager::Outcome& outcome) {
    const auto* error = std::get_if<CertificateException>(&outcome);
    return error ? error->message : "(a result)";
}

} // namespace

TEST_F(Certificates, APanelGetsACertificateForItsNewKeyAndTalksMutualTlsWithIt) {
    const CertificateManager::Outcome outcome = requestPanel();
    ASSERT_TRUE(std::holds_alternative<CertificateResult>(outcome)) << messageOf(outcome);
    const auto& result = std::get<CertificateResult>(outcome);
    EXPECT_TRUE(result.privateKeyPem.starts_with("-----BEGIN EC PRIVATE KEY-----"));
    EXPECT_TRUE(result.fullchainPem.starts_with(result.certificatePem));
    EXPECT_FALSE(result.serial.empty());
    EXPECT_TRUE(result.validFrom && result.validTo);
    EXPECT_EQ(QString::fromStdString(result.toString()).contains(QStringLiteral("PRIVATE")), false);

    // The server's CA issued it for the request's subject.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("cert.pem")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(result.certificatePem.c_str());
    file.close();
    const test::OpensslRun verified =
        test::runOpenssl({"verify", "-CAfile", server.api().caFile(), file.fileName()});
    EXPECT_EQ(verified.exitCode, 0) << verified.output.toStdString();
    EXPECT_TRUE(test::runOpenssl({"x509", "-noout", "-subject", "-in", file.fileName()})
                    .output.contains(QStringLiteral("CN = 1234, O = TP-7F3A, OU = 0, C = IR")));

    // The panel's enciphered request named it and no plain request went along.
    const Json requests = server.api().requests();
    ASSERT_EQ(requests.size(), 1u);
    const Json body = parseJson(requests[0]["body"].get<std::string>());
    EXPECT_EQ(body["uid"], test::kPanelUid);
    EXPECT_FALSE(body.contains("csr"));

    MTLSHttpClient mtls(client.http, result.privateKeyPem, result.certificatePem);
    const MTLSHttpClient::Outcome answer =
        post(mtls, server.api().mutualTlsUrl(QStringLiteral("/api/mtls/getToken/1234")));
    ASSERT_TRUE(std::holds_alternative<MTLSResponse>(answer))
        << std::get<MTLSException>(answer).message;
    const auto& response = std::get<MTLSResponse>(answer);
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_TRUE(response.jsonBody().value("access_token", std::string()).size() > 0)
        << response.toString();

    // Closed, it makes a new network for the next request.
    mtls.close();
    EXPECT_TRUE(std::holds_alternative<MTLSResponse>(
        post(mtls, server.api().mutualTlsUrl(QStringLiteral("/api/mtls/getToken/1234")))));
}

TEST_F(Certificates, TheMutualTlsListenerAnswersNoClientWithoutACertificate) {
    QNetworkAccessManager network;
    QNetworkRequest request = server.api().networkRequest(
        server.api().mutualTlsUrl(QStringLiteral("/api/mtls/getToken/1234")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = network.post(request, QByteArray("{}"));
    ASSERT_TRUE(test::waitUntil([reply] { return reply->isFinished(); }));
    EXPECT_FALSE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
    EXPECT_NE(reply->error(), QNetworkReply::NoError);
    reply->deleteLater();
}

TEST_F(Certificates, MutualTlsFailsWithoutACertificateOfTheServersCa) {
    QTemporaryDir otherCa;
    const testca::ServerCertificateFiles other = testca::writeServerCertificates(otherCa.path());
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    };
    const struct {
        const char* why;
        std::string key;
        std::string certificate;
    } cases[] = {
        {"no certificate at all", "", ""},
        {"a certificate of another CA", read(other.keyFile), read(other.certFile)},
    };
    for (const auto& c : cases) {
        MTLSHttpClient mtls(client.http, c.key, c.certificate);
        const MTLSHttpClient::Outcome answer =
            post(mtls, server.api().mutualTlsUrl(QStringLiteral("/api/mtls/getToken/1234")));
        ASSERT_TRUE(std::holds_alternative<MTLSException>(answer)) << c.why;
        EXPECT_TRUE(
            std::get<MTLSException>(answer).message.starts_with("خطا در ارسال درخواست mTLS: "))
            << c.why << ": " << std::get<MTLSException>(answer).message;
    }
}

TEST_F(Certificates, ABoardsRequestIsSignedOnItsBehalf) {
    const std::string csr = boardCsr();
    const CertificateManager::Outcome outcome = signBoard(csr);
    ASSERT_TRUE(std::holds_alternative<CertificateResult>(outcome)) << messageOf(outcome);
    const auto& result = std::get<CertificateResult>(outcome);
    EXPECT_EQ(result.privateKeyPem, "");
    EXPECT_TRUE(result.fullchainPem.starts_with(result.certificatePem));
    // The board's request goes in plain as well.
    const Json body = parseJson(server.api().requests()[0]["body"].get<std::string>());
    EXPECT_EQ(body["csr"], csr);
    EXPECT_EQ(body["uid"], test::kCertBoardUid);
}

TEST_F(Certificates, TheServersRefusalCarriesItsMessage) {
    board.pk = "00000000000000000000000000000000"; // not the board's key
    EXPECT_EQ(messageOf(signBoard(boardCsr())), "The data does not decipher.");
}

TEST_F(Certificates, RepliesReadAsTheirKindAsks) {
    const struct {
        const char* why;
        bool panel;
        Json reply;
        // The certificate, chain and serial read, or the failure's message.
        std::string chain = {}, serial = {}, error = {};
    } cases[] = {
        {"a board's empty chain is its certificate",
         false,
         {{"success", true}, {"certificate", "C"}, {"fullchain", ""}, {"serial", "5"}},
         "C",
         "5"},
        {"a board's reply without serial",
         false,
         {{"success", true}, {"certificate", "C"}, {"fullchain", "F"}},
         "F",
         ""},
        {"a board's reply without certificate",
         false,
         {{"success", true}, {"fullchain", "F"}},
         "",
         "",
         "the reply has no \"certificate\" text"},
        {"a panel's reply without chain",
         true,
         {{"success", true}, {"certificate", "C"}, {"serial", "5"}},
         "",
         "",
         "the reply has no \"fullchain\" text"},
        {"a refusal without message", true, {{"success", false}}, "", "", "خطای ناشناخته"},
        {"a refusal without message for a board",
         false,
         {{"success", false}},
         "",
         "",
         "خطای ناشناخته"},
        {"a refusal with message", false, {{"success", false}, {"message", "no"}}, "", "", "no"},
        {"no JSON", false, "", "", "", "the reply does not read as JSON"},
    };
    for (const auto& c : cases) {
        fault(c.reply);
        const CertificateManager::Outcome outcome = c.panel ? requestPanel() : signBoard("CSR");
        if (c.error.empty()) {
            ASSERT_TRUE(std::holds_alternative<CertificateResult>(outcome))
                << c.why << ": " << messageOf(outcome);
            EXPECT_EQ(std::get<CertificateResult>(outcome).fullchainPem, c.chain) << c.why;
            EXPECT_EQ(std::get<CertificateResult>(outcome).serial, c.serial) << c.why;
        } else {
            EXPECT_EQ(messageOf(outcome), c.error) << c.why;
        }
    }
}
