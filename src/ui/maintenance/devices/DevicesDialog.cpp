/*
 * Lists the boards of one building as folding panels whose buttons call DeviceMaintenance or the
 * window's Wi-Fi hook. The constructor connects to the service, asks for the building's report and
 * draws; until the report comes, a chain of single shots draws the list again. redraw() throws the
 * panels away and builds them anew through makePanel() and makeActions(). What has to outlast that
 * is kept in the dialog: the open flags by board position and the icon turns by board id. After a
 * redraw, panels_, headers_, sections_ and expanded_ are equally long, and the index-based methods
 * rely on it.
 */
#include "ui/maintenance/devices/DevicesDialog.h"

#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/model/catalogue/Version.h"
#include "core/services/devices/DeviceMaintenance.h"
#include "core/support/Clock.h"
#include "ui/shell/StatusIndicators.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/ExpandableSection.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/controls/TurningIconButton.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/NetworkImageIO.h"
#include "ui/toolkit/pictures/SymbolIcon.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSvgRenderer>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>

#include <algorithm>

namespace halvoro {
namespace {

// The address card's colours: the versions agree, or they do not.
const QColor kDevicesAgreeTeal(0x00, 0x96, 0x88);
const QColor kDevicesDisagreeRed(0xEF, 0x53, 0x50);
const QColor kDevicesMainIndigo(0x3F, 0x51, 0xB5);
// Bus addresses count from this one.
constexpr std::int64_t kDevicesFirstAddress = 4352;

// The button is made without a parent; the layout it is added to gives it one.
QToolButton* devicesIconButton(const QIcon& icon, const QString& name, const QString& tip) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setIconSize(QSize(28, 28));
    return button;
}

// The main board's tag: its text on an indigo card, turned a quarter turn so that it reads
// upwards beside the picture.
QLabel* devicesMainTag(const QString& text, const QFont& font) {
    // The card is the text with 6 to each side and 3 above and below. Text 80 wide and 16 high
    // gives a card of 92 x 22, painted on 184 x 44 pixels at ratio 2; turned, it is 44 x 184
    // pixels and shows as 22 x 92.
    const QFontMetrics metrics(font);
    const QSize card(metrics.horizontalAdvance(text) + 12, metrics.height() + 6);
    const qreal ratio = 2;
    QPixmap flat(card * ratio);
    flat.setDevicePixelRatio(ratio);
    flat.fill(Qt::transparent);
    QPainter painter(&flat);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), card), 5, 5);
    painter.fillPath(outline, kDevicesMainIndigo);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(QRect(QPoint(0, 0), card), Qt::AlignCenter, text);
    // The painter has to let go of the pixmap before it is turned.
    painter.end();
    auto* tag = new QLabel;
    tag->setObjectName(QStringLiteral("mainTag"));
    tag->setAccessibleName(text);
    tag->setToolTip(text);
    QPixmap turned = flat.transformed(QTransform().rotate(-90), Qt::SmoothTransformation);
    // Set on the turned pixmap itself, so that the label shows it at half its pixel size, whatever
    // ratio the transformation handed back.
    turned.setDevicePixelRatio(ratio);
    tag->setPixmap(turned);
    return tag;
}

// The default picture of a board, `side` square.
QPixmap devicesDefaultPicture(int side) {
    // Painted at twice the side to stay sharp on dense screens: side 50 gives 100 x 100 pixels.
    // The ratio is set only after painting, so the renderer fills the whole pixel area. A drawing
    // that is not square keeps its shape and leaves transparent margins.
    QSvgRenderer renderer(imagePath(ImagesList::Device));
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QPixmap picture(side * 2, side * 2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    painter.end();
    picture.setDevicePixelRatio(2);
    return picture;
}

// QColor::name() writes the fill as #rrggbb, so kDevicesAgreeTeal reaches the style sheet as
// #009688; an alpha value would be dropped.
QLabel* devicesCard(const QString& text, const QColor& fill, const QString& name) {
    auto* card = new QLabel(text);
    card->setObjectName(name);
    card->setAlignment(Qt::AlignCenter);
    card->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 6px; "
                                       "padding: 2px 8px;")
                            .arg(fill.name()));
    return card;
}

} // namespace

// Makes the body and the bar first, so that the private constructor can hand them to the base
// class and still fill them afterwards.
DevicesDialog::DevicesDialog(std::shared_ptr<Building> building, DevicesDialogParts parts)
    : DevicesDialog(std::move(building), std::move(parts), new QWidget, new QWidget) {}

// The base class is initialised before parts_, so the title and the theme are read from `parts`
// while it is still whole; only then is it moved into the member.
DevicesDialog::DevicesDialog(std::shared_ptr<Building> building, DevicesDialogParts parts,
                             QWidget* body, QWidget* bar)
    : BaseDialogStructure(body,
                          {.title = textIn(parts.language, "دستگاه ها", "Devices", "الأجهزة"),
                           .leftBar = {bar},
                           .portraitSize = QSizeF(500, 800),
                           .landscapeSize = QSizeF(500, 800)},
                          parts.theme),
      building_(std::move(building)), parts_(std::move(parts)) {
    setObjectName(QStringLiteral("devicesDialog"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    const QIcon syncIcon = toolIcon(ToolIcons::refresh, parts_.theme.textColor, 24);
    auto* syncAll = new IconTextButton(
        syncIcon, textIn(parts_.language, "همگام سازی", "Synchronize", "مزامنة"));
    syncAll->setObjectName(QStringLiteral("synchronizeAll"));
    // Key 0 in turns_ belongs to this button, and 0 is also the id its click hands to
    // synchronize(). The bar is built once, so unlike the panels' buttons this one stays through a
    // redraw.
    turnIconOnPress(syncAll, syncIcon, turnOf(0));
    connect(syncAll, &QPushButton::clicked, this, [this] { synchronize(0); });
    barRow->addWidget(syncAll);
    syncAll_ = syncAll;
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    list_ = new QVBoxLayout(inner);
    list_->setContentsMargins(8, 8, 8, 8);
    list_->setSpacing(8);
    scroll->setWidget(inner);
    auto* outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(&parts_.devices, &DeviceMaintenance::devicesReported, this, [this](KnxDevice& main) {
        // A report from another building's main board is passed over. The right one ends the
        // refreshing: the shot already waiting finds refreshing_ false and plants no other.
        if (&main != building_->getDevice()) return;
        refreshing_ = false;
        redraw();
    });
    // The button disappears once the main board confirmed, whether or not the settings file
    // could be written.
    connect(&parts_.devices, &DeviceMaintenance::rescueConfigApplied, this,
            [this](KnxDevice& board) {
                if (board.building == building_.get()) redraw();
            });
    // Asked only once the handlers are connected, so that even an answer given at once is heard.
    // The list is then drawn with whatever is known so far.
    parts_.devices.askDevicesInfo(*building_);
    scheduleRefresh();
    redraw();
}

DevicesDialog* DevicesDialog::open(QWidget* from, std::shared_ptr<Building> building,
                                   DevicesDialogParts parts) {
    auto* dialog = new DevicesDialog(std::move(building), std::move(parts));
    DialogRoute::open(from, dialog);
    // The pictures' size follows the window the list now shows in.
    dialog->redraw();
    return dialog;
}

// Each shot plants the next, so the list is redrawn after 3, 6, 9 seconds. If the report comes
// after 4, the shot due at 6 still fires but returns at once and the chain ends. The shots only
// redraw; askDevicesInfo() is not called again. The weak pointer covers a shot that fires after
// the dialog is gone.
void DevicesDialog::scheduleRefresh() {
    QPointer<DevicesDialog> alive(this);
    parts_.clock.singleShot(kRefreshMs, [alive] {
        if (!alive || !alive->refreshing_) return;
        alive->redraw();
        alive->scheduleRefresh();
    });
}

// Either is enough: the building's admin flag or a user the employee test accepts. Without a user
// the flag alone decides.
bool DevicesDialog::staff() const {
    return building_->isAdmin || (parts_.user && parts_.user->isAnyEmployeeType(true));
}

// Null for an index past the end, and also for a place whose board is null.
QWidget* DevicesDialog::panel(std::size_t index) const {
    return index < panels_.size() ? panels_[index] : nullptr;
}

// Takes the same indexes as panel() and gives null in the same cases.
ExpandableSection* DevicesDialog::section(std::size_t index) const {
    return index < sections_.size() ? sections_[index] : nullptr;
}

// Reached from a header's toggle or called directly. With boards 0 and 2 of three open, opening 1
// leaves all three open; closing 1 after that closes 0 and 2 as well. An index without a flag is
// ignored.
void DevicesDialog::setExpanded(std::size_t index, bool expanded) {
    if (index >= expanded_.size()) return;
    if (expanded)
        expanded_[index] = true;
    else
        std::fill(expanded_.begin(), expanded_.end(), false);
    // The panels stay: each opens or closes in its own 500 ms from where it stands.
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        if (!sections_[i]) continue;
        // setChecked() would emit toggled, which leads straight back into setExpanded(). Without
        // the blocker, a collapse would run again for every other header it unchecks.
        const QSignalBlocker quiet(headers_[i]);
        headers_[i]->setChecked(expanded_[i]);
        sections_[i]->setExpand(expanded_[i]);
    }
}

QVariantAnimation* DevicesDialog::turnOf(std::int64_t boardId) {
    // operator[] puts in null for a new id, and the reference lets the new turn be stored in the
    // map itself. The dialog is the turn's parent, so it lives through redraws and goes when the
    // dialog goes.
    QVariantAnimation*& turn = turns_[boardId];
    if (!turn) turn = TurningIconButton::makeTurn(this, kTurnMs);
    return turn;
}

void DevicesDialog::synchronize(std::int64_t boardId) {
    parts_.devices.synchronize(*building_, boardId);
}

void DevicesDialog::redraw() {
    // The flags go by position, so they are kept only while the number of boards is unchanged:
    // going from 3 boards to 4 closes every panel. With an equal count, the regular redraws do not
    // fold what the user has opened.
    if (expanded_.size() != building_->devices.size())
        expanded_.assign(building_->devices.size(), false);
    // deleteLater() rather than delete: the callback given to rescue() leads here, and should it
    // run during the click, the pressed button sits in one of these panels. Deleting the layout
    // items below frees the items only, not their widgets.
    for (QWidget* old : panels_)
        if (old) old->deleteLater();
    panels_.clear();
    headers_.clear();
    sections_.clear();
    while (QLayoutItem* item = list_->takeAt(0))
        delete item;
    // One place per board, so that a panel's index is its board's.
    for (std::size_t i = 0; i < building_->devices.size(); ++i) {
        // The empty places come first because makePanel() writes to headers_[index] and
        // sections_[index]. Boards A, null, C give panels A, null, C, so panel(2) is still C's.
        panels_.push_back(nullptr);
        headers_.push_back(nullptr);
        sections_.push_back(nullptr);
        if (!building_->devices[i]) continue;
        panels_.back() = makePanel(i, *building_->devices[i]);
        list_->addWidget(panels_.back());
    }
    // The loop above took out the old stretch too; a new one keeps the panels at the top.
    list_->addStretch(1);
}

// A window exactly 500 wide counts as narrow: 500 gives side 50, 501 gives 80. The side is fixed
// when the picture is made, so a resized window takes effect at the next redraw.
QWidget* DevicesDialog::productPicture(const KnxDevice& board) {
    const QWidget* shownIn = window();
    const int side = shownIn && shownIn->width() > 500 ? kWidePictureSide : kNarrowPictureSide;
    // The product's picture needs both a version, which names it, and an image loader; lacking
    // either, the bundled picture is used. Both kinds get the same object name and size below.
    const Version* version = board.getVersion();
    QWidget* picture = nullptr;
    if (version && parts_.images)
        // The default picture stands in when the product's cannot be loaded.
        picture = parts_.images->getImage(QString::fromStdString(version->getImage(parts_.webSite)),
                                          devicesDefaultPicture(side), ImageFit::Cover);
    else
        picture = new AssetImage(ImagesList::Device, QSize(side, side));
    picture->setObjectName(QStringLiteral("productPicture"));
    picture->setFixedSize(side, side);
    return picture;
}

// Builds one board's panel: a checkable header with the identity row laid inside it, and below it
// the sliding section with the actions. redraw() must have made the places at `index` beforehand,
// and adds the returned panel to the list itself.
QWidget* DevicesDialog::makePanel(std::size_t index, KnxDevice& board) {
    const ThemeColors& theme = parts_.theme;
    const KnxDevice* main = building_->getDevice();
    // Compared by address; in a building without a main board no panel gets the tag.
    const bool isMain = &board == main;
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("devicePanel"));
    panel->setProperty("boardId", QVariant::fromValue<qlonglong>(board.id));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(0);

    auto* header = new QToolButton;
    header->setObjectName(QStringLiteral("panelHeader"));
    header->setCheckable(true);
    // Set before toggled is connected, so that drawing an open panel does not call setExpanded().
    header->setChecked(expanded_[index]);
    header->setAutoRaise(true);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 4, 4, 4);
    if (isMain)
        row->addWidget(devicesMainTag(
            textIn(parts_.language, "دستگاه اصلی", "Main Device", "الجهاز الرئيسي"), font()));
    QWidget* picture = productPicture(board);
    row->addWidget(picture);
    auto* identity = new QVBoxLayout;
    auto* uid = new FittedLabel(QString::fromStdString(board.uid), 16, theme.textColor);
    uid->setObjectName(QStringLiteral("uid"));
    identity->addWidget(uid);
    // An address of 4355 shows as 3. makeActions() asks the same question as this colour, so a red
    // card goes with a synchronise button and a teal one with a tick.
    const bool agree = parts_.devices.versionsAgree(board);
    identity->addWidget(devicesCard(
        textIn(parts_.language, "آدرس", "Address", "العنوان") + QStringLiteral(" : ") +
            QString::number(board.address - kDevicesFirstAddress),
        agree ? kDevicesAgreeTeal : kDevicesDisagreeRed, QStringLiteral("addressCard")));
    row->addLayout(identity, 1);
    BoardSession& session = parts_.sessions.of(board);
    auto* link = new ConnectionStatus(session, theme.textColor, theme.textColor.darker(180),
                                      parts_.devices.shownConnection(board));
    link->setObjectName(QStringLiteral("connection"));
    row->addWidget(link);
    // A tool button's own size hint counts its icon and text but not a layout set inside it, so
    // the height is given by hand: a picture 50 high in a row 58 high makes 66.
    header->setMinimumHeight(std::max(picture->height(), row->sizeHint().height()) + 8);
    connect(header, &QToolButton::toggled, this,
            [this, index](bool open) { setExpanded(index, open); });
    column->addWidget(header);
    auto* sliding = new ExpandableSection(makeActions(board, isMain), expanded_[index]);
    // Drawn anew, an open panel stays open rather than opening again.
    sliding->settle();
    column->addWidget(sliding);
    headers_[index] = header;
    sections_[index] = sliding;
    return panel;
}

// Which buttons appear is decided while the panel is built, so a change in the board's state shows
// only after the next redraw(). The click handlers for Wi-Fi, restart, identify and rescue hold
// the board by reference and need it to live as long as the panel.
QWidget* DevicesDialog::makeActions(KnxDevice& board, bool isMain) {
    const QColor ink = parts_.theme.textColor;
    const Language language = parts_.language;
    auto* actions = new QWidget;
    actions->setObjectName(QStringLiteral("actions"));
    auto* row = new QHBoxLayout(actions);
    row->addStretch(1);
    if (!isMain) {
        auto* wifi =
            devicesIconButton(toolIcon(ToolIcons::settings, ink, 28), QStringLiteral("wifi"),
                              textIn(language, "وای فای", "Wifi", "واي فاي"));
        connect(wifi, &QToolButton::clicked, this, [this, &board] {
            // The hook may be left empty; the click then does nothing. The main board is looked up
            // at the click, not when the panel was drawn.
            if (parts_.openWifi) parts_.openWifi(this, board, building_->getDevice());
        });
        row->addWidget(wifi);
    }
    auto* restart =
        devicesIconButton(symbolIcon(Symbol::Power, ink, 28), QStringLiteral("restart"),
                          textIn(language, "راه اندازی مجدد", "Restart", "إعادة التشغيل"));
    connect(restart, &QToolButton::clicked, this,
            [this, &board] { parts_.devices.restart(board); });
    row->addWidget(restart);
    auto* identify =
        devicesIconButton(symbolIcon(Symbol::GpsFixed, ink, 28), QStringLiteral("identify"),
                          textIn(language, "شناسایی", "Identify", "تحديد"));
    connect(identify, &QToolButton::clicked, this,
            [this, &board] { parts_.devices.identify(board); });
    row->addWidget(identify);
    // All three must hold: the server configuration has not been sent to this board, the user
    // passes staff(), and the building has technicalNames set.
    if (!parts_.devices.serverConfigSent(board) && staff() && building_->technicalNames) {
        auto* rescue = devicesIconButton(
            symbolIcon(Symbol::CloudUpload, ink, 28), QStringLiteral("rescue"),
            textIn(language, "پیکربندی نجات", "Rescue configuration", "إعدادات الإنقاذ"));
        connect(rescue, &QToolButton::clicked, this, [this, &board] {
            // The rescue may finish after the dialog was closed, hence the weak pointer. The
            // redraw asks serverConfigSent() again, and the button is left out once that is true.
            QPointer<DevicesDialog> alive(this);
            parts_.devices.rescue(board, [alive] {
                if (alive) alive->redraw();
            });
        });
        row->addWidget(rescue);
    }
    if (parts_.devices.versionsAgree(board)) {
        // Only a mark: no click is connected and it has no tooltip.
        auto* agreed =
            devicesIconButton(toolIcon(ToolIcons::done, ink, 28), QStringLiteral("inSync"), {});
        row->addWidget(agreed);
    } else {
        const QIcon syncIcon = toolIcon(ToolIcons::refresh, ink, 24);
        auto* sync =
            new IconTextButton(syncIcon, textIn(language, "همگام سازی", "Synchronize", "مزامنة"));
        sync->setObjectName(QStringLiteral("synchronize"));
        // The turn is the dialog's, found by board id, so a redraw in mid-turn gives the new
        // button the same animation instead of a fresh one.
        turnIconOnPress(sync, syncIcon, turnOf(board.id));
        connect(sync, &QPushButton::clicked, this, [this, id = board.id] { synchronize(id); });
        row->addWidget(sync);
    }
    row->addStretch(1);
    return actions;
}

} // namespace halvoro
