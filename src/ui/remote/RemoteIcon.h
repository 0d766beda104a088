#pragma once

#include "ui/toolkit/pictures/ImageAssets.h"

#include <QString>

#include <cstdint>

namespace halvoro {

// The picture of a remote's device kind (a remote's `viewType`): a television for 1, an air
// conditioner for 9, an RF remote for 19, a plain remote for a kind without a picture.
struct RemoteIcon {
    std::int64_t viewType = 0;

    ImagesList image() const;
    // The resource path of that picture.
    QString getImage() const { return imagePath(image()); }
};

} // namespace halvoro
