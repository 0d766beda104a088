/*
 * Builds the settings in layers: built-in values first, then the JSON bundled as a Qt resource,
 * then the user's file, each overwriting only what it names with an acceptable value. One overlay
 * routine applies both files, so they share the same checks. A rejected value leaves the result of
 * the layer below in place. Nothing is kept between calls, so a changed file shows only in a new
 * load.
 */
#include "core/support/AppSettings.h"

#include "core/support/AppLogger.h"
#include "core/support/AsciiText.h"
#include "core/support/JsonCodec.h"

#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace halvoro {
namespace {

using Json = nlohmann::ordered_json;

// Gives a null Json, which `overlay` skips, when the file cannot be opened or holds no JSON
// object. Failing to open is not logged, since having no settings file is a normal case.
Json readJsonFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Json();
    const QByteArray bytes = file.readAll();
    Json json = parseJsonOrDiscarded(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (json.is_discarded() || !json.is_object()) {
        AppLogger::e(QStringLiteral("settings: %1 is not a JSON object; using defaults").arg(path));
        return Json();
    }
    return json;
}

// The cast matters where char is signed: the byte 0xC3 would read as -61 there and pass a plain
// comparison with 0x80.
bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Copies one value when it has the expected JSON type; anything else keeps the default.
class Overlay {
public:
    // Only a reference is kept, so the JSON must outlive this object.
    explicit Overlay(const Json& json) : json_(json) {}

    void text(const char* key, QString& target) const {
        if (auto* v = find(key, Json::value_t::string))
            target = QString::fromStdString(v->get<std::string>());
    }
    void text(const char* key, std::string& target) const {
        if (auto* v = find(key, Json::value_t::string)) target = v->get<std::string>();
    }
    // An address that must be https and name a host; any other keeps the default.
    void httpsAddress(const char* key, QString& target) const {
        QString address = target;
        text(key, address);
        const QUrl url(address, QUrl::StrictMode);
        if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty())
            target = address;
        else
            AppLogger::e(QStringLiteral("settings: \"%1\" must be an https address with a host")
                             .arg(QLatin1String(key)));
    }
    void texts(const char* key, QStringList& target) const {
        const Json* list = find(key, Json::value_t::array);
        if (!list) return;
        // Collected apart from the target so that the list is taken whole or not at all: one entry
        // that is not a text leaves the target untouched. An empty array is valid and clears the
        // list.
        QStringList read;
        for (const Json& entry : *list) {
            if (!entry.is_string()) {
                AppLogger::e(QStringLiteral("settings: \"%1\" must list texts; keeping the default")
                                 .arg(QLatin1String(key)));
                return;
            }
            read.append(QString::fromStdString(entry.get<std::string>()));
        }
        target = read;
    }
    void boolean(const char* key, bool& target) const {
        if (auto* v = find(key, Json::value_t::boolean)) target = v->get<bool>();
    }
    template <typename Int>
    void integer(const char* key, Int& target, qint64 min, qint64 max) const {
        // Does not go through `find`, which compares one exact type: nlohmann keeps signed and
        // unsigned integers as two types, and a parsed 443 is unsigned. A number written as 443.0
        // is a float and is refused.
        const auto it = json_.find(key);
        if (it == json_.end()) return;
        if (!it->is_number_integer() || it->get<qint64>() < min || it->get<qint64>() > max) {
            AppLogger::e(QStringLiteral("settings: \"%1\" must be an integer from %2 to %3")
                             .arg(QLatin1String(key))
                             .arg(min)
                             .arg(max));
            return;
        }
        // The cast loses nothing as long as the caller's bounds fit Int, as 1 to 65535 does for a
        // quint16 port. Keep that true when adding a setting.
        target = static_cast<Int>(it->get<qint64>());
    }

private:
    // The pointer leads into the JSON itself. A missing key gives null silently, a value of
    // another type gives null and a log line.
    const Json* find(const char* key, Json::value_t type) const {
        const auto it = json_.find(key);
        if (it == json_.end()) return nullptr;
        if (it->type() != type) {
            AppLogger::e(QStringLiteral("settings: \"%1\" has the wrong type; keeping the default")
                             .arg(QLatin1String(key)));
            return nullptr;
        }
        return &*it;
    }
    const Json& json_;
};

void overlay(AppSettings& s, const Json& json) {
    if (!json.is_object()) return;
    const Overlay o(json);
    o.text("apiServer", s.apiServer);
    o.text("crmServer", s.crmServer);
    o.text("mtlsApiServer", s.mtlsApiServer);
    o.text("apiCaFile", s.apiCaFile);
    o.integer("requestTimeoutMs", s.requestTimeoutMs, 1000, 600000);
    o.text("webSite", s.webSite);
    o.text("webApplication", s.webApplication);
    o.text("musicServer", s.musicServer);
    o.text("musicFilesBaseUrl", s.musicFilesBaseUrl);
    // The key travels in every tile's address: only over HTTPS.
    o.httpsAddress("mapTileServer", s.mapTileServer);
    o.text("mapTileApiKey", s.mapTileApiKey);
    // Boards fetch their firmware there: only over HTTPS, so that no one on the way can swap it.
    o.httpsAddress("firmwareDownloadUrl", s.firmwareDownloadUrl);
    o.text("mqttHost", s.mqttHost);
    o.integer("mqttPort", s.mqttPort, 1, 65535);
    o.text("trustStorePath", s.trustStorePath);
    o.integer("boardPort", s.boardPort, 1, 65535);
    o.integer("audioPort", s.audioPort, 1, 65535);
    o.text("microphoneFile", s.microphoneFile);
    o.text("multicastGroup", s.multicastGroup);
    o.text("accessPointAddress", s.accessPointAddress);
    o.text("broadcastAddress", s.broadcastAddress);
    o.texts("boardSearchAddresses", s.boardSearchAddresses);
    o.boolean("touchPanel", s.touchPanel);
    o.texts("mutedNotificationMobiles", s.mutedNotificationMobiles);

    // Works on a copy, so the shared label changes only after the check. The size counts UTF-8
    // bytes: eight letters with one "é" among them make 9 bytes, which is why the ASCII test is
    // needed too.
    std::string label = s.infoLabel;
    o.text("infoLabel", label);
    if (label.size() == 9 && isAscii(label))
        s.infoLabel = label;
    else
        AppLogger::e(QStringLiteral("settings: \"infoLabel\" must be 9 ASCII characters"));

    std::string suffix = s.boardKeySuffix;
    o.text("boardKeySuffix", suffix);
    // The length must be tested as well, because `isHexDigits` accepts an empty text.
    if (suffix.size() == 8 && isHexDigits(suffix))
        s.boardKeySuffix = suffix;
    else
        AppLogger::e(QStringLiteral("settings: \"boardKeySuffix\" must be 8 hexadecimal digits"));

    std::string level(1, s.logLevel);
    o.text("logLevel", level);
    // Takes one of the letters the logger uses for its levels. A word such as "debug" has five
    // characters and leaves the level as it was.
    if (level.size() == 1 && std::string("tdief").find(level[0]) != std::string::npos)
        s.logLevel = level[0];
    o.integer("logFileBytes", s.logFileBytes, 4096, qint64(1) << 30);
    o.integer("logFileCount", s.logFileCount, 1, 100);
}

} // namespace

AppSettings AppSettings::defaults() {
    AppSettings s;
    // The struct starts both log limits at 0, so usable ones are set before the overlay: 1 << 20
    // is 1,048,576 bytes. They stay when the bundled file names none.
    s.logFileBytes = 1 << 20;
    s.logFileCount = 5;
    overlay(s, readJsonFile(QStringLiteral(":/halvoro/settings.json")));
    return s;
}

AppSettings AppSettings::load(const QString& path) {
    AppSettings s = defaults();
    // Must come after the defaults, as the later overlay wins.
    overlay(s, readJsonFile(path));
    return s;
}

QString AppSettings::defaultPath() {
    const QString fromEnvironment = qEnvironmentVariable("HALVORO_SETTINGS");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/settings.json");
}

} // namespace halvoro
