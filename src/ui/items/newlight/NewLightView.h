#pragma once

#include "ui/items/common/ItemPictureView.h"

namespace halvoro {

class NewLight;

// A tunable-white light's picture: off, or lit by its brightness (below 31, up to 60, above).
ImagesList newLightPicture(const NewLight& light);

// The tunable-white light's tile picture, following its state.
using NewLightView = KindPicture<NewLight, newLightPicture>;

} // namespace halvoro
