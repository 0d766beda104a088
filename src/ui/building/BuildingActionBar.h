#pragma once

#include "ui/scenario/ScenarioDialog.h"
#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QGridLayout;

namespace halvoro {

class Building;
class BuildingBoardRequests;
class BuildingController;

// The features a building's action bar and feature menu open.
enum class BuildingFeature {
    Devices,
    Programs,
    Scenarios,
    Security,
    Music,
    Murelda,
    PowerManager,
    TempAndHum,
    Settings,
    BuildingCharge,
    Guest,
    Logs,
    Remotes,
    SharedItems,
};

// The buttons of the action bar, the feature menu's first.
enum class ActionBarButton { Menu, Scenes, Programs, Alarm, Music, Settings };

// What the action bar and the feature menu reach. The scene list and the log notice are theirs;
// every other feature opens through `openFeature`, which the screens of those features fill and
// which answers whether it opened anything.
struct BuildingFeatureContext {
    ScenarioDialogContext scenes;
    BuildingController& controller;
    const BuildingBoardRequests& boardRequests;
    std::function<bool(BuildingFeature feature, QWidget* from,
                       const std::shared_ptr<Building>& building)>
        openFeature{};
};

// The bar's buttons for `building` with `length` of bar (the window's width in portrait, its
// height less 70 in landscape): none while the building records a scene; the scenes, programs
// and music buttons only on a bar longer than 330, 260 and 400.
std::vector<ActionBarButton> actionBarButtons(const Building& building, qreal length);
// The feature menu's entries for `building`, in their order, each only when the user may use it.
std::vector<BuildingFeature> featureMenuEntries(const Building& building);

// Opens what `feature` leads to over `from`'s window: the scene list, the log notice or (with
// loggable items) the board's smart scene and scene requests before the log manager, or
// whatever `openFeature` opens. A feature whose screens are still to come says so in a notice
// titled with its name.
void openBuildingFeature(BuildingFeature feature, QWidget* from,
                         const std::shared_ptr<Building>& building,
                         const BuildingFeatureContext& context);

// The bar of quick buttons along the building page's bottom (portrait) or side (landscape), 70
// thick: the feature menu, then the shortcuts the user may use and the bar's length allows.
// It follows the window's size and the building controller.
class BuildingActionBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThickness = 70;

    BuildingActionBar(std::shared_ptr<Building> building, const BuildingFeatureContext& context,
                      QWidget* parent = nullptr);

    // Lays the buttons out anew for the window's size and the building's state.
    void rebuild();
    // The buttons shown, in order.
    std::vector<ActionBarButton> shown() const { return shown_; }
    QAbstractButton* button(ActionBarButton which) const;
    Qt::Orientation orientation() const { return orientation_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void press(ActionBarButton which);

    std::shared_ptr<Building> building_;
    BuildingFeatureContext context_;
    QBoxLayout* layout_;
    Qt::Orientation orientation_ = Qt::Horizontal;
    std::vector<ActionBarButton> shown_;
    std::vector<QAbstractButton*> buttons_;
    QPointer<QWidget> watchedWindow_;
};

// The building's feature menu: a grid of large buttons (4 columns in landscape, 3 in portrait),
// one per feature the user may use, each opening it over the menu, which stays open. It shows
// the building the controller has selected and rebuilds when the controller changes.
class FeatureMenuDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    // `building` is shown until the controller names its selected building.
    FeatureMenuDialog(std::shared_ptr<Building> building, const BuildingFeatureContext& context);

    // Portrait: min(0.9 W, 450) × min(0.8 H, 800); landscape: min(0.9 W, 450) × min(0.8 H, 600).
    static QSizeF dialogSize(QSizeF window);
    QRect placement(QSize area) const override;

    void rebuild();
    std::vector<BuildingFeature> entries() const { return entries_; }
    QAbstractButton* entryButton(BuildingFeature feature) const;
    int columns() const { return columns_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeEntries();

    std::shared_ptr<Building> building_;
    BuildingFeatureContext context_;
    QWidget* grid_;
    QGridLayout* gridLayout_;
    std::vector<BuildingFeature> entries_;
    std::vector<QAbstractButton*> buttons_;
    int columns_ = 3;
};

} // namespace halvoro
