#pragma once

#include "ui/items/common/ItemPictureView.h"

namespace halvoro {

class Security;

// The shield of the panel: green while armed, red otherwise (disarmed, or not yet reported).
ImagesList securityPicture(const Security& panel);

// The panel's tile picture, following its state.
using SecurityView = KindPicture<Security, securityPicture>;

} // namespace halvoro
