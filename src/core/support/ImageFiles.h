#pragma once

#include <QString>

namespace halvoro {

// The application's picture assets; each is the file "assets/images/<name>.png".
enum class ImageFile {
    NoPlan,
    Humidity,
    Temperature,
    LampOn,
    LampOff,
    DimmerHalf,
    DimmerMax,
    DimmerMin,
    DimmerOff,
    SocketOn,
    SocketOff,
    DoorOpen,
    DoorClose,
    CoolerFan,
    CoolerPumpOn,
    Power,
    Music,
    MusicDefault,
    Logo,
    Irancell,
    Mci,
    Rightel,
    MusicDefaultSpecial,
    DeviceMusic,
    File,
    Folder,
    MicroSdCard,
};

// "assets/images/" + the asset's name + ".png", e.g. "assets/images/NoPlan.png".
QString imagePath(ImageFile image);

} // namespace halvoro
