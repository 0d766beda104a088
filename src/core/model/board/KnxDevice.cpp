#include "core/model/board/KnxDevice.h"

#include "core/model/building/Building.h"
#include "core/support/JsonRead.h"
#include "core/support/Utf8Text.h"

namespace halvoro {

KnxDevice::KnxDevice(std::int64_t boardId, std::string boardUid, std::int64_t boardAddress)
    : id(boardId), uid(std::move(boardUid)), address(boardAddress) {}

KnxDevice::~KnxDevice() = default;

std::unique_ptr<KnxDevice> KnxDevice::fromJson(const Json& json) {
    auto device = std::make_unique<KnxDevice>(json::requiredInteger(json, "id"),
                                              json::requiredText(json, "uid"),
                                              json::requiredInteger(json, "address"));
    device->qrCode = json::text(json, "qr_code");
    device->pk = json::text(json, "pk");
    device->dv = json::integer(json, "dv");
    device->versionId = json::integer(json, "version_id");
    device->versionDefaultId = json::integer(json, "version_default_id");
    device->installedVersion = json::integer(json, "installed_version");
    json::integer(json, "force_update"); // accepted and ignored, but must be an integer
    return device;
}

Json KnxDevice::toJson() const {
    return Json{{"id", id},
                {"uid", uid},
                {"qr_code", qrCode},
                {"pk", pk},
                {"dv", dv},
                {"version_id", versionId},
                {"installed_version", installedVersion},
                {"version_default_id", versionDefaultId},
                {"address", address}};
}

Json KnxDevice::toJsonDb() const {
    return Json{{"id", id}, {"uid", uid},     {"pk", pk},
                {"dv", dv}, {"add", address}, {"v", versionId}};
}

std::string KnxDevice::generateEncryptionKey(std::string_view keySuffix) const {
    if (utf8CharacterCount(pk) == 16) return pk;
    return uid + std::string(keySuffix);
}

std::string KnxDevice::qrLink(std::string_view webSite) const {
    std::string site(webSite);
    if (!site.empty() && site.back() != '/') site += '/';
    return site + "deviceRegister/" + qrCode;
}

KnxDevice* KnxDevice::mainBoard() const {
    return building ? building->getDevice() : nullptr;
}

bool KnxDevice::leadsItsBuilding() const {
    return building && (building->deviceId == 0 || building->deviceId == id);
}

} // namespace halvoro
