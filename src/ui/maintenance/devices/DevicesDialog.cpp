#include "ui/maintenance/devices/DevicesDialog.h"

#include "core/link/BoardSession.h"
#include "core/link/BoardSessions.h"
#include "core/model/User.h"
#include "core/model/board/KnxDevice.h"
#include "core/model/building/Building.h"
#include "core/services/devices/DeviceMaintenance.h"
#include "core/support/Clock.h"
#include "ui/shell/StatusIndicators.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/controls/TurningIconButton.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/ImageAssets.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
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

QToolButton* devicesIconButton(ToolIcons icon, const QColor& ink, const QString& name,
                               const QString& tip) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setIcon(toolIcon(icon, ink, 28));
    button->setIconSize(QSize(28, 28));
    return button;
}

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

DevicesDialog::DevicesDialog(std::shared_ptr<Building> building, DevicesDialogParts parts)
    : DevicesDialog(std::move(building), std::move(parts), new QWidget, new QWidget) {}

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
        if (&main != building_->getDevice()) return;
        refreshing_ = false;
        redraw();
    });
    parts_.devices.askDevicesInfo(*building_);
    scheduleRefresh();
    redraw();
}

DevicesDialog* DevicesDialog::open(QWidget* from, std::shared_ptr<Building> building,
                                   DevicesDialogParts parts) {
    auto* dialog = new DevicesDialog(std::move(building), std::move(parts));
    DialogRoute::open(from, dialog);
    return dialog;
}

void DevicesDialog::scheduleRefresh() {
    QPointer<DevicesDialog> alive(this);
    parts_.clock.singleShot(kRefreshMs, [alive] {
        if (!alive || !alive->refreshing_) return;
        alive->redraw();
        alive->scheduleRefresh();
    });
}

bool DevicesDialog::staff() const {
    return building_->isAdmin || (parts_.user && parts_.user->isAnyEmployeeType(true));
}

QWidget* DevicesDialog::panel(std::size_t index) const {
    return index < panels_.size() ? panels_[index] : nullptr;
}

void DevicesDialog::setExpanded(std::size_t index, bool expanded) {
    if (index >= expanded_.size()) return;
    if (expanded)
        expanded_[index] = true;
    else
        std::fill(expanded_.begin(), expanded_.end(), false);
    redraw();
}

QVariantAnimation* DevicesDialog::turnOf(std::int64_t boardId) {
    QVariantAnimation*& turn = turns_[boardId];
    if (!turn) turn = TurningIconButton::makeTurn(this, kTurnMs);
    return turn;
}

void DevicesDialog::synchronize(std::int64_t boardId) {
    parts_.devices.synchronize(*building_, boardId);
}

void DevicesDialog::redraw() {
    if (expanded_.size() != building_->devices.size())
        expanded_.assign(building_->devices.size(), false);
    for (QWidget* old : panels_)
        old->deleteLater();
    panels_.clear();
    while (QLayoutItem* item = list_->takeAt(0))
        delete item;
    for (std::size_t i = 0; i < building_->devices.size(); ++i) {
        if (!building_->devices[i]) continue;
        panels_.push_back(makePanel(i, *building_->devices[i]));
        list_->addWidget(panels_.back());
    }
    list_->addStretch(1);
}

QWidget* DevicesDialog::makePanel(std::size_t index, KnxDevice& board) {
    const ThemeColors& theme = parts_.theme;
    const KnxDevice* main = building_->getDevice();
    const bool isMain = &board == main;
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("devicePanel"));
    panel->setProperty("boardId", QVariant::fromValue<qlonglong>(board.id));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(6, 6, 6, 6);

    auto* header = new QToolButton;
    header->setObjectName(QStringLiteral("panelHeader"));
    header->setCheckable(true);
    header->setChecked(expanded_[index]);
    header->setAutoRaise(true);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 4, 4, 4);
    if (isMain) {
        auto* tag =
            devicesCard(textIn(parts_.language, "دستگاه اصلی", "Main Device", "الجهاز الرئيسي"),
                        kDevicesMainIndigo, QStringLiteral("mainTag"));
        row->addWidget(tag);
    }
    const int side = window() && window()->width() > 500 ? 80 : 50;
    row->addWidget(new AssetImage(ImagesList::Device, QSize(side, side)));
    auto* identity = new QVBoxLayout;
    auto* uid = new QLabel(QString::fromStdString(board.uid));
    uid->setObjectName(QStringLiteral("uid"));
    uid->setStyleSheet(QStringLiteral("color: %1;").arg(theme.textColor.name()));
    identity->addWidget(uid);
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
    header->setMinimumHeight(side + 16);
    connect(header, &QToolButton::toggled, this,
            [this, index](bool open) { setExpanded(index, open); });
    column->addWidget(header);
    if (expanded_[index]) column->addWidget(makeActions(board, isMain));
    return panel;
}

QWidget* DevicesDialog::makeActions(KnxDevice& board, bool isMain) {
    const QColor ink = parts_.theme.textColor;
    const Language language = parts_.language;
    auto* actions = new QWidget;
    actions->setObjectName(QStringLiteral("actions"));
    auto* row = new QHBoxLayout(actions);
    row->addStretch(1);
    if (!isMain) {
        auto* wifi = devicesIconButton(ToolIcons::settings, ink, QStringLiteral("wifi"),
                                       textIn(language, "وای فای", "Wifi", "واي فاي"));
        connect(wifi, &QToolButton::clicked, this, [this, &board] {
            if (parts_.openWifi) parts_.openWifi(this, board, building_->getDevice());
        });
        row->addWidget(wifi);
    }
    auto* restart =
        devicesIconButton(ToolIcons::logout, ink, QStringLiteral("restart"),
                          textIn(language, "راه اندازی مجدد", "Restart", "إعادة التشغيل"));
    connect(restart, &QToolButton::clicked, this,
            [this, &board] { parts_.devices.restart(board); });
    row->addWidget(restart);
    auto* identify = devicesIconButton(ToolIcons::selectAll, ink, QStringLiteral("identify"),
                                       textIn(language, "شناسایی", "Identify", "تحديد"));
    connect(identify, &QToolButton::clicked, this,
            [this, &board] { parts_.devices.identify(board); });
    row->addWidget(identify);
    if (!parts_.devices.serverConfigSent(board) && staff() && building_->technicalNames) {
        auto* rescue = devicesIconButton(
            ToolIcons::homeWork, ink, QStringLiteral("rescue"),
            textIn(language, "پیکربندی نجات", "Rescue configuration", "إعدادات الإنقاذ"));
        connect(rescue, &QToolButton::clicked, this, [this, &board] {
            QPointer<DevicesDialog> alive(this);
            parts_.devices.rescue(board, [alive] {
                if (alive) alive->redraw();
            });
        });
        row->addWidget(rescue);
    }
    if (parts_.devices.versionsAgree(board)) {
        auto* agreed = devicesIconButton(ToolIcons::done, ink, QStringLiteral("inSync"), {});
        row->addWidget(agreed);
    } else {
        const QIcon syncIcon = toolIcon(ToolIcons::refresh, ink, 24);
        auto* sync =
            new IconTextButton(syncIcon, textIn(language, "همگام سازی", "Synchronize", "مزامنة"));
        sync->setObjectName(QStringLiteral("synchronize"));
        turnIconOnPress(sync, syncIcon, turnOf(board.id));
        connect(sync, &QPushButton::clicked, this, [this, id = board.id] { synchronize(id); });
        row->addWidget(sync);
    }
    row->addStretch(1);
    return actions;
}

} // namespace halvoro
