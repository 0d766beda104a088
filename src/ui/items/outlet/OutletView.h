#pragma once

#include "ui/items/common/ItemPictureView.h"

namespace halvoro {

class Outlet;

// The resource path of an outlet's picture: a socket on or off, or the on or off look of the icon
// style its building gives it.
QString outletPicturePath(const Outlet& outlet);

// The outlet's tile picture, following its state and its icon style.
using OutletView = KindPicture<Outlet, outletPicturePath>;

} // namespace halvoro
