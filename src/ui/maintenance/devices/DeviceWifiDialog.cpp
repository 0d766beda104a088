/*
 * Shows one board's Wi-Fi state in a dialog and lets the user refresh it, disconnect the board or
 * edit its default network. Requests go out through `parts_.wifi`, and replies come back to a
 * listener that updates `state_` and rebuilds the page from it. A request that is turned down ends
 * in the same administrator-only message, whether it was a refresh or a disconnect. The board is
 * held by reference and must outlive the dialog.
 */
#include "ui/maintenance/devices/DeviceWifiDialog.h"

#include "core/model/board/KnxDevice.h"
#include "core/support/Snackbar.h"
#include "ui/buildingsettings/wifi/WifiTab.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/IconTextButton.h"
#include "ui/toolkit/controls/TurningIconButton.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace halvoro {

// Creates the body and the bar before delegating, because the base constructor needs both widgets
// as arguments and the other constructor fills them afterwards.
DeviceWifiDialog::DeviceWifiDialog(KnxDevice& board, KnxDevice* mainBoard,
                                   const ManualConnectionParts& parts)
    : DeviceWifiDialog(board, mainBoard, parts, new QWidget, new QWidget) {}

DeviceWifiDialog::DeviceWifiDialog(KnxDevice& board, KnxDevice* mainBoard,
                                   const ManualConnectionParts& parts, QWidget* body, QWidget* bar)
    : BaseDialogStructure(
          body, {.title = textIn(parts.language, "وای فای", "Wifi", "واي فاي"), .leftBar = {bar}},
          parts.theme),
      board_(board), mainBoard_(mainBoard), parts_(parts), body_(body) {
    setObjectName(QStringLiteral("deviceWifiDialog"));
    const QColor ink = parts_.theme.textColor;
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    auto* off =
        new IconTextButton(toolIcon(ToolIcons::cancel, ink, 24),
                           textIn(parts_.language, "قطع اتصال", "Disconnect", "قطع الاتصال"));
    off->setObjectName(QStringLiteral("disconnect"));
    connect(off, &QPushButton::clicked, this, &DeviceWifiDialog::disconnectBoard);
    barRow->addWidget(off);
    auto* again = new TurningIconButton(toolIcon(ToolIcons::refresh, ink, 30), 30,
                                        TurningIconButton::makeTurn(this, kTurnMs));
    again->setObjectName(QStringLiteral("refresh"));
    connect(again, &QToolButton::clicked, this, &DeviceWifiDialog::refresh);
    barRow->addWidget(again);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);

    refresh();
    // Other boards' replies can arrive here too, so the sender and this board's id go to
    // `takeWifiReply`. The page is rebuilt only when that returns true.
    parts_.wifi.onWifiInfo(this, [this](const COMM_SYS_WIFI_INFO& reply, KnxDevice& from) {
        if (takeWifiReply(state_, reply, from, board_.id)) redraw();
    });
    // Draws the page from the initial state, so the dialog has content before the first reply.
    redraw();
}

DeviceWifiDialog* DeviceWifiDialog::open(QWidget* from, KnxDevice& board, KnxDevice* mainBoard,
                                         const ManualConnectionParts& parts) {
    auto* dialog = new DeviceWifiDialog(board, mainBoard, parts);
    DialogRoute::open(from, dialog);
    return dialog;
}

void DeviceWifiDialog::redraw() {
    QLayout* column = body_->layout();
    // `takeAt` hands over the layout item but not its widget, so each is disposed of separately.
    // The loop ends when the empty layout returns null.
    while (QLayoutItem* item = column->takeAt(0)) {
        // Deferred deletion, because a redraw may be set off by a signal from the old page, which
        // must survive until that handler returns.
        if (QWidget* old = item->widget()) old->deleteLater();
        delete item;
    }
    column->addWidget(settings::boardWifiPage({.state = state_,
                                               .board = &board_,
                                               .manual = parts_,
                                               .over = this,
                                               .boardPlaceholder = QStringLiteral("SSID"),
                                               .editDefault = [this] { editDefaultNetwork(); }}));
}

// Returning true means only that the question was sent; the page changes later, when the listener
// gets the reply.
void DeviceWifiDialog::refresh() {
    if (!parts_.wifi.askBoardState(board_)) refused();
}

void DeviceWifiDialog::refused() const {
    // A board's network and its pass phrase are the administrator's, as in the building's
    // settings: anyone else is told rather than left before a page that never fills.
    parts_.snackbar.displaySnackbar(
        {}, textIn(parts_.language, "فقط مدیر ساختمان به وای فای دستگاه ها دسترسی دارد",
                   "Only the building's administrator can reach the devices' Wi-Fi",
                   "يمكن لمدير المبنى فقط الوصول إلى شبكة واي فاي الأجهزة")
                .toStdString());
}

void DeviceWifiDialog::disconnectBoard() {
    // The dialog can be gone by the time the user confirms. The check on `alive` comes first in
    // the condition, so neither the request nor the message touches a destroyed dialog.
    QPointer<DeviceWifiDialog> alive(this);
    settings::confirmWifiDisconnect(this, parts_.language, parts_.theme, [alive] {
        if (alive && !alive->parts_.wifi.disconnectBoard(alive->board_, alive->mainBoard_))
            alive->refused();
    });
}

// Reads `state_` at the moment of editing, so the form starts from the latest reply taken rather
// than from the values the page was built with.
void DeviceWifiDialog::editDefaultNetwork() {
    ManualConnectionDialog::open(this, QString::fromStdString(state_.defaultSsid),
                                 QString::fromStdString(state_.defaultPassword), board_, mainBoard_,
                                 parts_);
}

} // namespace halvoro
