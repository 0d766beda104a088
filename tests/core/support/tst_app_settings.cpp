#include "core/support/AppSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace halvoro;

namespace {

QString writeFile(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

} // namespace

TEST(AppSettings, BundledDefaultsCoverEveryValue) {
    const AppSettings s = AppSettings::defaults();
    EXPECT_EQ(s.boardPort, 50123);
    EXPECT_EQ(s.audioPort, 50124);
    EXPECT_EQ(s.multicastGroup, QStringLiteral("232.15.11.12"));
    EXPECT_EQ(s.accessPointAddress, QStringLiteral("192.168.4.1"));
    EXPECT_EQ(s.broadcastAddress, QStringLiteral("255.255.255.255"));
    EXPECT_EQ(s.infoLabel.size(), 9u);
    EXPECT_EQ(s.boardKeySuffix.size(), 8u);
    EXPECT_FALSE(s.apiServer.isEmpty());
    EXPECT_FALSE(s.webSite.isEmpty());
    EXPECT_FALSE(s.trustStorePath.isEmpty());
    EXPECT_GT(s.mqttPort, 0);
    EXPECT_TRUE(s.firmwareDownloadUrl.startsWith(QLatin1String("https://")));
}

TEST(AppSettings, FileOverridesOnlyWhatItHolds) {
    QTemporaryDir dir;
    const AppSettings s =
        AppSettings::load(writeFile(dir, R"({"infoLabel": "TESTLABEL", "boardPort": 40000,
                                             "touchPanel": true,
                                             "mapTileServer": "https://tiles.example:8443",
                                             "musicFilesBaseUrl": "https://files.example/music/",
                                             "firmwareDownloadUrl": "https://fw.example/get",
                                             "boardSearchAddresses": ["127.0.0.2"]})"));
    EXPECT_EQ(s.infoLabel, "TESTLABEL");
    EXPECT_EQ(s.mapTileServer, QStringLiteral("https://tiles.example:8443"));
    EXPECT_EQ(s.musicFilesBaseUrl, QStringLiteral("https://files.example/music/"));
    EXPECT_TRUE(AppSettings::defaults().musicFilesBaseUrl.endsWith(QLatin1String("music/")));
    EXPECT_EQ(s.firmwareDownloadUrl, QStringLiteral("https://fw.example/get"));
    EXPECT_EQ(s.boardPort, 40000);
    EXPECT_TRUE(s.touchPanel);
    EXPECT_FALSE(AppSettings::defaults().touchPanel);
    EXPECT_EQ(s.boardKeySuffix, AppSettings::defaults().boardKeySuffix);
    EXPECT_EQ(s.boardSearchAddresses, QStringList{QStringLiteral("127.0.0.2")});
    EXPECT_TRUE(AppSettings::defaults().boardSearchAddresses.isEmpty());
}

TEST(AppSettings, BadValuesKeepTheirDefaults) {
    struct Case {
        const char* json;
    };
    const Case cases[] = {
        {R"({"infoLabel": "SHORT"})"},         // not 9 characters
        {R"({"infoLabel": "ÄÖÜÄÖÜÄ"})"},       // not ASCII
        {R"({"boardKeySuffix": "XYZ12345"})"}, // not hexadecimal
        {R"({"boardPort": 70000})"},           // out of range
        {R"({"boardPort": "50123"})"},         // wrong type
        {R"({"touchPanel": "true"})"},         // a text, not a boolean
        {R"([1, 2, 3])"},                      // not an object
        {R"({"infoLabel": )"},                 // malformed
        {R"({"firmwareDownloadUrl": "http://firmware.example/firmware/download.php"})"},
        {R"({"mapTileServer": "http://tiles.example"})"}, // the key would travel in the clear
        {R"({"mapTileServer": "https://"})"},             // no host
        {R"({"firmwareDownloadUrl": "https://"})"},
        {R"({"firmwareDownloadUrl": "https:///firmware/download.php"})"},
        {R"({"mapTileServer": "https://:8443"})"},
        {R"({"mapTileServer": "https://tiles example"})"},
    };
    const AppSettings defaults = AppSettings::defaults();
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const AppSettings s = AppSettings::load(writeFile(dir, c.json));
        EXPECT_EQ(s.infoLabel, defaults.infoLabel) << c.json;
        EXPECT_EQ(s.boardKeySuffix, defaults.boardKeySuffix) << c.json;
        EXPECT_EQ(s.boardPort, defaults.boardPort) << c.json;
        EXPECT_FALSE(s.touchPanel) << c.json;
        EXPECT_EQ(s.firmwareDownloadUrl, defaults.firmwareDownloadUrl) << c.json;
        EXPECT_EQ(s.mapTileServer, defaults.mapTileServer) << c.json;
    }
}

TEST(AppSettings, MissingFileGivesDefaults) {
    const AppSettings s = AppSettings::load(QStringLiteral("/nonexistent/settings.json"));
    EXPECT_EQ(s.infoLabel, AppSettings::defaults().infoLabel);
}
