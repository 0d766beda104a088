#include "core/model/board/KnxDevice.h"

#include "core/model/board/KnxDeviceController.h"
#include "core/model/building/Building.h"
#include "core/model/session/SessionContext.h"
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

bool KnxDevice::speaksEncryptedPacket() const {
    return commonKey.size() >= 16 || sessionKey.size() >= 16;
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

void KnxDevice::changeConnectionMode() {
    if (userBlocked)
        connectionMode = ConnectionMode::Blocked;
    else if (networkConnected)
        connectionMode = ConnectionMode::Local;
    else if (serverConnected)
        connectionMode = ConnectionMode::Internet;
    else
        connectionMode = ConnectionMode::NotConnected;
    if (context && context->boardStatus) context->boardStatus->notify();
}

void KnxDevice::setNetworkConnected(bool value) {
    networkConnected = value;
    if (value) localSilentTicks = 0;
    changeConnectionMode();
}

void KnxDevice::setServerConnected(bool value) {
    serverConnected = value;
    if (value) serverSilentTicks = 0;
    changeConnectionMode();
}

void KnxDevice::setUserBlocked(bool value) {
    userBlocked = value;
    changeConnectionMode();
}

std::int64_t KnxDevice::configTick(std::int64_t nowMs) {
    if (boardTickAt != 0) return boardTick == 0 ? 0 : nowMs + boardTick - boardTickAt;
    boardTick = nowMs;
    return boardTick;
}

void KnxDevice::markNewEncryptionLoginRequired() {
    sessionId.reset();
    sessionInfo.clear();
    sessionKey.clear();
    sessionCounter = 0;
    sessionKeyCounters.reset();
    newEncryptionLoginRequired = true;
    networkConnected = false;
    changeConnectionMode();
    serverConnected = false;
    changeConnectionMode();
    loginAccepted = false;
}

bool KnxDevice::consumeNewEncryptionLoginRequired() {
    const bool required = newEncryptionLoginRequired;
    newEncryptionLoginRequired = false;
    return required;
}

} // namespace halvoro
