/*
 * Turns an image's enum value into its relative asset path by using the value as an index into a
 * table of names.
 */
#include "core/support/ImageFiles.h"

#include <array>
#include <string_view>

namespace halvoro {

namespace {

// In the order of ImageFile.
constexpr std::array<std::string_view, 27> kNames = {
    "NoPlan",     "Humidity",    "Temperature",         "LampOn",      "LampOff",
    "DimmerHalf", "DimmerMax",   "DimmerMin",           "DimmerOff",   "SocketOn",
    "SocketOff",  "DoorOpen",    "DoorClose",           "CoolerFan",   "CoolerPumpOn",
    "Power",      "Music",       "MusicDefault",        "Logo",        "Irancell",
    "Mci",        "Rightel",     "MusicDefaultSpecial", "DeviceMusic", "File",
    "Folder",     "MicroSdCard",
};
// MicroSdCard has the value 26, so the table needs 27 entries. Only the size is compared; the
// order must be kept by hand.
static_assert(kNames.size() == std::size_t(ImageFile::MicroSdCard) + 1);

} // namespace

QString imagePath(ImageFile image) {
    const std::string_view name = kNames.at(std::size_t(image));
    return QStringLiteral("assets/images/") +
           QString::fromLatin1(name.data(), qsizetype(name.size())) + QStringLiteral(".png");
}

} // namespace halvoro
