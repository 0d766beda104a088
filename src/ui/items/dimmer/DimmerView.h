#pragma once

#include "ui/items/common/ItemPictureView.h"

namespace halvoro {

class Dimmer;

// A dimmer's picture: off, or lit by its brightness (up to 30, up to 60, above).
ImagesList dimmerPicture(const Dimmer& dimmer);

// The dimmer's tile picture, following its state.
using DimmerView = KindPicture<Dimmer, dimmerPicture>;

} // namespace halvoro
