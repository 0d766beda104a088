/*
 * Shows a building's shortcuts in a bar and its full list of features in a menu dialog, both
 * filtered by the user's rights and the building's items. Two functions decide what is offered;
 * the widgets only turn their result into buttons. A press in either place ends in
 * openBuildingFeature(), except the bar's Menu button, which opens the dialog. Both widgets
 * rebuild their buttons when the controller reports a change, and keep the list of buttons in step
 * with the list of what they stand for. The bar also follows the size of its window, the menu that
 * of its viewport.
 */
#include "ui/building/BuildingActionBar.h"

#include "core/model/building/Building.h"
#include "core/model/building/BuildingController.h"
#include "core/model/item/Item.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/services/building/BuildingBoardRequests.h"
#include "core/support/AppLogger.h"
#include "core/support/l10n/AppLocalizations.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/frames/DetailsDialog.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/SymbolIcon.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>

namespace halvoro {
namespace {

constexpr int kButtonBox = 45;
constexpr int kAssetIcon = 35;
constexpr int kMenuSpacing = 5;
constexpr qreal kEntryAspect = 0.8;
// Below this an entry's picture and label no longer read; the menu scrolls instead.
constexpr int kSmallestEntryHeight = 110;
// The notice of a building whose items keep no log; Persian in every language.
const char* const kLogTitle = "لاگ";
const char* const kLogInactive =
    "لاگ برای این ساختمان فعال نیست. برای فعال سازی با پشتیبانی تماس بگیرید.";
const char* const kMurelda = "Murelda";
const char* const kBuildingCharge = "شارژ ساختمان";

// Some item of the building brings the menu's `entry`.
bool bringsEntry(const Building& building, ItemMenuEntry entry) {
    return std::any_of(building.items().begin(), building.items().end(),
                       [entry](const auto& item) { return item && item->menuEntry() == entry; });
}

// Both conditions are needed: a right without a player, or a player without the right, offers no
// music in the bar or the menu.
bool hasMusic(const Building& building) {
    return !building.getMusicPlayers().empty() && building.checkAccess(AccessTypes::Music);
}

bool hasLoggableItem(const Building& building) {
    return std::any_of(building.items().begin(), building.items().end(),
                       [](const auto& item) { return item && !item->logTags().empty(); });
}

// A square window counts as portrait, so 800 by 800 gives a horizontal bar and three menu columns.
bool landscape(QSize window) {
    return window.width() > window.height();
}

// The last feature leaves the switch through its break and takes the final return, so every path
// yields a picture. With no default label a compiler can warn about a feature left out.
ImagesList imageOf(BuildingFeature feature) {
    switch (feature) {
    case BuildingFeature::Devices:
        return ImagesList::Device;
    case BuildingFeature::Programs:
        return ImagesList::SmartScenario;
    case BuildingFeature::Scenarios:
        return ImagesList::Scenario;
    case BuildingFeature::Security:
        return ImagesList::RedShield;
    case BuildingFeature::Music:
        return ImagesList::Music;
    case BuildingFeature::Murelda:
        return ImagesList::Microphone;
    case BuildingFeature::PowerManager:
        return ImagesList::Power;
    case BuildingFeature::TempAndHum:
        return ImagesList::TempHumidity;
    case BuildingFeature::Settings:
        return ImagesList::Settings;
    case BuildingFeature::BuildingCharge:
        return ImagesList::Wallet;
    case BuildingFeature::Guest:
        return ImagesList::Team;
    case BuildingFeature::Logs:
        return ImagesList::Log;
    case BuildingFeature::Remotes:
        return ImagesList::Remote;
    case BuildingFeature::SharedItems:
        break;
    }
    return ImagesList::SharedItem;
}

QString labelOf(BuildingFeature feature, const AppLocalizations& texts) {
    switch (feature) {
    case BuildingFeature::Devices:
        return uiText(texts.devices());
    case BuildingFeature::Programs:
        return uiText(texts.programs());
    case BuildingFeature::Scenarios:
        return uiText(texts.scenarios());
    case BuildingFeature::Security:
        return uiText(texts.security());
    case BuildingFeature::Music:
        return uiText(texts.music());
    case BuildingFeature::Murelda:
        // This name and the building charge are fixed texts, so the chosen language does not
        // affect them.
        return QString::fromUtf8(kMurelda);
    case BuildingFeature::PowerManager:
        return uiText(texts.powerManager());
    case BuildingFeature::TempAndHum:
        return uiText(texts.tempAndHum());
    case BuildingFeature::Settings:
        return uiText(texts.settings());
    case BuildingFeature::BuildingCharge:
        return QString::fromUtf8(kBuildingCharge);
    case BuildingFeature::Guest:
        return uiText(texts.guest());
    case BuildingFeature::Logs:
        return uiText(texts.logs());
    case BuildingFeature::Remotes:
        return uiText(texts.remotes());
    case BuildingFeature::SharedItems:
        break;
    }
    return uiText(texts.sharedItems());
}

// The feature each shortcut of the bar opens.
BuildingFeature featureOf(ActionBarButton button) {
    switch (button) {
    case ActionBarButton::Scenes:
        return BuildingFeature::Scenarios;
    case ActionBarButton::Programs:
        return BuildingFeature::Programs;
    case ActionBarButton::Alarm:
        return BuildingFeature::Security;
    case ActionBarButton::Music:
        return BuildingFeature::Music;
    case ActionBarButton::Menu:
    case ActionBarButton::Settings:
        break;
    }
    return BuildingFeature::Settings;
}

ImagesList imageOf(ActionBarButton button) {
    return imageOf(featureOf(button));
}

} // namespace

// `length` is the room along the bar, and the limits are exclusive. With every right, a music
// player and a length of 300 the result is Menu, Programs, Alarm, Settings; Scenes needs more than
// 330 and Music more than 400. Alarm and Settings depend on rights alone.
std::vector<ActionBarButton> actionBarButtons(const Building& building, qreal length) {
    // In scenario mode not even the Menu button is offered; rebuild() then leaves the bar without
    // buttons.
    if (building.scenarioMode) return {};
    std::vector<ActionBarButton> buttons{ActionBarButton::Menu};
    if (building.checkAccess(AccessTypes::Scenario) && length > 330)
        buttons.push_back(ActionBarButton::Scenes);
    if (building.checkAccess(AccessTypes::SmartScenario) && length > 260)
        buttons.push_back(ActionBarButton::Programs);
    if (building.checkAccess(AccessTypes::Security)) buttons.push_back(ActionBarButton::Alarm);
    if (hasMusic(building) && length > 400) buttons.push_back(ActionBarButton::Music);
    if (building.checkAccess(AccessTypes::Settings)) buttons.push_back(ActionBarButton::Settings);
    return buttons;
}

// The order of the pushes is the order in the grid. Devices and SharedItems depend on no right, so
// the menu has at least two entries.
std::vector<BuildingFeature> featureMenuEntries(const Building& building) {
    std::vector<BuildingFeature> entries{BuildingFeature::Devices};
    if (building.checkAccess(AccessTypes::Scenario)) {
        entries.push_back(BuildingFeature::Programs);
        entries.push_back(BuildingFeature::Scenarios);
    }
    if (building.checkAccess(AccessTypes::Security)) entries.push_back(BuildingFeature::Security);
    if (hasMusic(building)) {
        entries.push_back(BuildingFeature::Music);
        entries.push_back(BuildingFeature::Murelda);
    }
    if (bringsEntry(building, ItemMenuEntry::PowerManager))
        entries.push_back(BuildingFeature::PowerManager);
    if (bringsEntry(building, ItemMenuEntry::TemperatureAndHumidity))
        entries.push_back(BuildingFeature::TempAndHum);
    if (building.checkAccess(AccessTypes::Settings)) entries.push_back(BuildingFeature::Settings);
    if (building.isAdmin) entries.push_back(BuildingFeature::BuildingCharge);
    if (building.checkAccess(AccessTypes::Guest)) entries.push_back(BuildingFeature::Guest);
    if (building.checkAccess(AccessTypes::Log)) entries.push_back(BuildingFeature::Logs);
    if (bringsEntry(building, ItemMenuEntry::Remotes)) entries.push_back(BuildingFeature::Remotes);
    entries.push_back(BuildingFeature::SharedItems);
    return entries;
}

// Scenarios and Logs get their own treatment first; whatever is left goes to context.openFeature,
// and a feature it does not take ends in a notice.
void openBuildingFeature(BuildingFeature feature, QWidget* from,
                         const std::shared_ptr<Building>& building,
                         const BuildingFeatureContext& context) {
    if (!building) return;
    switch (feature) {
    case BuildingFeature::Scenarios:
        ScenarioDialog::open(from, building, context.scenes);
        return;
    case BuildingFeature::Logs:
        // This test comes before the log request, so a building without a logging item gets the
        // explanation and no request is made for it.
        if (!hasLoggableItem(*building)) {
            const AppLocalizations texts(context.scenes.language);
            DialogRoute::open(from, new DetailsDialog(QString::fromUtf8(kLogTitle),
                                                      QString::fromUtf8(kLogInactive), {}, texts,
                                                      context.scenes.theme));
            return;
        }
        // Refused without the log right, which the menu asks before it offers the entry: a right
        // taken away since shows nothing.
        if (!context.boardRequests.logsOpening(*building)) return;
        break;
    default:
        break;
    }
    // The callback may be unset. Its true result means that it opened something; false falls
    // through to the notice below.
    if (context.openFeature && context.openFeature(feature, from, building)) return;
    // An entry never does nothing: one whose screens are still to come says so.
    const AppLocalizations texts(context.scenes.language);
    DialogRoute::open(from,
                      new DetailsDialog(labelOf(feature, texts), uiText(texts.notAvailableYet()),
                                        {}, texts, context.scenes.theme));
}

// --- BuildingActionBar

BuildingActionBar::BuildingActionBar(std::shared_ptr<Building> building,
                                     const BuildingFeatureContext& context, QWidget* parent)
    : QWidget(parent), building_(std::move(building)), context_(context),
      layout_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    // An outer margin of 2 around the fill and 2 inside it.
    layout_->setContentsMargins(4, 4, 4, 4);
    layout_->setSpacing(0);
    // The bar is rebuilt on each change because rights, items and scenario mode all decide which
    // buttons it holds.
    connect(&context_.controller, &BuildingController::changed, this, &BuildingActionBar::rebuild);
    rebuild();
}

// shown_ and buttons_ run in parallel, so the index found in one serves the other. The pointer
// lasts only until the next rebuild(), which deletes the buttons; null means that the shortcut is
// not shown now.
QAbstractButton* BuildingActionBar::button(ActionBarButton which) const {
    for (std::size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i] == which) return buttons_[i];
    return nullptr;
}

// Starts over each time: orientation, fixed thickness, then the buttons. building_ must not be
// null, since it is read without a check.
void BuildingActionBar::rebuild() {
    // Before the bar is placed in a window it is its own window and has no useful size, so 1280 by
    // 800 stands in, which gives a vertical bar. showEvent() runs this again with the real size.
    const QSize window = this->window() == this ? QSize(1280, 800) : this->window()->size();
    const bool wide = landscape(window);
    orientation_ = wide ? Qt::Vertical : Qt::Horizontal;
    // A fixed width sets both the minimum and the maximum width. Without this reset a window
    // turned from landscape to portrait would leave the bar fixed in both directions.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (wide)
        setFixedWidth(kThickness);
    else
        setFixedHeight(kThickness);
    layout_->setDirection(wide ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // A vertical bar has the window's height less one bar thickness, a horizontal one the full
    // width. This is the length the limits in actionBarButtons() are measured against.
    const qreal length = wide ? window.height() - kThickness : window.width();

    // Taking an item from a layout deletes neither the item nor its widget, so both are deleted
    // here. For a stretch widget() is null, and deleting null does nothing.
    while (QLayoutItem* item = layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The entries point to widgets just deleted, so they must go before button() can be asked
    // again.
    buttons_.clear();
    shown_ = actionBarButtons(*building_, length);
    if (shown_.empty()) {
        layout_->addStretch(1);
        return;
    }
    // Equal stretches before and after the buttons keep the group centred along the bar.
    layout_->addStretch(1);
    for (const ActionBarButton which : shown_) {
        auto* button = new QToolButton;
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        // 45 and 8 make a button of 53. The margins of 4 on each side leave 45 inside, where the
        // picture of 35 is centred.
        button->setFixedSize(kButtonBox + 8, kButtonBox + 8);
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
        if (which == ActionBarButton::Menu) {
            button->setIcon(symbolIcon(Symbol::Apps, context_.scenes.theme.textColor, kButtonBox));
            button->setIconSize(QSize(kButtonBox, kButtonBox));
        } else {
            auto* box = new QVBoxLayout(button);
            box->setContentsMargins(4, 4, 4, 4);
            box->addWidget(new AssetImage(imageOf(which), QSize(kAssetIcon, kAssetIcon)), 0,
                           Qt::AlignCenter);
        }
        // The shortcut is captured by value, since the loop variable is gone by the time of a
        // click.
        connect(button, &QToolButton::clicked, this, [this, which] { press(which); });
        layout_->addWidget(button, 0, Qt::AlignCenter);
        buttons_.push_back(button);
    }
    layout_->addStretch(1);
}

void BuildingActionBar::press(ActionBarButton which) {
    if (which == ActionBarButton::Menu) {
        // Only its own close button closes the menu.
        DialogRoute::open(this, new FeatureMenuDialog(building_, context_),
                          {.barrierDismissible = false});
        return;
    }
    openBuildingFeature(featureOf(which), this, building_, context_);
}

// Listens to the window rather than to the bar, because the window's shape decides the orientation
// and its length the buttons. The event is passed on to the base class, so the window still
// handles its own resize.
bool BuildingActionBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        // A resize event that reports the same size as before would rebuild the same buttons, so
        // it is skipped.
        if (resize->size() != resize->oldSize()) rebuild();
    }
    return QWidget::eventFilter(watched, event);
}

// The window is known for certain only once the bar is shown. If the bar was moved to another
// window, the filter is taken off the old one first, or resizes there would still rebuild it. The
// rebuild runs on every show, as the window may have changed size while the bar was hidden.
void BuildingActionBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (window() != watchedWindow_ && window() != this) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    rebuild();
}

void BuildingActionBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(context_.scenes.theme.flowMenuColor);
    // The rectangle is drawn 2 pixels inside the widget, the outer half of the layout's margin of
    // 4.
    painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 8, 8);
}

// --- FeatureMenuDialog

namespace {

BaseDialogStructure::Options menuFrame() {
    BaseDialogStructure::Options options;
    options.title = QStringLiteral(" ");
    return options;
}

QAbstractButton* entryButton(BuildingFeature feature, const AppLocalizations& texts,
                             const ThemeColors& theme) {
    auto* button = new QPushButton;
    theme.simpleButtonStyle.applyTo(*button);
    button->setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(button);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    // The picture has the stretch factor and takes the height the label leaves, so it grows and
    // shrinks with the cell that placeEntries() sets.
    column->addWidget(new AssetImage(imageOf(feature), QSize()), 1);
    auto* label = new FittedLabel(labelOf(feature, texts), 16, theme.textColor);
    // The label lies on top of the button; without this it would receive the mouse events over its
    // area instead of the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(label);
    return button;
}

} // namespace

// The scroll area is created in the call to the base class, which is initialised before any
// member, and is fetched back through content(). gridLayout_ is built on grid_, so grid_ has to be
// declared before it in the class.
FeatureMenuDialog::FeatureMenuDialog(std::shared_ptr<Building> building,
                                     const BuildingFeatureContext& context)
    : BaseDialogStructure(new QScrollArea, menuFrame(), context.scenes.theme),
      building_(std::move(building)), context_(context), grid_(new QWidget),
      gridLayout_(new QGridLayout(grid_)) {
    auto* scroll = static_cast<QScrollArea*>(content());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                         "{ background: transparent; }"));
    // The scroll area takes ownership of the grid. It does not resize the grid by itself, which is
    // why placeEntries() sets the grid's size.
    scroll->setWidget(grid_);
    // The viewport's width is not final while the constructor runs; the filter places the entries
    // again once the layout has settled.
    scroll->viewport()->installEventFilter(this);
    // The content's margin of 5 and the grid's own 5 around it.
    gridLayout_->setContentsMargins(2 * kMenuSpacing, kMenuSpacing, 2 * kMenuSpacing,
                                    2 * kMenuSpacing);
    gridLayout_->setSpacing(kMenuSpacing);
    gridLayout_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    connect(&context_.controller, &BuildingController::changed, this, &FeatureMenuDialog::rebuild);
    rebuild();
}

// A landscape window of 1280 by 800 gives 450 by 600, both from the upper limits. A portrait one
// of 400 by 900 gives 360 by 720, both from the shares of 0.9 and 0.8.
QSizeF FeatureMenuDialog::dialogSize(QSizeF window) {
    const qreal w = window.width();
    const qreal h = window.height();
    const qreal height = w > h ? std::min(0.8 * h, 600.0) : std::min(0.8 * h, 800.0);
    return QSizeF(std::min(0.9 * w, 450.0), height);
}

QRect FeatureMenuDialog::placement(QSize area) const {
    return placed(area, dialogSize(area));
}

void FeatureMenuDialog::rebuild() {
    try {
        // The menu follows the controller's selection, so an open menu changes to another building
        // when the selection does.
        building_ = context_.controller.selectedBuilding();
    } catch (const std::exception& error) {
        // No building selected (yet): the one given stays.
        AppLogger::d(QStringLiteral("feature menu keeps its building: %1").arg(error.what()));
    }
    // Here the buttons are deleted along with their layout items, as their entries may no longer
    // be offered; placeEntries() deletes the items alone.
    while (QLayoutItem* item = gridLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    buttons_.clear();
    // Without a building the menu is empty, and placeEntries() then works with zero rows.
    entries_ = building_ ? featureMenuEntries(*building_) : std::vector<BuildingFeature>();
    const AppLocalizations texts(context_.scenes.language);
    for (const BuildingFeature feature : entries_) {
        // The qualified name is needed because the member entryButton() hides the free function
        // that builds a button. The new button has no parent until placeEntries() adds it to the
        // grid.
        QAbstractButton* button = halvoro::entryButton(feature, texts, context_.scenes.theme);
        // building_ is read at the click, not when the button is made, so the feature opens for
        // the building the menu holds at that moment.
        connect(button, &QAbstractButton::clicked, this,
                [this, feature] { openBuildingFeature(feature, this, building_, context_); });
        buttons_.push_back(button);
    }
    placeEntries();
}

// Uses the shared index of entries_ and buttons_; null when the menu does not offer the feature. A
// later rebuild() deletes the button returned.
QAbstractButton* FeatureMenuDialog::entryButton(BuildingFeature feature) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i] == feature) return buttons_[i];
    return nullptr;
}

bool FeatureMenuDialog::eventFilter(QObject* watched, QEvent* event) {
    // The cells follow the visible width, known once the scroll area is laid out.
    if (event->type() == QEvent::Resize) placeEntries();
    return BaseDialogStructure::eventFilter(watched, event);
}

// Cells as wide as the columns allow, each 0.8 as wide as tall, in rows of 4 in a landscape
// window and 3 in a portrait one. Where that leaves the last row below the menu's edge, the cells
// shrink (keeping their shape) until every row shows, down to a size whose labels still read;
// only a smaller window scrolls.
void FeatureMenuDialog::placeEntries() {
    const QWidget* route = parentWidget();
    // Without a parent there is no window to measure, and three columns are used.
    columns_ = route && landscape(route->size()) ? 4 : 3;
    auto* scroll = static_cast<QScrollArea*>(content());
    const int width = scroll->viewport()->width();
    const QMargins margins = gridLayout_->contentsMargins();
    // Rounds up, so a part-filled row counts: 14 entries in 4 columns give (14 + 3) / 4 = 4 rows,
    // and no entries give none.
    const int rows = (int(buttons_.size()) + columns_ - 1) / columns_;
    const int spacings = std::max(0, rows - 1) * kMenuSpacing;
    // For a viewport of 450 and 4 columns this is (450 - 20 - 15) / 4 = 103, and the height
    // becomes 129. Before the layout has settled the width can be too small for the margins, and
    // the lower limit of 1 keeps the size positive.
    int cellWidth = std::max(
        1, (width - margins.left() - margins.right() - (columns_ - 1) * kMenuSpacing) / columns_);
    int cellHeight = qRound(cellWidth / kEntryAspect);
    // The whole height, scroll bar or not: the rows fit or they do not, whatever the bar does.
    const int visible = scroll->contentsRect().height();
    // Guards the division below against an empty menu.
    if (rows > 0) {
        // With 4 rows and a visible height of 500 this is (500 - 15 - 15) / 4 = 117. That is less
        // than 129, so the cells become 117 high and 94 wide. A visible height of 400 gives 92,
        // which is raised to 110, and the grid of 470 scrolls.
        const int fitted = (visible - margins.top() - margins.bottom() - spacings) / rows;
        if (fitted < cellHeight) {
            cellHeight = std::max(fitted, kSmallestEntryHeight);
            cellWidth = qRound(cellHeight * kEntryAspect);
        }
    }
    // Only the layout items are deleted; the buttons live on in buttons_ and are added again
    // below. Without this step each resize would add them to the layout once more.
    while (QLayoutItem* item = gridLayout_->takeAt(0))
        delete item;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setFixedSize(cellWidth, cellHeight);
        // Fills row by row: in 4 columns the entry with index 5 goes to row 1, column 1.
        gridLayout_->addWidget(buttons_[i], int(i) / columns_, int(i) % columns_);
    }
    // The height is the exact sum of margins, rows and gaps. The scroll area compares it with its
    // viewport to decide whether to scroll, so a change to the margins or spacing must stay in
    // this sum.
    grid_->setFixedSize(width, margins.top() + margins.bottom() + rows * cellHeight + spacings);
}

} // namespace halvoro
