#pragma once

#include "ui/items/common/ItemPictureView.h"

namespace halvoro {

class Swl;

// A switched light's picture: lit for any state but 0.
ImagesList swlPicture(const Swl& light);

// The switched light's tile picture, following its state.
using SwlView = KindPicture<Swl, swlPicture>;

} // namespace halvoro
