/*
 * Builds the popup of one region: a dialog structure around a frame, which holds a scrolling grid
 * of tiles and, where the region has something to control as a whole, a bar of buttons. The tiles
 * come from the building's contents and are made anew when its list of remotes changes, while the
 * bar's buttons are decided once, in the frame's constructor. Size changes run through
 * placeTiles() for the grid and arrange() for the bar. A new colour or name is first written to
 * the shared model; then the popup redraws its title and border and the building controller tells
 * the other views.
 */
#include "ui/building/RegionDialog.h"

#include "core/model/User.h"
#include "core/model/building/Building.h"
#include "core/model/building/BuildingController.h"
#include "core/model/building/RegionContents.h"
#include "core/model/building/RegionSwitch.h"
#include "core/model/item/OnOffItem.h"
#include "core/model/items/musicplayer/MusicPlayer.h"
#include "core/model/layout/ItemGroup.h"
#include "core/model/layout/Region.h"
#include "core/model/remote/URRemote.h"
#include "core/model/session/Auth.h"
#include "core/services/api/ApiManager.h"
#include "core/services/session/AuthFlows.h"
#include "core/services/session/ServerAnswers.h"
#include "core/support/JsonCodec.h"
#include "core/support/Snackbar.h"
#include "ui/building/BuildingScreens.h"
#include "ui/building/ItemPresenter.h"
#include "ui/building/ItemTiles.h"
#include "ui/building/RegionColorSelector.h"
#include "ui/remote/URRemoteView.h"
#include "ui/shell/Contrast.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ElidedLabel.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/LongPress.h"
#include "ui/toolkit/frames/DialogForm.h"
#include "ui/toolkit/frames/DialogHeader.h"
#include "ui/toolkit/frames/RenameDialog.h"
#include "ui/toolkit/pickers/PickerDialog.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace halvoro {
namespace {

const QColor kNoRegionColor{0x2E, 0x32, 0x2D};

// Makes `widget` transparent and fades it in over `fadeMs` once `delayMs` have passed.
void fadeInLater(QWidget* widget, int delayMs, int fadeMs) {
    // The widget owns its effect, so the raw pointer taken by the timer's handler stays good as
    // long as the widget lives and keeps this effect.
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0);
    widget->setGraphicsEffect(effect);
    // With the widget as context, the timer is dropped if the widget is destroyed during the
    // delay.
    QTimer::singleShot(delayMs, widget, [widget, effect, fadeMs] {
        auto* fade = new QPropertyAnimation(effect, "opacity", widget);
        fade->setDuration(fadeMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        // Shown in full it needs no effect, whose drawing through a picture of its own costs
        // each paint.
        QObject::connect(fade, &QPropertyAnimation::finished, widget,
                         [widget] { widget->setGraphicsEffect(nullptr); });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// The button is made without a parent; whatever layout it is added to gives it one. The tip
// doubles as the accessible name, since the button shows only an icon.
QToolButton* barButton(ToolIcons icon, const QColor& colour, const QString& tip) {
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setIcon(toolIcon(icon, colour, 28));
    button->setIconSize(QSize(28, 28));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

bool hasOnOffItem(const Building& building, std::int64_t regionId) {
    return std::any_of(
        building.items().begin(), building.items().end(), [regionId](const auto& item) {
            // Null entries are skipped, and the cast tests the item's type: an item that cannot be
            // switched does not count, even if it lies in the region.
            return item && item->regionId == regionId && dynamic_cast<const OnOffItem*>(item.get());
        });
}

// The first music player of the building whose speakers reach the region.
std::shared_ptr<MusicPlayer> playerWithSpeakersIn(const Building& building, std::int64_t regionId) {
    // A player counts by the regions of its channels, not by where it stands itself. A player
    // lying in region 3 with a channel in region 5 is found here for region 5, and by
    // regionPlayerLyingIn() for region 3.
    for (const std::shared_ptr<MusicPlayer>& player : building.getMusicPlayers())
        for (const MusicChannel& channel : player->channels)
            if (channel.regionId == regionId) return player;
    return nullptr;
}

// The first music player of the building that lies in the region.
std::shared_ptr<MusicPlayer> regionPlayerLyingIn(const Building& building, std::int64_t regionId) {
    for (const std::shared_ptr<MusicPlayer>& player : building.getMusicPlayers())
        if (player->regionId == regionId) return player;
    return nullptr;
}

} // namespace

QColor regionColor(const Region& region, const Building& building) {
    // The stored colour keeps its alpha, so the result can be translucent; the fallback for a
    // region without a colour is opaque.
    const std::optional<Color> stored = region.color(building);
    return stored ? QColor(stored->r, stored->g, stored->b, stored->a) : kNoRegionColor;
}

// --- GroupView

GroupView::GroupView(std::shared_ptr<ItemGroup> group, bool thumbnail,
                     const BuildingScreens& screens, QWidget* parent)
    : QAbstractButton(parent), group_(std::move(group)), thumbnail_(thumbnail), screens_(screens) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(thumbnail ? 0 : 6, thumbnail ? 0 : 6, thumbnail ? 0 : 6,
                               thumbnail ? 0 : 6);
    column->setSpacing(2);
    if (const auto master = group_->master()) {
        auto* picture = new ItemThumbnailView(master, screens.presenter);
        column->addWidget(picture, 1);
    } else {
        // Without a master there is no picture, and the stretch takes its room so that the name
        // stays at the bottom.
        column->addStretch(1);
    }
    if (thumbnail) {
        // A thumbnail lets the mouse through to the widget beneath it, and so needs none of the
        // name, style and press handling set up below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        followMembers(nullptr);
        return;
    }
    screens.colors.groupButtonStyle.applyTo(*this);
    setCursor(Qt::PointingHandCursor);
    auto* name = new FittedLabel;
    name->setText(QString::fromStdString(group_->name));
    column->addWidget(name);
    setAccessibleName(QString::fromStdString(group_->name));
    followMembers(name);
    longPress_ = new LongPress(*this, [this] {
        if (screens_.openGroupDialog) screens_.openGroupDialog(group_, this);
    });
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The release that ends a long press can arrive as a click as well; without this test,
        // opening the group's dialog would also switch the group.
        if (!longPress_->wasLong()) switchGroup();
    });
}

// Listens to the first member only, which is enough for a rename because all members are told of
// it. `name` is null for a thumbnail, which then only repaints. A group that is empty at this
// point is not followed.
void GroupView::followMembers(FittedLabel* name) {
    const auto members = group_->items();
    if (members.empty()) return;
    // The master's state shows on the tile, and a rename of the group tells its members.
    connect(members.front().get(), &Item::changed, this, [this, name] {
        // The texts are compared first, so an ordinary change of state leaves the label and the
        // accessible name alone.
        if (name && name->text() != QString::fromStdString(group_->name)) {
            name->setText(QString::fromStdString(group_->name));
            setAccessibleName(name->text());
        }
        update();
    });
}

// The master alone decides for the whole group. With the master at st 0 and two other members on,
// a tap means on for all three; with the master at any other st it means off. A missing master, or
// one that is not an on/off item, gives on.
bool GroupView::tapSwitchesOn(const ItemGroup& group) {
    const auto master = group.master();
    const auto* switchable = dynamic_cast<const OnOffItem*>(master.get());
    return !switchable || switchable->st == 0;
}

void GroupView::switchGroup() {
    // No master: the group shows nothing and a tap sends nothing.
    if (!group_->master()) return;
    // Read once before anything is sent, so every member gets the same command even if the
    // master's state changes during the loop. Members that are not on/off items are passed over.
    const bool on = tapSwitchesOn(*group_);
    for (const auto& item : group_->items())
        if (const auto* switchable = dynamic_cast<const OnOffItem*>(item.get()))
            switchable->sendOnOff(on);
}

void GroupView::paintEvent(QPaintEvent*) {
    // A thumbnail has no background of its own; only the master's picture, a child widget, shows.
    if (thumbnail_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = screens_.colors.groupButtonStyle.background;
    if (isDown()) fill = fill.lighter(120);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 10, 10);
}

// --- RegionItemView

RegionItemView::RegionItemView(std::shared_ptr<Item> item, const BuildingScreens& screens,
                               QWidget* parent)
    : QWidget(parent),
      tile_(new ItemMainView(item, screens.presenter, screens.colors.zeroPaddingButtonStyle)),
      label_(new ElidedLabel(QString::fromStdString(item->name()))) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // The stretch gives the tile all the height the label does not need.
    column->addWidget(tile_, 1);
    QFont font = label_->font();
    font.setPixelSize(16);
    label_->setFont(font);
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, screens.colors.textColor);
    label_->setPalette(palette);
    column->addWidget(label_);
    // Only the label waits and fades; the tile is there from the start.
    fadeInLater(label_, kLabelDelayMs, kFadeMs);
    // A rename shows at once.
    connect(item.get(), &Item::changed, label_, [label = label_, weak = std::weak_ptr<Item>(item)] {
        if (const auto held = weak.lock()) label->setText(QString::fromStdString(held->name()));
    });
}

// --- RegionDialogContent

RegionDialogContent::RegionDialogContent(std::shared_ptr<Region> region,
                                         std::shared_ptr<Building> building,
                                         const BuildingScreens& screens, QWidget* parent)
    : QScrollArea(parent), region_(std::move(region)), building_(std::move(building)),
      screens_(screens), grid_(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area must not size the grid itself: placeTiles() sets the width to the viewport's
    // and the height to what the rows need, and the excess height scrolls.
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    // Tiles run left to right in every language.
    grid_->setLayoutDirection(Qt::LeftToRight);
    setWidget(grid_);
    // After setWidget, which fills the content by default: the dialog shows through.
    grid_->setAutoFillBackground(false);
    // A remote deleted, edited or bound to a device from its tile shows at once.
    connect(&building_->remotes, &BuildingRemotes::listChanged, this,
            &RegionDialogContent::rebuild);
    rebuild();
}

int RegionDialogContent::columnsFor(int width) {
    // Rounding up means a tile is at most kColumnWidth wide: a width of 2.5 columns gives 3
    // narrower ones. The lower bound of 1 covers a width of zero, which would otherwise make
    // placeTiles() divide by zero.
    return std::max(1, int(std::ceil(double(width) / kColumnWidth)));
}

void RegionDialogContent::rebuild() {
    // The rebuild can be set off from within a tile, by a remote deleted there, so the old tiles
    // are deleted only once control is back in the event loop. The list is emptied at once, and
    // placeTiles() sees the new tiles alone.
    for (QWidget* tile : tiles_)
        tile->deleteLater();
    tiles_.clear();
    // The order of the three loops is the order on screen: groups, then single items, then
    // remotes.
    const RegionContents contents = RegionContents::forDialog(*building_, *region_);
    for (const auto& group : contents.groups)
        tiles_.push_back(new GroupView(group, false, screens_, grid_));
    for (const auto& item : contents.items)
        tiles_.push_back(new RegionItemView(item, screens_, grid_));
    for (const auto& remote : contents.remotes)
        tiles_.push_back(screens_.remotes
                             ? new URRemoteView(remote, building_, *screens_.remotes, {}, grid_)
                             : new URRemoteView(remote, grid_));
    // A child added to a parent that is already visible stays hidden until shown, as happens on
    // each rebuild after the first display.
    for (QWidget* tile : tiles_)
        tile->show();
    placeTiles();
}

void RegionDialogContent::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // Placed after the base class has handled the event. The vertical scroll bar can change the
    // viewport's width too, which also leads here.
    placeTiles();
}

void RegionDialogContent::placeTiles() {
    const int width = viewport()->width();
    const int columns = columnsFor(width);
    // Kept as a fraction, so rounding errors do not add up across a row. With a viewport 400 wide
    // and 3 columns a tile is 133.33 wide; the tile at index 4 goes to row 1, column 1 and, after
    // the margin of 4, spans 137.33 to 262.67 before rounding.
    const double tileWidth = double(width) / columns;
    const double tileHeight = tileWidth / kTileAspect;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const int row = int(i) / columns;
        const int column = int(i) % columns;
        tiles_[i]->setGeometry(QRectF(column * tileWidth, row * tileHeight, tileWidth, tileHeight)
                                   .adjusted(4, 4, -4, -4)
                                   .toRect());
    }
    // Division rounded up: 5 tiles in 3 columns give (5 + 2) / 3 = 2 rows. No tiles give 0 rows
    // and a grid of no height.
    const int rows = (int(tiles_.size()) + columns - 1) / columns;
    grid_->resize(width, int(std::ceil(rows * tileHeight)));
}

// --- RegionDialogFrame

RegionDialogFrame::RegionDialogFrame(std::shared_ptr<Region> region,
                                     std::shared_ptr<Building> building,
                                     const BuildingScreens& screens, QWidget* parent)
    : QWidget(parent), region_(std::move(region)), building_(std::move(building)),
      content_(new RegionDialogContent(region_, building_, screens)) {
    // Each of the three answers stands for its own buttons: on/off items for the two light
    // buttons, a player with a channel here for the volume, a player lying here for the input. A
    // region with none of them gets no bar.
    const bool lights = hasOnOffItem(*building_, region_->id);
    const std::shared_ptr<MusicPlayer> speakers = playerWithSpeakersIn(*building_, region_->id);
    const std::shared_ptr<MusicPlayer> located = regionPlayerLyingIn(*building_, region_->id);
    if (lights || speakers || located) {
        bar_ = new QWidget;
        const QColor colour = regionColor(*region_, *building_);
        // The style sheet selects by this name, so the background and the round corners apply to
        // the bar and are not inherited by its buttons.
        bar_->setObjectName(QStringLiteral("regionBar"));
        // The form with alpha carries a translucent colour into the style sheet; the fallback
        // colour becomes #ff2e322d.
        bar_->setStyleSheet(QStringLiteral("#regionBar { background: %1; border-radius: 20px; }")
                                .arg(colour.name(QColor::HexArgb)));
        bar_->setAttribute(Qt::WA_StyledBackground);
        // The icons in the ink that reads on the region's colour, which may be near black in a
        // light theme.
        const QColor ink = inkOn(over(colour, screens.colors.dialogBackground));
        const std::int64_t regionId = region_->id;
        if (lights) {
            // Handlers hold the building and the players weakly: they keep neither alive, and a
            // click after one has gone does nothing.
            const std::weak_ptr<Building> weakBuilding = building_;
            const auto switchAll = [weakBuilding, regionId](bool on) {
                if (const auto held = weakBuilding.lock()) switchRegionLights(*held, regionId, on);
            };
            allOff_ = barButton(ToolIcons::bulbOutline, ink,
                                QString::fromUtf8(screens.texts.allLightsOff()));
            allOn_ = barButton(ToolIcons::bulbFilled, ink,
                               QString::fromUtf8(screens.texts.allLightsOn()));
            connect(allOff_, &QToolButton::clicked, this, [switchAll] { switchAll(false); });
            connect(allOn_, &QToolButton::clicked, this, [switchAll] { switchAll(true); });
        }
        if (speakers) {
            volume_ = barButton(ToolIcons::volume, ink,
                                textIn(screens.texts.language(), "صدا", "Volume", "الصوت"));
            const std::weak_ptr<MusicPlayer> player = speakers;
            // This handler and the input button's keep a reference to `screens`, which therefore
            // has to outlive the frame.
            connect(volume_, &QToolButton::clicked, this, [this, player, regionId, &screens] {
                if (const auto held = player.lock(); held && screens.openVolumeSheet)
                    screens.openVolumeSheet(this, held, regionId);
            });
        }
        if (located) {
            input_ = barButton(ToolIcons::audioInput, ink,
                               textIn(screens.texts.language(), "ورودی", "Input", "الإدخال"));
            const std::weak_ptr<MusicPlayer> player = located;
            connect(input_, &QToolButton::clicked, this,
                    [this, player, &screens] { pickInput(player, screens); });
        }
        // The effect sits on the bar, so the buttons in it fade in along with it.
        fadeInLater(bar_, kBarDelayMs, kFadeMs);
    }
    arrange();
}

void RegionDialogFrame::pickInput(const std::weak_ptr<MusicPlayer>& player,
                                  const BuildingScreens& screens) {
    // The player is locked here and again when an input is picked, because it may go while the
    // picker is open.
    const auto held = player.lock();
    if (!held) return;
    const auto& inputs = held->volume.inputs;
    // The same words in every language.
    openDialog(this,
               new PickerDialog<VolumeInput>(
                   QStringLiteral("ورودی مورد نظر را انتخاب کنید"), {inputs.begin(), inputs.end()},
                   [](const VolumeInput& input) { return QString::fromStdString(input.name); },
                   [player](const VolumeInput& input) {
                       if (const auto chosen = player.lock()) {
                           // The command takes no argument, so the chosen input has to be in the
                           // player before it is sent.
                           chosen->volume.input = input.id;
                           chosen->sendSetOptionCommand();
                       }
                   }),
               screens.colors);
}

void RegionDialogFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void RegionDialogFrame::arrange() {
    // A square counts as portrait: 800 by 600 is landscape, 600 by 600 is not. While the
    // orientation stays the same, the existing layout simply stretches and nothing is rebuilt.
    const bool landscape = width() > height();
    if (landscape_ == landscape) return;
    landscape_ = landscape;
    // A widget refuses a second layout while it has one, so the old one goes first. Deleting a
    // layout leaves its widgets alive as children, ready to be added to the new one; the same
    // holds for the bar below.
    delete layout();
    auto* main =
        new QBoxLayout(landscape ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(8);
    if (bar_) {
        delete bar_->layout();
        // The buttons run across the frame's own direction: a column when the bar stands beside
        // the grid, a row when it lies under it.
        auto* buttons =
            new QBoxLayout(landscape ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, bar_);
        buttons->setContentsMargins(8, 8, 8, 8);
        // Buttons the region has no use for were never made and are skipped.
        for (QToolButton* button : {allOff_, allOn_, volume_, input_})
            if (button) buttons->addWidget(button);
        buttons->addStretch(1);
        // The bar keeps its natural thickness and stretches only along the grid's edge.
        bar_->setSizePolicy(landscape ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                            landscape ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    }
    // Landscape: the bar first, in the reading direction; portrait: the grid over the bar.
    if (bar_ && landscape) main->addWidget(bar_);
    main->addWidget(content_, 1);
    if (bar_ && !landscape) main->addWidget(bar_);
}

// --- RegionDialog

RegionDialog::RegionDialog(std::shared_ptr<Region> region, std::shared_ptr<Building> building,
                           const BuildingScreens& screens)
    : RegionDialog(region, building, screens, new RegionDialogFrame(region, building, screens),
                   leftBarFor(building->isAdmin, screens)) {}

// Made before the dialog exists, because the base class takes the bar in its options. The object
// names are the link back: the constructor finds the buttons by them, so a name changed here must
// be changed there too.
QList<QWidget*> RegionDialog::leftBarFor(bool admin, const BuildingScreens& screens) {
    // The palette for administrators, then the pencil.
    QList<QWidget*> bar;
    if (admin) {
        QToolButton* colour = barButton(ToolIcons::palette, screens.colors.textColor, QString());
        colour->setObjectName(QStringLiteral("regionColor"));
        bar.append(colour);
    }
    QToolButton* rename = barButton(ToolIcons::edit, screens.colors.textColor, QString());
    rename->setObjectName(QStringLiteral("regionRename"));
    bar.append(rename);
    return bar;
}

RegionDialog::RegionDialog(std::shared_ptr<Region> region, std::shared_ptr<Building> building,
                           const BuildingScreens& screens, RegionDialogFrame* frame,
                           QList<QWidget*> leftBar)
    : BaseDialogStructure(
          frame,
          [&] {
              // This runs before the members are set, so it reads the parameters; they are moved
              // into the members only after the base class is built.
              Options options;
              options.title = QString::fromStdString(region->name);
              options.borderColor = regionColor(*region, *building);
              options.leftBar = leftBar;
              return options;
          }(),
          screens.colors),
      region_(std::move(region)), building_(std::move(building)), screens_(screens), frame_(frame) {
    // Null for anyone but an administrator, hence the test below; the pencil is made for everyone
    // and needs none.
    colorButton_ = findChild<QToolButton*>(QStringLiteral("regionColor"));
    renameButton_ = findChild<QToolButton*>(QStringLiteral("regionRename"));
    if (colorButton_)
        connect(colorButton_, &QToolButton::clicked, this, [this] {
            openDialog(this,
                       new RegionColorSelector(
                           *region_, *building_, screens_.displaySettings,
                           [this] {
                               // The selector has already put the colour into the building's
                               // settings when it calls this, so redraw() reads the new one.
                               redraw();
                               // The plan's marker and the grid's tile take the colour too.
                               screens_.buildingController.notifyChanged();
                           },
                           screens_.texts),
                       screens_.colors);
        });
    connect(renameButton_, &QToolButton::clicked, this, [this] {
        RenameDialog::Options options;
        options.text = QString::fromStdString(region_->name);
        options.title = QStringLiteral("نام جدید ناحیه را وارد کنید");
        options.onSubmit = [this](const QString& name) { rename(name); };
        options.unchangedNotice = uiText(screens_.texts.nothingChanged());
        DialogRoute::open(this, new RenameDialog(options, screens_.snackbar, screens_.colors));
    });
}

RegionDialog* RegionDialog::open(QWidget* from, std::shared_ptr<Region> region,
                                 std::shared_ptr<Building> building,
                                 const BuildingScreens& screens) {
    auto* dialog = new RegionDialog(std::move(region), std::move(building), screens);
    DialogRoute::Options options;
    options.hero = true;
    // The region's tile flies into its dialog.
    options.heroFrom = QRect(from->mapTo(from->window(), QPoint(0, 0)), from->size());
    DialogRoute::open(from, dialog, options);
    return dialog;
}

// Takes no values but reads the region and the building again, so the model has to be changed
// before the call.
void RegionDialog::redraw() {
    header()->title()->setText(QString::fromStdString(region_->name));
    setBorderColor(regionColor(*region_, *building_));
    update();
}

void RegionDialog::rename(const QString& name) {
    screens_.snackbar.displaySnackbar("لطفا شکیبا باشید", "در حال برقراری ارتباط با سرور");
    Json parameters = Json::object();
    parameters["id"] = std::to_string(region_->id);
    parameters["name"] = name.toStdString();
    // The answer may come after the popup has gone, or after another account signed in: it then
    // touches nothing.
    const std::weak_ptr<Region> weakRegion = region_;
    const std::weak_ptr<User> requester = screens_.auth.user;
    QPointer<RegionDialog> self(this);
    // Local references for the answer's handler: naming `screens_` inside it would capture the
    // popup itself, which may be gone by then. The objects behind them have to live until the
    // answer comes.
    AuthFlows& flows = screens_.authFlows;
    const Auth& auth = screens_.auth;
    const Snackbar& snackbar = screens_.snackbar;
    BuildingController& controller = screens_.buildingController;
    ApiManager(screens_.api, Urls::storeRegion, true, JsonValue(std::move(parameters)))
        .connect([=, &flows, &auth, &snackbar, &controller](std::optional<QByteArray> body) {
            const auto renamed = weakRegion.lock();
            // The signed-in user must be the very object that sent the request. With any answer
            // but "ok" the region keeps its old name.
            if (!renamed || auth.user != requester.lock() || answerMsg(body) != "ok") return;
            // The name changes here only once the server has accepted it. It is set before the
            // save, the notification and the redraw, since redraw() takes the title from this same
            // region.
            renamed->name = name.toStdString();
            flows.save();
            controller.notifyChanged();
            if (self) self->redraw();
            snackbar.displaySnackbar("", "تغییرات با موفقیت انجام شد");
        });
}

} // namespace halvoro
