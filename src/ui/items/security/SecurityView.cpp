#include "ui/items/security/SecurityView.h"

#include "core/model/items/security/Security.h"

namespace halvoro {

ImagesList securityPicture(const Security& panel) {
    return panel.status == 1 ? ImagesList::GreenShield : ImagesList::RedShield;
}

SecurityView::SecurityView(const Security& panel, QWidget* parent)
    : ItemPictureView([&panel] { return securityPicture(panel); }, parent) {}

} // namespace halvoro
