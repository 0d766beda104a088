/*
 * Lists the boards that answer a search and offers the open ones for registration or for
 * connection to a modem. A search only sends; the answers come through the service's boardFound
 * signal into found_, and the cards are rebuilt when found_ takes one in. Each card is made from
 * the board's raw JSON reply. Its buttons lead to registerBoard(), which opens a link, or to
 * connectToModem(), which opens the manual connection dialog on a board kept in madeBoards_.
 */
#include "ui/maintenance/devices/FindDeviceDialog.h"

#include "core/model/board/KnxDevice.h"
#include "ui/shell/ThemeManager.h"
#include "ui/toolkit/UiText.h"
#include "ui/toolkit/controls/FittedLabel.h"
#include "ui/toolkit/controls/TurningIconButton.h"
#include "ui/toolkit/frames/DialogRoute.h"
#include "ui/toolkit/pictures/ToolIcons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace halvoro {
namespace {

// The reply comes from a device, so a missing key and a value of another type both give an empty
// text instead of an exception: a uid sent as the number 5 reads as empty.
std::string findDeviceText(const Json& reply, const char* key) {
    const auto found = reply.find(key);
    return found != reply.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

FindDeviceDialog::FindDeviceDialog(FindDeviceParts parts)
    : FindDeviceDialog(std::move(parts), new QWidget, new QWidget) {}

// The title and the theme are read from `parts` before parts_ takes it over, since the base class
// is initialised first.
FindDeviceDialog::FindDeviceDialog(FindDeviceParts parts, QWidget* body, QWidget* bar)
    : BaseDialogStructure(
          body,
          {.title = textIn(parts.manual.language, "افزودن دستگاه", "Add Device", "إضافة جهاز"),
           .leftBar = {bar},
           .portraitSize = QSizeF(400, 800),
           .landscapeSize = QSizeF(400, 800)},
          parts.manual.theme),
      parts_(std::move(parts)) {
    setObjectName(QStringLiteral("findDeviceDialog"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 0, 0);
    // Turns once a press: a search was sent, whoever answers.
    auto* again =
        new TurningIconButton(toolIcon(ToolIcons::refresh, parts_.manual.theme.textColor, 30), 30);
    again->setObjectName(QStringLiteral("search"));
    connect(again, &QToolButton::clicked, this, &FindDeviceDialog::search);
    barRow->addWidget(again);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    list_ = new QVBoxLayout(inner);
    list_->addStretch(1);
    scroll->setWidget(inner);
    auto* outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(&parts_.devices, &DeviceMaintenance::boardFound, this,
            [this](const Json& reply, const QHostAddress& from) {
                // A reply that take() turns down, such as a listed board answering a second
                // search, leaves the cards as they are.
                if (found_.take(reply, from)) redraw();
            });
    // The first search goes out without a press, and only after the handler is connected, so that
    // no answer is missed.
    search();
}

FindDeviceDialog* FindDeviceDialog::open(QWidget* from, FindDeviceParts parts) {
    auto* dialog = new FindDeviceDialog(std::move(parts));
    DialogRoute::open(from, dialog);
    return dialog;
}

void FindDeviceDialog::search() {
    parts_.devices.search();
}

void FindDeviceDialog::redraw() {
    // The closing stretch comes out here too; its widget() is null, which delete accepts. The
    // widget goes before the item, which is what names it.
    while (QLayoutItem* item = list_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const FoundBoard& board : found_.boards())
        list_->addWidget(card(board));
    list_->addStretch(1);
}

QWidget* FindDeviceDialog::card(const FoundBoard& found) {
    const Json& reply = found.reply;
    const Language language = parts_.manual.language;
    const QColor ink = parts_.manual.theme.textColor;
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("foundBoard"));
    card->setStyleSheet(QStringLiteral("#foundBoard { border: 1px solid %1; border-radius: 8px; }")
                            .arg(ink.name()));
    auto* column = new QVBoxLayout(card);
    auto* title = new QLabel(textIn(language, "شناسه دستگاه", "Device ID", "معرف الجهاز"));
    title->setObjectName(QStringLiteral("deviceIdTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 20px;").arg(ink.name()));
    column->addWidget(title);
    // A long uid is shrunk to fit the card.
    auto* uid = new FittedLabel(QString::fromStdString(findDeviceText(reply, "uid")), 16, ink);
    uid->setObjectName(QStringLiteral("uid"));
    column->addWidget(uid);
    // A board that is neither free nor the user's own shows its uid and no buttons. Registering
    // also needs a qrCode in the reply; the modem button does not.
    if (foundBoardOpen(reply, parts_.devices.ownUids())) {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        if (!findDeviceText(reply, "qrCode").empty()) {
            auto* add =
                new QPushButton(textIn(language, "افزودن دستگاه", "Add Device", "إضافة جهاز"));
            add->setObjectName(QStringLiteral("register"));
            // The handler keeps its own copy of the reply, as the modem button does of the found
            // board, so neither depends on the entry in found_ staying in place while more boards
            // answer.
            connect(add, &QPushButton::clicked, this, [this, reply] { registerBoard(reply); });
            row->addWidget(add);
        }
        // Persian in every language.
        auto* modem = new QPushButton(QStringLiteral("اتصال به مودم"));
        modem->setObjectName(QStringLiteral("connectToModem"));
        connect(modem, &QPushButton::clicked, this, [this, found] { connectToModem(found); });
        row->addWidget(modem);
        row->addStretch(1);
        column->addLayout(row);
    }
    return card;
}

void FindDeviceDialog::registerBoard(const Json& reply) {
    // A passing board, made only so that qrLink() can build the link from the uid and the qrCode;
    // it is gone when the method returns.
    KnxDevice board(0, findDeviceText(reply, "uid"));
    board.qrCode = findDeviceText(reply, "qrCode");
    const QString link = QString::fromStdString(board.qrLink(parts_.webSite));
    // A missing openLink counts as a failure, just like one that returns false. The error hook may
    // be missing too, and then the failure is silent.
    const bool opened = parts_.openLink && parts_.openLink(QUrl(link));
    if (!opened && parts_.raiseError) parts_.raiseError(QStringLiteral("Could not launch ") + link);
}

ManualConnectionDialog* FindDeviceDialog::connectToModem(const FoundBoard& found) {
    auto board = parts_.devices.boardToSetUp(found);
    if (!board) return nullptr;
    // Taken before the pointer is moved away. The reference stays good while madeBoards_ grows,
    // because the vector moves its pointers and not the boards. Each successful press adds one
    // more board.
    KnxDevice& made = *board;
    madeBoards_.push_back(std::move(board));
    return ManualConnectionDialog::open(this, {}, {}, made, nullptr, parts_.manual);
}

} // namespace halvoro
