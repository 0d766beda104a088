/*
 * Draws the main page of one building: a bar of actions on top and, below it, the regions as a
 * grid of tiles, a single region shown in place, or markers on the floor's picture. Opening picks
 * the building and its floor, starts loading the picture and subscribes to the building's changes.
 * Resizes, model signals, a floor choice and a loaded picture then end in one redraw, which builds
 * the bar anew but replaces the body only when a list of numbers describing it has changed. The
 * body waits for the first resize. While a scene is recorded, the same page swaps its navigation
 * for save and close buttons and drops the action bar.
 */
#include "ui/building/BuildingPage.h"

#include "core/link/BoardLinkKeeper.h"
#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/building/BuildingController.h"
#include "core/model/building/RegionContents.h"
#include "core/model/layout/Floor.h"
#include "core/model/layout/Region.h"
#include "core/model/scenario/Scenario.h"
#include "core/model/session/Auth.h"
#include "core/model/time/Time.h"
#include "core/services/building/BuildingBoardRequests.h"
#include "core/services/building/DisplaySettingsSync.h"
#include "core/services/building/RemoteListSync.h"
#include "core/services/files/BuildingBackgroundIO.h"
#include "core/services/session/AuthFlows.h"
#include "core/support/Clock.h"
#include "core/support/JsonCodec.h"
#include "ui/building/BuildingScreens.h"
#include "ui/building/FloorPicture.h"
#include "ui/building/FloorPlanLayout.h"
#include "ui/building/RegionDialog.h"
#include "ui/building/RegionView.h"
#include "ui/shell/StatusIndicators.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/controls/ClearScrollArea.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QBoxLayout>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>

#include <cmath>

namespace halvoro {
namespace {

// The time of one full turn of the refresh icon.
constexpr int kRotationMs = 1500;
constexpr int kGridPadding = 20;
constexpr int kGridSpacing = 10;
// Width divided by height, so a tile 80 wide is 100 tall.
constexpr double kTileAspect = 0.8;
const QColor kPanelIndigo{0x3F, 0x51, 0xB5};

constexpr int kAppBarIconSide = 26;

// The button is made without a parent; adding it to the bar's row hands it to the bar. `name`
// becomes the object name, by which action() finds the button.
QToolButton* appBarButton(ToolIcons icon, const QColor& ink, const QString& name,
                          int side = kAppBarIconSide) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(toolIcon(icon, ink, side));
    button->setIconSize(QSize(side, side));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The grid of region tiles: columns by the page's width, tiles 0.8 as wide as tall.
class RegionGrid : public QWidget {
public:
    // `columns` is asked again at each measurement and layout, so the grid follows a changing
    // count without being told. It must answer at least 1, since the row count and the tile width
    // are divided by it.
    RegionGrid(std::function<int()> columns, QWidget* parent)
        : QWidget(parent), columns_(std::move(columns)) {}

    // Tiles are made inside the grid: moving a made widget under a new parent restyles it.
    void add(RegionView* tile) { tiles_.push_back(tile); }

    // Rows are rounded up, so a part-filled last row gets full height. With 5 tiles in 2 columns
    // at width 400, a tile is 175 × 218.75, there are 3 rows, and the height is 40 + 656 + 20 =
    // 716. Without tiles just the padding is left.
    int heightForWidth(int width) const override {
        const int columns = columns_();
        const int rows = (int(tiles_.size()) + columns - 1) / columns;
        if (rows == 0) return 2 * kGridPadding;
        return 2 * kGridPadding + int(rows * tileSize(width).height()) + (rows - 1) * kGridSpacing;
    }
    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override { return {400, heightForWidth(400)}; }

protected:
    // Tiles fill row by row. Their geometry is set by hand, which Qt does not mirror, so
    // right-to-left reading flips the column here: with 3 columns, tile 0 goes to column 2 and
    // tile 2 to column 0.
    void resizeEvent(QResizeEvent*) override {
        const int columns = columns_();
        const QSizeF tile = tileSize(width());
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        for (std::size_t i = 0; i < tiles_.size(); ++i) {
            const int row = int(i) / columns;
            int column = int(i) % columns;
            if (rightToLeft) column = columns - 1 - column;
            tiles_[i]->setGeometry(QRectF(kGridPadding + column * (tile.width() + kGridSpacing),
                                          kGridPadding + row * (tile.height() + kGridSpacing),
                                          tile.width(), tile.height())
                                       .toRect());
        }
    }

private:
    // Shares what the paddings and gaps leave among the columns. At width 400 with 3 columns that
    // is (400 - 40 - 20) / 3, about 113.3 wide and 141.7 tall. The lower limit of 0 keeps a very
    // narrow grid from getting tiles of negative size.
    QSizeF tileSize(int width) const {
        const int columns = columns_();
        const double tileWidth = std::max(
            0.0, double(width - 2 * kGridPadding - (columns - 1) * kGridSpacing) / columns);
        return {tileWidth, tileWidth / kTileAspect};
    }

    // In reading order. The grid owns the tiles as their parent widget, not through this list.
    std::vector<RegionView*> tiles_;
    std::function<int()> columns_;
};

} // namespace

// --- FloorPlanView

FloorPlanView::FloorPlanView(QImage image, std::vector<std::shared_ptr<Region>> regions,
                             std::shared_ptr<Building> building, const BuildingScreens& screens,
                             QWidget* parent)
    : QWidget(parent), image_(std::move(image)), regions_(std::move(regions)) {
    // One marker per region in the same order: resizeEvent() pairs markers_[i] with regions_[i],
    // so neither list may change without the other.
    for (const auto& region : regions_)
        markers_.push_back(new RegionView(region, building, false, screens, this));
}

// Places the markers with the same layout, built from the widget's and the image's size, that
// paintEvent() uses for the picture. Both must keep using it, or the markers drift off their spots
// when the window changes.
void FloorPlanView::resizeEvent(QResizeEvent*) {
    const FloorPlanLayout layout{QSizeF(size()), QSizeF(image_.size())};
    for (std::size_t i = 0; i < markers_.size(); ++i)
        markers_[i]->setGeometry(layout.markerRect(regions_[i]->x, regions_[i]->y).toRect());
}

void FloorPlanView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The image is scaled into its rectangle, and without this hint the scaled picture looks
    // jagged.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FloorPlanLayout{QSizeF(size()), QSizeF(image_.size())}.imageRect(), image_);
}

// --- BuildingPage

BuildingPage::BuildingPage(const BuildingScreens& screens, QWidget* parent)
    : QWidget(parent), screens_(screens), column_(new QVBoxLayout(this)), appBar_(new QWidget),
      rotation_(new QVariantAnimation(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    appBar_->setObjectName(QStringLiteral("buildingAppBar"));
    appBar_->setAttribute(Qt::WA_StyledBackground);
    appBar_->setFixedHeight(56);
    // The bar is the column's first item and stays for the page's life; buildBody() adds and
    // removes the body beneath it.
    column_->addWidget(appBar_);
    setObjectName(QStringLiteral("buildingPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#buildingPage { background: %1; }")
                      .arg(screens.colors.buildingBackground.name(QColor::HexArgb)));
    // The value is a fraction of a turn, which the refresh button's handler multiplies by 360.
    rotation_->setStartValue(0.0);
    rotation_->setEndValue(1.0);
    rotation_->setDuration(kRotationMs);
    // The bar and the animation must be in place by now, since opening can lead to a redraw that
    // uses both. The controller is connected afterwards, so changes it signals during the opening
    // are not heard here; the redraw below covers them.
    open();
    connect(&screens.buildingController, &BuildingController::changed, this, &BuildingPage::redraw);
    redraw();
}

BuildingPage::~BuildingPage() = default;

// Chooses the building and prepares it for showing. Without a user, buildings or a match,
// building_ is left as it was, which after construction means null, and the page shows a bare bar
// and an empty body.
void BuildingPage::open() {
    const std::shared_ptr<User> account = screens_.auth.user;
    if (!account || account->buildings.empty()) return;
    const auto id = screens_.auth.selectedBuildingId;
    // With no id selected the first building that isn't null wins. With ids 4 and 7 and 7
    // selected, the loop passes 4 and stops at 7; a selected id that is not in the list matches
    // nothing.
    for (const auto& candidate : account->buildings)
        if (candidate && (!id || candidate->id == *id)) {
            building_ = candidate;
            break;
        }
    if (!building_) return;
    Building& building = *building_;
    screens_.buildingController.selectedBuildingId = building.id;
    // A floor chosen earlier is kept. Otherwise the first floor is the fallback and the first one
    // with regions replaces it: with floors of 0, 0 and 3 regions, the third is selected.
    if (!building.selectedFloor && !building.floors.empty()) {
        building.selectedFloor = building.floors.front();
        for (const auto& floor : building.floors)
            if (floor && !floor->regions().empty()) {
                building.selectedFloor = floor;
                break;
            }
    }
    setFloorBackground();
    screens_.boardRequests.pageOpened(building);
    // Only the building shown redraws the page.
    for (const QMetaObject::Connection& connection : buildingConnections_)
        disconnect(connection);
    // The old connections are dropped first, so opening again neither redraws twice per signal nor
    // listens to a building no longer shown. `this` as the context ends them with the page.
    buildingConnections_ = {
        connect(&building.remotes, &BuildingRemotes::listChanged, this, [this] { redraw(); }),
        connect(&building.setting, &BuildingSetting::changed, this, [this] { redraw(); })};
    // These loads run just when the controller reports a first opening. They come after the
    // connections above, so the changes they signal on this building reach redraw().
    if (screens_.buildingController.firstOpening(building_)) {
        screens_.remoteLists.load(building);
        screens_.displaySettings.load(building);
    }
}

// True while the building is in scenario mode. It decides between navigation and the save and
// close buttons, and is part of bodyShape(), so entering or leaving the mode rebuilds the body.
bool BuildingPage::recording() const {
    return building_ && building_->scenarioMode;
}

// Finds a bar button by its object name, or answers null when the bar has none at the moment, as
// with "refresh" during a recording. Don't keep the pointer: the next buildAppBar() deletes the
// button.
QToolButton* BuildingPage::action(const QString& name) const {
    return appBar_->findChild<QToolButton*>(name);
}

std::vector<RegionView*> BuildingPage::regionTiles() const {
    return tiles_;
}

// Counts by the page's width, not the grid's, the same measure that bodyShape() and the grid's own
// callback use.
int BuildingPage::gridColumns() const {
    return regionGridColumns(width());
}

// The floors offered by the picker. One region with the floor's id is enough; unlike in
// shownRegions(), it need be neither allowed nor filled.
std::vector<std::shared_ptr<Floor>> BuildingPage::floorsWithRegions() const {
    std::vector<std::shared_ptr<Floor>> floors;
    if (!building_) return floors;
    for (const auto& floor : building_->floors)
        if (floor && std::any_of(building_->regions.begin(), building_->regions.end(),
                                 [&floor](const auto& region) {
                                     return region && region->floorId == floor->id;
                                 }))
            floors.push_back(floor);
    return floors;
}

// The regions to draw for the selected floor: on that floor, allowed to the user, and holding
// something to show. The order is the building's, which also sets the order of tiles and markers.
// Without a selected floor the list is empty.
std::vector<std::shared_ptr<Region>> BuildingPage::shownRegions() const {
    std::vector<std::shared_ptr<Region>> regions;
    if (!building_ || !building_->selectedFloor) return regions;
    for (const auto& region : building_->regions)
        if (region && region->floorId == building_->selectedFloor->id && region->allowed &&
            regionHoldsShownItems(*building_, region->id))
            regions.push_back(region);
    return regions;
}

// The board is reachable over the local connection, yet its own report says it isn't linked. This
// is what brings up the modem button for an admin.
bool BuildingPage::unlinkedOnTheLan(const KnxDevice& board) const {
    const BoardSession& session = screens_.boardSessions.of(board);
    return session.localUp() && !session.report().isLinked;
}

void BuildingPage::selectFloor(const std::shared_ptr<Floor>& floor) {
    if (!building_ || !floor) return;
    // Set before the calls below: the save should hold the new choice, and setFloorBackground()
    // and redraw() both read selectedFloor.
    building_->selectedFloor = floor;
    screens_.authFlows.save();
    setFloorBackground();
    redraw();
}

void BuildingPage::setFloorBackground() {
    if (!building_) return;
    loadFloorPicture(*building_, building_->selectedFloor.get(), screens_.backgrounds, this,
                     [this](QImage image) {
                         floorImage_ = std::move(image);
                         // Part of bodyShape(): turning true for the first time, it moves a
                         // landscape page from the tile area to the floor plan.
                         imageReady_ = true;
                         redraw();
                     });
}

// Sums up the body as numbers, so that redraw() can compare it with the one standing. A portrait
// page with its picture ready, not recording, on floor 12 with 2 columns and regions 5 and 8, and
// no unlinked board, gives {0, 1, 0, 12, 2, 5, 8, 0}. Something new that should rebuild the body
// when it changes has to be added here.
std::vector<std::int64_t> BuildingPage::bodyShape() const {
    std::vector<std::int64_t> shape{
        landscape(), imageReady_, recording(),
        building_ && building_->selectedFloor ? building_->selectedFloor->id : -1,
        regionGridColumns(width())};
    if (!building_) return shape;
    for (const auto& region : shownRegions())
        shape.push_back(region->id);
    const KnxDevice* board = building_->getDevice();
    shape.push_back(board && unlinkedOnTheLan(*board) && building_->isAdmin);
    return shape;
}

void BuildingPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // From here on width() and the orientation are real, so redraw() may build the body.
    sized_ = true;
    redraw();
}

void BuildingPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The title's alignment and the back arrow are fixed when the bar is built, so a new reading
    // direction needs a new bar.
    if (event->type() == QEvent::LayoutDirectionChange) buildAppBar();
}

void BuildingPage::redraw() {
    buildAppBar();
    // Until the page has its size there is no shape to build for.
    if (!sized_) return;
    const auto shape = bodyShape();
    // An unchanged shape keeps the standing body, and with it the tiles and the scroll position.
    // Signals that don't touch the shape thus cost no more than a new bar.
    if (shape == shape_ && body_) return;
    shape_ = shape;
    buildBody();
}

void BuildingPage::buildAppBar() {
    const QColor ink = screens_.colors.textColor;
    const QColor background =
        screens_.auth.touchPanelMode ? kPanelIndigo : screens_.colors.appBarColor;
    appBar_->setStyleSheet(QStringLiteral("#buildingAppBar { background: %1; }")
                               .arg(background.name(QColor::HexArgb)));
    // The widgets go before the layout because deleting a layout leaves its widgets alive. The
    // layout must go too: a widget holds a single layout, and Qt would refuse to install the new
    // row beside the old one.
    qDeleteAll(appBar_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    delete appBar_->layout();
    auto* row = new QHBoxLayout(appBar_);
    row->setContentsMargins(8, 0, 0, 0);
    row->setSpacing(4);
    const bool isGuest = screens_.auth.user && screens_.auth.user->guest;

    if (recording()) {
        leading_ = appBarButton(ToolIcons::done, ink, QStringLiteral("done"));
        connect(leading_, &QAbstractButton::clicked, this, [this] { saveRecording(); });
    } else {
        leading_ = appBarButton(isGuest ? ToolIcons::logout : ToolIcons::back, ink,
                                QStringLiteral("back"));
        leading_->setToolTip(QString::fromUtf8(screens_.texts.back()));
        // Back points to where the reading starts: to the right in Persian and Arabic.
        if (!isGuest) leading_->setIcon(backToolIcon(ink, kAppBarIconSide, layoutDirection()));
        // The guest flag is captured when the bar is built, so the click does what the icon shown
        // promises: sign out for a guest, the dashboard for others.
        connect(leading_, &QAbstractButton::clicked, this, [this, isGuest] {
            if (isGuest)
                screens_.authFlows.signOut();
            else
                screens_.replaceAll("/dashboard");
        });
    }
    row->addWidget(leading_);
    title_ = new QLabel;
    // Next to the back arrow, whichever side the language puts it on.
    // A name's own script would otherwise pull it to its side.
    title_->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                         (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    title_->setStyleSheet(QStringLiteral("color: %1; font-size: 18px;").arg(ink.name()));
    // Ignoring the text's own width lets a long name be cut instead of widening the bar; the
    // stretch gives the title whatever the buttons leave.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (building_)
        title_->setText(QString::fromStdString(
            recording() && building_->scenario ? building_->scenario->name : building_->name));
    row->addWidget(title_, 1);
    // Without a building the bar ends at the title, since the actions below all need one.
    if (!building_) return;
    Building& building = *building_;

    QToolButton* tickets = appBarButton(ToolIcons::headset, ink, QStringLiteral("tickets"));
    if (building.ticketBadge) {
        QPixmap marked = toolPixmap(ToolIcons::headset, ink, 26, 2);
        QPainter painter(&marked);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(229, 57, 53));
        // The dot fills the top right corner of the 26-wide icon: 18 + 8 = 26. Coordinates are
        // logical, the pixmap having two device pixels for each.
        painter.drawEllipse(QRectF(18, 0, 8, 8));
        // Painting has to end before the pixmap is copied into the icon.
        painter.end();
        tickets->setIcon(QIcon(marked));
        tickets->setProperty("badge", true);
    }
    connect(tickets, &QToolButton::clicked, this, [this] {
        if (screens_.openTickets && building_) screens_.openTickets(building_, this);
    });
    row->addWidget(tickets);

    const bool severalFloors = building.floors.size() > 1;
    const bool someRegionAllowed =
        std::any_of(building.regions.begin(), building.regions.end(),
                    [](const auto& region) { return region && region->allowed; });
    if (severalFloors && someRegionAllowed) {
        QToolButton* stairs = appBarButton(ToolIcons::stairs, ink, QStringLiteral("floors"));
        connect(stairs, &QToolButton::clicked, this, [this] {
            // The floor list is gathered at the click, so it reflects the building as it is then,
            // not as it was when the bar was built.
            openDialog(this,
                       new PickerDialog<std::shared_ptr<Floor>>(
                           QString::fromUtf8(screens_.texts.selectFloor()), floorsWithRegions(),
                           [](const auto& floor) { return QString::fromStdString(floor->name); },
                           [this](const auto& floor) { selectFloor(floor); }),
                       screens_.colors);
        });
        row->addWidget(stairs);
    }
    // In portrait the floor's name stands above the tiles instead, see regionArea().
    if (landscape() && severalFloors && building.selectedFloor) {
        auto* floorName = new FittedLabel;
        floorName->setText(QString::fromStdString(building.selectedFloor->name));
        floorName->setObjectName(QStringLiteral("floorName"));
        floorName->setMaximumWidth(160);
        row->addWidget(floorName);
    }
    QToolButton* help = appBarButton(ToolIcons::help, ink, QStringLiteral("help"));
    connect(help, &QToolButton::clicked, this, [this] {
        if (screens_.showHelp) screens_.showHelp("general", this);
    });
    row->addWidget(help);

    const bool employee = building.isEmployee();
    if (!recording()) {
        QToolButton* refresh = appBarButton(ToolIcons::refresh, ink, QStringLiteral("refresh"), 30);
        // The button is the connection's context, so deleting it with the old bar also cuts the
        // connection. The animation belongs to the page and runs on, so a bar rebuilt in mid-turn
        // has its new button carry on the turn.
        connect(rotation_, &QVariantAnimation::valueChanged, refresh,
                [refresh, ink](const QVariant& turn) {
                    // 60 device pixels at a ratio of 2 make a 30 × 30 icon, whose centre is (15,
                    // 15). Moving there, turning and moving back spins the picture in place; a
                    // turn of 0.25 is 90 degrees.
                    QPixmap turned(QSize(60, 60));
                    turned.setDevicePixelRatio(2);
                    turned.fill(Qt::transparent);
                    QPainter painter(&turned);
                    painter.setRenderHint(QPainter::SmoothPixmapTransform);
                    painter.translate(15, 15);
                    painter.rotate(turn.toDouble() * 360);
                    painter.translate(-15, -15);
                    painter.drawPixmap(0, 0, toolPixmap(ToolIcons::refresh, ink, 30, 2));
                    painter.end();
                    refresh->setIcon(QIcon(turned));
                });
        connect(refresh, &QToolButton::clicked, this, [this] {
            // Starting an animation that already runs does nothing, so it is stopped first and a
            // second click begins a new turn.
            rotation_->stop();
            rotation_->start();
            if (building_) screens_.boardLink.refreshAction(*building_);
        });
        row->addWidget(refresh);
        if (const KnxDevice* board = building.getDevice()) {
            auto* status = new ConnectionStatus(screens_.boardSessions.of(*board), ink,
                                                screens_.colors.textColor36);
            row->addWidget(status);
        } else {
            // Without a board there is no status to show, and the gap takes its place.
            row->addSpacing(30);
        }
        const std::int64_t userId = screens_.auth.user ? screens_.auth.user->id : 0;
        const bool member =
            std::any_of(building.users.begin(), building.users.end(),
                        [userId](const auto& user) { return user && user->id == userId; });
        // In this bar the support time is for an employee who is not among the building's users,
        // and it needs the room of landscape.
        if (employee && landscape() && !member) {
            auto* supportTime = new QPushButton(QString::fromStdString(
                Time({.m = building.supportMinutes}).getTimeString({}, screens_.texts)));
            supportTime->setObjectName(QStringLiteral("supportTime"));
            supportTime->setFlat(true);
            row->addWidget(supportTime);
        }
    } else {
        QToolButton* close = appBarButton(ToolIcons::close, ink, QStringLiteral("close"));
        // Leaves without saving: leaveRecording() throws the recorded scene away.
        connect(close, &QToolButton::clicked, this, [this] { leaveRecording(); });
        row->addWidget(close);
    }
    row->addSpacing(20);
}

// Replaces everything below the bar. Called from redraw() once the page has a size; the
// orientation and imageReady_ choose among three arrangements of the region area or plan and the
// action bar.
void BuildingPage::buildBody() {
    if (body_) {
        // Out of the layout at once: a body waiting for deletion would still take room.
        column_->removeWidget(body_);
        body_->hide();
        // Deleted later, not at once: the redraw may come from a signal of a widget inside this
        // body, which must outlive its own handler.
        body_->deleteLater();
    }
    // Made under the page before its content: moving a filled widget under a new parent
    // restyles every widget in it.
    body_ = new QWidget(this);
    column_->addWidget(body_, 1);
    // These point into the body just retired, so they are cleared before anything can return early
    // and leave them dangling.
    inline_ = nullptr;
    grid_ = nullptr;
    plan_ = nullptr;
    tiles_.clear();
    actionBar_ = nullptr;
    if (!building_) return;
    const bool isGuest = screens_.auth.user && screens_.auth.user->guest;
    // Guests and recordings get no action bar. It is made without a parent and joins the body when
    // a layout below takes it.
    if (!isGuest && !recording() && screens_.makeActionBar)
        actionBar_ = screens_.makeActionBar(building_);

    QBoxLayout* layout = nullptr;
    if (!landscape()) {
        layout = new QVBoxLayout(body_);
        layout->addWidget(regionArea(body_), 1);
        if (actionBar_) layout->addWidget(actionBar_);
    } else if (imageReady_) {
        // The action bar follows the plan in the reading direction.
        layout = new QHBoxLayout(body_);
        plan_ = new FloorPlanView(floorImage_, shownRegions(), building_, screens_, body_);
        layout->addWidget(plan_, 1);
        if (actionBar_) layout->addWidget(actionBar_);
    } else {
        // Before the picture is decoded the action bar stands at the left edge in every language.
        layout = new QBoxLayout(layoutDirection() == Qt::RightToLeft ? QBoxLayout::RightToLeft
                                                                     : QBoxLayout::LeftToRight,
                                body_);
        // A box layout mirrors itself in a right-to-left widget, so asking for the reverse
        // direction there turns it back, and the first item stays on the left.
        if (actionBar_) layout->addWidget(actionBar_);
        layout->addWidget(regionArea(body_), 1);
    }
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

// Builds the tile area, or the region itself when there is nothing to choose from. Needs building_
// to be set, which buildBody() checks first.
QWidget* BuildingPage::regionArea(QWidget* parent) {
    Building& building = *building_;
    std::vector<std::shared_ptr<Region>> holding;
    for (const auto& region : building.regions)
        if (region && regionHoldsShownItems(building, region->id)) holding.push_back(region);
    // Counted over the whole building, not just the selected floor: with five regions of which one
    // holds shown items, that one opens in place of a grid. With none, the grid below is built.
    if (holding.size() == 1) {
        inline_ = new RegionDialogFrame(holding.front(), building_, screens_, parent);
        return inline_;
    }
    auto* content = new QWidget;
    QScrollArea* scroll = clearScrollArea(content);
    scroll->setParent(parent);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    const QColor ink = screens_.colors.textColor;
    const KnxDevice* board = building.getDevice();
    // These conditions, except for the callback, are the last entry of bodyShape(), so the button
    // comes and goes as the board's link changes and a redraw follows.
    if (board && unlinkedOnTheLan(*board) && building.isAdmin && screens_.openManualConnection) {
        // The same text in every language.
        auto* modem = new QPushButton(QStringLiteral("اتصال به مودم"));
        modem->setObjectName(QStringLiteral("connectToModem"));
        modem->setStyleSheet(
            QStringLiteral("background: #E53935; color: white; padding: 8px 16px;"));
        connect(modem, &QPushButton::clicked, this, [this] {
            // The board is looked up again at the click, since the one seen while building may be
            // gone by then.
            if (KnxDevice* mainBoard = building_->getDevice())
                screens_.openManualConnection(*mainBoard, this);
        });
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(modem);
        column->addLayout(row);
    }
    if (!landscape() && building.floors.size() > 1 && building.selectedFloor) {
        auto* row = new QHBoxLayout;
        auto* floorName = new QLabel(QString::fromStdString(building.selectedFloor->name));
        floorName->setObjectName(QStringLiteral("floorRow"));
        floorName->setAlignment(Qt::AlignCenter);
        floorName->setStyleSheet(QStringLiteral("color: %1;").arg(ink.name()));
        row->addWidget(floorName, 1);
        if (!recording() && building.isEmployee()) {
            auto* supportTime = new QPushButton(QString::fromStdString(
                Time({.m = building.supportMinutes}).getTimeString({}, screens_.texts)));
            supportTime->setObjectName(QStringLiteral("supportTime"));
            supportTime->setFlat(true);
            row->addWidget(supportTime);
        }
        column->addLayout(row);
    }
    // `this` is the page, so the columns follow the page's width even though the grid sits inside
    // a scroll area.
    auto* grid = new RegionGrid([this] { return regionGridColumns(width()); }, content);
    grid_ = grid;
    // With at most one region the building has nothing to lay out in a grid.
    if (building.regions.size() > 1)
        for (const auto& region : shownRegions()) {
            // The grid as parent gives the tile its owner; add() merely records it for the layout.
            // tiles_ keeps the same order for regionTiles().
            tiles_.push_back(new RegionView(region, building_, true, screens_, grid));
            grid->add(tiles_.back());
        }
    column->addWidget(grid_);
    // Takes up the spare height, so that a short grid stays at the top.
    column->addStretch(1);
    return scroll;
}

// Ends the recording and drops its scene for an empty one. The selected id is set before the page
// is replaced, because open() reads it to find its building; without it a new page could fall on
// the first building of the account.
void BuildingPage::leaveRecording() {
    if (!building_) return;
    building_->scenarioMode = false;
    building_->scenario = std::make_shared<Scenario>();
    screens_.auth.selectedBuildingId = building_->id;
    screens_.replaceAll("/building");
}

// Asks for the scene's name, starting from its present one, and saves on submit. Does nothing
// without a recorded scene.
void BuildingPage::saveRecording() {
    if (!building_ || !building_->scenario) return;
    RenameDialog::Options options;
    options.text = QString::fromStdString(building_->scenario->name);
    // The same text in every language.
    options.title = QStringLiteral("نام سناریو را وارد کنید");
    // The dialog and the save can both outlast the page, so their callbacks hold a guarded
    // pointer, which turns null with the page, and test it before use.
    const QPointer<BuildingPage> self(this);
    options.onSubmit = [self](const QString& name) {
        if (!self || !self->building_) return;
        // Without a main board the scene has nowhere to go: the dialog only closes.
        if (!self->building_->getDevice() || !self->screens_.saveScenario) return;
        // The recording is left in the callback, not right after the call: until saveScenario
        // reports back, the scene and the mode stay as they are.
        self->screens_.saveScenario(*self->building_, name.toStdString(), [self] {
            if (self) self->leaveRecording();
        });
    };
    DialogRoute::open(this, new RenameDialog(options, screens_.snackbar, screens_.colors));
}

} // namespace halvoro
