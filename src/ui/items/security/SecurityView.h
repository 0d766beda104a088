#pragma once

#include "ui/items/common/ItemPictureView.h"

namespace halvoro {

class Security;

// The shield of the panel: green while armed, red otherwise (disarmed, or not yet reported).
ImagesList securityPicture(const Security& panel);

// The panel's tile picture, following its state.
class SecurityView : public ItemPictureView {
    Q_OBJECT
public:
    explicit SecurityView(const Security& panel, QWidget* parent = nullptr);
};

} // namespace halvoro
