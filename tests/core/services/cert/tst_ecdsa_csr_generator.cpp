// A touch panel's key pair and signing request, checked by the OpenSSL command-line tool.
#include "core/services/cert/EcdsaCsrGenerator.h"
#include "testkit/DeviceCertificates.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

class CsrGenerator : public ::testing::Test {
protected:
    QString write(const QString& name, const std::string& text) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.c_str());
        return path;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(CsrGenerator, TheRequestVerifiesWithItsSubjectInOrderOnP256AndEcdsaSha256) {
    const EcKeyPair pair = EcKeyPair::generate();
    const std::string csr = EcdsaCsrGenerator::generateCSR("1234", pair, "TP-7F3A");
    const QString file = write(QStringLiteral("csr.pem"), csr);

    const test::OpensslRun verified = test::runOpenssl({"req", "-verify", "-noout", "-in", file});
    EXPECT_EQ(verified.exitCode, 0) << verified.output.toStdString();
    EXPECT_TRUE(verified.output.contains(QStringLiteral("verify OK")))
        << verified.output.toStdString();

    const test::OpensslRun subject = test::runOpenssl({"req", "-subject", "-noout", "-in", file});
    EXPECT_EQ(subject.output.trimmed(),
              QStringLiteral("subject=CN = 1234, O = TP-7F3A, OU = 0, C = IR"));

    const test::OpensslRun text = test::runOpenssl({"req", "-text", "-noout", "-in", file});
    EXPECT_TRUE(text.output.contains(QStringLiteral("Version: 1 (0x0)")));
    EXPECT_TRUE(text.output.contains(QStringLiteral("ASN1 OID: prime256v1")));
    EXPECT_TRUE(text.output.contains(QStringLiteral("Signature Algorithm: ecdsa-with-SHA256")));
    EXPECT_TRUE(
        text.output.contains(QRegularExpression(QStringLiteral("Attributes:\\s+\\(none\\)"))))
        << text.output.toStdString();
}

TEST_F(CsrGenerator, ThePemCutsItsBase64IntoLinesOf64JoinedByCrLf) {
    const std::string csr =
        EcdsaCsrGenerator::generateCSR("1", EcKeyPair::generate(), "organisation");
    const std::string head = "-----BEGIN CERTIFICATE REQUEST-----\n";
    const std::string foot = "\n-----END CERTIFICATE REQUEST-----";
    ASSERT_TRUE(csr.starts_with(head));
    ASSERT_TRUE(csr.ends_with(foot));
    const QString body =
        QString::fromStdString(csr.substr(head.size(), csr.size() - head.size() - foot.size()));
    const QStringList lines = body.split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 1);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 64) << "line " << i;
    EXPECT_LE(lines.back().size(), 64);
    EXPECT_FALSE(body.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
}

TEST_F(CsrGenerator, ThePrivateKeyIsSec1AndBelongsToTheRequest) {
    const EcKeyPair pair = EcKeyPair::generate();
    const std::string key = pair.privateKeyPem();
    EXPECT_TRUE(key.starts_with("-----BEGIN EC PRIVATE KEY-----\n"));
    const QString keyFile = write(QStringLiteral("key.pem"), key);
    const QString csrFile =
        write(QStringLiteral("csr.pem"), EcdsaCsrGenerator::generateCSR("1", pair, "o"));

    const test::OpensslRun fromKey =
        test::runOpenssl({"ec", "-in", keyFile, "-pubout", "-outform", "PEM"});
    const test::OpensslRun fromRequest =
        test::runOpenssl({"req", "-in", csrFile, "-noout", "-pubkey"});
    ASSERT_EQ(fromKey.exitCode, 0) << fromKey.output.toStdString();
    const qsizetype begin = fromKey.output.indexOf(QStringLiteral("-----BEGIN PUBLIC KEY"));
    ASSERT_GE(begin, 0);
    EXPECT_EQ(fromKey.output.mid(begin).trimmed(), fromRequest.output.trimmed());
}

TEST_F(CsrGenerator, EveryPairIsNew) {
    EXPECT_NE(EcKeyPair::generate().privateKeyPem(), EcKeyPair::generate().privateKeyPem());
}
