#pragma once

#include "ui/toolkit/frames/BaseDialogStructure.h"

#include <QAbstractButton>
#include <QScrollArea>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QTimer;
class QToolButton;

namespace halvoro {

class Building;
class ElidedLabel;
class FittedLabel;
class Item;
class ItemGroup;
class ItemMainView;
class LongPress;
class MusicPlayer;
class Region;
struct BuildingScreens;

// The colour a region is drawn in: its stored colour, or the dark grey of regions without one.
QColor regionColor(const Region& region, const Building& building);

// The tile of an item group. A tap switches every item of the group on when the master is off
// and off otherwise; a long press opens the group's dialog. The compact form of region tiles
// shows only the master's picture and takes no input.
class GroupView : public QAbstractButton {
    Q_OBJECT
public:
    GroupView(std::shared_ptr<ItemGroup> group, bool thumbnail, const BuildingScreens& screens,
              QWidget* parent = nullptr);

    // The state every item is switched to by a tap: on when the master reports 0 or is missing.
    static bool tapSwitchesOn(const ItemGroup& group);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void switchGroup();
    // Redraws with the group's first member, and shows the group's name anew in `name`.
    void followMembers(FittedLabel* name);

    std::shared_ptr<ItemGroup> group_;
    bool thumbnail_;
    const BuildingScreens& screens_;
    LongPress* longPress_ = nullptr;
};

// An item's operable tile in the region dialog with its name under it; the name fades in half a
// second after the tile shows.
class RegionItemView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLabelDelayMs = 500;
    static constexpr int kFadeMs = 300;

    RegionItemView(std::shared_ptr<Item> item, const BuildingScreens& screens,
                   QWidget* parent = nullptr);

    ItemMainView* tile() const { return tile_; }
    ElidedLabel* label() const { return label_; }

private:
    ItemMainView* tile_;
    ElidedLabel* label_;
};

// The grid of a region's tiles: its groups, its items and its remotes, ceil(W / 140) columns of
// tiles 0.8 as wide as tall, laid left to right in every language and scrolled vertically.
class RegionDialogContent : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 140;
    static constexpr double kTileAspect = 0.8;

    RegionDialogContent(std::shared_ptr<Region> region, std::shared_ptr<Building> building,
                        const BuildingScreens& screens, QWidget* parent = nullptr);

    static int columnsFor(int width);
    const std::vector<QWidget*>& tiles() const { return tiles_; }
    // Makes the tiles anew from the building's state.
    void rebuild();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles();

    std::shared_ptr<Region> region_;
    std::shared_ptr<Building> building_;
    const BuildingScreens& screens_;
    QWidget* grid_;
    std::vector<QWidget*> tiles_;
};

// The body of a region: the tile grid and the bar of region-wide actions (all lights off and
// on, the volume and the audio input of its music). Portrait puts the bar under the grid, landscape
// before it. The bar fades in half a second after the frame shows.
class RegionDialogFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarDelayMs = 500;
    static constexpr int kFadeMs = 300;

    RegionDialogFrame(std::shared_ptr<Region> region, std::shared_ptr<Building> building,
                      const BuildingScreens& screens, QWidget* parent = nullptr);

    RegionDialogContent* content() const { return content_; }
    // Null when the region has no action.
    QWidget* bar() const { return bar_; }
    QToolButton* allOffButton() const { return allOff_; }
    QToolButton* allOnButton() const { return allOn_; }
    // Shown when a music player's speakers reach the region.
    QToolButton* volumeButton() const { return volume_; }
    // Shown when a music player lies in the region: picks that player's audio input.
    QToolButton* inputButton() const { return input_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void pickInput(const std::weak_ptr<MusicPlayer>& player, const BuildingScreens& screens);

    std::shared_ptr<Region> region_;
    std::shared_ptr<Building> building_;
    RegionDialogContent* content_;
    QWidget* bar_ = nullptr;
    QToolButton* allOff_ = nullptr;
    QToolButton* allOn_ = nullptr;
    QToolButton* volume_ = nullptr;
    QToolButton* input_ = nullptr;
    std::optional<bool> landscape_;
};

// The popup of a region: its name as title, its colour as outline, a colour button for the
// building's administrators and a rename button.
class RegionDialog : public BaseDialogStructure {
    Q_OBJECT
public:
    RegionDialog(std::shared_ptr<Region> region, std::shared_ptr<Building> building,
                 const BuildingScreens& screens);

    // Opens the popup over the window of `from`, growing out of the middle.
    static RegionDialog* open(QWidget* from, std::shared_ptr<Region> region,
                              std::shared_ptr<Building> building, const BuildingScreens& screens);

    RegionDialogFrame* frame() const { return frame_; }
    QToolButton* colorButton() const { return colorButton_; }
    QToolButton* renameButton() const { return renameButton_; }
    // Sends the new name to the server; the region takes it once the server says "ok".
    void rename(const QString& name);

private:
    RegionDialog(std::shared_ptr<Region> region, std::shared_ptr<Building> building,
                 const BuildingScreens& screens, RegionDialogFrame* frame, QList<QWidget*> leftBar);
    static QList<QWidget*> leftBarFor(bool admin, const BuildingScreens& screens);
    void redraw();

    std::shared_ptr<Region> region_;
    std::shared_ptr<Building> building_;
    const BuildingScreens& screens_;
    RegionDialogFrame* frame_;
    QToolButton* colorButton_ = nullptr;
    QToolButton* renameButton_ = nullptr;
};

} // namespace halvoro
