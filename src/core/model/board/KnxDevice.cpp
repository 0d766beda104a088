/*
 * Converts a board record to and from JSON and answers questions that need only the record and its
 * building. One field table drives both fromJson and toJson, so a field added there is read and
 * stored alike; toJsonDb writes a smaller set under the boards' own keys. Reading leaves building,
 * context and deviceMode at their defaults, and until building is set mainBoard gives null and
 * leadsItsBuilding false.
 */
#include "core/model/board/KnxDevice.h"

#include "core/model/building/Building.h"
#include "core/support/JsonFields.h"
#include "core/support/Utf8Text.h"

namespace halvoro {

KnxDevice::KnxDevice(std::int64_t boardId, std::string boardUid, std::int64_t boardAddress)
    : id(boardId), uid(std::move(boardUid)), address(boardAddress) {}

KnxDevice::~KnxDevice() = default;

namespace {

constexpr json::Field<KnxDevice> boardFields[] = {
    json::field<&KnxDevice::id>("id", json::required),
    json::field<&KnxDevice::uid>("uid", json::required),
    json::field<&KnxDevice::qrCode>("qr_code"),
    json::field<&KnxDevice::pk>("pk"),
    json::field<&KnxDevice::dv>("dv"),
    json::field<&KnxDevice::versionId>("version_id"),
    json::field<&KnxDevice::installedVersion>("installed_version"),
    json::field<&KnxDevice::versionDefaultId>("version_default_id"),
    json::field<&KnxDevice::address>("address", json::required),
};

// The form of a board database, which the boards read.
constexpr json::Field<KnxDevice> boardDatabaseFields[] = {
    json::field<&KnxDevice::id>("id"),       json::field<&KnxDevice::uid>("uid"),
    json::field<&KnxDevice::pk>("pk"),       json::field<&KnxDevice::dv>("dv"),
    json::field<&KnxDevice::address>("add"), json::field<&KnxDevice::versionId>("v"),
};

} // namespace

std::unique_ptr<KnxDevice> KnxDevice::fromJson(const Json& json) {
    auto device = std::make_unique<KnxDevice>();
    json::read(json, *device, boardFields);
    json::integer(json, "force_update"); // accepted and ignored, but must be an integer
    return device;
}

Json KnxDevice::toJson() const {
    return json::toJson(*this, boardFields);
}

Json KnxDevice::toJsonDb() const {
    return json::toJson(*this, boardDatabaseFields);
}

std::string KnxDevice::generateEncryptionKey(std::string_view keySuffix) const {
    // An empty or 15-character pk falls back to the uid: uid "ab" with suffix "01234567" gives
    // "ab01234567".
    if (utf8CharacterCount(pk) == 16) return pk;
    return uid + std::string(keySuffix);
}

std::string KnxDevice::qrLink(std::string_view webSite) const {
    std::string site(webSite);
    // An empty site stays empty and gives a relative link; "site" and "site/" both lead to
    // "site/deviceRegister/".
    if (!site.empty() && site.back() != '/') site += '/';
    return site + "deviceRegister/" + qrCode;
}

KnxDevice* KnxDevice::mainBoard() const {
    return building ? building->getDevice() : nullptr;
}

bool KnxDevice::leadsItsBuilding() const {
    // A deviceId of 0 means no main board, so each board of such a building leads.
    return building && (building->deviceId == 0 || building->deviceId == id);
}

} // namespace halvoro
