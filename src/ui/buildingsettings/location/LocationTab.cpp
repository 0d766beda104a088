/*
 * Lets the user pick a point on a map or through a province list and stores it on the building's
 * main board. The chosen point, the board's point and the province are kept in the tab, and
 * showPositions copies them into the picker and the markers, so a page built again shows the same
 * state. Picks in the list and reports from the board go through moveMap, while moves of the map
 * arrive in onMapPositionChanged, which sets the point to store. setLocation sends that point and
 * takes it over as the board's once it is confirmed.
 */
#include "ui/buildingsettings/location/LocationTab.h"

#include "core/model/building/Building.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "core/support/Snackbar.h"
#include "ui/buildingsettings/SettingsBarButtons.h"
#include "ui/items/tracker/TiledMapView.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QComboBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace settings {
namespace {

const QColor kLocationChosenColour{0xF4, 0x43, 0x36}; // red
const QColor kLocationBoardColour{0x21, 0x96, 0xF3};  // blue

std::string locationTitle(Language language) {
    return textIn(language, "موقعیت مکانی", "Location", "الموقع").toStdString();
}

} // namespace

LocationTab::LocationTab(std::shared_ptr<Building> building, BuildingSettingsDialog& dialog)
    : SettingsTab(std::move(building), dialog) {
    // A location counts only together with its valid flag; otherwise the tab starts with no board
    // point and no province.
    if (building_->location && building_->locationValid) {
        board_ = building_->location;
        province_ = nearestProvince(*board_);
    }
    BuildingSettingsService& service = dialog_.parts().service;
    service.watchBoardLocation(this, [this](GeoPoint point) { boardLocationRead(point); });
    service.askBoardTime(*building_);
}

QString LocationTab::title() const {
    return textIn(dialog_.parts().language, "موقعیت مکانی", "Location", "الموقع");
}

QList<QWidget*> LocationTab::leftBar() {
    auto* save = settingsBarButton(toolIcon(ToolIcons::done, dialog_.parts().theme.textColor, 30),
                                   QStringLiteral("save"));
    connect(save, &QToolButton::clicked, this, &LocationTab::setLocation);
    return {settingsHelpButton(dialog_, "locationTab"), save};
}

TiledMapView* LocationTab::map() const {
    return map_;
}

QComboBox* LocationTab::provincePicker() const {
    return picker_;
}

QWidget* LocationTab::mainPage() {
    const BuildingSettingsParts& parts = dialog_.parts();
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    picker_ = new QComboBox;
    picker_->setObjectName(QStringLiteral("province"));
    picker_->setPlaceholderText(QStringLiteral("انتخاب استان"));
    picker_->setMinimumHeight(40);
    picker_->setStyleSheet(
        QStringLiteral("color: %1; font-size: 16px;").arg(parts.theme.textColor.name()));
    // The row number equals the province's enum value, and showPositions and onProvinceChanged
    // cast between the two. Sorting the list or putting an extra row in front would select the
    // wrong province.
    for (int i = 0; i < kProvinceCount; ++i)
        picker_->addItem(QString::fromUtf8(provinceCentre(Provinces(i)).name));
    // Qt sends activated only for a pick by the user, not for setCurrentIndex, so showPositions
    // can follow the map without starting onProvinceChanged.
    connect(picker_, &QComboBox::activated, this, &LocationTab::onProvinceChanged);
    column->addWidget(picker_);
    map_ = new TiledMapView(parts.mapTiles);
    map_->setObjectName(QStringLiteral("map"));
    // The last view is restored before viewMoved is connected, so a signal sent during this move
    // cannot turn the start centre into a chosen point.
    map_->moveTo(mapCentre_, mapZoom_);
    connect(map_, &TiledMapView::viewMoved, this, &LocationTab::onMapPositionChanged);
    column->addWidget(map_, 1);
    showPositions();
    return page;
}

void LocationTab::showPositions() {
    // An index of -1 clears the selection and lets the placeholder show.
    if (picker_) picker_->setCurrentIndex(province_ ? int(*province_) : -1);
    if (!map_) return;
    // The house is drawn over the pin.
    std::vector<TiledMapView::Marker> markers;
    if (chosen_) markers.push_back({.at = *chosen_, .colour = kLocationChosenColour});
    if (board_)
        markers.push_back({.at = *board_,
                           .colour = kLocationBoardColour,
                           .size = 40,
                           .box = 50,
                           .thinned = false,
                           .symbol = Symbol::Home});
    map_->setMarkers(std::move(markers));
}

void LocationTab::onMapPositionChanged(const GeoPoint& centre, double zoom) {
    mapCentre_ = centre;
    mapZoom_ = zoom;
    chosen_ = centre;
    province_ = nearestProvince(centre);
    // The map being dragged stays; only what it marks and the picker follow.
    showPositions();
}

void LocationTab::onProvinceChanged(int index) {
    // The index is cast to the enum and used for a lookup, so anything outside 0 to kProvinceCount
    // - 1 is dropped first.
    if (index < 0 || index >= kProvinceCount) return;
    const ProvinceCentre& picked = provinceCentre(Provinces(index));
    province_ = Provinces(index);
    chosen_ = picked.centre;
    moveMap(picked.centre, picked.zoom);
}

void LocationTab::boardLocationRead(const GeoPoint& point) {
    board_ = point;
    if (!chosen_) province_ = nearestProvince(point);
    moveMap(point, kPlaceZoom);
}

void LocationTab::moveMap(const GeoPoint& centre, double zoom) {
    // With no page shown there is no map to report the move, so the handler is called directly and
    // the point, zoom and province change all the same.
    if (map_)
        map_->moveTo(centre, zoom);
    else
        onMapPositionChanged(centre, zoom);
}

void LocationTab::setLocation() {
    const BuildingSettingsParts& parts = dialog_.parts();
    if (!chosen_) {
        parts.snackbar.displaySnackbar(locationTitle(parts.language),
                                       "ابتدا موقعیت را انتخاب کنید");
        return;
    }
    // A copy, because the map can be moved while the request is under way. The blue house must
    // then stand at the point that was sent, not at the newest centre.
    const GeoPoint sent = *chosen_;
    parts.service.setBoardLocation(
        *building_, sent, this,
        [this, sent] {
            dialog_.parts().snackbar.displaySnackbar("موقعیت مکانی", "با موفقیت ثبت شد");
            board_ = sent;
            showPositions();
        },
        [this](BuildingSettingsService::Outcome outcome) {
            if (outcome != BuildingSettingsService::Outcome::accepted) return;
            const Language language = dialog_.parts().language;
            dialog_.parts().snackbar.displaySnackbar(
                locationTitle(language),
                textIn(language, "با موفقیت انجام شد", "done successfully", "تم بنجاح")
                    .toStdString());
        });
}

} // namespace settings
} // namespace halvoro
