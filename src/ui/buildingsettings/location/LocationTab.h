#pragma once

#include "core/support/GeoPoint.h"
#include "core/support/Provinces.h"
#include "ui/buildingsettings/BuildingSettingsDialog.h"

#include <QPointer>

#include <optional>

class QComboBox;

namespace halvoro {

class TiledMapView;

namespace settings {

// The building's location: a map with the point to store (a red pin) and the point the main
// board holds (a blue house), and a province picker. Every move of the map makes its centre the
// point to store and selects the nearest province; a province picked, or the board's location
// when it reports one, moves the map there. Saving stores the point on the main board and, once
// the board confirmed, on the server.
class LocationTab : public SettingsTab {
    Q_OBJECT
public:
    // The map's first view: the whole country.
    static constexpr GeoPoint kOverviewCentre{31.883864, 54.368289};
    static constexpr double kOverviewZoom = 5;
    // The zoom of a view of the board's location.
    static constexpr double kPlaceZoom = 13;

    LocationTab(std::shared_ptr<Building> building, BuildingSettingsDialog& dialog);

    QString title() const override;
    QList<QWidget*> leftBar() override;
    QWidget* mainPage() override;

    void onMapPositionChanged(const GeoPoint& centre, double zoom);
    void onProvinceChanged(int index);
    void setLocation();

    const std::optional<GeoPoint>& chosen() const { return chosen_; }
    const std::optional<GeoPoint>& boardPosition() const { return board_; }
    const std::optional<Provinces>& province() const { return province_; }
    TiledMapView* map() const;
    QComboBox* provincePicker() const;

private:
    void boardLocationRead(const GeoPoint& point);
    void moveMap(const GeoPoint& centre, double zoom);
    // The markers and the picker of the page shown, after the positions changed.
    void showPositions();

    std::optional<GeoPoint> chosen_;
    std::optional<GeoPoint> board_;
    std::optional<Provinces> province_;
    GeoPoint mapCentre_ = kOverviewCentre;
    double mapZoom_ = kOverviewZoom;
    QPointer<TiledMapView> map_;
    QPointer<QComboBox> picker_;
};

} // namespace settings
} // namespace halvoro
