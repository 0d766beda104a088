/*
 * Maps the number stored as a remote's device kind to a picture constant through a single switch,
 * from which the header's getImage() also gets its resource path, so a new kind needs its case
 * only here.
 */
#include "ui/remote/RemoteIcon.h"

namespace halvoro {

ImagesList RemoteIcon::image() const {
    switch (viewType) {
    case 1:
        return ImagesList::TV;
    case 2:
        return ImagesList::TVBox;
    case 3:
        return ImagesList::Projector;
    case 4:
        return ImagesList::DVDPlayer;
    case 5:
        return ImagesList::Bluray;
    // 6 is a kind of the brand database without a picture of its own.
    case 7:
        return ImagesList::HomeTheater;
    case 8:
        return ImagesList::SoundBar;
    case 9:
        return ImagesList::AirConditioner;
    case 10:
        return ImagesList::TableLamp;
    case 11:
        return ImagesList::DeskLamp;
    case 12:
        return ImagesList::Chandelier;
    case 13:
        return ImagesList::Socket;
    case 14:
        return ImagesList::Switch;
    case 15:
        return ImagesList::FanStand;
    case 16:
        return ImagesList::Garage;
    case 17:
        return ImagesList::Curtain_H_5;
    case 18:
        return ImagesList::Curtain_V_4;
    case 19:
        return ImagesList::RFRemote;
    // Takes 6, the initial 0, negative numbers and kinds above 19, so there is a picture to draw
    // whatever number is stored.
    default:
        return ImagesList::Remote;
    }
}

} // namespace halvoro
