#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace halvoro {

// The settings file read once at start-up. Values the board firmware or the servers must agree
// on (hosts, ports, the packet key label, the suffix of a board's fallback key) live here, never
// in code; the bundled defaults are the file shipped with the application.
struct AppSettings {
    // The API servers' base addresses ("https://host" or "https://host:port").
    QString apiServer;
    QString crmServer;
    // Where a wall panel's requests go over mutual TLS: the main API server unless the
    // installation serves them apart.
    QString mtlsApiServer;
    // A CA file trusted for the API servers besides the system's roots; none when empty.
    QString apiCaFile;
    // How long a server request may take before it fails.
    int requestTimeoutMs = 30000;
    QString webSite;
    // The service's web application, offered when this version is no longer served.
    QString webApplication;
    QString musicServer;
    // Where the online music library's song files and pictures lie (ending in "music/").
    QString musicFilesBaseUrl;
    // The street map's tile service ("https://host" or "https://host:port") and the key it asks
    // of every tile request; the key is never logged.
    QString mapTileServer;
    QString mapTileApiKey;
    // Where boards fetch firmware: it replaces the server's "deviceUrl" in the settings file
    // written to a board. An https address; a file that names another keeps the default.
    QString firmwareDownloadUrl;
    // The broker used when the server settings name none, and its port when they give none.
    QString mqttHost;
    int mqttPort = 0;
    QString trustStorePath;
    quint16 boardPort = 0;
    quint16 audioPort = 0;
    // A WAV file (16-bit mono at 16000 Hz) heard in place of the microphone, as in the demo;
    // empty: the microphone.
    QString microphoneFile;
    QString multicastGroup;
    QString accessPointAddress;
    QString broadcastAddress;
    // Addresses where a board not yet reached is also sought, before the group and broadcast:
    // boards that no broadcast reaches, such as the local demo's, each on a loopback address.
    QStringList boardSearchAddresses;
    // Shared with the board firmware: 9 ASCII characters that start every HKDF info.
    std::string infoLabel;
    // Shared with the board firmware: 8 hexadecimal digits that complete a board's fallback key.
    std::string boardKeySuffix;
    // This computer is a wall touch panel: it starts as one and is registered by the installer.
    bool touchPanel = false;
    // Support staff with these mobile numbers are shown no desktop notification.
    QStringList mutedNotificationMobiles;
    char logLevel = 'i';
    qint64 logFileBytes = 0;
    int logFileCount = 0;

    // The bundled defaults alone.
    static AppSettings defaults();
    // The bundled defaults overlaid by the file at `path`. A missing file gives the defaults; a
    // malformed file or a malformed value is logged and the default kept for what it spoils.
    static AppSettings load(const QString& path);
    // $HALVORO_SETTINGS when set, else settings.json in the user's configuration folder.
    static QString defaultPath();
};

} // namespace halvoro
