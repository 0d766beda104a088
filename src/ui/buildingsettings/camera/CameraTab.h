#pragma once

#include "ui/buildingsettings/BuildingSettingsDialog.h"

#include <cstdint>
#include <set>
#include <vector>

namespace halvoro {

class Camera;

namespace settings {

// The building's recording devices, each a panel that opens on the cameras it shows in the
// regions the user may see. Devices and cameras are added and removed on the server; every
// redraw reads the building's lists afresh. Without the camera right only a notice shows.
class CameraTab : public SettingsTab {
    Q_OBJECT
public:
    CameraTab(std::shared_ptr<Building> building, BuildingSettingsDialog& dialog);

    QString title() const override;
    QList<QWidget*> leftBar() override;
    QWidget* mainPage() override;

    void toggle(std::size_t position);
    void addDevice();
    void addCamera(const std::shared_ptr<Camera>& camera);
    void removeCamera(std::int64_t cameraId);
    void removeCameraRegion(std::int64_t linkId);
    bool linkBusy(std::int64_t linkId) const { return busyLinks_.contains(linkId); }

private:
    QWidget* devicePanel(std::size_t position, const std::shared_ptr<Camera>& camera);

    // Open panels, by position in the device list.
    std::vector<bool> expanded_;
    // The links whose removal is out.
    std::set<std::int64_t> busyLinks_;
};

} // namespace settings
} // namespace halvoro
