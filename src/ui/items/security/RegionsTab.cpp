/*
 * Builds one pressable row per security zone and turns a press into a request to change that
 * zone's state. RowsTab calls title and addRows at each redraw; addRows decides once for all rows
 * whether they can be pressed, from the panel's status and its board connection. A row keeps only
 * its zone's id, and switchZone looks up panel and zone again at the press, because either may
 * have changed since drawing. Both methods choose between zones and optionZones by the same test,
 * so an id drawn from one list is sought in the same one while zones has not changed between empty
 * and filled.
 */
#include "ui/items/security/RegionsTab.h"

#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/items/security/Security.h"
#include "core/support/Snackbar.h"
#include "ui/items/security/SecurityScreens.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ToggleSwitch.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

// The width of an item dialog row's picture box.
constexpr int kZoneSwitchWidth = 35;

// Zones switch only while the panel's board is reached, over the network or the broker.
bool boardReached(const Security& panel, BoardSessions& sessions) {
    // Each missing link counts as not reached: no device, no session for it, or a connection mode
    // other than the two below.
    const KnxDevice* board = panel.getDevice();
    if (!board) return false;
    const BoardSession* session = sessions.find(*board);
    if (!session) return false;
    const ConnectionMode mode = session->connectionMode();
    return mode == ConnectionMode::Local || mode == ConnectionMode::Internet;
}

// In the text colour: white would not show on the light theme's rows.
QWidget* faultMark(const QColor& colour) {
    auto* mark = new QLabel;
    mark->setPixmap(toolPixmap(ToolIcons::warning, colour, 24));
    // The object name lets the mark be found inside its row with findChild.
    mark->setObjectName(QStringLiteral("fault"));
    return mark;
}

} // namespace

RegionsTab::RegionsTab(const SecurityScreens& screens, std::int64_t buildingId,
                       std::int64_t panelId)
    : RowsTab(screens, buildingId, panelId) {
    // RowsTab's redraw calls title and addRows, which are pure virtual there, so it can run only
    // once construction has reached this class.
    redraw();
}

QString RegionsTab::title() const {
    return textIn(screens_.dialogs.language, "ناحیه های امنیتی", "Securiy Zones", "مناطق أمنية");
}

void RegionsTab::addRows(const AddRow& add) {
    const auto panel = screens_.panel(buildingId_, panelId_);
    const auto building = screens_.building(buildingId_);
    const ThemeColors& theme = screens_.dialogs.theme;
    const Language language = screens_.dialogs.language;
    if (panel && building) {
        // Worked out at drawing time: a later change of status or connection shows in the rows
        // only after another redraw.
        const bool active = panel->status != 1 && boardReached(*panel, screens_.sessions);
        // Comes before the list is chosen, since the next line tests zones again and may read
        // optionZones. With no zones and three option zones, three rows appear; with two zones,
        // the option zones are ignored.
        if (panel->zones.empty()) panel->fillOptions();
        const auto& zones = panel->zones.empty() ? panel->optionZones : panel->zones;
        for (const SecurityZone& zone : zones) {
            const auto sensor = zone.getSensor(*building);
            auto* zoneSwitch = new ToggleSwitch(theme.textColor);
            // Whole inside the row's picture box, which would cut a wider switch's end off.
            zoneSwitch->setFixedWidth(kZoneSwitchWidth);
            zoneSwitch->setCheckable(true);
            zoneSwitch->setChecked(zone.status == 1);
            const std::int64_t zoneId = zone.id;
            // A zone whose sensor is not found in the building still gets a row, named "Unknown".
            // When the rows are inactive, onPressed is an empty function, so the row has no
            // handler to run.
            auto* row = new ItemDialogButton(
                {.icon = zoneSwitch,
                 .text = sensor ? QString::fromStdString(sensor->name())
                                : textIn(language, "نامشخص", "Unknown", "مجهول"),
                 .child = nullptr,
                 .trailing = zone.fault ? faultMark(theme.textColor) : nullptr,
                 .onPressed = active ? std::function<void()>([this, zoneId] { switchZone(zoneId); })
                                     : std::function<void()>()},
                theme);
            add(row);
        }
    }
}

void RegionsTab::switchZone(std::int64_t zoneId) {
    const auto panel = screens_.panel(buildingId_, panelId_);
    if (!panel) return;
    // Which zones are on is not known before the board's first report: nothing is sent.
    if (panel->status == Security::kStatusUnknown) {
        screens_.panelNotReported();
        return;
    }
    // The same choice as in addRows; searching the other list could miss the zone that was
    // pressed.
    const auto& zones = panel->zones.empty() ? panel->optionZones : panel->zones;
    const auto zone = std::find_if(zones.begin(), zones.end(),
                                   [zoneId](const SecurityZone& z) { return z.id == zoneId; });
    if (zone == zones.end()) return;
    const auto activeZones = std::count_if(panel->zones.begin(), panel->zones.end(),
                                           [](const SecurityZone& z) { return z.status == 1; });
    // Applies only to switching off. With two active zones one may go; with one left, the press
    // ends in a warning. Switching a zone on passes this test whatever the count.
    if (zone->status == 1 && activeZones <= 1) {
        const Language language = screens_.dialogs.language;
        screens_.dialogs.snackbar.displaySnackbar(
            textIn(language, "اخطار", "Warning", "تحذير").toStdString(),
            textIn(language, "حداقل یکی از ناحیه های امنیتی باید فعال باشد",
                   "At least one security zone must be active",
                   "يجب أن تكون منطقة أمان واحدة على الأقل نشطة")
                .toStdString());
        return;
    }
    // Status 0 becomes 1, and any other value becomes 0.
    panel->setSecurityRegionState(zoneId, zone->status == 0 ? 1 : 0);
}

} // namespace halvoro
