#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QToolButton;
class QVariantAnimation;

namespace halvoro {

class KnxDevice;

class Building;
class Floor;
class Region;
class RegionDialogFrame;
class RegionView;
struct BuildingScreens;

// The floor's picture fitted into the area with one marker per shown region of the floor.
class FloorPlanView : public QWidget {
    Q_OBJECT
public:
    FloorPlanView(QImage image, std::vector<std::shared_ptr<Region>> regions,
                  std::shared_ptr<Building> building, const BuildingScreens& screens,
                  QWidget* parent = nullptr);
    const std::vector<RegionView*>& markers() const { return markers_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
    std::vector<std::shared_ptr<Region>> regions_;
    std::vector<RegionView*> markers_;
};

// The page of "/building": the selected building by floors and regions, every item live. Its app
// bar carries the building's actions; while the building records a scene it saves or drops the
// scene instead. Landscape shows the floor plan once the floor's picture is decoded.
class BuildingPage : public QWidget {
    Q_OBJECT
public:
    explicit BuildingPage(const BuildingScreens& screens, QWidget* parent = nullptr);
    ~BuildingPage() override;

    std::shared_ptr<Building> building() const { return building_; }

    // What the page shows now, for those who look at it.
    QLabel* title() const { return title_; }
    QAbstractButton* leadingButton() const { return leading_; }
    QToolButton* action(const QString& name) const;
    // The single region shown inline; null when the page shows the grid or the plan.
    RegionDialogFrame* inlineRegion() const { return inline_; }
    std::vector<RegionView*> regionTiles() const;
    FloorPlanView* floorPlan() const { return plan_; }
    QWidget* actionBar() const { return actionBar_; }
    bool floorImageReady() const { return imageReady_; }
    int gridColumns() const;

    // Makes `floor` the building's selected floor, saves the account and shows the floor.
    void selectFloor(const std::shared_ptr<Floor>& floor);
    // The floors the floor choice offers: those with at least one region.
    std::vector<std::shared_ptr<Floor>> floorsWithRegions() const;
    // The regions of the selected floor the grid and the plan show.
    std::vector<std::shared_ptr<Region>> shownRegions() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A language of the other direction turns the back arrow.
    void changeEvent(QEvent* event) override;

private:
    void open();
    void redraw();
    void buildAppBar();
    void buildBody();
    QWidget* regionArea(QWidget* parent);
    void setFloorBackground();
    void leaveRecording();
    void saveRecording();
    bool landscape() const { return width() > height(); }
    bool recording() const;
    // The board answers on the LAN but is not linked to its building on the server.
    bool unlinkedOnTheLan(const KnxDevice& board) const;
    // What decides the body's make-up; the body is made anew only when it changes.
    std::vector<std::int64_t> bodyShape() const;

    const BuildingScreens& screens_;
    std::shared_ptr<Building> building_;
    // The building's list and settings changes, while it is the one shown.
    std::vector<QMetaObject::Connection> buildingConnections_;
    QBoxLayout* column_;
    QWidget* appBar_;
    QLabel* title_ = nullptr;
    QAbstractButton* leading_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* actionBar_ = nullptr;
    RegionDialogFrame* inline_ = nullptr;
    QWidget* grid_ = nullptr;
    FloorPlanView* plan_ = nullptr;
    std::vector<RegionView*> tiles_;
    std::vector<std::int64_t> shape_;
    QVariantAnimation* rotation_;
    QImage floorImage_;
    bool imageReady_ = false;
    bool sized_ = false;
};

} // namespace halvoro
