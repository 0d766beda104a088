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
