/*
 * Builds a board record from JSON, writes it back in two shapes and derives the key text and the
 * registration link from its fields. Constructing a board already calls timerDisconnectStart, so a
 * board read by fromJson has done that before its optional fields are filled in.
 */
#include "core/link/KnxDevice.h"

#include "core/services/Auth.h"
#include "core/support/AppSettings.h"
#include "core/support/JsonRead.h"
#include "core/support/Utf8Text.h"

#include <QTimer>

namespace halvoro {

KnxDevice::KnxDevice(std::int64_t id, std::string uid, std::int64_t address)
    : id(id), uid(std::move(uid)), address(address) {
    timerDisconnectStart();
}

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
    // This entry has short names of its own: "add" holds the address and "v" the version id, where
    // toJson writes "address" and "version_id".
    return Json{{"id", id}, {"uid", uid},     {"pk", pk},
                {"dv", dv}, {"add", address}, {"v", versionId}};
}

bool KnxDevice::speaksEncryptedPacket() const {
    return commonKey.size() >= 16 || sessionKey.size() >= 16;
}

std::string KnxDevice::generateEncryptionKey() const {
    // Characters are counted, not bytes, so a `pk` with non-ASCII letters can pass with more than
    // 16 bytes; 15 or 17 characters lead to the `uid` form.
    if (utf8CharacterCount(pk) == 16) return pk;
    return uid + appSettings().boardKeySuffix;
}

std::string KnxDevice::qrLink() const {
    std::string site = appSettings().webSite.toStdString();
    // Adds the slash only where it is missing, so both spellings of the setting give the same
    // link.
    if (!site.empty() && site.back() != '/') site += '/';
    return site + "deviceRegister/" + qrCode;
}

std::int64_t KnxDevice::detectUserId() {
    return auth().deviceUserId();
}

} // namespace halvoro
