#pragma once

#include "AccountStore.h"
#include "BuildingFiles.h"
#include "CertificateDesk.h"
#include "GuestDesk.h"
#include "IrDesk.h"
#include "MusicLibrary.h"
#include "TicketDesk.h"
#include "core/support/JsonCodec.h"

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace halvoro::fakeapi {

// Where the server settings send clients and boards.
struct ServerAddresses {
    // The MQTT broker; none given: the settings name no broker.
    std::string brokerHost;
    quint16 brokerPort = 0;
    // This server's own port, for the boards' "deviceUrl".
    quint16 apiPort = 0;
};

// Everything the server knows, read from a fixture:
// {"accounts": [...], "guests": [...], "tickets": [...], "helps": {tag: [topics]},
//  "guestMobile": "09000000000", "appVersion": {checkVersion reply}, "ticketPageSize": 10,
//  "panels": [{"uid", "pk"}], "floorImages": {file name: Base64 of the picture},
//  "mapTileKey": the key the street map's tiles ask, "packages": the maker's boards for the
//  device staff's packages, see `packages`}.
// Every key but "accounts" may be left out.
class ApiData {
public:
    // Throws std::invalid_argument for a fixture without that shape.
    explicit ApiData(const Json& fixture);

    // The version of the server settings, which the status reply names as well.
    static constexpr std::int64_t settingsVersion = 1;

    // The server settings, as one line of JSON text: the client escapes raw line breaks.
    Json serverSettings() const;
    // The version check's reply, with the server's time.
    Json appVersion() const;
    Json helpTopics(const std::string& tag) const;
    // The floor-plan picture stored under `fileName`; none when there is none.
    std::optional<QByteArray> floorImage(const std::string& fileName) const;
    // The key a map tile request must carry; "local-map-key" unless the fixture names one.
    const std::string& mapTileKey() const { return mapTileKey_; }

    AccountStore accounts;
    GuestDesk guests;
    BuildingFiles files;
    TicketDesk tickets;
    CertificateDesk certificates;
    // The IR brand database, the same for every account.
    IrDesk irDatabase;
    // The music service and its file store, the same for every account.
    MusicLibrary music;
    ServerAddresses addresses;
    // The maker's boards by uid and what packages they make: {"devices": [board records with
    // "uid", "id", "version_id", "version_default_id", ...], "subVersions": {version id: [{"id"}]},
    // "versionDefaultItemTypes": [...], "reservations": {main board uid: [uids]}}.
    Json packages;
    // The codes sent for changing an alarm panel code, by mobile; each is used up by the change.
    std::map<std::string, std::string> panelCodeChecks;
    // The confirmation code of the latest item share asked for, by source building; each is
    // used up by the share it confirms.
    std::map<std::int64_t, std::string> shareCodes;
    // Where what an SMS would carry goes (a line "code <mobile> <code>").
    std::function<void(const std::string& line)> announce;

private:
    Json helps_;
    Json floorImages_;
    Json appVersion_;
    std::string mapTileKey_;
};

} // namespace halvoro::fakeapi
