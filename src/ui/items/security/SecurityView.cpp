#include "ui/items/security/SecurityView.h"

#include "core/model/items/security/Security.h"

namespace halvoro {

ImagesList securityPicture(const Security& panel) {
    return panel.status == 1 ? ImagesList::GreenShield : ImagesList::RedShield;
}

} // namespace halvoro
