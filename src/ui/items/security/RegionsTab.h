#pragma once

#include "ui/items/security/RowsTab.h"

#include <cstdint>

namespace halvoro {

// The panel's zones, one row per zone named after its presence sensor, with the zone's switch
// and a mark when the board reports the sensor faulty. A row switches its zone only while the
// panel is disarmed and its board is reached; the last active zone stays on.
class RegionsTab : public RowsTab {
    Q_OBJECT
public:
    RegionsTab(const SecurityScreens& screens, std::int64_t buildingId, std::int64_t panelId);

protected:
    QString title() const override;
    void addRows(const AddRow& add) override;

private:
    void switchZone(std::int64_t zoneId);
};

} // namespace halvoro
