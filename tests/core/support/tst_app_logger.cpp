#include "core/support/AppLogger.h"
#include "testkit/StoreTestFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace halvoro;

TEST(AppLogger, RedactsSecrets) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {R"({"token":"abc.def","id":5})", R"({"token":"***","id":5})"},
        {R"({"crmToken": "x\"y", "name":"n"})", R"({"crmToken": "***", "name":"n"})"},
        {R"({"password":"p","pk":"0123456789abcdef"})", R"({"password":"***","pk":"***"})"},
        {R"({"sessionKey":12345})", R"({"sessionKey":"***"})"},
        {"Authorization: Bearer eyJhbGciOi", "Authorization: Bearer ***"},
        {R"({"byKey":true,"keyId":3})", R"({"byKey":true,"keyId":3})"},
        {R"({"uid":"HV-MAIN-1","boardId":"HV-MAIN-2","id":5})",
         R"({"uid":"***","boardId":"***","id":5})"},
        {R"({"ssid":"home","pass":"pass phrase"})", R"({"ssid":"home","pass":"***"})"},
        {R"({"mobile":"09120000001","sessionInfo":"abc","sessionId":7})",
         R"({"mobile":"***","sessionInfo":"***","sessionId":7})"},
        {"packet received deviceId=5 deviceUid=HV-MAIN-1 sessionInfo=abc counter=9",
         "packet received deviceId=5 deviceUid=*** sessionInfo=*** counter=9"},
        {"login uid=HV-1, mobile=0912; pass=x", "login uid=***, mobile=***; pass=***"},
        {"a plain sentence = uid unmasked", "a plain sentence = uid unmasked"},
        {"plain text stays", "plain text stays"},
        {R"({"privateKeyPem":"-----BEGIN EC PRIVATE KEY-----\nMHcC\n-----END EC PRIVATE KEY-----"})",
         R"({"privateKeyPem":"***"})"},
        {R"({"private_key":"MHcCAQEE","certificate":"MIIB"})",
         R"({"private_key":"***","certificate":"MIIB"})"},
        {"key made:\n-----BEGIN PRIVATE KEY-----\nMIGHAgEA\n-----END PRIVATE KEY-----\ndone",
         "key made:\n-----BEGIN PRIVATE KEY-----***-----END PRIVATE KEY-----\ndone"},
        {"-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----",
         "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----"},
        // Names in any letter case, and the codes a user types.
        {R"({"Token":"t","PASSWORD":"p","Mobile":"0912"})",
         R"({"Token":"***","PASSWORD":"***","Mobile":"***"})"},
        {R"({"verification":"12345","code":"24680","codeLength":5})",
         R"({"verification":"***","code":"***","codeLength":5})"},
        {"changePassword verification=12345 code=1234 password=1111",
         "changePassword verification=*** code=*** password=***"},
        {R"({"api_key":"a","apikey":"b","mapTileApiKey":"c","apiKey":"d"})",
         R"({"api_key":"***","apikey":"***","mapTileApiKey":"***","apiKey":"***"})"},
        {"GET /tiles/3/4/5.png?mapTileApiKey=k1 HTTP/1.1",
         "GET /tiles/3/4/5.png?mapTileApiKey=*** HTTP/1.1"},
        // Header lines, whose words are joined by hyphens.
        {"request headers:\nHost: tiles.example\nx-api-key: k2\nAccept: image/png",
         "request headers:\nHost: tiles.example\nx-api-key: ***\nAccept: image/png"},
        {"X-Api-Key:k3", "X-Api-Key:***"},
        {"Session-Token: abc def", "Session-Token: ***"},
        {"refused: not found", "refused: not found"},
        // A private key cut short: masked to the end.
        {"key made:\n-----BEGIN EC PRIVATE KEY-----\nMHcCAQEEIB",
         "key made:\n-----BEGIN EC PRIVATE KEY-----***"},
        {R"({"pem":"-----BEGIN PRIVATE KEY-----\nMIGHAgEA\n-----END PRIVATE KEY-----","more":)"
         R"("-----BEGIN PRIVATE KEY-----\nMIGH"})",
         R"({"pem":"-----BEGIN PRIVATE KEY-----***-----END PRIVATE KEY-----","more":)"
         R"("-----BEGIN PRIVATE KEY-----***)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppLogger::redact(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(AppLogger, RotatesFilesAndKeepsTheCount) {
    QTemporaryDir dir;
    AppLogger::setStderrEnabled(false);
    AppLogger::setLevel(AppLogger::Level::Trace);
    AppLogger::openFile(dir.path(), 1024, 3);
    const QString line(100, QLatin1Char('x'));
    for (int n = 0; n < 100; ++n)
        AppLogger::i(line);
    AppLogger::e(QStringLiteral(R"({"token":"top-secret"})"));
    AppLogger::closeFile();
    AppLogger::setLevel(AppLogger::Level::Fatal);
    AppLogger::setStderrEnabled(true);

    const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"halvoro.log", "halvoro.log.1", "halvoro.log.2"}));
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        EXPECT_LE(content.size(), 1024);
        EXPECT_FALSE(content.contains("top-secret"));
    }
}

TEST(AppLogger, OnlyTheUserCanReadTheLog) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("logs"));
    AppLogger::setStderrEnabled(false);
    AppLogger::setLevel(AppLogger::Level::Trace);
    AppLogger::openFile(folder, 1024, 2);
    for (int n = 0; n < 30; ++n) // past one rotation
        AppLogger::i(QString(100, QLatin1Char('x')));
    AppLogger::closeFile();
    AppLogger::setLevel(AppLogger::Level::Fatal);
    AppLogger::setStderrEnabled(true);
    EXPECT_EQ(test::modeOf(folder), 0700);
    for (const char* name : {"halvoro.log", "halvoro.log.1"})
        EXPECT_EQ(test::modeOf(folder + QLatin1Char('/') + QLatin1String(name)), 0600) << name;
}
