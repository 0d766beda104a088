/*
 * Builds the camera page of the building settings: a panel for each recording device, with the
 * regions its cameras are linked to, and the controls that add and remove them. mainPage() makes
 * the widgets from the building's data and from two pieces of state kept in the tab rather than in
 * the widgets, the expanded flags and the set of busy links. User actions change that state or
 * open a dialog, and dialog_.redraw() follows to show the result. Requests go through the settings
 * service, whose callbacks hold a QPointer to the tab and do nothing once it is gone.
 */
#include "ui/buildingsettings/camera/CameraTab.h"

#include "core/model/building/Building.h"
#include "core/model/camera/Camera.h"
#include "core/model/camera/CameraRegion.h"
#include "core/model/catalogue/CameraType.h"
#include "core/model/item/AccessTypes.h"
#include "core/model/layout/Region.h"
#include "core/services/buildingsettings/BuildingSettingsService.h"
#include "core/support/Snackbar.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/buildingsettings/SettingsBarButtons.h"
#include "ui/buildingsettings/camera/CameraDialogs.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/CircularProgress.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/frames/ConfirmationDialog.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvoro {
namespace settings {
namespace {

using CameraTabOutcome = BuildingSettingsService::Outcome;

QLabel* cameraTabLabel(const QString& text, const QColor& colour, int size) {
    auto* label = new QLabel(text);
    // The page reads right to left whatever the text: its names and titles start on the right.
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px;").arg(colour.name()).arg(size));
    return label;
}

// The device type's parameter titles beside the link's values, joined by single spaces.
QString cameraTabSubtitle(Camera& camera, const CameraRegion& link) {
    // Declared outside the try so that both are still there, empty, when getCameraType() throws.
    std::string title1, title2;
    try {
        const CameraType& kind = camera.getCameraType();
        title1 = kind.titleParam1;
        title2 = kind.titleParam2;
    } catch (const std::exception&) {
        // A type missing from the catalogue leaves the titles out.
    }
    // Titles "Channel" and "Stream" with values "3" and "1" give "Channel 3 Stream 1"; without
    // titles the values stand alone with the joining spaces around them.
    return QString::fromStdString(title1 + " " + link.camParam1 + " " + title2 + " " +
                                  link.camParam2);
}

} // namespace

CameraTab::CameraTab(std::shared_ptr<Building> building, BuildingSettingsDialog& dialog)
    : SettingsTab(std::move(building), dialog) {}

QString CameraTab::title() const {
    return QStringLiteral("دوربین");
}

QList<QWidget*> CameraTab::leftBar() {
    auto* add = settingsBarButton(symbolIcon(Symbol::Videocam, dialog_.parts().theme.textColor, 30),
                                  QStringLiteral("add"));
    // The button is there without the camera right too: AddCameraDialog tests the right itself and
    // then shows a notice in place of its fields.
    connect(add, &QToolButton::clicked, this, &CameraTab::addDevice);
    return {settingsHelpButton(dialog_, "cameraTab"), add};
}

QWidget* CameraTab::mainPage() {
    const ThemeColors& theme = dialog_.parts().theme;
    if (!building_->checkAccess(AccessTypes::Camera)) return cameraNotAllowedNotice(theme);
    auto* list = new QWidget;
    list->setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(list);
    const auto& cameras = building_->cameras;
    // devicePanel() indexes expanded_ by position without a check, so each camera needs a flag
    // before the loop. New flags start collapsed and existing ones keep their value: going from 2
    // to 3 devices adds one false.
    if (expanded_.size() < cameras.size()) expanded_.resize(cameras.size(), false);
    // A null entry gets no panel but keeps its index, so positions stay those of
    // building_->cameras.
    for (std::size_t i = 0; i < cameras.size(); ++i)
        if (cameras[i]) column->addWidget(devicePanel(i, cameras[i]));
    column->addStretch(1);
    QScrollArea* scroll = clearScrollArea(list);
    scroll->setObjectName(QStringLiteral("cameras"));
    return scroll;
}

QWidget* CameraTab::devicePanel(std::size_t position, const std::shared_ptr<Camera>& camera) {
    const ThemeColors& theme = dialog_.parts().theme;
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("device%1").arg(camera->id));
    // The rule names the panel, for instance QFrame#device7 for id 7, because QLabel is a QFrame
    // too and a plain QFrame rule would also draw the border around the labels inside.
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { border: 1px solid %2; border-radius: 8px; }")
                             .arg(panel->objectName(), theme.textColor.name()));
    auto* column = new QVBoxLayout(panel);
    auto* header = new QHBoxLayout;
    auto* expander = new QToolButton;
    expander->setObjectName(QStringLiteral("expander"));
    expander->setAutoRaise(true);
    expander->setArrowType(expanded_[position] ? Qt::UpArrow : Qt::DownArrow);
    connect(expander, &QToolButton::clicked, this, [this, position] { toggle(position); });
    header->addWidget(expander);
    header->addWidget(cameraTabLabel(QString::fromStdString(camera->name), theme.textColor, 17), 1);
    auto* more = new QToolButton;
    more->setObjectName(QStringLiteral("menu"));
    more->setAutoRaise(true);
    more->setIcon(symbolIcon(Symbol::MoreVert, theme.textColor, 24));
    more->setPopupMode(QToolButton::InstantPopup);
    more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    // setMenu() does not take ownership, so the menu is made a child of its button and is deleted
    // with it.
    auto* menu = new QMenu(more);
    QAction* addCameraEntry = menu->addAction(QStringLiteral("افزودن دوربین"));
    addCameraEntry->setObjectName(QStringLiteral("addCamera"));
    // The shared pointer in the lambda keeps the device alive for the dialog; the removal below
    // needs no more than the id.
    connect(addCameraEntry, &QAction::triggered, this, [this, camera] { addCamera(camera); });
    QAction* removeEntry = menu->addAction(QStringLiteral("حذف دستگاه"));
    removeEntry->setObjectName(QStringLiteral("removeDevice"));
    const std::int64_t cameraId = camera->id;
    connect(removeEntry, &QAction::triggered, this, [this, cameraId] { removeCamera(cameraId); });
    more->setMenu(menu);
    header->addWidget(more);
    column->addLayout(header);
    // A collapsed panel ends at its header, so links are looked up for expanded devices only.
    if (!expanded_[position]) return panel;

    std::vector<std::shared_ptr<CameraRegion>> links;
    try {
        links = camera->getCameraRegions(*building_);
    } catch (const std::exception&) {
        // A link to a region the building lacks is not listed.
    }
    for (const auto& link : links) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("link%1").arg(link->id));
        auto* line = new QHBoxLayout(row);
        line->addWidget(new SymbolView(Symbol::Videocam, theme.textColor, 32));
        auto* texts = new QVBoxLayout;
        texts->addWidget(cameraTabLabel(QString::fromStdString(link->getRegion(*building_)->name),
                                        theme.textColor, 16));
        texts->addWidget(cameraTabLabel(cameraTabSubtitle(*camera, *link), theme.textColor, 13));
        line->addLayout(texts, 1);
        // While a link is busy the spinner takes the place of its button, so the row offers no
        // second removal.
        if (linkBusy(link->id)) {
            line->addWidget(new CircularProgress(24, theme.textColor));
        } else {
            auto* remove = new QToolButton;
            remove->setObjectName(QStringLiteral("remove"));
            remove->setAutoRaise(true);
            remove->setIcon(symbolIcon(Symbol::Delete, theme.textColor, 24));
            // The id is copied because `link` refers into a local vector that is gone when the
            // click comes.
            const std::int64_t linkId = link->id;
            connect(remove, &QToolButton::clicked, this,
                    [this, linkId] { removeCameraRegion(linkId); });
            line->addWidget(remove);
        }
        column->addWidget(row);
    }
    return panel;
}

void CameraTab::toggle(std::size_t position) {
    // A position past the flags is ignored rather than written out of range.
    if (position >= expanded_.size()) return;
    expanded_[position] = !expanded_[position];
    dialog_.redraw();
}

void CameraTab::addDevice() {
    QPointer<CameraTab> alive(this);
    openDialog(&dialog_,
               new AddCameraDialog(building_, dialog_.parts(),
                                   [alive](bool sent) {
                                       // AddCameraDialog reports true once the request is sent,
                                       // without waiting for the server's answer. False means
                                       // nothing was sent, so there is nothing to redraw.
                                       if (sent && alive) alive->dialog_.redraw();
                                   }),
               dialog_.parts().theme);
}

void CameraTab::addCamera(const std::shared_ptr<Camera>& camera) {
    QPointer<CameraTab> alive(this);
    DialogRoute* route = openDialog(
        &dialog_, new AddToRegionDialog(building_, camera, dialog_.parts()), dialog_.parts().theme);
    // AddToRegionDialog takes no callback for its result, so the page is redrawn when the route is
    // destroyed, however the dialog ended. With `this` as context the connection also ends with
    // the tab.
    connect(route, &QObject::destroyed, this, [alive] {
        if (alive) alive->dialog_.redraw();
    });
}

void CameraTab::removeCamera(std::int64_t cameraId) {
    const BuildingSettingsParts& parts = dialog_.parts();
    QPointer<CameraTab> alive(this);
    DialogRoute::open(
        &dialog_, new ConfirmationDialog(
                      QStringLiteral("آیا از حذف دستگاه و دوربین های زیر مجموعه آن اطمینان دارید؟"),
                      [alive, cameraId](bool ok) {
                          if (!ok || !alive) return;
                          // Fetched again through the tab, since the outer `parts` is a local
                          // reference that this later call does not capture.
                          const BuildingSettingsParts& held = alive->dialog_.parts();
                          held.service.removeCamera(
                              *alive->building_, cameraId, [alive](CameraTabOutcome outcome) {
                                  if (!alive) return;
                                  // Success alone is announced, but the redraw below runs for
                                  // every outcome.
                                  if (outcome == CameraTabOutcome::accepted)
                                      alive->dialog_.parts().snackbar.displaySnackbar(
                                          "حذف دستگاه", "با موفقیت انجام شد");
                                  alive->dialog_.redraw();
                              });
                      },
                      AppLocalizations(parts.language), parts.theme));
}

void CameraTab::removeCameraRegion(std::int64_t linkId) {
    const BuildingSettingsParts& parts = dialog_.parts();
    QPointer<CameraTab> alive(this);
    DialogRoute::open(&dialog_, new ConfirmationDialog(
                                    QStringLiteral("آیا از حذف دوربین اطمینان دارید؟"),
                                    [alive, linkId](bool ok) {
                                        if (!ok || !alive) return;
                                        // The link is marked and drawn busy before the request
                                        // goes out. Marked afterwards, an answer given at once
                                        // would erase it too early and leave the spinner standing.
                                        alive->busyLinks_.insert(linkId);
                                        alive->dialog_.redraw();
                                        alive->dialog_.parts().service.removeCameraFromRegion(
                                            *alive->building_, linkId,
                                            [alive, linkId](CameraTabOutcome outcome) {
                                                if (!alive) return;
                                                // Erased for every outcome and before the redraw, so
                                                // after a failed removal the row can get its button
                                                // back.
                                                alive->busyLinks_.erase(linkId);
                                                if (outcome == CameraTabOutcome::accepted)
                                                    alive->dialog_.parts().snackbar.displaySnackbar(
                                                        "حذف دوربین", "دوربین با موفقیت حذف شد");
                                                alive->dialog_.redraw();
                                            });
                                    },
                                    AppLocalizations(parts.language), parts.theme));
}

} // namespace settings
} // namespace halvoro
